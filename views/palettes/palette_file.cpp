/*
 * Writes one palette as a palette file, reads one back, and checks a palette that came from
 * outside. Writing streams ColorPalette::save's XML into a QSaveFile, which replaces the target
 * only on commit. Reading parses the whole file into a tree and hands its root element to
 * ColorPalette::load. Any exception from the writer, the parser or the file becomes Failed.
 */
#include "views/palettes/palette_file.h"

#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <memory>
#include <stdexcept>

PaletteFileStatus writePaletteFile(const QString& path, const ColorPalette& palette)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return PaletteFileStatus::CannotOpen;
    try {
        XmlWriter out([&file](const char* data, std::size_t size) {
            // A short write throws, so a disk error takes the same path as the writer's own
            // errors, and the file is never committed.
            if (file.write(data, qint64(size)) != qint64(size))
                throw std::runtime_error("write failed");
        });
        // Returning before commit leaves QSaveFile to discard its temporary file.
        if (!palette.save(out))
            return PaletteFileStatus::Failed;
        out.finish();
    } catch (const std::exception&) {
        return PaletteFileStatus::Failed;
    }
    return file.commit() ? PaletteFileStatus::Done : PaletteFileStatus::Failed;
}

PaletteFileStatus readPaletteFile(const QString& path, ColorPalette& palette)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PaletteFileStatus::CannotOpen;
    try {
        const std::unique_ptr<XmlTree> tree = XmlTree::parse(file);
        return palette.load(tree->root()) ? PaletteFileStatus::Done : PaletteFileStatus::Failed;
    } catch (const std::exception&) {
        return PaletteFileStatus::Failed;
    }
}

bool isUsablePalette(const ColorPalette& palette)
{
    const auto unit = [](double value) { return std::isfinite(value) && value >= 0.0 && value <= 1.0; };
    // Equal bounds pass: a range such as 5..5 is usable.
    if (palette.color_gradient.empty() || !std::isfinite(palette.min_db) || !std::isfinite(palette.max_db) ||
        palette.min_db > palette.max_db)
        return false;
    // A single stray component rejects the palette, for example a position of 1.5 or a NaN red.
    for (const GradientColorPoint& stop : palette.color_gradient)
        if (!unit(stop.mr) || !unit(stop.mg) || !unit(stop.mb) || !unit(stop.mval))
            return false;
    return true;
}

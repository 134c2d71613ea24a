/*
 * Writes and reads the palette list of palettes.xml. write stores the count, a current index and
 * every palette as a record. read looks up the same three keys, loads and checks every record, and
 * keeps only the editable palettes in read_palettes.
 */
#include "palettes_xml.h"

#include <cstdint>
#include <string>

#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"
#include "views/palettes/palette_file.h"

PaletteMemberUnit::PaletteMemberUnit(const PaletteList* toWrite) : toWrite(toWrite) {}

void PaletteMemberUnit::write(XmlWriter& out) const
{
    // A unit built without a list still writes all three keys, with zero palettes.
    static const PaletteList none;
    const PaletteList& list = toWrite ? *toWrite : none;
    out.write("n_palettes", std::int32_t(list.palettes.size()));
    // Before the built-in palettes exist there is no current one: 0, as a load leaves it.
    out.writeUnsigned("curr_palette", list.curr_palette < list.palettes.size() ? list.curr_palette : 0);
    std::size_t index = 0;
    // index is advanced after each palette is saved, so it names the failing one; a failure on the
    // third record reports palette 2.
    out.writeRecords("palettes", list.palettes, [&index](XmlWriter& w, const ColorPalette& palette) {
        if (!palette.save(w))
            throw ProjectFormatError("palette " + std::to_string(index) + " cannot be written");
        ++index;
    });
}

void PaletteMemberUnit::read(const XmlElement& root)
{
    // The values of both counts are discarded; only the palettes records are kept.
    root.at("n_palettes").toInt();
    root.at("curr_palette").toUnsigned();
    std::size_t index = 0;
    std::vector<ColorPalette> all = readRecords<ColorPalette>(root.at("palettes"), [&index](const XmlElement& e) {
        const std::string key = "key 'palettes/value" + std::to_string(index++) + "'";
        ColorPalette palette;
        if (!palette.load(e))
            throw ProjectFormatError(key + ": not a palette");
        if (palette.is_editable && !isUsablePalette(palette))
            throw ProjectFormatError(key + ": the palette's stops or range cannot be drawn");
        return palette;
    });
    // read_palettes is cleared only after every record has loaded, so a throw leaves its earlier
    // contents as they were.
    read_palettes.clear();
    for (ColorPalette& palette : all)
        if (palette.is_editable)
            read_palettes.push_back(std::move(palette));
}

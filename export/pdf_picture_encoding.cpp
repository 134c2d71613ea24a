#include "export/pdf_picture_encoding.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QTransform>

#include <algorithm>

namespace {

// The writer's JPEG quality and the rows judged: one band in every few,
// enough to see both kinds of content at a tenth of the cost.
constexpr int kJpegQuality = 94;
constexpr int kBandRows = 32;
constexpr int kBandStep = 6;

// The bands of rows stacked into one picture, as 8-bit RGB.
QImage sampledBands(const QImage& picture)
{
    const int width = picture.width();
    const int bands = (picture.height() + kBandRows * kBandStep - 1) / (kBandRows * kBandStep);
    QImage sample(width, bands * kBandRows, QImage::Format_RGB888);
    int row = 0;
    for (int top = 0; top < picture.height(); top += kBandRows * kBandStep) {
        const QImage band = picture.copy(0, top, width, kBandRows).convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < band.height() && top + y < picture.height(); ++y, ++row)
            std::copy_n(band.constScanLine(y), width * 3, sample.scanLine(row));
    }
    return sample.copy(0, 0, width, row);
}

qint64 jpegBytes(const QImage& image)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QImageWriter writer(&bytes, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        return -1;
    return bytes.size();
}

// The raw pixels deflated, three bytes a pixel, as the writer stores them.
qint64 deflatedBytes(const QImage& image)
{
    QByteArray raw;
    raw.reserve(qsizetype(image.width()) * image.height() * 3);
    for (int y = 0; y < image.height(); ++y)
        raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 3);
    return qCompress(raw).size();
}

}  // namespace

bool smallerStoredLossless(const QImage& picture)
{
    if (picture.isNull())
        return false;
    const QImage sample = sampledBands(picture);
    const qint64 jpeg = jpegBytes(sample);
    // Without a JPEG encoder the writer stores every picture deflated anyway.
    return jpeg < 0 || deflatedBytes(sample) < jpeg;
}

QImage turnedClockwise(const QImage& picture)
{
    return picture.transformed(QTransform().rotate(90));
}

bool deflatesSmaller(const QImage& candidate, const QImage& picture)
{
    if (candidate.isNull() || picture.isNull())
        return false;
    // By a tenth at least: a plain picture deflates to next to nothing
    // either way, and is stored as it is.
    return 10 * deflatedBytes(sampledBands(candidate)) < 9 * deflatedBytes(sampledBands(picture));
}

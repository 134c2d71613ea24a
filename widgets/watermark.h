#pragma once
// The program's watermark laid over painted pictures.

#include <QImage>
#include <QSize>

class QPainter;

// A watermark picture, decoded once, with its last scaled copy kept so that
// repeated paints of the same size reuse it.
class WatermarkPicture {
public:
    WatermarkPicture() = default;
    explicit WatermarkPicture(const QImage& picture);

    bool isNull() const { return original.isNull(); }
    // The picture scaled to size, ignoring the aspect ratio, nearest pixel.
    const QImage& scaled(const QSize& size);

private:
    QImage original;
    QImage scaledCopy;
};

// Scales the watermark into the image less a 10-pixel border and lays it on
// with Xor composition. The painter must be active on the image; it is ended
// on return. A missing picture draws nothing.
void drawWatermark(QPainter& painter, QImage& image);
void drawWatermark(QPainter& painter, QImage& image, WatermarkPicture& picture);

// The watermark as a layer of its own for a picture of `size`: black, with
// the watermark's alpha, where drawWatermark lays it. Drawn over an opaque
// picture (source over) it darkens each pixel as drawWatermark's Xor does,
// to within rounding; a writer that stores pictures (the PDF report) keeps
// one such layer for all its pages instead of a watermark in every picture.
QImage watermarkLayer(const QSize& size);
QImage watermarkLayer(const QSize& size, WatermarkPicture& picture);

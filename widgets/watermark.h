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

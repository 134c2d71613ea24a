/*
 * Lays a watermark picture into the bottom-left of an image, inside a 10-pixel border, in one of
 * two ways: painted with Xor composition, or as a separate layer that is black and carries the
 * picture's alpha. The program's own picture is loaded on first use from a resource and then
 * shared. The overloads that take the mutex serialise access to that picture and its cached scaled
 * copy. The picture is rescaled only when a different size is asked for.
 */
#include "widgets/watermark.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

namespace {

// The program's watermark, decoded on first use: decoding the full-size
// resource costs far more than a paint, so it is kept. The caller holds
// the mutex.
QMutex programWatermarkMutex;

WatermarkPicture& programWatermark()
{
    static WatermarkPicture resource;
    static bool loaded = false;
    // Loaded becomes true only once decoding succeeds, so a failed load is tried again on the next
    // call.
    if (!loaded) {
        resource = WatermarkPicture(QImage(QStringLiteral(":/icons/watermark.png")));
        loaded = !resource.isNull();
    }
    return resource;
}

QSize markSize(const QSize& image)
{
    // A 200 x 100 image gives a 180 x 80 mark; 20 pixels or less on either side gives a
    // non-positive size, which callers treat as nothing to draw.
    return QSize(image.width() - 20, image.height() - 20);
}

}  // namespace

WatermarkPicture::WatermarkPicture(const QImage& picture) : original(picture) {}

const QImage& WatermarkPicture::scaled(const QSize& size)
{
    // Clears the cached copy and returns that null image, so a stale copy is never handed out.
    if (original.isNull() || size.width() <= 0 || size.height() <= 0) {
        scaledCopy = QImage();
        return scaledCopy;
    }
    // The cache is keyed on size alone; a new size is scaled from the original, never from the
    // previous copy.
    if (scaledCopy.size() != size)
        scaledCopy = original.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaledCopy;
}

void drawWatermark(QPainter& painter, QImage& image, WatermarkPicture& picture)
{
    const QSize size = markSize(image.size());
    if (!picture.isNull() && size.width() > 0 && size.height() > 0) {
        const QImage& mark = picture.scaled(size);
        painter.setCompositionMode(QPainter::CompositionMode_Xor);
        painter.drawImage(10, image.height() - mark.height() - 10, mark);
    }
    // The painter is ended on every path, drawn or not.
    painter.end();
}

void drawWatermark(QPainter& painter, QImage& image)
{
    QMutexLocker lock(&programWatermarkMutex);
    drawWatermark(painter, image, programWatermark());
}

QImage watermarkLayer(const QSize& size, WatermarkPicture& picture)
{
    QImage layer(size, QImage::Format_ARGB32);
    if (layer.isNull())
        return layer;
    layer.fill(Qt::transparent);
    const QSize area = markSize(size);
    if (picture.isNull() || area.width() <= 0 || area.height() <= 0)
        return layer;
    const QImage mark = picture.scaled(area).convertToFormat(QImage::Format_ARGB32);
    // The mark is 20 pixels shorter than the layer, so top is always 10, matching drawWatermark's
    // placement.
    const int top = size.height() - mark.height() - 10;
    for (int y = 0; y < mark.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(mark.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(layer.scanLine(top + y)) + 10;
        for (int x = 0; x < mark.width(); ++x)
            to[x] = qRgba(0, 0, 0, qAlpha(from[x]));
    }
    return layer;
}

QImage watermarkLayer(const QSize& size)
{
    QMutexLocker lock(&programWatermarkMutex);
    return watermarkLayer(size, programWatermark());
}

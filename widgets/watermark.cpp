#include "widgets/watermark.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

WatermarkPicture::WatermarkPicture(const QImage& picture) : original(picture) {}

const QImage& WatermarkPicture::scaled(const QSize& size)
{
    if (original.isNull() || size.width() <= 0 || size.height() <= 0) {
        scaledCopy = QImage();
        return scaledCopy;
    }
    if (scaledCopy.size() != size)
        scaledCopy = original.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaledCopy;
}

void drawWatermark(QPainter& painter, QImage& image, WatermarkPicture& picture)
{
    const QSize size(image.width() - 20, image.height() - 20);
    if (!picture.isNull() && size.width() > 0 && size.height() > 0) {
        const QImage& mark = picture.scaled(size);
        painter.setCompositionMode(QPainter::CompositionMode_Xor);
        painter.drawImage(10, image.height() - mark.height() - 10, mark);
    }
    painter.end();
}

void drawWatermark(QPainter& painter, QImage& image)
{
    // Decoding the full-size resource costs far more than a paint; keep it.
    static QMutex mutex;
    static WatermarkPicture resource;
    static bool loaded = false;
    QMutexLocker lock(&mutex);
    if (!loaded) {
        resource = WatermarkPicture(QImage(QStringLiteral(":/icons/watermark.png")));
        loaded = !resource.isNull();
    }
    drawWatermark(painter, image, resource);
}

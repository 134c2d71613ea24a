#include "widgets/picture_file.h"

#include "widgets/beside_event_loop.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool savePicture(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull())
        return fail(error, QCoreApplication::translate("savePicture", "there is no picture to write"));
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return fail(error, QCoreApplication::translate("savePicture", "the file name names no picture format"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        return fail(error, writer.errorString());
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

bool savePictureBesideTheEventLoop(const QImage& image, const QString& path)
{
    bool saved = false;
    runBesideTheEventLoop([&] { saved = savePicture(image, path); });
    return saved;
}

/*
 * Writes an image through QImageWriter into a QSaveFile, the format taken from the path's suffix.
 * A CancellableFile between encoder and save file fails every write once the cancel flag is set.
 * The save file is committed only after a successful, uncancelled write and discarded otherwise.
 */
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

// The file under the encoder: refuses every write once the picture is
// cancelled, so that the encoder gives up at its next row.
class CancellableFile : public QIODevice {
public:
    CancellableFile(QSaveFile& file, const std::atomic<bool>& cancel) : file(file), cancel(cancel)
    {
        // Opened at once so the writer can write to it; reading always fails.
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override { return cancel ? -1 : file.write(data, size); }

private:
    QSaveFile& file;
    const std::atomic<bool>& cancel;
};

} // namespace

bool savePicture(const QImage& image, const QString& path, QString* error, const std::atomic<bool>* cancel)
{
    if (image.isNull())
        return fail(error, QCoreApplication::translate("savePicture", "there is no picture to write"));
    // The lowercased suffix names the format, so shot.PNG asks for png; a path without a suffix
    // gives an empty name.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return fail(error, QCoreApplication::translate("savePicture", "the file name names no picture format"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    // Stays false when no cancel flag is given; it outlives output and writer, which end with this
    // function.
    const std::atomic<bool> never{false};
    CancellableFile output(file, cancel ? *cancel : never);
    QImageWriter writer(&output, format);
    const bool written = writer.write(image);
    // Checked before the writer's result, so a cancelled write reports the cancellation rather
    // than the write error it caused.
    if (cancel && *cancel) {
        file.cancelWriting();
        return fail(error, QCoreApplication::translate("savePicture", "the writing was cancelled"));
    }
    if (!written) {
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

#include "export/picture_file_behind.h"

#include "widgets/beside_event_loop.h"
#include "widgets/picture_file.h"

PictureFileBehind::~PictureFileBehind()
{
    if (writing.valid())
        writing.wait();
}

bool PictureFileBehind::start(const QImage& picture, const QString& path)
{
    if (!finish())
        return false;
    if (picture.isNull())
        return true;
    writingPath = path;
    // Started from the thread beside the event loop, the writing thread
    // inherits its lower priority: the window still paints first.
    runBesideTheEventLoop([&] {
        writing = std::async(std::launch::async, [picture, path] { return savePicture(picture, path); });
    });
    return true;
}

bool PictureFileBehind::finish()
{
    if (!writing.valid())
        return true;
    bool written = false;
    runBesideTheEventLoop([&] { written = writing.get(); });
    if (!written)
        failed = writingPath;
    return written;
}

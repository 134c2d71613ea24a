#pragma once
// Writing a picture to a file of the user's: the format follows the file's
// suffix, and a file that existed is replaced only once the new one is
// complete, so a failed write leaves the old picture as it was.

#include <QImage>
#include <QString>
#include <atomic>

// False, with the reason in `error` when given, when the image is null, the
// suffix names no format Qt can write, or the file cannot be written. Once
// `cancel` (when given) is set, the writing stops and leaves the file as it was.
bool savePicture(const QImage& image, const QString& path, QString* error = nullptr,
                 const std::atomic<bool>* cancel = nullptr);

// savePicture on a thread of its own while the event loop turns: encoding a
// large picture takes longer than the window may wait.
bool savePictureBesideTheEventLoop(const QImage& image, const QString& path);

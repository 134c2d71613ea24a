#pragma once
// A report's picture written to its file on a thread of its own while the
// next picture is drawn: a shot's traces at the PDF page's size take half
// as long to draw as to encode as PNG.

#include <QImage>
#include <QString>
#include <future>

class PictureFileBehind {
public:
    PictureFileBehind() = default;
    PictureFileBehind(const PictureFileBehind&) = delete;
    PictureFileBehind& operator=(const PictureFileBehind&) = delete;
    ~PictureFileBehind();

    // Once the file before it is written, starts writing `picture` to `path`
    // (a null picture starts nothing). False when the file before it could
    // not be written: failedPath() names it.
    bool start(const QImage& picture, const QString& path);
    // Waits, the event loop turning, until the file being written is
    // complete; false when it could not be written.
    bool finish();
    QString failedPath() const { return failed; }

private:
    std::future<bool> writing;
    QString writingPath;
    QString failed;
};

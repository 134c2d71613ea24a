/*
 * Reads the page pictures on threads started with std::async. takeNext keeps a queue of futures
 * filled ahead of the page asked for and returns the pictures in the order of paths.
 */
#include "export/pdf_page_pictures.h"

#include <QString>
#include <QThread>
#include <algorithm>

#include "export/pdf_picture_encoding.h"

namespace {

// Pictures read ahead of the page being written: each is some 60 MB while
// it waits (the picture and its turned copy).
std::size_t picturesAhead()
{
    // One thread is left for the writer and at most three read ahead: 8 ideal threads give 3,
    // while 1 or 2 give 1.
    return std::size_t(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
}

}  // namespace

PdfPagePicture readPdfPagePicture(const std::string& path)
{
    PdfPagePicture picture;
    if (path.empty())
        return picture;
    picture.image = QImage(QString::fromStdString(path));
    if (picture.image.isNull())
        return picture;
    picture.lossless = smallerStoredLossless(picture.image);
    // The turned copy is weighed only for pictures that will be stored lossless.
    if (picture.lossless) {
        QImage turned = turnedClockwise(picture.image);
        if (deflatesSmaller(turned, picture.image))
            picture.turned = std::move(turned);
    }
    return picture;
}

PdfPagePictures::PdfPagePictures(std::vector<std::string> paths) : paths(std::move(paths)) {}

void PdfPagePictures::readAhead()
{
    // The condition ahead.size() <= limit lets the queue grow to one more than the limit, for
    // example four futures with a limit of three.
    while (started < paths.size() && ahead.size() <= picturesAhead()) {
        ahead.push_back(std::async(std::launch::async, readPdfPagePicture, paths[started]));
        ++started;
    }
}

PdfPagePicture PdfPagePictures::takeNext()
{
    readAhead();
    if (ahead.empty())
        return {};
    // get waits for this picture's thread if it has not finished yet.
    PdfPagePicture picture = ahead.front().get();
    ahead.pop_front();
    readAhead();
    return picture;
}

#pragma once
// The pictures of the PDF report's pages, read and readied for storing a few
// pages ahead on threads of their own: reading a picture file and judging
// how to store it took half of the writer's time a page, while the pages
// themselves are written one after another.

#include <QImage>
#include <cstddef>
#include <deque>
#include <future>
#include <string>
#include <vector>

struct PdfPagePicture {
    QImage image;         // as read; null for an empty page or an unreadable file
    bool lossless = false;  // stored deflated, else as JPEG
    QImage turned;        // turned a quarter when that deflates smaller, else null
};

// The picture at `path` read and judged; an empty path gives an empty page.
PdfPagePicture readPdfPagePicture(const std::string& path);

class PdfPagePictures {
public:
    explicit PdfPagePictures(std::vector<std::string> paths);
    // The picture of the next page, pages taken in order; the pages after it
    // are read meanwhile.
    PdfPagePicture takeNext();

private:
    void readAhead();

    std::vector<std::string> paths;
    std::size_t started = 0;
    std::deque<std::future<PdfPagePicture>> ahead;
};

#pragma once
// The PDF report: one picture a page on A2 landscape pages at 150 dpi (the
// travel-time chart, one trace picture per shot, the profile pictures), then
// the table of all observed and computed travel times on A1 portrait pages,
// continued over as many pages as its rows and shot columns need. The file
// appears only once it is complete: a cancelled or failed report leaves no
// file behind (and an existing one as it was).

#include <QSize>
#include <string>
#include <vector>

#include "export/report_pictures.h"

class TomoDocument;

constexpr int kPdfPictureDpi = 150;

// The size the chart and trace pictures are drawn in: 95 % of the A2 page
// (3332 x 2356 pixels at 150 dpi).
QSize pdfPictureSize();

// The picture of each picture page, empty for an empty page: page 1 the
// chart, then one page per trace picture, then the profile pictures, the
// "Profile" picture (or nothing) on the first of them.
std::vector<std::string> pdfPicturePages(const ReportPictures& pictures);

ReportStatus writePdfReport(const std::string& path, const TomoDocument& doc, const ReportPictures& pictures,
                            std::string& error, const ReportProgress& progress = {});

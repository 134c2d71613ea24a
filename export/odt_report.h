#pragma once
// The ODT report: the chosen pictures, then the shot table, the georeference
// table (only for a georeferenced line) and the observed and computed travel
// times in tables of five shots each, written as one OpenDocument text file.
// The file appears only once it is complete: a cancelled or failed report
// leaves no file behind (and an existing one as it was).

#include <string>

#include "export/report_pictures.h"

class TomoDocument;

// Width of every picture frame in the document; the height keeps the
// picture's proportions.
constexpr int kOdtPictureWidth = 650;

// Failed: error holds a message for the user (a picture that cannot be read,
// a file that cannot be written).
ReportStatus writeOdtReport(const std::string& path, const TomoDocument& doc, const ReportPictures& pictures,
                            std::string& error, const ReportProgress& progress = {});

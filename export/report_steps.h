#pragma once
// What both report writers do alike: ask the progress whether to go on,
// save the finished report in one step, and word an unreadable picture.

#include <QByteArray>
#include <string>

#include "export/report_pictures.h"

// True when there is no progress to ask or it lets the report go on.
bool keepGoing(const ReportProgress& progress, int done, int total);

// The last step: once the progress lets it, the report's bytes replace the
// file at once (an existing file stays as it was when this fails).
ReportStatus saveFinishedReport(const std::string& path, const QByteArray& bytes, const ReportProgress& progress,
                                int total, std::string& error);

std::string pictureUnreadableMessage(const std::string& path);

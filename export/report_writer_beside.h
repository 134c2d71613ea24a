#pragma once
// A report writer that runs beside the event loop: reading the pictures back,
// laying out the pages and compressing them hold up the window for seconds.

#include <functional>

#include "export/report_pictures.h"

using ReportWriter = std::function<ReportStatus(const ReportProgress& progress)>;

// Runs `write` on a thread of its own while the event loop turns. Its steps
// reach `progress` on this thread, the last one before this returns; when
// `progress` asks to stop, the writer hears it at its next step. The writer
// must not touch widgets.
ReportStatus writeReportBesideTheEventLoop(const ReportWriter& write, const ReportProgress& progress);

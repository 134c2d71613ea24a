#pragma once
// The modal progress dialog a report runs behind: it shows the report's
// steps, keeps the window painted between them, and its Cancel stops the
// report after the current step (the report then writes nothing).

#include "export/report_pictures.h"
#include "widgets/stop_request_progress_dialog.h"

class ReportProgressDialog {
public:
    ReportProgressDialog(QWidget* parent, const QString& label);

    // The callback the report writers take.
    ReportProgress progress();
    bool wasCancelled() const { return dialog.stopRequested(); }
    // The window itself: its name, its label, a busy bar for a step of no known length.
    StopRequestProgressDialog& window() { return dialog; }

private:
    StopRequestProgressDialog dialog;
};

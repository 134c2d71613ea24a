#include "export/report_progress_dialog.h"

#include "widgets/shown_painted.h"

#include <QCoreApplication>

ReportProgressDialog::ReportProgressDialog(QWidget* parent, const QString& label)
    : dialog(label, QCoreApplication::translate("Report", "Cancel"), 0, 1, parent)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setValue(0);
    // Painted now: the first picture keeps the event loop busy.
    showPainted(dialog);
}

ReportProgress ReportProgressDialog::progress()
{
    return [this](int done, int total) {
        dialog.setMaximum(total);
        dialog.setValue(done);
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    };
}

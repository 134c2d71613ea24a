#include "export/report_progress_dialog.h"

#include "widgets/shown_painted.h"

#include <QCoreApplication>
#include <cstdint>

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
    // The bar keeps a scale of its own: a step is shown as its share of
    // the whole, and the bar never goes back.
    return [this](int done, int total) {
        constexpr int scale = 1000;
        dialog.setMaximum(scale);
        const int value = total > 0 ? int(std::int64_t(done) * scale / total) : scale;
        if (value > dialog.value())
            dialog.setValue(value);
        QCoreApplication::processEvents();
        return !dialog.stopRequested();
    };
}

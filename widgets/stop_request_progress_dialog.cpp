#include "widgets/stop_request_progress_dialog.h"

#include <QCloseEvent>

StopRequestProgressDialog::StopRequestProgressDialog(const QString& label, const QString& cancelText, int minimum,
                                                     int maximum, QWidget* parent)
    : QProgressDialog(label, cancelText, minimum, maximum, parent)
{
    // QProgressDialog hides itself on Cancel; here Cancel only asks.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, [this] { request(); });
}

void StopRequestProgressDialog::request()
{
    const bool first = !requested;
    requested = true;
    if (first && onStop)
        onStop();
}

void StopRequestProgressDialog::reject() { request(); }

void StopRequestProgressDialog::makeWindowModal()
{
    setWindowModality(Qt::WindowModal);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    setValue(0);
}

void StopRequestProgressDialog::closeEvent(QCloseEvent* event)
{
    // The work's end hides the dialog (or deletes it); a close only asks.
    request();
    event->ignore();
}

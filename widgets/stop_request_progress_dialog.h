#pragma once
// A progress dialog over work that turns the event loop as it goes (pictures
// drawn a prop at a time, writers beside the loop). Its Cancel, Escape and
// close button only ask the work to stop: the dialog stays up, and modal,
// until the work has stopped, so that nothing else starts, or changes what
// the work reads, in between.

#include <QProgressDialog>

class StopRequestProgressDialog : public QProgressDialog {
public:
    StopRequestProgressDialog(const QString& label, const QString& cancelText, int minimum, int maximum,
                              QWidget* parent = nullptr);

    // True once the user asked to stop (or cancel() was called).
    bool stopRequested() const { return requested || wasCanceled(); }

    void reject() override;  // Escape

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool requested = false;
};

#pragma once
// A progress dialog over work that turns the event loop as it goes (pictures
// drawn a prop at a time, writers beside the loop). Its Cancel, Escape and
// close button only ask the work to stop: the dialog stays up until the
// work has stopped. Made modal, it keeps anything else from starting, or
// changing what the work reads, in between; left non-modal, the caller locks
// the commands that would.

#include <QProgressDialog>
#include <functional>

class StopRequestProgressDialog : public QProgressDialog {
public:
    StopRequestProgressDialog(const QString& label, const QString& cancelText, int minimum, int maximum,
                              QWidget* parent = nullptr);

    // True once the user asked to stop (or cancel() was called).
    bool stopRequested() const { return requested || wasCanceled(); }

    void reject() override;  // Escape

    // Modal to its window, shown at once at 0 and kept up whatever its
    // value: the work's end hides it.
    void makeWindowModal();

    // Called once, on the first request to stop: for work on another thread
    // that cannot poll the dialog.
    void whenStopRequested(std::function<void()> notify) { onStop = std::move(notify); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void request();

    bool requested = false;
    std::function<void()> onStop;
};

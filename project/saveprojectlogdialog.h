#pragma once
// The progress log of a project load or save: one paragraph per finished
// stage, a bar for a long stage that measures its work (the grid of a
// load), the trace file being read or copied, and a Cancel button. The
// dialog runs the worker itself and stays open exactly as long as the
// worker runs: closing it (Cancel, Escape, the title bar) asks the worker to
// stop, and the dialog closes when the worker has ended.

#include <QDialog>

#include <functional>

namespace Ui {
class SaveProjectLogDialog;
}

class SaveProjectLogDialog : public QDialog {
    Q_OBJECT
public:
    // source: the projectReader or ProjectWriter whose stage signals the
    // log shows (queued: the worker emits them on its own thread).
    explicit SaveProjectLogDialog(QObject* source, QWidget* parent = nullptr);
    ~SaveProjectLogDialog() override;

    // What Cancel asks of the worker (its requestCancel).
    void setCancel(std::function<void()> cancel) { requestCancel = std::move(cancel); }
    // Runs work on a worker thread with the dialog shown modally, and returns
    // once the worker has ended. Should no thread start, work runs here.
    void runWorker(const std::function<void()>& work);

    Ui::SaveProjectLogDialog* ui = nullptr;
    QObject* reader = nullptr;

public slots:
    void write_saved_xml();
    void write_saved_traces();
    void write_saved_grid();
    void write_saved_palettes();
    void write_saved_compressed();
    void write_loaded_xml();
    void write_loaded_traces();
    void write_loaded_grid();
    void write_loaded_palettes();
    void write_loaded_compressed();
    void close_dialog();
    void write_loaded_trace_file(int k, int n);
    void write_loaded_grid_part(int done, int total);
    void write_saved_trace_file(int k, int n);

signals:
    // A stage of the worker's beyond the source's stages; emitted on the
    // worker thread, the log shows it queued, in order.
    void stageStarted(const QString& text);

protected:
    void reject() override;

private:
    void append(const QString& first, const QString& second);
    void connectStages(QObject* source);
    void workerEnded();

    std::function<void()> requestCancel;
    bool workerRunning = false;
};

#pragma once
// "Running tomography ...": the non-modal window the inversion run shows
// while its external iterations run. Cancel asks the run to stop; OK, Escape
// and the close button only hide the window, unless it is kept shown (while
// a run goes on it is the way to stop it: then only Cancel acts).

#include <QDialog>
#include <string>

namespace Ui {
class ProgressTomography_Dialog;
}

class ProgressTomography_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressTomography_Dialog(QWidget* parent = nullptr);
    ~ProgressTomography_Dialog() override;

    // Iterations of the run; the bar then counts per cent.
    void setIterations(int n);
    // "Completed iteration <done>" as a new line of the list.
    void appendIterationLog();
    // The same line followed by ": " and `figure` (the misfit the model reached has).
    void appendIterationLog(const QString& figure);
    // A line of its own (what the run aims at, what it found).
    void appendLine(const QString& line);
    // A last line that says why the run stops, and the bar full.
    void showRunEnd(const QString& reason);
    // The bar at (done + within) / total, truncated; processes pending events.
    void updateProgress();
    // How far the tracing under way has gone, in the line under the list;
    // `share` of the step under way (0 while the starting model is traced)
    // moves the bar, never back.
    void showTracing(const QString& line, double share);
    // While kept shown, OK is disabled and nothing but the owner hides the
    // window; Cancel asks once to stop.
    void setKeepShown(bool keep);
    void accept() override;
    void reject() override;

    double done = 0.0;   // completed iterations, counted by the run
    double within = 0.0;  // share of the iteration under way, less than 1
    double total = 0.0;  // iterations of the run
    std::string logText;
    Ui::ProgressTomography_Dialog* ui = nullptr;

private:
    bool keepShown = false;

signals:
    void stopped();

public slots:
    void on_buttonBox_rejected();
};

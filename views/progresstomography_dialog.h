#pragma once
// "Running tomography ...": the non-modal window the inversion run shows
// while its external iterations run. Cancel asks the run to stop after the
// current iteration; OK, Escape and the close button only hide the window.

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
    // The bar at done / total, truncated; processes pending events.
    void updateProgress();

    double done = 0.0;   // completed iterations, counted by the run
    double total = 0.0;  // iterations of the run
    std::string logText;
    Ui::ProgressTomography_Dialog* ui = nullptr;

signals:
    void stopped();

public slots:
    void on_buttonBox_rejected();
};

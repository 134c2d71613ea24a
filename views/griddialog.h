#pragma once
// "Grid Settings": the depth, cell size and nodes per cell side of the
// tomography grid. The values are read by the grid set-up after acceptance.

#include <QDialog>

namespace Ui {
class gridDialog;
}

class gridDialog : public QDialog {
    Q_OBJECT
public:
    explicit gridDialog(QWidget* parent = nullptr);
    ~gridDialog() override;

    // Shows the array length, offers the cell size and node count (clamped to
    // their fields' ranges) and the depth: `depth` when one is given (the
    // depth of the grid in use), half the array length otherwise.
    void setParameters(double arrayLength, double cellSize, int nodes, double depth = -1.0);

    double cellSize = 0.0;
    double maxDepth = 0.0;
    double nodesPerSide = 0.0;
    Ui::gridDialog* ui = nullptr;

public slots:
    void on_buttonBox_accepted();
};

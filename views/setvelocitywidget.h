#pragma once
// One layer row of the starting-model dialog: top and bottom depth with the
// velocity at each, and a box that marks the row for removal.

#include <QWidget>

namespace Ui {
class setVelocityWidget;
}

class setVelocityWidget : public QWidget {
    Q_OBJECT
public:
    explicit setVelocityWidget(QWidget* parent = nullptr);
    ~setVelocityWidget() override;

    // Depths in m, velocities in whole m/s.
    void getValues(double& topDepth, double& topVelocity, double& bottomDepth, double& bottomVelocity) const;
    void setValues(double topDepth, double topVelocity, double bottomDepth, double bottomVelocity);
    bool isMarked() const;

    Ui::setVelocityWidget* ui = nullptr;

signals:
    void lineEditModified();

public slots:
    void on_d1Edit_editingFinished();
    void on_d2Edit_editingFinished();
    void on_v1Edit_editingFinished();
    void on_v2Edit_editingFinished();
};

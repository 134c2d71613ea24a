#pragma once
// A plan view on its own, with a Close button.

#include <QDialog>

namespace Ui {
class zoomGeometry_Dialog;
}

class zoomGeometry_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit zoomGeometry_Dialog(QWidget* parent = nullptr);
    ~zoomGeometry_Dialog() override;

    Ui::zoomGeometry_Dialog* ui = nullptr;

public slots:
    void on_pushButton_clicked();
};

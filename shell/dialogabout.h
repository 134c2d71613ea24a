#pragma once
// The About box: the program's picture and version, and buttons that show
// the program's licence and the licence of the Qt libraries.

#include <QDialog>

namespace Ui {
class DialogAbout;
}

class DialogAbout : public QDialog {
    Q_OBJECT
public:
    explicit DialogAbout(QWidget* parent = nullptr);
    ~DialogAbout() override;

    Ui::DialogAbout* ui = nullptr;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
};

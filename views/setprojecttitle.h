#pragma once
// "Set Title": edits the free-text project title that heads the profile.

#include <QDialog>
#include <string>

namespace Ui {
class setProjectTitle;
}

class setProjectTitle : public QDialog {
    Q_OBJECT
public:
    explicit setProjectTitle(QWidget* parent = nullptr);
    ~setProjectTitle() override;

    void setTitle(std::string text);

    Ui::setProjectTitle* ui = nullptr;
    std::string title;  // the edited title, set on OK

public slots:
    void on_buttonBox_accepted();
};

#pragma once
// Asks for the scale of a screenshot of the profile: below 1 smaller than
// the screen, above 1 larger (0.1 to 10).

#include <QDialog>

namespace Ui {
class set_screenshot_scale_dialog;
}

class set_screenshot_scale_dialog : public QDialog {
    Q_OBJECT
public:
    explicit set_screenshot_scale_dialog(QWidget* parent = nullptr);
    ~set_screenshot_scale_dialog() override;

    double getScale() const;

    Ui::set_screenshot_scale_dialog* ui = nullptr;
};

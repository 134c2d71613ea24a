#pragma once
// Asks for the scale of a screenshot of the profile: below 1 smaller than
// the screen, above 1 larger (0.1 to 10).

#include <QDialog>
#include <QSize>
#include <functional>

class QLabel;

namespace Ui {
class set_screenshot_scale_dialog;
}

class set_screenshot_scale_dialog : public QDialog {
    Q_OBJECT
public:
    explicit set_screenshot_scale_dialog(QWidget* parent = nullptr);
    ~set_screenshot_scale_dialog() override;

    double getScale() const;
    // Shows, below the scale and as it changes, the size of the picture the
    // scale gives: `sizeAtScale` tells it.
    void showPictureSize(std::function<QSize(double)> sizeAtScale);

    Ui::set_screenshot_scale_dialog* ui = nullptr;
    QLabel* pictureSize = nullptr;  // "Picture: W x H pixels", empty until a size is known

private:
    void updatePictureSize();
    std::function<QSize(double)> sizeAtScale;
};

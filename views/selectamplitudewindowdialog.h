#pragma once
// Asks for the length of the window after each pick in which the amplitude
// of the first arrival is sampled.

#include <QDialog>

namespace Ui {
class selectAmplitudeWindowDialog;
}

class selectAmplitudeWindowDialog : public QDialog {
    Q_OBJECT
public:
    explicit selectAmplitudeWindowDialog(QWidget* parent = nullptr);
    ~selectAmplitudeWindowDialog() override;

    double getWindowSize() const;  // ms
    // The spin box keeps the value within 0 to 2000 ms.
    void setWindowSize(double ms);

    Ui::selectAmplitudeWindowDialog* ui = nullptr;
};

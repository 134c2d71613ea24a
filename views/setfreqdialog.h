#pragma once
// Asks for the dominant frequency of the refracted signal, which turns the
// attenuation model into a quality factor Q.

#include <QDialog>

namespace Ui {
class SetFreqDialog;
}

class SetFreqDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetFreqDialog(QWidget* parent = nullptr);
    ~SetFreqDialog() override;

    // The typed frequency in Hz; 0 when the field holds no number.
    double getFrequency() const;
    // Shows f; a frequency not above 0 is unset and shows the usual 50 Hz.
    void setFrequency(double f);

    Ui::SetFreqDialog* ui = nullptr;
};

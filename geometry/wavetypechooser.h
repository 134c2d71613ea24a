#pragma once
// Asks whether the survey uses P waves or S waves.

#include <QDialog>

namespace Ui {
class WaveTypeChooser;
}

class WaveTypeChooser : public QDialog {
    Q_OBJECT
public:
    explicit WaveTypeChooser(QWidget* parent = nullptr);
    ~WaveTypeChooser() override;

    // The choice when the dialog closed.
    bool sWavesChosen() const;

    Ui::WaveTypeChooser* ui = nullptr;
};

#pragma once
// "Tomography Settings": the parameters of one inversion run. The run
// command fills it from the document, executes it and, on acceptance, reads
// its public members.

#include <QDialog>

class QLabel;
class QSpinBox;

namespace Ui {
class runTomography_Dialog;
}

class runTomography_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit runTomography_Dialog(QWidget* parent = nullptr);
    ~runTomography_Dialog() override;

    // Shows exactly (min, max); a crossed pair is corrected when OK is pressed.
    void setVelocityRange(int min, int max);
    void setRelaxationFactor(double r);
    void setSmoothing(double n);
    void setCellSize(double size);

    int extIter = 0;
    int solvIter = 0;
    int smoothing = 0;
    int smoothingType = 3;
    double minVelocity = 0.0;
    double maxVelocity = 0.0;
    double relaxation = 0.8;
    double cellSize = 0.5;
    bool singleThread = false;
    bool symmetricSmoothing = false;
    bool horizontalLayering = false;
    Ui::runTomography_Dialog* ui = nullptr;
    // Below the velocity fields, shown once a bound was corrected: says
    // which value was replaced by which.
    QLabel* velocityNote = nullptr;

public slots:
    void on_buttonBox_accepted();
    void checkMinWRTMax(int min);
    void checkMaxWRTMin(int max);
    void on_horizontal_layer_checkBox_stateChanged(int state);
    void on_smooth_Edit_valueChanged(int value);

protected:
    // Takes typed text; a velocity pair just corrected keeps the dialog open
    // so that the user sees the value before it is used.
    void accept() override;

private:
    void showSmoothingSize(double cells);
    void correctVelocity(QSpinBox* field, int value);
    void tellCorrection(const QSpinBox* field, int replaced, int value);
    QSpinBox* correctionToShow = nullptr;  // the field corrected, until the user has seen it
};

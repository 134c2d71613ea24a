/*
 * Dialog that asks whether the survey uses P or S waves; sWavesChosen reads the S button's checked
 * state.
 */
#include "geometry/wavetypechooser.h"

#include "ui_wavetypechooser.h"

WaveTypeChooser::WaveTypeChooser(QWidget* parent)
    : QDialog(parent), ui(new Ui::WaveTypeChooser)
{
    ui->setupUi(this);
    setWindowTitle(tr("Select your wave type."));
}

WaveTypeChooser::~WaveTypeChooser() { delete ui; }

bool WaveTypeChooser::sWavesChosen() const { return ui->wave_s_button->isChecked(); }

/*
 * Reads and writes the amplitude window length, in ms, straight from the form's spin box; the
 * dialog keeps no copy of its own.
 */
#include "views/selectamplitudewindowdialog.h"

#include "ui_selectamplitudewindowdialog.h"

selectAmplitudeWindowDialog::selectAmplitudeWindowDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::selectAmplitudeWindowDialog)
{
    ui->setupUi(this);
}

selectAmplitudeWindowDialog::~selectAmplitudeWindowDialog()
{
    delete ui;
}

double selectAmplitudeWindowDialog::getWindowSize() const
{
    return ui->ms_const->value();
}

void selectAmplitudeWindowDialog::setWindowSize(double ms)
{
    // The spin box clamps a value outside its range.
    ui->ms_const->setValue(ms);
}

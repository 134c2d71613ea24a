#include "views/runtomography_dialog.h"

#include "ui_runtomography_dialog.h"

runTomography_Dialog::runTomography_Dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::runTomography_Dialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Tomography Settings"));
    ui->typeOfSmoothingCBox->addItem(tr("Uniform weighted smoothing"));
    ui->typeOfSmoothingCBox->addItem(tr("Linear weighted smoothing"));
    ui->typeOfSmoothingCBox->addItem(tr("Gaussian weighted smoothing"));
    ui->typeOfSmoothingCBox->addItem(tr("Ray based smoothing"));
    ui->typeOfSmoothingCBox->setCurrentIndex(3);
    connect(ui->minVelEdit, SIGNAL(valueChanged(int)), this, SLOT(checkMinWRTMax(int)));
    connect(ui->maxVelEdit, SIGNAL(valueChanged(int)), this, SLOT(checkMaxWRTMin(int)));
}

runTomography_Dialog::~runTomography_Dialog()
{
    delete ui;
}

void runTomography_Dialog::setVelocityRange(int min, int max)
{
    // Each field is checked against the other as it is set: raise the maximum
    // first when the new minimum lies above the one shown now.
    if (min <= max && min > ui->maxVelEdit->value()) {
        ui->maxVelEdit->setValue(max);
        ui->minVelEdit->setValue(min);
        return;
    }
    ui->minVelEdit->setValue(min);
    ui->maxVelEdit->setValue(max);
}

void runTomography_Dialog::setRelaxationFactor(double r)
{
    ui->RelaxSpinBox->setValue(r);
}

void runTomography_Dialog::setSmoothing(double n)
{
    ui->smooth_Edit->setValue(int(n));
    showSmoothingSize(n);
}

void runTomography_Dialog::setCellSize(double size)
{
    cellSize = size;
    showSmoothingSize(ui->smooth_Edit->value());
}

void runTomography_Dialog::showSmoothingSize(double cells)
{
    ui->label_8->setText(QString::number(cells * cellSize, 'g', 6) + " m");
}

void runTomography_Dialog::on_buttonBox_accepted()
{
    extIter = ui->extIter_edit->cleanText().toInt(nullptr, 10);
    solvIter = ui->solvIter_Edit->cleanText().toInt(nullptr, 10);
    smoothing = ui->smooth_Edit->cleanText().toInt(nullptr, 10);
    singleThread = ui->checkBox->isChecked();
    minVelocity = ui->minVelEdit->value();
    maxVelocity = ui->maxVelEdit->value();
    symmetricSmoothing = ui->symmetricSmoothCBox->isChecked();
    smoothingType = ui->typeOfSmoothingCBox->currentIndex();
    horizontalLayering = ui->horizontal_layer_checkBox->isChecked();
    relaxation = ui->RelaxSpinBox->value();
}

void runTomography_Dialog::checkMinWRTMax(int min)
{
    if (min > ui->maxVelEdit->value())
        ui->minVelEdit->setValue(ui->maxVelEdit->value());
}

void runTomography_Dialog::checkMaxWRTMin(int max)
{
    if (max < ui->minVelEdit->value())
        ui->maxVelEdit->setValue(ui->minVelEdit->value());
}

void runTomography_Dialog::on_horizontal_layer_checkBox_stateChanged(int)
{
    if (ui->horizontal_layer_checkBox->isChecked())
        ui->symmetricSmoothCBox->setChecked(false);
}

void runTomography_Dialog::on_smooth_Edit_valueChanged(int)
{
    showSmoothingSize(ui->smooth_Edit->value());
}

#include "views/runtomography_dialog.h"

#include "ui_runtomography_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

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
    // A typed velocity counts once its editing ends (Enter, focus elsewhere,
    // OK): checked per keystroke, its first digit would be held against the
    // other bound and replaced.
    for (QSpinBox* field : {ui->minVelEdit, ui->maxVelEdit})
        field->setKeyboardTracking(false);
    velocityNote = new QLabel(this);
    velocityNote->setObjectName("velocityNote");
    velocityNote->setWordWrap(true);
    velocityNote->setStyleSheet("color: #b00000;");
    velocityNote->hide();
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    ui->formLayout->getWidgetPosition(ui->maxVelEdit, &row, &role);
    ui->formLayout->insertRow(row + 1, velocityNote);
    connect(ui->minVelEdit, SIGNAL(valueChanged(int)), this, SLOT(checkMinWRTMax(int)));
    connect(ui->maxVelEdit, SIGNAL(valueChanged(int)), this, SLOT(checkMaxWRTMin(int)));
}

runTomography_Dialog::~runTomography_Dialog()
{
    delete ui;
}

void runTomography_Dialog::setVelocityRange(int min, int max)
{
    // Set together: the pair is checked when the user's editing ends, and a
    // crossed pair (min > max) when OK is pressed.
    const QSignalBlocker quietMin(ui->minVelEdit);
    const QSignalBlocker quietMax(ui->maxVelEdit);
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
        correctVelocity(ui->minVelEdit, ui->maxVelEdit->value());
}

void runTomography_Dialog::checkMaxWRTMin(int max)
{
    if (max < ui->minVelEdit->value())
        correctVelocity(ui->maxVelEdit, ui->minVelEdit->value());
}

void runTomography_Dialog::tellCorrection(const QSpinBox* field, int replaced, int value)
{
    const QString text = field == ui->minVelEdit
                             ? tr("The minimum velocity %1 m/s was above the maximum:\nit is set to %2 m/s.")
                             : tr("The maximum velocity %1 m/s was below the minimum:\nit is set to %2 m/s.");
    velocityNote->setText(text.arg(replaced).arg(value));
    velocityNote->show();
}

void runTomography_Dialog::correctVelocity(QSpinBox* field, int value)
{
    tellCorrection(field, field->value(), value);
    field->setValue(value);
    // Corrected as the user pressed Enter in the field or went for OK: the
    // dialog stays open once, so that the corrected value is seen before it
    // is used. A correction made on the way to another field is seen there.
    QWidget* focus = QApplication::focusWidget();
    if (focus == field || (focus && ui->buttonBox->isAncestorOf(focus)))
        correctionToShow = field;
}

void runTomography_Dialog::accept()
{
    // Text typed but not yet taken (OK by its shortcut) is taken now.
    ui->minVelEdit->interpretText();
    ui->maxVelEdit->interpretText();
    if (ui->minVelEdit->value() > ui->maxVelEdit->value()) {
        // A crossed pair set from outside: the maximum is raised to the minimum.
        tellCorrection(ui->maxVelEdit, ui->maxVelEdit->value(), ui->minVelEdit->value());
        ui->maxVelEdit->setValue(ui->minVelEdit->value());
        correctionToShow = ui->maxVelEdit;
    }
    if (QSpinBox* corrected = correctionToShow) {
        correctionToShow = nullptr;
        corrected->setFocus();
        corrected->selectAll();
        return;
    }
    QDialog::accept();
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

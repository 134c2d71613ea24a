/*
 * Shows the caller's grid values in the dialog's fields. On acceptance it copies the fields into
 * cellSize, nodesPerSide and maxDepth for the caller to read.
 */
#include "views/griddialog.h"

#include "ui_griddialog.h"

#include <QMessageBox>

gridDialog::gridDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::gridDialog)
{
    ui->setupUi(this);
}

gridDialog::~gridDialog()
{
    delete ui;
}

void gridDialog::setParameters(double arrayLength, double cellSize, int nodes, double depth)
{
    ui->rangeLabel->setText(QString::number(arrayLength, 'g', 6));
    ui->celSize_edit->setValue(cellSize);
    ui->numNode_edit->setValue(nodes);
    // The range is set first, so the depth value is clamped to 0..arrayLength. A negative depth
    // means none was given.
    ui->maxProf_edit->setRange(0.0, arrayLength);
    ui->maxProf_edit->setValue(depth >= 0.0 ? depth : arrayLength / 2.0);
}

void gridDialog::on_buttonBox_accepted()
{
    // Both warnings leave the dialog accepted: the user has been told.
    if (ui->maxProf_edit->value() == 0.0)
        QMessageBox::warning(this, tr("Invalid parameter"),
                             tr("The max depth parameter set to 0.0 is not valid for tomography"));
    // Both warnings are advisory: the three values are stored below in any case.
    if (ui->numNode_edit->value() > 15)
        QMessageBox::warning(this, tr("Memory warning"), tr("A large number of nodes may require a lot of memory"));
    cellSize = ui->celSize_edit->value();
    nodesPerSide = ui->numNode_edit->value();
    maxDepth = ui->maxProf_edit->value();
}

/*
 * Holds one layer row in four spin boxes: setValues fills them, getValues reads them back, and a
 * finished edit in any box emits lineEditModified, which carries no values.
 */
#include "views/setvelocitywidget.h"

#include "ui_setvelocitywidget.h"

setVelocityWidget::setVelocityWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::setVelocityWidget)
{
    ui->setupUi(this);
}

setVelocityWidget::~setVelocityWidget()
{
    delete ui;
}

void setVelocityWidget::getValues(double& topDepth, double& topVelocity, double& bottomDepth,
                                  double& bottomVelocity) const
{
    topDepth = ui->d1Edit->value();
    topVelocity = ui->v1Edit->value();
    bottomDepth = ui->d2Edit->value();
    bottomVelocity = ui->v2Edit->value();
}

void setVelocityWidget::setValues(double topDepth, double topVelocity, double bottomDepth, double bottomVelocity)
{
    ui->d1Edit->setValue(topDepth);
    // The velocity is cut to whole m/s here, e.g. 1500.9 becomes 1500, so getValues can return
    // less than was set.
    ui->v1Edit->setValue(int(topVelocity));
    ui->d2Edit->setValue(bottomDepth);
    ui->v2Edit->setValue(int(bottomVelocity));
}

bool setVelocityWidget::isMarked() const
{
    // setValues leaves this box as it was.
    return ui->checkBox->isChecked();
}

void setVelocityWidget::on_d1Edit_editingFinished()
{
    emit lineEditModified();
}

void setVelocityWidget::on_d2Edit_editingFinished()
{
    emit lineEditModified();
}

void setVelocityWidget::on_v1Edit_editingFinished()
{
    emit lineEditModified();
}

void setVelocityWidget::on_v2Edit_editingFinished()
{
    emit lineEditModified();
}

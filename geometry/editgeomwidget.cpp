/*
 * Keeps one channel row on its generated form: the name goes to lineName, x to xEdit and elevation
 * to yEdit, and the getters and setters read and write those two fields directly.
 */
#include "geometry/editgeomwidget.h"

#include "ui_editgeomwidget.h"

editGeomWidget::editGeomWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::editGeomWidget)
{
    ui->setupUi(this);
}

editGeomWidget::~editGeomWidget() { delete ui; }

void editGeomWidget::setValues(const QString& name, double x, double z)
{
    ui->lineName->setText(name);
    ui->xEdit->setValue(x);
    ui->yEdit->setValue(z);
}

double editGeomWidget::getX() const { return ui->xEdit->value(); }

double editGeomWidget::getZ() const { return ui->yEdit->value(); }

void editGeomWidget::setX(double x) { ui->xEdit->setValue(x); }

void editGeomWidget::setZ(double z) { ui->yEdit->setValue(z); }

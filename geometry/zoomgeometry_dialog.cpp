/*
 * Builds the dialog's widgets from the generated form object, which it owns and deletes, and
 * closes the dialog when its button is clicked.
 */
#include "geometry/zoomgeometry_dialog.h"

#include "ui_zoomgeometry_dialog.h"

zoomGeometry_Dialog::zoomGeometry_Dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::zoomGeometry_Dialog)
{
    ui->setupUi(this);
}

zoomGeometry_Dialog::~zoomGeometry_Dialog() { delete ui; }

void zoomGeometry_Dialog::on_pushButton_clicked() { close(); }

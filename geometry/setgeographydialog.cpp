/*
 * Edits four coordinates (east and north, first and last) and an EPSG code. setValues fills both
 * the members and the fields. On OK the members change only when all four fields read as finite
 * numbers and the code names a projected CRS that PROJ knows. Otherwise a warning names the bad
 * field, focus moves to it, and the dialog stays open.
 */
#include "geometry/setgeographydialog.h"

#include "document/text_helpers.h"
#include "geometry/epsg_check.h"
#include "ui_setgeographydialog.h"

#include <QMessageBox>
#include <cmath>

setGeographyDialog::setGeographyDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::setGeographyDialog)
{
    ui->setupUi(this);
    // With external links enabled, a click opens the list in the system browser without any slot.
    ui->epsg_label->setText(QStringLiteral("<a href=\"https://spatialreference.org/ref/epsg/\">") +
                            tr("List of EPSG code. Open in browser.") + QStringLiteral("</a>"));
    ui->epsg_label->setTextFormat(Qt::RichText);
    ui->epsg_label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    ui->epsg_label->setOpenExternalLinks(true);
}

setGeographyDialog::~setGeographyDialog() { delete ui; }

void setGeographyDialog::setValues(double eastFirstValue, double eastLastValue, double northFirstValue,
                                   double northLastValue, int epsgCode)
{
    eastFirst = eastFirstValue;
    eastLast = eastLastValue;
    northFirst = northFirstValue;
    northLast = northLastValue;
    epsg = uint32_t(epsgCode);
    // Four decimals are shown, so 512345.6 appears as "512345.6000".
    ui->estFstGeoph->setText(QString::number(eastFirst, 'f', 4));
    ui->estLstGeoph->setText(QString::number(eastLast, 'f', 4));
    ui->northFstGeoph->setText(QString::number(northFirst, 'f', 4));
    ui->northLstGeoph->setText(QString::number(northLast, 'f', 4));
    ui->epsgEdit->setText(QString::number(epsg));
}

bool setGeographyDialog::readCoordinate(QLineEdit* field, const QString& name, double& value)
{
    double parsed = 0.0;
    // A parsed infinity or NaN is refused as well.
    if (parseDouble(field->text().toStdString(), parsed) && std::isfinite(parsed)) {
        value = parsed;
        return true;
    }
    QMessageBox::warning(this, tr("Warning"),
                         tr("%1: \"%2\" is not a number in metres (use a point as the decimal separator).")
                             .arg(name, field->text()));
    field->setFocus();
    return false;
}

void setGeographyDialog::on_buttonBox_accepted()
{
    double values[4] = {};
    // Reading stops at the first bad field, so only one warning shows and focus lands on that
    // field.
    if (!readCoordinate(ui->estFstGeoph, ui->label->text(), values[0]) ||
        !readCoordinate(ui->estLstGeoph, ui->label_2->text(), values[1]) ||
        !readCoordinate(ui->northFstGeoph, ui->label_3->text(), values[2]) ||
        !readCoordinate(ui->northLstGeoph, ui->label_4->text(), values[3]))
        return;
    int code = 0;
    // A text that is not an integer and an unknown or non-projected code get the same warning;
    // codes of 0 or below fail inside isKnownProjectedCrs.
    if (!parseInt(ui->epsgEdit->text().toStdString(), code) || !isKnownProjectedCrs(code)) {
        QMessageBox::warning(this, tr("Warning"),
                             tr("EPSG code \"%1\" is not a projected coordinate system known to PROJ.")
                                 .arg(ui->epsgEdit->text()));
        ui->epsgEdit->setFocus();
        return;
    }
    // The members are written only after every check passes, so a refused OK leaves the earlier
    // values in place.
    eastFirst = values[0];
    eastLast = values[1];
    northFirst = values[2];
    northLast = values[3];
    epsg = uint32_t(code);
    accept();
}

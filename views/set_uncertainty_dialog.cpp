#include "views/set_uncertainty_dialog.h"

#include "ui_set_uncertainty_dialog.h"

#include <cmath>

set_uncertainty_dialog::set_uncertainty_dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::set_uncertainty_dialog)
{
    ui->setupUi(this);
}

set_uncertainty_dialog::~set_uncertainty_dialog()
{
    delete ui;
}

void set_uncertainty_dialog::setTolerance(double t)
{
    tolerance = t;
    shownText = QString::number(t, 'g', 6);
    ui->tolleranceEdit->setText(shownText);
}

void set_uncertainty_dialog::setNote(const QString& note)
{
    ui->noteLabel->setText(note);
}

bool set_uncertainty_dialog::toleranceEdited() const
{
    return ui->tolleranceEdit->text() != shownText;
}

void set_uncertainty_dialog::on_buttonBox_accepted()
{
    // QString::toDouble reads the C notation whatever the desktop's locale;
    // an overflowing number comes back infinite and is refused with the rest.
    bool ok = false;
    const double value = ui->tolleranceEdit->text().toDouble(&ok);
    usable = true;
    if (!ok && !std::isinf(value)) {
        tolerance = 0.0;
        return;
    }
    usable = std::isfinite(value) && value >= 0.0;
    if (usable)
        tolerance = value;
}

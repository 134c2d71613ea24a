#include "views/setfreqdialog.h"

#include "ui_setfreqdialog.h"

#include "document/quality_factor.h"
#include "document/text_helpers.h"

#include <QRegularExpression>

#include <cmath>
#include <QRegularExpressionValidator>

SetFreqDialog::SetFreqDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::SetFreqDialog)
{
    ui->setupUi(this);
    // Digits with an optional decimal part: no sign, no exponent, no letters.
    ui->freq_lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]+([.][0-9]+)?"), ui->freq_lineEdit));
}

SetFreqDialog::~SetFreqDialog()
{
    delete ui;
}

double SetFreqDialog::getFrequency() const
{
    double frequency = 0.0;
    // Digits beyond any double's range would make every Q infinite or zero:
    // such a text sets no frequency.
    if (!parseDouble(ui->freq_lineEdit->text().toStdString(), frequency) || !std::isfinite(frequency))
        return 0.0;
    return frequency;
}

void SetFreqDialog::setFrequency(double f)
{
    // Unset, the field shows the frequency Q is computed with meanwhile.
    ui->freq_lineEdit->setText(QString::number(qualityFactorFrequency(f), 'g', 6));
}

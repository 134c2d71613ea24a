// The iso-value file of the contour dialog: saving and loading the custom values.
#include "views/contourlines_dialog.h"

#include "ui_contourlines_dialog.h"

#include "document/text_file.h"
#include "views/isovalue_file.h"
#include "widgets/csv_separator.h"
#include "widgets/save_file_dialog.h"
#include "widgets/selectcsvdelimiterdialog.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>

namespace {

// The separator the user picks; false when the choice is cancelled.
bool askSeparator(std::string& separator)
{
    SelectCSVDelimiterDialog chooser;
    if (chooser.exec() != QDialog::Accepted)
        return false;
    separator = separatorFromLabel(chooser.getDelimiter());
    return true;
}

} // namespace

void contourlines_dialog::on_save_button_clicked()
{
    std::string separator;
    if (!askSeparator(separator))
        return;
    const QString path = askSaveFileName(this, tr("Save Isovalues"), QDir::homePath(), tr("Isolines (*.csv)"));
    if (path.isEmpty())
        return;
    std::string error;
    if (!saveTextFile(path.toStdString(), formatIsovalueFile(getIsovalues(), separator), error))
        QMessageBox::critical(nullptr, tr("Error"), tr("Cannot save file ") + path);
}

void contourlines_dialog::on_load_button_clicked()
{
    // The file is opened as chosen: the dialog only offers existing files.
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Save Isovalues"), QDir::homePath(), tr("Isolines (*.csv)"));
    if (path.isEmpty())
        return;
    std::string separator;
    if (!askSeparator(separator))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(nullptr, tr("Error"), tr("Cannot open file ") + path);
        return;
    }
    const std::vector<double> values = parseIsovalueFile(file.readAll().toStdString(), separator);

    removeValueBoxes();
    bool dropped = false;
    for (double value : values) {
        // NaN (a line without a number) fails both tests.
        if (value >= velocityMin && value <= velocityMax && std::isfinite(value))
            add_value(value);
        else
            dropped = true;
    }
    if (dropped)
        QMessageBox::information(this, tr("Warning"), tr("Some loaded isovalues were out of range. Ignored."));
    ui->remove_all_button->setEnabled(!valueBoxes.empty());
    setOkEnabled(ui->equallySpacedCB->isChecked() || (ui->customizedCB->isChecked() && !valueBoxes.empty()));
}

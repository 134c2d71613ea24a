/*
 * Builds the delimiter dialog from its generated form and reads back the label the user chose; the
 * dialog owns the form object and deletes it when destroyed.
 */
#include "widgets/selectcsvdelimiterdialog.h"

#include "ui_selectcsvdelimiterdialog.h"

SelectCSVDelimiterDialog::SelectCSVDelimiterDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::SelectCSVDelimiterDialog) {
    ui->setupUi(this);
}

SelectCSVDelimiterDialog::~SelectCSVDelimiterDialog() { delete ui; }

std::string SelectCSVDelimiterDialog::getDelimiter() const {
    return ui->comboBox->currentText().toStdString();
}

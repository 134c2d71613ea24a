/*
 * Asks for an integer in a range and refuses values already in the taken set. offer sets the range
 * and the taken values and connects the spin box, so every change of value re-runs
 * updateErrorMessage, which enables OK only for a free value.
 */
#include "views/addhandledialog.h"

#include "ui_addhandledialog.h"

#include <QPushButton>

AddHandleDialog::AddHandleDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui_AddHandleDialog)
{
    ui->setupUi(this);
    ui->errorLabel->setText(QString());
    ui->errorLabel->setStyleSheet("QLabel { color: red; font-size: 11px; }");
}

AddHandleDialog::~AddHandleDialog()
{
    delete ui;
}

void AddHandleDialog::offer(int proposal, int lowest, int highest, std::set<int> taken)
{
    existingValues = std::move(taken);
    // There is room when the range holds at least one value; lowest 5 and highest 5 still leave
    // one.
    room = lowest <= highest;
    if (!room) {
        ui->valueBox->setEnabled(false);
        ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        ui->errorLabel->setText(tr("ERROR. The range has no room for another handle."));
        return;
    }
    ui->valueBox->setRange(lowest, highest);
    ui->valueBox->setValue(proposal);
    // Checked from the start too: a proposal outside the range lands on an
    // end, which may already hold a handle.
    connect(ui->valueBox, &QSpinBox::valueChanged, this, &AddHandleDialog::updateErrorMessage);
    updateErrorMessage(ui->valueBox->value());
}

int AddHandleDialog::value() const
{
    return ui->valueBox->value();
}

void AddHandleDialog::updateErrorMessage(int value)
{
    // With an empty taken set, every value in the range is accepted.
    const bool taken = existingValues.count(value) > 0;
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!taken);
    ui->errorLabel->setText(taken ? tr("ERROR. Color already set for this value.") : QString());
    repaint();
}

// The S-wave loader's row commands: remove, lock, select all, button states.
#include "geometry/swavesloader.h"

#include "ui_swavesloader.h"

#include <QCheckBox>
#include <algorithm>

namespace {
// A row with no check box widget counts as unchecked.
bool rowChecked(const QTableWidget* table, int row)
{
    const auto* check = qobject_cast<QCheckBox*>(table->cellWidget(row, 0));
    return check && check->isChecked();
}
}  // namespace

bool SWavesLoader::anyRowChecked(QTableWidget* t) const
{
    for (int row = 0; row < t->rowCount(); ++row)
        if (rowChecked(t, row))
            return true;
    return false;
}

// Called when any trace-row check box toggles, and again after each removal.
void SWavesLoader::updateRemoveButtonsState()
{
    ui->button_remove_DX->setEnabled(anyRowChecked(ui->tableWidget_DX));
    ui->button_remove_SX->setEnabled(anyRowChecked(ui->tableWidget_SX));
}

void SWavesLoader::updateEditButtonStatus()
{
    ui->button_edit_geophones->setEnabled(anyRowChecked(ui->tableWidget_geophones));
}

// Removing a row deletes its cell widgets, so the button state is recomputed afterwards.
void SWavesLoader::removeTraceRow(int row, int side)
{
    table(side)->removeRow(row);
    updateRemoveButtonsState();
}

void SWavesLoader::removeCheckedRows(int side)
{
    QTableWidget* t = table(side);
    std::vector<int> checked;
    for (int row = 0; row < t->rowCount(); ++row)
        if (rowChecked(t, row))
            checked.push_back(row);
    // Rows are removed from the highest index down, so the earlier indices stay valid. Example:
    // with rows 1 and 3 checked, row 3 goes first; removing 1 first would shift 3 to 2.
    for (auto row = checked.rbegin(); row != checked.rend(); ++row)
        removeTraceRow(*row, side);
    // Only the remove and select-all buttons are disabled; the lock button stays enabled.
    if (t->rowCount() == 0) {
        (side == DX ? ui->button_remove_DX : ui->button_remove_SX)->setEnabled(false);
        (side == DX ? ui->button_select_all_DX : ui->button_select_all_SX)->setEnabled(false);
    }
}

void SWavesLoader::on_button_remove_DX_clicked() { removeCheckedRows(DX); }

void SWavesLoader::on_button_remove_SX_clicked() { removeCheckedRows(SX); }

void SWavesLoader::toggleLock(int side)
{
    // locked holds the state before the click. A locked side gets its cells enabled and the unlock
    // icon, then the flag flips. Example: lockedDX starts true, so the first click enables X, Y
    // and geometry and sets lockedDX to false.
    bool& locked = side == DX ? lockedDX : lockedSX;
    QToolButton* button = side == DX ? ui->button_lock_DX : ui->button_lock_SX;
    button->setIcon(QIcon(locked ? QStringLiteral(":/icons/unlock.png") : QStringLiteral(":/icons/lock.png")));
    QTableWidget* t = table(side);
    for (int row = 0; row < t->rowCount(); ++row)
        for (int column = 2; column <= 4; ++column)
            if (QWidget* cell = t->cellWidget(row, column))
                cell->setEnabled(locked);
    locked = !locked;
}

void SWavesLoader::on_button_lock_DX_clicked() { toggleLock(DX); }

void SWavesLoader::on_button_lock_SX_clicked() { toggleLock(SX); }

// setChecked emits toggled for boxes that change, which refreshes the remove and edit buttons.
void SWavesLoader::selectAll(QTableWidget* t)
{
    for (int row = 0; row < t->rowCount(); ++row)
        if (auto* check = qobject_cast<QCheckBox*>(t->cellWidget(row, 0)))
            check->setChecked(true);
}

void SWavesLoader::on_button_select_all_DX_clicked() { selectAll(ui->tableWidget_DX); }

void SWavesLoader::on_button_select_all_SX_clicked() { selectAll(ui->tableWidget_SX); }

void SWavesLoader::on_button_select_all_geophones_clicked() { selectAll(ui->tableWidget_geophones); }

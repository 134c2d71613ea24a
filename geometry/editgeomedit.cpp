/*
 * Edits one spread as a scroll list of channel rows, each an editGeomWidget holding x and
 * elevation. setGeometry copies a spread into geophones and builds one row per point. Set replaces
 * the rows with a chosen number of zeroed rows, and the spacing button spreads the points evenly.
 * OK writes the rows back into geophones, which the caller reads afterwards. Locking disables
 * ui->frame and keeps the point count fixed on OK.
 */
#include "geometry/editgeomedit.h"

#include "geometry/editgeomwidget.h"
#include "ui_editgeomedit.h"

#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>

editGeomEdit::editGeomEdit(QWidget* parent)
    : QDialog(parent), ui(new Ui::editGeomEdit)
{
    ui->setupUi(this);
    scrollArea = ui->scrollArea;
    makeRowList();
    setWindowTitle(tr("Set Geophones Geometry"));
}

editGeomEdit::~editGeomEdit() { delete ui; }

void editGeomEdit::makeRowList()
{
    // A new list widget replaces the old one in the scroll area, and the rows list is emptied to
    // match.
    listWidget = new QWidget;
    listLayout = new QVBoxLayout(listWidget);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    scrollArea->setWidget(listWidget);  // deletes the previous list and its rows
    scrollArea->setWidgetResizable(true);
    rows.clear();
}

void editGeomEdit::addRow(int index, double x, double z)
{
    auto* row = new editGeomWidget(listWidget);
    // Rows are named from zero: ID#0, ID#1, and so on.
    row->setValues(QStringLiteral("ID#%1").arg(index), x, z);
    listLayout->addWidget(row);
    rows.append(row);
}

void editGeomEdit::setGeometry(const GeophoneString& spread)
{
    geophones = spread;
    makeRowList();
    for (std::size_t i = 0; i < spread.size(); ++i)
        addRow(int(i), spread[i].x, spread[i].z);
    // The count box shows the current number of channels.
    ui->lineEdit->setText(QString::number(spread.size()));
}

void editGeomEdit::setChannelsLocked(bool locked)
{
    channelsLocked = locked;
    ui->frame->setEnabled(!locked);
}

void editGeomEdit::on_setButton_clicked()
{
    bool isNumber = false;
    // Text that is not a number counts as 0, so Set then removes every row; a negative count also
    // leaves no rows.
    int count = ui->lineEdit->text().toInt(&isNumber, 10);
    if (!isNumber)
        count = 0;
    if (count > maxChannels) {
        QMessageBox::warning(this, tr("Warning"),
                             tr("A spread can have at most %1 channels; %2 were asked for.")
                                 .arg(maxChannels)
                                 .arg(ui->lineEdit->text().trimmed()));
        return;
    }
    int removed = 0;
    // Each row is removed from the layout and deleted before the new ones are added.
    for (editGeomWidget* row : rows) {
        row->hide();
        listLayout->removeWidget(row);
        delete row;
        std::cout << ++removed << '\n';
    }
    listLayout->update();
    rows.clear();
    for (int i = 0; i < count; ++i)
        addRow(i, 0.0, 0.0);
}

void editGeomEdit::on_pushButton_2_clicked()
{
    // The first two rows give the step, and every row i is set to x0 + i*dx and z0 + i*dz. For
    // example, x of 10 and 12 gives 10, 12, 14, and so on.
    if (rows.size() < 3)
        return;
    const double x0 = rows[0]->getX();
    const double z0 = rows[0]->getZ();
    const double dx = rows[1]->getX() - x0;
    const double dz = rows[1]->getZ() - z0;
    for (int i = 0; i < rows.size(); ++i) {
        rows[i]->setX(x0 + i * dx);
        rows[i]->setZ(z0 + i * dz);
    }
}

void editGeomEdit::on_buttonBox_accepted()
{
    // A new spread (or one whose channel count was free) takes one point per
    // row; a locked spread keeps its number of points.
    if (geophones.empty() || !channelsLocked)
        geophones.resize(std::size_t(rows.size()));
    // Copying stops at the shorter of the point list and the row list.
    const std::size_t n = std::min(geophones.size(), std::size_t(rows.size()));
    for (std::size_t i = 0; i < n; ++i)
        geophones[i] = {rows[int(i)]->getX(), rows[int(i)]->getZ()};
}

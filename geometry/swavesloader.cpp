// The S-wave loader: its tables, adding shot files and geometries.
#include "geometry/swavesloader.h"

#include "document/seg2_reader.h"
#include "geometry/editgeomedit.h"
#include "geometry/geometry_row_texts.h"
#include "ui_swavesloader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <iostream>
#include <limits>

namespace {

// Sets the column count from the headers, hides the row numbers and stretches the last column.
void setUpTable(QTableWidget* table, const QStringList& headers)
{
    table->setColumnCount(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(headers[c]));
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
}

// The full double range keeps a coordinate from the file from being clamped by the default 0 to
// 99.99 range. Values are still rounded to the box's default decimals, and the pair check compares
// those rounded values.
QDoubleSpinBox* positionBox(double value)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    box->setValue(value);
    return box;
}

}  // namespace

// The trace tables have columns for check, file, X, Y and geometry. Buttons stay disabled until
// rows exist. Both sides start locked, shown with the lock icon.
SWavesLoader::SWavesLoader(QWidget* parent)
    : QDialog(parent), ui(new Ui::SWavesLoader)
{
    ui->setupUi(this);
    setWindowTitle(tr("Load S Waves"));
    const QStringList traceHeaders = {QString(), tr("File"), tr("Shot Position X"), tr("Shot Position Y"),
                                      tr("Geophone geometry ID")};
    setUpTable(ui->tableWidget_DX, traceHeaders);
    setUpTable(ui->tableWidget_SX, traceHeaders);
    setUpTable(ui->tableWidget_geophones, {QString(), tr("Geometry ID"), tr("Geophones")});
    for (QWidget* button : {static_cast<QWidget*>(ui->button_remove_DX), static_cast<QWidget*>(ui->button_remove_SX),
                            static_cast<QWidget*>(ui->button_edit_geophones),
                            static_cast<QWidget*>(ui->button_select_all_DX),
                            static_cast<QWidget*>(ui->button_select_all_SX),
                            static_cast<QWidget*>(ui->button_select_all_geophones),
                            static_cast<QWidget*>(ui->button_lock_DX), static_cast<QWidget*>(ui->button_lock_SX)})
        button->setEnabled(false);
    ui->button_lock_DX->setIcon(QIcon(QStringLiteral(":/icons/lock.png")));
    ui->button_lock_SX->setIcon(QIcon(QStringLiteral(":/icons/lock.png")));
}

// The child widgets are destroyed by the QWidget base destructor, after geometries is gone, so the
// plan's pointer to it is cleared first.
SWavesLoader::~SWavesLoader()
{
    ui->show_geometry->strings = nullptr;
    delete ui;
}

// Any side other than DX selects the SX table.
QTableWidget* SWavesLoader::table(int side) const
{
    return side == DX ? ui->tableWidget_DX : ui->tableWidget_SX;
}

void SWavesLoader::repaintPlan() { ui->show_geometry->repaint(); }

void SWavesLoader::showError(const QString& text)
{
    QMessageBox box(this);
    box.setWindowTitle(tr("Error"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Matches the full path text shown in column 1.
bool SWavesLoader::isFileInTable(const std::string& fileName, int side) const
{
    const QTableWidget* t = table(side);
    const QString name = QString::fromStdString(fileName);
    for (int row = 0; row < t->rowCount(); ++row)
        if (const auto* label = qobject_cast<QLabel*>(t->cellWidget(row, 1)); label && label->text() == name)
            return true;
    return false;
}

// A cancelled file dialog returns an empty list, and nothing changes.
void SWavesLoader::addFilesFromDialog(int side)
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Open Seismic Trace"), QDir::homePath(),
                                                            tr("SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)"));
    if (files.isEmpty())
        return;
    addTraceFiles(files, side);
    (side == DX ? ui->button_select_all_DX : ui->button_select_all_SX)->setEnabled(true);
}

void SWavesLoader::on_button_add_DX_clicked() { addFilesFromDialog(DX); }

void SWavesLoader::on_button_add_SX_clicked() { addFilesFromDialog(SX); }

void SWavesLoader::addTraceFiles(const QStringList& files, int side)
{
    QTableWidget* t = table(side);
    for (const QString& file : files) {
        const std::string name = file.toStdString();
        // Each file is looked up in both tables, because one file may belong to only one side.
        const int foundOn = isFileInTable(name, DX) ? DX : isFileInTable(name, SX) ? SX : -1;
        if (foundOn == side) {
            showError(file + tr(" is already in. \nIgnored."));
            continue;
        }
        if (foundOn >= 0) {
            showError(file + tr(" is already in, but as an opposite wave. \n") +
                      tr("Remove it before loading it again."));
            continue;
        }
        // The row needs the first trace's source and one receiver per trace.
        std::vector<RawTrace> traces;
        std::string reason;
        // Files that fail to read, or that hold no traces, are skipped with a message, and the
        // remaining files are still processed.
        if (readSeg2File(name, traces, reason) != 0 || traces.empty()) {
            showError(file + tr(" cannot be read as SEG-2 or holds no traces. \nIgnored."));
            continue;
        }
        const int row = t->rowCount();
        t->insertRow(row);
        auto* check = new QCheckBox;
        connect(check, SIGNAL(toggled(bool)), this, SLOT(updateRemoveButtonsState()));
        t->setCellWidget(row, 0, check);
        t->setCellWidget(row, 1, new QLabel(file));
        t->setCellWidget(row, 2, positionBox(traces.front().sourceX));
        t->setCellWidget(row, 3, positionBox(0.0));
        // The combo is placed in the table before addGeometry runs, so a newly appended geometry
        // number also reaches it. Example: with two geometries and unseen receivers, the combo
        // gets 0 and 1, then addGeometry adds 2 and returns it.
        auto* combo = new QComboBox;
        for (std::size_t g = 0; g < geometries.size(); ++g)
            combo->addItem(QString::number(g));
        t->setCellWidget(row, 4, combo);

        // The geometry takes one point per trace at the receiver x, with elevation 0.
        GeophoneString geometry;
        for (const RawTrace& trace : traces)
            geometry.push_back({trace.receiverX, 0.0});
        const int g = addGeometry(geometry);
        combo->setCurrentIndex(g);
        std::cout << g << " - " << g << '\n';
        // New rows follow the side's lock state: when locked, the X, Y and geometry cells are
        // disabled.
        const bool locked = side == DX ? lockedDX : lockedSX;
        for (int column = 2; column <= 4; ++column)
            t->cellWidget(row, column)->setEnabled(!locked);
        (side == DX ? ui->button_lock_DX : ui->button_lock_SX)->setEnabled(true);
    }
    t->resizeColumnsToContents();
}

// A geometry equal point by point in x and z to a known one returns that index, and the tables are
// left untouched. A new geometry is appended, gets its row in the geophone table, and its number
// is added to every trace row's combo. The plan is then repointed at geometries and redrawn.
int SWavesLoader::addGeometry(const GeophoneString& geometry)
{
    for (std::size_t g = 0; g < geometries.size(); ++g) {
        const GeophoneString& known = geometries[g];
        bool same = known.size() == geometry.size();
        for (std::size_t p = 0; same && p < known.size(); ++p)
            same = known[p].x == geometry[p].x && known[p].z == geometry[p].z;
        if (same)
            return int(g);
    }
    geometries.push_back(geometry);
    const int g = int(geometries.size()) - 1;
    QTableWidget* t = ui->tableWidget_geophones;
    t->insertRow(g);
    auto* check = new QCheckBox;
    connect(check, SIGNAL(toggled(bool)), this, SLOT(updateEditButtonStatus()));
    t->setCellWidget(g, 0, check);
    t->setCellWidget(g, 1, new QLabel(QString::number(g)));
    t->setCellWidget(g, 2, new QLabel(xPositionsText(geometry)));
    ui->button_select_all_geophones->setEnabled(true);
    for (QTableWidget* side : {ui->tableWidget_SX, ui->tableWidget_DX})
        for (int row = 0; row < side->rowCount(); ++row)
            if (auto* combo = qobject_cast<QComboBox*>(side->cellWidget(row, 4)))
                combo->addItem(QString::number(g));
    ui->show_geometry->strings = &geometries;
    repaintPlan();
    return g;
}

// Channels are unlocked so the user chooses how many geophones the new geometry has. An accepted
// geometry identical to a known one is not added twice.
void SWavesLoader::on_button_add_geophones_clicked()
{
    editGeomEdit editor(this);
    editor.setChannelsLocked(false);
    if (editor.exec() == QDialog::Accepted)
        addGeometry(editor.geophones);
    repaintPlan();
}

// Each checked geometry opens its own editor with channels locked. Points are copied up to the
// shorter length, so the geometry keeps its size. Trace rows refer to geometries by index, so they
// pick up the new positions.
void SWavesLoader::on_button_edit_geophones_clicked()
{
    QTableWidget* t = ui->tableWidget_geophones;
    for (int a = 0; a < t->rowCount() && std::size_t(a) < geometries.size(); ++a) {
        const auto* check = qobject_cast<QCheckBox*>(t->cellWidget(a, 0));
        if (!check || !check->isChecked())
            continue;
        auto* editor = new editGeomEdit(this);
        editor->setGeometry(geometries[std::size_t(a)]);
        editor->setChannelsLocked(true);
        if (editor->exec() == QDialog::Accepted) {
            GeophoneString& geometry = geometries[std::size_t(a)];
            for (std::size_t p = 0; p < geometry.size() && p < editor->geophones.size(); ++p)
                geometry[p] = editor->geophones[p];
            if (auto* label = qobject_cast<QLabel*>(t->cellWidget(a, 2)))
                label->setText(xPositionsText(geometry));
        }
        delete editor;
    }
    repaintPlan();
}

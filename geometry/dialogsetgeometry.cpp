/*
 * Runs the survey geometry dialog on its own copies of the spreads and shots, and on header-only
 * copies of the trace sets. shotOrigins and traceSetOrigins start as 0..n-1 and are erased or
 * extended in step with shots and traceSets, so each entry still names its place in the input
 * lists. The owner must call fillLists to build the row widgets, because the constructor builds
 * none. Checking a row enables buttons through anyChecked. Each edit runs a modal editor, writes
 * the accepted result into the copies, rewrites or rebuilds the rows, and repaints the plan view,
 * which reads the copies through the pointers set in the constructor.
 */
#include "geometry/dialogsetgeometry.h"

#include "document/geometry_edit.h"
#include "geometry/editgeomedit.h"
#include "geometry/geometry_row_texts.h"
#include "geometry/geomtextwidget.h"
#include "geometry/shoteditdialog.h"
#include "ui_dialogsetgeometry.h"

#include <QVBoxLayout>
#include <iostream>
#include <numeric>

// The plan widget points at this dialog's own vectors, so anything later assigned or erased in
// them shows up on the next repaint.
DialogSetGeometry::DialogSetGeometry(const std::vector<GeophoneString>& spreads,
                                     const std::vector<TravelTimeRecord>& shotRecords,
                                     const std::vector<TraceSet>& sets, double xOffset, QWidget* parent)
    : QDialog(parent), ui(new Ui::DialogSetGeometry)
{
    ui->setupUi(this);
    // Each button that acts on checked rows starts off; the update slots turn it on once a row is
    // checked.
    ui->removeShotButton->setEnabled(false);
    ui->editShotButton->setEnabled(false);
    ui->pushGeomEditButton->setEnabled(false);
    shots = shotRecords;
    geophoneStrings = spreads;
    // Headers only: copying the samples of a big survey took seconds and
    // gigabytes, and the dialog never shows them.
    traceSets.reserve(sets.size());
    for (const TraceSet& set : sets)
        traceSets.push_back(traceSetHeaders(set));
    // The origins start as the identity mapping; for example, three shots give {0,1,2}, and
    // removing shot 1 leaves {0,2}.
    shotOrigins.resize(shots.size());
    std::iota(shotOrigins.begin(), shotOrigins.end(), 0);
    traceSetOrigins.resize(traceSets.size());
    std::iota(traceSetOrigins.begin(), traceSetOrigins.end(), 0);
    ui->geometry->strings = &geophoneStrings;
    ui->geometry->shots = &shots;
    ui->geometry->xOffset = xOffset;
    ui->addShotButton->setEnabled(false);
}

DialogSetGeometry::~DialogSetGeometry() { delete ui; }

void DialogSetGeometry::fillLists()
{
    auto* shotList = new QWidget;
    auto* shotLayout = new QVBoxLayout(shotList);
    shotLayout->setSpacing(0);
    shotLayout->setContentsMargins(1, 1, 1, 1);
    ui->scrollArea->setWidget(shotList);  // deletes the previous rows
    ui->scrollArea->setWidgetResizable(true);
    // The old row widgets went with the replaced list widget, so their pointers must go too.
    shotRows.clear();

    auto* spreadList = new QWidget;
    auto* spreadLayout = new QVBoxLayout(spreadList);
    ui->scrollArea_2->setWidget(spreadList);
    ui->scrollArea_2->setWidgetResizable(true);
    geometryRows.clear();

    // Row i stands for shots[i]; every slot that reads the check marks relies on this order. Both
    // update slots listen to each shot row, so the Remove and Edit buttons follow the same checks.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        auto* row = new geomTextWidget;
        row->setText(shotRowText(shots, traceSets, i, false));
        shotLayout->addWidget(row);
        row->rowType = 1;
        connect(row, SIGNAL(changed_selection_status()), this, SLOT(update_gtw_remove_button_status()));
        connect(row, SIGNAL(changed_selection_status()), this, SLOT(update_gtw_edit_button_status()));
        shotRows.append(row);
    }
    for (std::size_t j = 0; j < geophoneStrings.size(); ++j) {
        auto* row = new geomTextWidget;
        row->setText(spreadRowText(geophoneStrings[j], j));
        // Spread rows carry the strings pointer; the spread edit slot skips any row that lacks it.
        row->strings = &geophoneStrings;
        geometryRows.append(row);
        spreadLayout->addWidget(row);
        row->rowType = 0;
        connect(row, SIGNAL(changed_selection_status()), this, SLOT(update_gte_edit_button_status()));
    }
}

void DialogSetGeometry::repaintPlan() { ui->geometry->repaint(); }

void DialogSetGeometry::rewriteShotRows()
{
    // The loop stops at the shorter of the row list and the shot list, so the two counts may
    // differ without going out of range.
    for (int i = 0; i < shotRows.size() && std::size_t(i) < shots.size(); ++i)
        shotRows[i]->setText(shotRowText(shots, traceSets, std::size_t(i), true));
}

void DialogSetGeometry::on_SelectAllButton_clicked()
{
    for (geomTextWidget* row : shotRows)
        row->setChecked(true);
}

void DialogSetGeometry::on_selectAllStesaButton_clicked()
{
    for (geomTextWidget* row : geometryRows)
        row->setChecked(true);
}

bool DialogSetGeometry::anyChecked(const QList<geomTextWidget*>& rows) const
{
    // An empty list gives false, which leaves its buttons disabled.
    for (int i = rows.size() - 1; i >= 0; --i)
        if (rows[i]->isChecked())
            return true;
    return false;
}

void DialogSetGeometry::update_gtw_remove_button_status() { ui->removeShotButton->setEnabled(anyChecked(shotRows)); }

void DialogSetGeometry::update_gtw_edit_button_status() { ui->editShotButton->setEnabled(anyChecked(shotRows)); }

void DialogSetGeometry::update_gte_edit_button_status()
{
    ui->pushGeomEditButton->setEnabled(anyChecked(geometryRows));
}

void DialogSetGeometry::on_addStesa_clicked()
{
    auto* editor = new editGeomEdit(this);  // stays a hidden child until the dialog goes
    editor->setChannelsLocked(false);
    // The editor is not locked, so the user picks the channel count; accepting appends the spread
    // and rebuilds both lists, which clears every check mark.
    if (editor->exec() == QDialog::Accepted) {
        geophoneStrings.push_back(editor->geophones);
        fillLists();
    }
    repaintPlan();
}

void DialogSetGeometry::on_pushGeomEditButton_clicked()
{
    // Each checked spread opens its own locked editor in turn. Only as many points as both the
    // spread and the editor hold are copied back, so the spread keeps its channel count.
    for (int j = 0; j < geometryRows.size(); ++j) {
        geomTextWidget* row = geometryRows[j];
        if (!row->isChecked() || !row->strings)
            continue;
        std::cout << "Selected " << 1 << '\n' << geophoneStrings.size() << '\n';
        GeophoneString& spread = (*row->strings)[std::size_t(j)];
        auto* editor = new editGeomEdit(this);
        editor->setGeometry(spread);
        editor->setChannelsLocked(true);
        if (editor->exec() == QDialog::Accepted) {
            for (std::size_t p = 0; p < spread.size() && p < editor->geophones.size(); ++p)
                spread[p] = editor->geophones[p];
            // Only this row's text changes, so the check marks stay and the Edit button keeps its
            // state.
            row->setText(spreadRowText(spread, std::size_t(j)));
        }
        delete editor;
    }
    repaintPlan();
}

void DialogSetGeometry::on_editShotButton_clicked()
{
    auto* editor = new shotEditDialog(geophoneStrings, shots, traceSets);
    QList<int> selected;
    for (int i = 0; i < shotRows.size(); ++i)
        if (shotRows[i]->isChecked())
            selected.append(i);
    // The editor gets the indices of the checked rows; on OK the dialog takes its spreads and
    // shots whole.
    editor->setSelectedShots(selected);
    editor->fillShotRows();
    if (editor->exec() == QDialog::Accepted) {
        geophoneStrings = editor->geophoneStrings;
        shots = editor->shots;  // the editor leaves the trace sets as they are
        rewriteShotRows();
    }
    delete editor;
    repaintPlan();
}

void DialogSetGeometry::on_removeShotButton_clicked()
{
    // Walking backwards keeps the indices of rows not yet visited valid after each erase; with
    // rows 1 and 3 checked, shot 3 goes first and shot 1 is still at index 1. A shot's trace set
    // and both origin entries are removed with it.
    for (int i = shotRows.size() - 1; i >= 0; --i) {
        if (!shotRows[i]->isChecked() || std::size_t(i) >= shots.size())
            continue;
        const int t = shots[std::size_t(i)].traceSetID;
        const bool removesSet = t >= 0 && std::size_t(t) < traceSets.size();
        if (removesSet) {
            traceSets.erase(traceSets.begin() + t);
            traceSetOrigins.erase(traceSetOrigins.begin() + t);
        }
        shots.erase(shots.begin() + i);
        shotOrigins.erase(shotOrigins.begin() + i);
        // Later trace sets moved down one place; shots without one (-1) keep it.
        if (removesSet)
            for (TravelTimeRecord& shot : shots)
                if (shot.traceSetID > t)
                    --shot.traceSetID;
    }
    // The indices have shifted, so the rows are rebuilt; the new rows are unchecked, which turns
    // both buttons off.
    fillLists();
    repaintPlan();
    update_gtw_remove_button_status();
    update_gtw_edit_button_status();
}

void DialogSetGeometry::on_addShotButton_clicked() {}

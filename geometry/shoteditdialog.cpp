/*
 * Edits the x position, elevation and spread of a chosen subset of shots, working on copies of the
 * spreads, shot records and trace sets handed to the constructor. Callers call setSelectedShots
 * and then fillShotRows, which builds one shotEditWidget per selected index, so rows[i] always
 * belongs to selectedShots[i]. On OK, rowWithMismatchedSpread vets the new spread choices against
 * each shot's pick count. Only when every row passes are the row values written into the copied
 * shots, which stay in the public shots list after accept.
 */
#include "geometry/shoteditdialog.h"

#include "geometry/geometry_row_texts.h"
#include "geometry/shoteditwidget.h"
#include "ui_shoteditdialog.h"

#include <QMessageBox>
#include <QVBoxLayout>
#include <iostream>

// The three lists are held by value, so edits touch only these copies until someone reads them
// back.
shotEditDialog::shotEditDialog(const std::vector<GeophoneString>& spreads,
                               const std::vector<TravelTimeRecord>& shotRecords, const std::vector<TraceSet>& sets,
                               QWidget* parent)
    : QDialog(parent), geophoneStrings(spreads), shots(shotRecords), traceSets(sets), ui(new Ui::shotEditDialog)
{
    ui->setupUi(this);
    // The pointer is cached for fillShotRows, which replaces the scroll area's content.
    scrollArea = ui->scrollArea;
}

shotEditDialog::~shotEditDialog() { delete ui; }

void shotEditDialog::setSelectedShots(QList<int> shotIndices) { selectedShots = std::move(shotIndices); }

QString shotEditDialog::rowTitle(int shot) const
{
    // Shots without a file of their own (no trace sets, an S-wave pair, a
    // missing trace set) are named by their index.
    if (traceSets.empty())
        return QString::number(shot);
    // shots.at throws std::out_of_range for an index outside the shot list.
    const TraceSet* set = recordedTraceSet(shots.at(std::size_t(shot)), traceSets);
    if (!set || set->filename.empty())
        return QString::number(shot);
    return traceFileName(set->filename);
}

void shotEditDialog::fillShotRows()
{
    // Each call builds a fresh list widget; setWidget on the scroll area destroys the previous one
    // together with its rows, so rows is cleared to drop those pointers.
    listWidget = new QWidget;
    listLayout = new QVBoxLayout(listWidget);
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(1, 1, 1, 1);
    listLayout->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(listWidget);
    scrollArea->setWidgetResizable(true);
    rows.clear();
    // Rows are appended in selectedShots order; the accept and check loops rely on that pairing by
    // position.
    for (int s : selectedShots) {
        const TravelTimeRecord& shot = shots.at(std::size_t(s));
        auto* row = new shotEditWidget(rowTitle(s), shot.shotPos2d, listWidget);
        // The combo offers spreads 0 to size - 1 and preselects the shot's own spread only when
        // that number is in range.
        row->setGeometryIds(int(geophoneStrings.size()), shot.indexStesa);
        listLayout->addWidget(row);
        rows.append(row);
    }
}

// Skips rows with no spread, with the shot's own spread, or with a number outside the list. It
// returns the first row whose new spread differs in size from the pick count. Example: a shot with
// 24 picks moved to spread 2 of 12 geophones returns that row.
int shotEditDialog::rowWithMismatchedSpread() const
{
    for (int i = 0; i < rows.size(); ++i) {
        const TravelTimeRecord& shot = shots.at(std::size_t(selectedShots[i]));
        if (!rows[i]->hasGeometryId())
            continue;
        const int spread = rows[i]->getGeometryId();
        if (spread == shot.indexStesa || spread < 0 || std::size_t(spread) >= geophoneStrings.size())
            continue;
        if (geophoneStrings[std::size_t(spread)].size() != shot.ttMisurati.size())
            return i;
    }
    return -1;
}

void shotEditDialog::on_buttonBox_accepted()
{
    // Picks belong to receivers one by one: a spread with another number of
    // points would leave picks without receivers or receivers without picks.
    const int bad = rowWithMismatchedSpread();
    if (bad >= 0) {
        const int s = selectedShots[bad];
        const int spread = rows[bad]->getGeometryId();
        QMessageBox::warning(this, tr("Warning"),
                             tr("Shot %1 has %2 picks, but spread %3 has %4 geophones. "
                                "Choose a spread with one geophone per pick.")
                                 .arg(rowTitle(s))
                                 .arg(shots.at(std::size_t(s)).ttMisurati.size())
                                 .arg(spread)
                                 .arg(geophoneStrings[std::size_t(spread)].size()));
        return;
    }
    // Both sizes bound the loop, so a row list shorter than the selection is never overrun.
    for (int i = 0; i < selectedShots.size() && i < rows.size(); ++i) {
        const int s = selectedShots[i];
        std::cout << "index sel: " << s << '\n';
        TravelTimeRecord& shot = shots.at(std::size_t(s));
        shot.shotPos2d.x = rows[i]->getX();
        shot.shotPos2d.z = rows[i]->getZ();
        // Without a chosen spread the shot keeps its own.
        if (rows[i]->hasGeometryId())
            shot.indexStesa = rows[i]->getGeometryId();
    }
    // accept is reached only after every selected row has been copied into shots.
    accept();
}

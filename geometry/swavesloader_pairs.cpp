// The S-wave loader's pair check: DX and SX files pair up by shot position
// and geometry.
#include "geometry/swavesloader.h"

#include "ui_swavesloader.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <map>
#include <tuple>

namespace {

using ShotKey = std::tuple<double, double, int>;  // x, y, geometry index

// Shot key -> file name of every row; a later row with the same key replaces the name.
std::map<ShotKey, std::string> filesByShot(const QTableWidget* table)
{
    // A row missing any of its four widgets is skipped, which also makes the map smaller than the
    // row count.
    std::map<ShotKey, std::string> files;
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto* name = qobject_cast<QLabel*>(table->cellWidget(row, 1));
        const auto* x = qobject_cast<QDoubleSpinBox*>(table->cellWidget(row, 2));
        const auto* y = qobject_cast<QDoubleSpinBox*>(table->cellWidget(row, 3));
        const auto* geometry = qobject_cast<QComboBox*>(table->cellWidget(row, 4));
        if (!name || !x || !y || !geometry)
            continue;
        // Keys compare x and y exactly, together with the combo index, so two rows with equal
        // values collapse into one entry.
        files[ShotKey(x->value(), y->value(), geometry->currentIndex())] = name->text().toStdString();
    }
    return files;
}

}  // namespace

// Outputs are cleared first, so after a failure they hold only the pairs gathered before the
// mismatch.
bool SWavesLoader::checkPairs()
{
    dxFiles.clear();
    sxFiles.clear();
    shotX.clear();
    shotY.clear();
    geometryIds.clear();
    const auto failure = [this](const QString& text) {
        valid = false;
        message = text;
        return false;
    };
    const int dxRows = ui->tableWidget_DX->rowCount();
    const int sxRows = ui->tableWidget_SX->rowCount();
    if (sxRows == 0)
        return failure(tr("No SX Traces."));
    if (dxRows == 0)
        return failure(tr("No DX Traces."));
    if (dxRows != sxRows)
        return failure(tr("The number of DX and SX Traces does not match."));
    const auto dx = filesByShot(ui->tableWidget_DX);
    // Example: three DX rows, two of them keyed (10, 0, 1), give a map of 2, which is fewer than
    // 3, so the check fails.
    if (int(dx.size()) < dxRows)
        return failure(tr("Multiple DX Traces have the same shot."));
    const auto sx = filesByShot(ui->tableWidget_SX);
    if (int(sx.size()) < sxRows)
        return failure(tr("Multiple SX Traces have the same shot."));
    // Both maps are sorted by key and have equal sizes here, so walking them in step pairs
    // matching keys. The first difference means some shot has no partner. The outputs come out in
    // key order, not table order.
    for (auto d = dx.begin(), s = sx.begin(); d != dx.end() && s != sx.end(); ++d, ++s) {
        if (d->first != s->first)
            return failure(tr("Shots or geophone IDs do not match (DX <--> SX)."));
        dxFiles.push_back(d->second);
        sxFiles.push_back(s->second);
        shotX.push_back(std::get<0>(d->first));
        shotY.push_back(std::get<1>(d->first));
        geometryIds.push_back(std::get<2>(d->first));
    }
    valid = true;
    return true;
}

// On failure the dialog stays open and shows the message that checkPairs stored.
void SWavesLoader::on_buttons_ok_cancel_accepted()
{
    if (!checkPairs()) {
        QMessageBox::warning(this, tr("Warning"), message);
        return;
    }
    accept();
}

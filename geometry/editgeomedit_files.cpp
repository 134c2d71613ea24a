// Load Geometry and Save Geometry of the spread editor.
#include "geometry/editgeomedit.h"

#include "geometry/editgeomwidget.h"
#include "geometry/geometry_csv.h"
#include "geometry/geometry_file_prompts.h"
#include "widgets/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>

// The file must hold exactly one line per existing row. Otherwise nothing changes, and a file that
// parsed reports the two counts; for example, 24 lines against 48 rows is refused.
void editGeomEdit::on_load_geometry_button_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Geometry"), QDir::homePath(), tr("CSV format (*.csv)"));
    if (path.isEmpty())
        return;
    const std::string label = askSeparatorLabel();
    if (label.empty())
        return;
    std::vector<std::vector<double>> fileRows;
    GeometryCsvError error;
    const int result = readGeophonesGeometryCsv(path.toStdString(), label, fileRows, error);
    if (result != 0 || fileRows.size() != std::size_t(rows.size())) {
        QString detail = describeGeometryCsvError(error);
        if (result == 0)
            detail = tr("The file holds %1 channels, the spread %2.").arg(fileRows.size()).arg(rows.size());
        showGeometryFileError(tr("Invalid geometry file."), detail);
        return;
    }
    // Column 0 of each line sets the row's x and column 1 its elevation, in row order.
    for (int i = 0; i < rows.size(); ++i) {
        rows[i]->setX(fileRows[std::size_t(i)][0]);
        rows[i]->setZ(fileRows[std::size_t(i)][1]);
    }
}

void editGeomEdit::on_save_geometry_button_clicked()
{
    const QString path =
        askSaveFileName(this, tr("Save Geometry"), QDir::homePath(), tr("Geophones Geometry (*.csv)"));
    if (path.isEmpty())
        return;
    // The rows' x and elevation are gathered in row order before the separator is asked for; an
    // empty separator cancels the save.
    std::vector<std::vector<double>> fileRows;
    for (const editGeomWidget* row : rows)
        fileRows.push_back({row->getX(), row->getZ()});
    const std::string label = askSeparatorLabel();
    if (label.empty())
        return;
    GeometryCsvError error;
    if (writeGeophonesGeometryCsv(path.toStdString(), label, fileRows, error) != 0)
        showGeometryFileError(tr("Invalid geometry file."), describeGeometryCsvError(error));
}

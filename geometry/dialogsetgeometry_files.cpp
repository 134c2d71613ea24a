// The file commands of the survey geometry dialog: shot positions saved to and
// loaded from a shot geometry CSV file, and shots added from SEG-2 files.
#include "geometry/dialogsetgeometry.h"

#include "document/geometry_from_headers.h"
#include "document/seg2_reader.h"
#include "document/trace_loading.h"
#include "geometry/geometry_csv.h"
#include "geometry/geometry_file_prompts.h"
#include "geometry/geometry_row_texts.h"
#include "widgets/save_file_dialog.h"
#include "ui_dialogsetgeometry.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <iostream>

// Asks for a path and then a separator; an empty answer to either cancels. One id and one (x, z)
// pair is written per shot, in list order.
void DialogSetGeometry::on_saveShotsButton_clicked()
{
    const QString path =
        askSaveFileName(this, tr("Save Geometry"), QDir::homePath(), tr("Shots Geometry (*.csv)"));
    if (path.isEmpty())
        return;
    const std::string label = askSeparatorLabel();
    if (label.empty())
        return;
    std::vector<std::string> ids;
    std::vector<std::vector<double>> values;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // The id comes from the shot and its trace set, so the file lines follow the order of the
        // shot list.
        ids.push_back(shotFileId(shots, traceSets, i));
        values.push_back({shots[i].shotPos2d.x, shots[i].shotPos2d.z});
    }
    GeometryCsvError error;
    if (writeShotsGeometryCsv(path.toStdString(), label, ids, values, error) != 0)
        showGeometryFileError(tr("Invalid geometry file."), describeGeometryCsvError(error));
}

// Asks for a path and a separator, then reads the file. A file that fails to parse, or whose line
// count differs from the shot count, is reported and changes nothing.
void DialogSetGeometry::on_loadShotsButton_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Geometry"), QDir::homePath(), tr("CSV format (*.csv)"));
    if (path.isEmpty())
        return;
    const std::string label = askSeparatorLabel();
    if (label.empty())
        return;
    std::vector<std::string> ids;
    std::vector<std::vector<double>> values;
    GeometryCsvError error;
    const int result = readShotsGeometryCsv(path.toStdString(), label, ids, values, error);
    std::cout << "LOADED" << std::endl;
    if (result != 0) {
        showGeometryFileError(tr("Invalid shot file."), describeGeometryCsvError(error));
        return;
    }
    // File lines are matched to shots by their order, so a file of another
    // length would move some shots and leave the others where they were.
    if (values.size() != shots.size()) {
        showGeometryFileError(tr("Invalid shot file."),
                              tr("Shot positions in the file: %1; shots in the survey: %2. The file needs "
                                 "one line per shot, in the order of the list.")
                                  .arg(values.size())
                                  .arg(shots.size()));
        return;
    }
    // Only each shot's x and z change; its picks and its trace set stay as they were.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        shots[i].shotPos2d.x = values[i][0];
        shots[i].shotPos2d.z = values[i][1];
    }
    rewriteShotRows();
    repaintPlan();
}

// Reads each chosen file as a single-component trace set and adds one shot per file. Files that
// fail are gathered and reported together in one warning at the end, so one bad file does not stop
// the others.
void DialogSetGeometry::on_pushButton_2_clicked()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Open Seismic Trace"), QDir::homePath(),
                                                            tr("SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)"));
    if (files.isEmpty())
        return;
    QStringList refused;
    for (const QString& file : files) {
        std::vector<RawTrace> raw;
        std::string message;
        TraceSet set;
        // A file that cannot be read, or holds no traces, adds nothing: a shot
        // needs receivers and a source.
        if (readSeg2File(file.toStdString(), raw, message) != 0 || raw.empty() ||
            singleComponentTraceSet(std::move(raw), file.toStdString(), set, message) != 0) {
            refused.append(file);
            continue;
        }
        traceSets.push_back(std::move(set));
        // A set read here keeps its samples, and its -1 origin tells the owner that it did not
        // come from the owner's list.
        traceSetOrigins.push_back(-1);
        const GeophoneString receivers = receiversOfTraceSet(traceSets.back());
        // The source x comes from the last trace of the set, and the shot's z is set to 0.
        const double sourceX = traceSets.back().traceSet.back().sourceX;
        std::cout << "source: " << sourceX << "\n***\n";
        const int spread = spreadForReceivers(geophoneStrings, receivers);

        TravelTimeRecord shot;
        shot.indexStesa = spread;
        // The shot points at the set just appended, which is the last index.
        shot.traceSetID = int(traceSets.size()) - 1;
        shot.shotPos2d = {sourceX, 0.0};
        // One zeroed measured time and one zeroed computed time per receiver.
        shot.ttMisurati.assign(receivers.size(), 0.0);
        shot.ttCalcolati.assign(receivers.size(), 0.0);
        shots.push_back(std::move(shot));
        shotOrigins.push_back(-1);
    }
    // The lists are rebuilt once, after every file has been read.
    fillLists();
    repaintPlan();
    if (!refused.isEmpty())
        QMessageBox::warning(this, tr("Warning"),
                             tr("These files could not be read as SEG-2 shots or hold no traces; "
                                "nothing was added for them:\n%1")
                                 .arg(refused.join(QLatin1Char('\n'))));
}

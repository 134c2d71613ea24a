// Grid set-up: the optional geometry pass, the geometry check, the grid dialog
// and the build of a new grid; and the Grid command that runs it.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "document/survey_checks.h"
#include "tomography/grid_build.h"
#include "tomography/grid_memory.h"
#include "tomography/tomogrid.h"
#include "views/griddialog.h"
#include "widgets/beside_event_loop.h"
#include "widgets/stop_request_progress_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>
#include <atomic>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// The wait cursor while the grid is built, restored also when building throws.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A shot the grid starts on the surface instead of where it lies, in words.
QString shotOffSurfaceText(const ShotOffSurface& s)
{
    const QString x = QString::number(s.x), distance = QString::number(std::fabs(s.depth), 'f', 2);
    const char* text = s.depth > 0.0 ? QT_TRANSLATE_NOOP("morvelian_MainWindows",
                                                         "Shot %1 at x = %2 m lies %3 m below the surface, a depth "
                                                         "the grid cannot hold: its rays start on the surface")
                                     : QT_TRANSLATE_NOOP("morvelian_MainWindows",
                                                         "Shot %1 at x = %2 m lies %3 m above the surface, a height "
                                                         "the grid cannot hold: its rays start on the surface");
    return QCoreApplication::translate("morvelian_MainWindows", text).arg(s.shot + 1).arg(x, distance);
}

int wholeCount(double value)
{
    if (!(value > 0.0))
        return 0;
    return value >= double(INT_MAX) ? INT_MAX : int(value);
}

std::size_t receiverCount(const TomoDocument& doc)
{
    std::size_t count = 0;
    for (const GeophoneString& spread : doc.goephonesStringSet)
        count += spread.size();
    return count;
}

QString gigabytes(double bytes)
{
    return QString::number(bytes / (1024.0 * 1024.0 * 1024.0), 'f', 1);
}

// The grid's cells take seconds on a big survey: they are built on a thread
// of their own, from the topography alone, while the window paints behind a
// progress window modal to it (no command changes the survey meanwhile).
// Its Cancel gives the build up: none when cancelled. The grid is the one
// TomoDocument::buildGrid makes.
std::unique_ptr<TomoGrid> buildGridCells(const Splines::LinearSpline& topography, QWidget* window, int columns,
                                         int rows, double cellSize, int nodes, Logger* logger)
{
    StopRequestProgressDialog progress(
        QCoreApplication::translate("morvelian_MainWindows", "Building the grid of %1 x %2 cells...")
            .arg(rows)
            .arg(columns),
        QCoreApplication::translate("morvelian_MainWindows", "Cancel"), 0, 0, window);
    progress.setObjectName("gridBuildProgress");
    progress.setWindowTitle(QCoreApplication::translate("morvelian_MainWindows", "Grid"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    std::atomic<bool> stop{false};
    progress.whenStopRequested([&stop, logger] {
        logger->log("Building of the grid stopped by the user", 0);
        stop = true;
    });
    progress.show();
    WaitCursor waiting;
    std::unique_ptr<TomoGrid> cells;
    std::exception_ptr failure;
    runBesideTheEventLoop(
        [&] {
            try {
                cells = gridOnTopography(columns, rows, cellSize, nodes, topography, &stop);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        &stop);
    progress.hide();
    if (stop)
        return nullptr;
    if (failure)
        std::rethrow_exception(failure);
    return cells ? std::move(cells) : std::make_unique<TomoGrid>();
}

// Receivers and shots far from all the others stretch the grid over
// nothing: most likely typos, shown before the grid is asked for. The grid
// is still offered, a far shot may be meant.
void warnOfFarPositions(const TomoDocument& doc, Logger* logger)
{
    const std::vector<FarPosition> far = farPositions(doc);
    if (far.empty())
        return;
    QStringList lines;
    for (const FarPosition& position : far) {
        logger->log("Warning: " + farPositionText(position), 0);
        lines << QString::fromStdString(farPositionText(position));
    }
    QMessageBox::warning(
        nullptr, QCoreApplication::translate("morvelian_MainWindows", "Positions far from the line"),
        QCoreApplication::translate("morvelian_MainWindows",
                                    "%1\nThe grid stretches to hold them: correct them in the survey's geometry if "
                                    "they are typos.")
            .arg(lines.join("\n")));
}

}  // namespace

TomoGrid* morvelian_MainWindows::generateGrid(bool withGeometry)
{
    for (;;) {
        if (withGeometry && !runGeometryDialog())
            return tomoDoc.grid.get();
        if (tomoDoc.hasGeometry())
            break;
        // One geophone has one position whatever the geometry says: no
        // position set in the dialog can make a line of it.
        if (receiverCount(tomoDoc) < 2) {
            logger->log("No grid: the survey has fewer than two geophones", 1);
            const QString count = receiverCount(tomoDoc) == 0 ? tr("The survey has no geophone")
                                                               : tr("The survey has a single geophone");
            QMessageBox::warning(nullptr, tr("Warning"),
                                 count + tr(": a tomographic section needs geophones at two or more positions.\n"
                                            "Make a new survey in File > New from the trace files of geophones "
                                            "at two or more positions."));
            return tomoDoc.grid.get();
        }
        QMessageBox::warning(nullptr, tr("Warning"),
                             tr("Geophones do not have geometry! \n") + tr("Please set the position of geophones\n"));
        // Without the geometry dialog nothing can change the positions: asking again would never end.
        if (!withGeometry)
            return tomoDoc.grid.get();
    }

    warnOfFarPositions(tomoDoc, logger);

    const TomoGrid* old = tomoDoc.grid.get();
    double offeredCellSize = old ? old->aLato : 0.0;
    const int offeredNodes = old ? int(old->nV) : 0;
    // The grid in use is offered as it is: its depth, not a new default.
    const double offeredDepth = old ? double(old->righe) * old->aLato : -1.0;
    // Worked out beside the document: the grid in use, and the line it
    // stands on, stay until a new grid is built.
    const GridExtent extent = gridExtentOf(tomoDoc);
    const double arrayLength = extent.length;
    // The spacing hint is the document's first one; it is for a survey
    // without a grid: a grid in use is offered as it is, also after the
    // geometry pass.
    if (tomoDoc.cellSizeHints.empty())
        tomoDoc.cellSizeHints.push_back(extent.cellSizeHint);
    if (withGeometry && !old)
        offeredCellSize = tomoDoc.cellSizeHints.front();

    gridDialog dialog;
    dialog.setParameters(arrayLength, offeredCellSize, offeredNodes, offeredDepth);
    if (dialog.exec() != QDialog::Accepted)
        return tomoDoc.grid.get();

    // Size the new grid before giving up the old one, and keep the old one
    // when the new cannot fit or cannot be counted.
    const double cellSize = dialog.cellSize;
    const int nodes = int(dialog.nodesPerSide);
    const GridPlan plan = planGrid(arrayLength, cellSize, dialog.maxDepth, nodes);
    const double columns = plan.columns;
    const double rows = plan.rows;
    if (plan.fault == GridPlan::Fault::Memory || plan.fault == GridPlan::Fault::TooManyCells) {
        logger->log("Grid not built: " + gridPlanRefusal(plan), 1);
        const QString rowText = QString::fromStdString(cellCountText(rows));
        const QString columnText = QString::fromStdString(cellCountText(columns));
        const QString text =
            plan.fault == GridPlan::Fault::Memory
                ? tr("A grid of %1 x %2 cells with %3 nodes per cell side needs about %4 GB of memory, "
                     "more than the %5 GB of this computer.\nThe current grid is kept.")
                      .arg(rowText, columnText)
                      .arg(nodes)
                      .arg(gigabytes(plan.memory.needed), gigabytes(plan.memory.installed))
                : tr("A grid of %1 x %2 cells is more than the program can count.\nThe current grid is kept.")
                      .arg(rowText, columnText);
        QMessageBox::warning(nullptr, tr("Grid too large"), text);
        return tomoDoc.grid.get();
    }

    // OK on the grid in use, on the line it stands on, changes nothing: the
    // model, its rays and its profile stay.
    if (tomoDoc.gridMatches(wholeCount(columns), wholeCount(rows), cellSize, nodes)) {
        logger->log("The grid in use is kept: the one asked for is the same", 0);
        return tomoDoc.grid.get();
    }

    // The new grid is built beside the document: a cancelled build leaves the
    // survey, its grid, model, rays and topography as they were.
    const int columnCount = wholeCount(columns);
    const int rowCount = wholeCount(rows);
    GridGround ground = gridGroundOf(tomoDoc);
    std::unique_ptr<TomoGrid> cells;
    logger->log("Generating the grid ...", 0);
    if (ground.topography) {
        cells = buildGridCells(*ground.topography, this, columnCount, rowCount, cellSize, nodes, logger);
        if (!cells) {
            logger->log("Generating the grid ... CANCELLED", 0);
            ui->statusBar->showMessage(tr("The grid of %1 x %2 cells was not built: its build was cancelled.")
                                           .arg(rowCount)
                                           .arg(columnCount));
            return tomoDoc.grid.get();
        }
    }
    logger->log("Generating the grid ... COMPLETED", 0);

    const bool modelKept = keepDiscardedModel();
    // Rays and ray density belong to the grid discarded now.
    tomoDoc.rays.clear();
    tomoDoc.rayLinks.clear();
    tomoDoc.info_density.clear();
    ui->actionShow_rays->setEnabled(false);
    tomoDoc.velocityLayers.clear();
    installGrid(tomoDoc, std::move(ground), std::move(cells));
    if (tomoDoc.grid == nullptr || tomoDoc.grid->cells.empty()) {
        logger->log("Error in generating the grid!", 1);
        tomoDoc.grid.reset();
    }
    // The new grid holds a starting model, not the result the profile showed.
    tomoDoc.has_tomographic_info = false;
    clearProfileOfDiscardedModel();
    if (modelKept)
        tellDiscardedModelKept();
    // Every shot the grid cannot hold goes to the log; the first one stays in
    // sight, with where to read the others.
    const std::vector<ShotOffSurface>& offSurface = tomoDoc.shotsOffSurface;
    for (const ShotOffSurface& shot : offSurface)
        logger->log(tr("Warning: %1").arg(shotOffSurfaceText(shot)).toStdString(), 0);
    if (!offSurface.empty()) {
        QString text = shotOffSurfaceText(offSurface.front());
        if (offSurface.size() > 1)
            text += tr(" (shots beyond this one: %1, in the log %2)")
                        .arg(offSurface.size() - 1)
                        .arg(QString::fromStdString(logger->fileName));
        ui->statusBar->showMessage(text);
    }
    setModified(true);
    return tomoDoc.grid.get();
}

// The model of the grid about to be discarded becomes the one "Restore
// previous model" brings back, as after a run. True when it was kept.
bool morvelian_MainWindows::keepDiscardedModel()
{
    if (!tomoDoc.grid || tomoDoc.grid->cells.empty())
        return false;
    tomoDoc.saveModelAsReference();
    if (tomoDoc.resetFromReference)
        tomoDoc.discardedModelInverted = tomoDoc.has_tomographic_info;
    return tomoDoc.resetFromReference;
}

// The new grid replaced the model without a question: say where it went,
// naming the command as the menu shows it.
void morvelian_MainWindows::tellDiscardedModelKept()
{
    const QString command = ui->menuProcessing->title().remove('&') + " > " +
                            ui->actionRestore_previous_model->text().remove('&');
    const QString text = tr("The new grid replaced the previous model; %1 brings it back.").arg(command);
    logger->log(text.toStdString(), 0);
    ui->statusBar->showMessage(text);
}

// The profile of a model that no longer exists: the tab, its layers and
// the commands on it go.
void morvelian_MainWindows::clearProfileOfDiscardedModel()
{
    ui->vtk_widget->clearProfile();
    if (ui->tabWidget->currentIndex() == 2) {
        ui->tabWidget->setCurrentIndex(0);
        on_tabWidget_tabBarClicked(0);
    }
    ui->tabWidget->setTabEnabled(2, false);
    ui->showSimTT_CB->setEnabled(false);
    enableModelActions();
    ui->actionRestore_previous_model->setEnabled(tomoDoc.resetFromReference);
}

// The trace view and the previews from the first shot, once the grid
// set-up (with or without the geometry pass) has run, whether or not it
// changed the survey.
void morvelian_MainWindows::showSurveyAfterGridSetUp()
{
    ui->widget_3->setDocument(&tomoDoc);
    currentShot = 0;
    ui->widget_3->setShot(0);
    ui->menuTraces->setEnabled(true);
    if (tomoDoc.traceSets.size() >= 2) {
        ui->actionNext_file->setEnabled(true);
        ui->actionPrev_file->setEnabled(true);
    }
    ui->widget_3->repaint();
    ui->widget_3->ttPreview = ui->target_tt_plot;
    ui->widget_3->attPlot = ui->target_att_plot;
    ui->target_tt_plot->setDocument(&tomoDoc);
    ui->target_tt_plot->repaint();
    ui->target_att_plot->document = &tomoDoc;
    ui->target_att_plot->setAttenuationCurves();
    ui->target_att_plot->repaint();
}

void morvelian_MainWindows::on_actionGrid_triggered()
{
    logger->log("morvelian_MainWindows::on_actionGrid_triggered", 0);
    try {
        logger->log("Setting Grid ... ", 0);
        generateGrid(false);
        showSurveyAfterGridSetUp();
        logger->log("Setting Grid ... COMPLETED. ", 0);
        if (tomoDoc.grid) {
            tomoDoc.resizeInfoDensity();
            logger->log("Setting info layer ... COMPLETED. ", 0);
        }
    } catch (const std::exception& error) {
        logger->log(std::string("Setting Grid ... FAILED. ") + error.what(), 1);
    }
}

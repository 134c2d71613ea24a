// "Run tomography inversion": the run dialog, the external iterations with
// their progress and stop, the misfit report and the profile of the result;
// and "Restore previous model", which puts back the model the last accepted
// run started from.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "shell/document_commands_lock.h"
#include "shell/model_restore_progress.h"
#include "shell/run_summary.h"
#include "tomography/inversion_copy.h"
#include "tomography/inversion_misfit.h"
#include "tomography/inversion_run.h"
#include "tomography/model_restore.h"
#include "tomography/tomogrid.h"
#include "traces/drawalltraceswidget.h"
#include "traces/drawtraces.h"
#include "views/contour_filter.h"
#include "views/progresstomography_dialog.h"
#include "views/runtomography_dialog.h"
#include "views/vtkviewer.h"
#include "widgets/beside_event_loop.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <exception>
#include <atomic>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkStructuredGrid.h>

namespace {

// While a start or a step runs beside the event loop, the progress window
// says how many shots of the model under way are traced (step -1: the
// starting model), a few times a second.
class TracingShown {
public:
    TracingShown(const InversionRun& run, ProgressTomography_Dialog& progress, int step)
        : run(run), progress(progress), step(step), modelsBefore(run.tracing().models)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { show(); });
        timer.start(kEveryMs);
    }

private:
    static constexpr int kEveryMs = 100;
    void show()
    {
        const InversionRun::Tracing t = run.tracing();
        const int model = t.models - modelsBefore;
        if (model == 0 && step < 0)
            return;
        if (model == 0) {
            progress.showTracing(QCoreApplication::translate("TracingShown", "Iteration %1: correcting the model "
                                                                             "along its rays")
                                     .arg(step + 1),
                                 0.0);
            return;
        }
        const QString line =
            step < 0 ? QCoreApplication::translate("TracingShown", "Tracing the starting model: shot %1 of %2")
                           .arg(t.shotsDone)
                           .arg(t.shots)
                     : QCoreApplication::translate("TracingShown", "Iteration %1, trial model %2: shot %3 of %4")
                           .arg(step + 1)
                           .arg(model)
                           .arg(t.shotsDone)
                           .arg(t.shots);
        const double share = t.shots > 0 ? double(t.shotsDone) / double(t.shots) : 0.0;
        progress.showTracing(line, step < 0 ? 0.0 : share);
    }
    const InversionRun& run;
    ProgressTomography_Dialog& progress;
    const int step;
    const int modelsBefore;
    QTimer timer;
};


// The profile a run ends on: velocity and rays.
constexpr int kResultShowType = 4;
// Velocity alone.
constexpr int kVelocityShowType = 5;

// Mouse picking on the trace views is off while it lives: the run inverts
// the picks it started with, and its figures are those of these picks.
class PicksLock {
public:
    explicit PicksLock(std::vector<drawTraces*> views) : views(std::move(views))
    {
        for (drawTraces* view : this->views)
            view->picksLocked = true;
    }
    ~PicksLock()
    {
        for (drawTraces* view : views)
            view->picksLocked = false;
    }
    PicksLock(const PicksLock&) = delete;
    PicksLock& operator=(const PicksLock&) = delete;

private:
    std::vector<drawTraces*> views;
};

InversionSettings inversionSettingsOf(const runTomography_Dialog& run)
{
    InversionSettings settings;
    settings.externalIterations = run.extIter;
    settings.solverIterations = run.solvIter;
    settings.smoothing = run.smoothing;
    settings.smoothingType = run.smoothingType;
    settings.symmetric = run.symmetricSmoothing;
    settings.horizontal = run.horizontalLayering;
    settings.relaxation = run.relaxation;
    settings.minVelocity = run.minVelocity;
    settings.maxVelocity = run.maxVelocity;
    settings.threads = run.singleThread ? 1 : 0;
    return settings;
}

}  // namespace

std::vector<QAction*> morvelian_MainWindows::documentChangingActions() const
{
    return {ui->actionRun_tomography_inversion,
            ui->actionNew,
            ui->actionLoad_Project,
            ui->actionLoad_TT,
            ui->actionGrid,
            ui->actionGeometry,
            ui->actionDefine_model_velocity,
            ui->actionRestore_previous_model,
            ui->actionEnable_attenuation_processing,
            ui->actionSample_amplitudes,
            ui->actionDefine_frequence,
            ui->actionAutoPick};
}

std::vector<drawTraces*> morvelian_MainWindows::pickingViews() const
{
    std::vector<drawTraces*> views{ui->widget_3};
    for (drawTraces* view : ui->showTracesWidget->views)
        views.push_back(view);
    return views;
}

void morvelian_MainWindows::on_actionRun_tomography_inversion_triggered()
{
    logger->log("morvelian_MainWindows::on_actionRun_tomography_inversion_triggered", 0);
    // A run or the picking already under way: its loop is processing events.
    if (inversionRunning || autoPickRunning)
        return;

    if (!tomoDoc.hasEnoughTravelTimes()) {
        QMessageBox question;
        question.setText(tr("Warning:"));
        question.setInformativeText(tr("Uncomplete set of picks. \n \n") +
                                    tr("Do you want to run tomography inversion anyway? "));
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() == QMessageBox::No)
            return;
    }
    const double cellSize = tomoDoc.grid ? tomoDoc.grid->aLato : 0.0;

    auto settings = std::make_unique<runTomography_Dialog>();
    settings->setVelocityRange(int(tomoDoc.minVelocity), int(tomoDoc.maxVelocity));
    settings->setRelaxationFactor(tomoDoc.relaxationFactor);
    settings->setSmoothing(tomoDoc.smoothingParameter);
    settings->setCellSize(cellSize);

    // Owned by the window, so it stays above it: its Cancel is the run's only stop.
    auto progress = std::make_unique<ProgressTomography_Dialog>(this);
    stopRequested = false;
    engineStopRequest = false;
    connect(progress.get(), SIGNAL(stopped()), this, SLOT(on_tomo_stopped()));

    if (!tomoDoc.grid) {
        logger->log("grid does not exist; ask for parameter", 0);
        if (!generateGrid(false))
            return;
    }
    if (settings->exec() != QDialog::Accepted)
        return;
    // The elapsed time counts the run, not the time the dialog stood open.
    const auto start = std::chrono::steady_clock::now();

    tomoDoc.modified = true;
    updateWindowTitle(true);
    const runTomography_Dialog& run = *settings;
    tomoDoc.smoothingParameter = run.smoothing;
    tomoDoc.relaxationFactor = run.relaxation;
    tomoDoc.minVelocity = run.minVelocity;
    tomoDoc.maxVelocity = run.maxVelocity;

    progress->setIterations(run.extIter);
    progress->setKeepShown(true);
    progress->show();
    QApplication::processEvents();
    logger->log(std::string("Running Tomography :") +
                    (run.singleThread ? "Single thread mode. " : "Multi thread mode. "),
                0);

    int completed = 0;
    bool stoppedInStep = false;
    RunMisfit figures;
    vtkViewer::RayLines rays;
    ProfileLayerData layers;  // of the profile shown at the end
    ProfileSection section;
    std::string endReason;
    QString misfitNote;  // the picks the model reached does not fit
    {
        RunningFlag running(inversionRunning);
        DocumentCommandsLock lock(documentChangingActions());
        PicksLock picks(pickingViews());
        // The steps compute on a copy on a thread of their own; the document
        // the views paint from changes only here, between steps.
        InversionCopy work(tomoDoc);
        work.doc.stopRequest = &engineStopRequest;
        // Its scratch (the links and shortest-path storage of a big grid) is
        // freed beside the event loop at the end, with the copy's document.
        auto inversion = std::make_unique<InversionRun>(work.doc, inversionSettingsOf(run));
        bool started = false;
        {
            TracingShown shown(*inversion, *progress, -1);
            runBesideTheEventLoop([&] {
                work.copyModel(tomoDoc);
                if (!work.doc.stopWanted())
                    started = inversion->start();
            }, &engineStopRequest);
        }
        if (!started)
            stoppedInStep = engineStopRequest;
        else
            showRunTarget(*inversion, *progress);
        for (int i = 0; started && !inversion->done() && !stopRequested && !engineStopRequest; ++i) {
            logger->log("Running Tomography - external iteration " + std::to_string(i), 0);
            const int stepsBefore = inversion->stepsDone();
            bool stepped = false;
            {
                TracingShown shown(*inversion, *progress, i);
                runBesideTheEventLoop([&] { stepped = inversion->step(); }, &engineStopRequest);
            }
            if (!stepped) {
                stoppedInStep = work.doc.lastStepStopped;
                break;
            }
            if (inversion->stepsDone() == stepsBefore)
                break;  // no correction lowered the misfit: the model stays
            work.copyComputedValuesInto(tomoDoc);
            ++completed;
            showExternalIteration(i, *progress, work.doc);
        }
        // A run stopped before its first whole step changed nothing: the
        // document keeps its model, its rays and the model Restore brings
        // back. Each step leaves the rays and times of the model it reached.
        if (completed > 0) {
            runBesideTheEventLoop([&] { inversion->finish(); });
            work.handOverTo(tomoDoc);
            tomoDoc.misfitLimitMs = inversion->outlierLimitMs;
            misfitNote = misfitPicksNote(*inversion);
            logMisfitPicks(*inversion);  // the copy's engine logs nowhere
        }
        // Why the run ended, whatever ended it.
        if (stopRequested) {
            logger->log("Stop Request by the user.", 0);
            progress->showRunEnd(tr("Stopped by the user after %1 iterations.").arg(completed) + misfitNote);
        } else if (!inversion->stopReason.empty()) {
            const std::string& reason = inversion->stopReason;
            logger->log("The run stopped after " + std::to_string(completed) + " steps: " + reason, 0);
            progress->showRunEnd(tr("Stopped after %1 iterations: %2.")
                                     .arg(completed)
                                     .arg(stopReasonText(reason, SummaryLanguage::Interface)) +
                                 misfitNote);
            // The summary says why only a run that ended early ended.
            if (completed < run.extIter)
                endReason = reason;
        }
        // The figures of the picks inverted: the copy holds them with the
        // times of the model reached. A run stopped before its first whole
        // iteration left the document's model and times as they were.
        figures = runMisfit(completed > 0 ? work.doc : tomoDoc);
        // What the document held before is freed beside the event loop too,
        // and the lines of the rays shown, the profile's layers and its
        // section are built there, still under the locks: a big survey's
        // take a good part of a second.
        layers = *ui->vtk_widget;  // built from a copy of the view's
        runBesideTheEventLoop([&] {
            inversion.reset();
            work.doc = TomoDocument();
            if (completed > 0)
                rays = ui->vtk_widget->rayLines();
            layers.buildVelocityLayerOf(&tomoDoc);
            layers.buildDerivedLayersOf(&tomoDoc);
            section = ProfileSection::cut(layers.grid, layers.attachableArray(surfaceLayer(kResultShowType)));
        });
    }
    // However the run ended, the document holds its model: it is modified.
    tomoDoc.modified = true;
    updateWindowTitle(true);
    ui->actionRestore_previous_model->setEnabled(tomoDoc.resetFromReference);

    progress->setKeepShown(false);
    progress->close();
    ui->widget_3->setDocument(&tomoDoc);
    ui->widget_3->update();  // painted with the rest of the window's changes
    ui->target_tt_plot->update();  // the picks the model misfits, ringed
    ui->tabWidget->setTabEnabled(0, !tomoDoc.traceSets.empty());
    ui->tabWidget->setTabEnabled(1, tomoDoc.hasTravelTimes());
    ui->tabWidget->setTabEnabled(2, tomoDoc.has_tomographic_info);
    ui->showSimTT_CB->setEnabled(tomoDoc.has_tomographic_info);
    const int plannedIterations = run.extIter;  // `run` goes with the dialog
    progress.reset();
    settings.reset();

    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    logger->log("Elapsed time: " + std::to_string(seconds.count()) + " seconds.", 0);
    RunEnd end;
    end.completed = completed;
    end.planned = plannedIterations;
    end.stoppedByUser = stopRequested;
    end.stoppedInStep = stoppedInStep;
    end.reason = endReason;
    reportInversionMisfit(seconds.count(), figures, end);
    showInversionResult(completed > 0 ? &rays : nullptr, std::move(layers), std::move(section));

    // The close asked during the run, its question answered then.
    if (closeAfterRun)
        QTimer::singleShot(0, this, [this] { close(); });
}

void morvelian_MainWindows::showRunTarget(const InversionRun& inversion, ProgressTomography_Dialog& progress)
{
    logger->log("Target misfit " + generalNumber(inversion.targetMs) + " ms: " + inversion.targetSource, 0);
    progress.appendLine(tr("Target misfit %1 ms: %2.")
                            .arg(QString::fromStdString(generalNumber(inversion.targetMs)))
                            .arg(stopReasonText(inversion.targetSource, SummaryLanguage::Interface)));
}

void morvelian_MainWindows::logMisfitPicks(const InversionRun& inversion)
{
    if (inversion.outlierLimitMs <= 0.0) {
        logger->log("No uncertainty of the picks known: no pick is judged", 0);
        return;
    }
    logger->log("Picks misfit by more than " + generalNumber(inversion.outlierLimitMs) +
                    " ms (3 x the picks' uncertainty): " + std::to_string(inversion.outliers.size()),
                0);
    for (const PickOutlier& outlier : inversion.outliers)
        logger->log(outlierLine(outlier), 0);
}

// Empty when the model fits every pick within the limit; the picks
// themselves are in the log, one line each.
QString morvelian_MainWindows::misfitPicksNote(const InversionRun& inversion)
{
    if (inversion.outliers.empty())
        return QString();
    return "\n" + tr("%n picks misfit by more than %1 ms (3 x their uncertainty): listed in the log, ringed on "
                     "the travel-time chart.",
                     nullptr, int(inversion.outliers.size()))
                      .arg(QString::fromStdString(generalNumber(inversion.outlierLimitMs)));
}

void morvelian_MainWindows::showExternalIteration(int i, ProgressTomography_Dialog& progress,
                                                  const TomoDocument& inverted)
{
    const std::string iteration = "Running Tomography - external iteration " + std::to_string(i);
    logger->log(iteration + " ... COMPLETED. ", 0);
    logger->log("Updating tomographic profile ... ", 0);
    const TravelTimeMisfit misfit = travelTimeMisfit(inverted, inverted.uncertainty);
    progress.done += 1.0;
    progress.within = 0.0;
    progress.appendIterationLog(misfit.picks > 0 ? tr("RMSE %1 ms").arg(QString::fromStdString(
                                                       generalNumber(misfit.rmse() * 1000.0)))
                                                 : QString());
    progress.updateProgress();
    progress.repaint();
    logger->log("Updating tomographic profile ... COMPLETED. ", 0);

    if (tomoDoc.has_attenuation) {
        ui->target_att_plot->setAttenuationCurves();
        ui->target_att_plot->dbMode = 1;
        ui->target_att_plot->repaint();
    }
    ui->target_tt_plot->setDocument(&tomoDoc);
    ui->target_tt_plot->showComputedTimes = true;
    ui->target_tt_plot->repaint();

    // The misfit of the model the step reached: its rays were traced through it.
    if (misfit.picks > 0)
        logger->log(iterationMisfitText(misfit, inverted.uncertainty > 0.0), 0);
    QApplication::processEvents();
}

bool morvelian_MainWindows::refusedDuringRun(const QString& command)
{
    if (!inversionRunning && !autoPickRunning)
        return false;
    logger->log(command.toStdString() + (inversionRunning ? " refused: an inversion run is going on"
                                                          : " refused: the automatic picking is going on"),
                0);
    const QString title = inversionRunning ? tr("Inversion running") : tr("Automatic picking running");
    const QString text = inversionRunning ? tr("%1 is not possible while the inversion runs.\n"
                                               "Stop it with Cancel in its progress window, or wait for its end.")
                                          : tr("%1 is not possible while the automatic picking runs.\n"
                                               "Stop it with Cancel in its progress window, or wait for its end.");
    // Not modal: the work goes on under it.
    auto* notice = new QMessageBox(QMessageBox::Information, title, text.arg(command), QMessageBox::Ok, this);
    notice->setObjectName("runningNotice");
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(Qt::NonModal);
    notice->show();
    return true;
}

void morvelian_MainWindows::reportInversionMisfit(long long seconds, const RunMisfit& figures, const RunEnd& end)
{
    const TravelTimeMisfit& misfit = figures.travelTimes;
    if (misfit.picks == 0)
        return;
    const AttenuationMisfit& attenuation = figures.attenuation;
    const bool attenuationFigures = attenuation.values > 0;

    std::cout << "[LOG] RMSE: s" << misfit.rmse() << std::endl;
    std::cout << "[LOG] MaxError: %" << misfit.maxRelativeError * 100.0 << std::endl;
    logger->log(rmseLogLine(misfit), 0);
    logger->log(maxErrorLogLine(misfit), 0);
    if (attenuationFigures)
        logger->log(attenuationLogLine(attenuation), 0);

    const AttenuationMisfit* attenuationShown = attenuationFigures ? &attenuation : nullptr;
    logger->log(runSummary(seconds, misfit, attenuationShown, end, SummaryLanguage::English).toStdString(), 0);
    logger->log("NORM L2 " + generalNumber(misfit.normL2(figures.hasUncertainty, 0.0)), 0);
    // A window closed during the run closes now; its report stays in the log.
    if (!closeAfterRun) {
        try {
            QMessageBox::information(this, tr("Inversion results"),
                                     runSummary(seconds, misfit, attenuationShown, end, SummaryLanguage::Interface),
                                     QMessageBox::Ok);
        } catch (const std::exception&) {
            logger->log("messagebox failed", 0);
        }
    }
    tomoDoc.RMSE_tomography = misfit.rmsePercent();
    if (tomoDoc.has_tomographic_attenuation && attenuationFigures)
        tomoDoc.RMSE_attenuation = attenuation.rmsePercent();
}

void morvelian_MainWindows::showInversionResult(const vtkViewer::RayLines* rays, ProfileLayerData&& layers,
                                                ProfileSection section)
{
    enableModelActions();
    ui->actionShow_Tomographic_Profile->setChecked(true);
    ui->actionShow_rays->setEnabled(!tomoDoc.rays.empty());
    for (QAction* layer : {ui->actionVertical_Gradient, ui->actionNormalized_vertical_gradient,
                           ui->actionLaplacian_Gradient, ui->actionShow_Information_Density_Layer})
        layer->setChecked(false);
    contoursOnVerticalGradient = false;
    contoursOnNormalizedGradient = false;
    contoursOnLaplacian = false;
    contoursOnDensity = false;
    const bool attenuation = tomoDoc.has_attenuation && tomoDoc.attenuation_enabled;
    for (QAction* layer : {ui->actionShow_Attenuation_Tomography_Profile, ui->actionShow_Q_Factor_Tomography}) {
        layer->setEnabled(attenuation);
        layer->setChecked(false);
    }
    if (ui->actionShow_rays->isEnabled())
        ui->actionShow_rays->setChecked(true);

    vtkViewer* view = ui->vtk_widget;
    // Also when the tab was already current: a click on it during the run
    // found its trace commands locked, and the lock gave back their state of before.
    on_tabWidget_tabBarClicked(2);
    view->takeLayers(std::move(layers), std::move(section));
    // One scene for the new range and the rays: each scene costs a frame's work.
    takePaletteRangeFromModel();
    // The profile's tab comes first, without a scene: a view shown for the
    // first time sets up the window's composition and its frame buffers in
    // frames of their own, not in the one the new scene costs; the commands
    // and the palette changed above are drawn there too.
    if (ui->tabWidget->currentIndex() != 2) {
        view->hideScene();
        if (!view->readyForRendering())
            view->clearNextFrameOnly();
        ui->tabWidget->setTabEnabled(2, true);
        ui->tabWidget->setCurrentIndex(2);
        view->renderSceneAndWait();
        view->renderSceneAndWait();
    }
    view->showProfile(kResultShowType, rays);
    view->showSceneFrameByFrame();
    // The contours of this run: built on the grid and velocities just made.
    if (contoursEquallySpaced || contoursCustomized) {
        const std::set<double> isovalues = contoursCustomized ? contourIsovalues : std::set<double>();
        const int count = contoursEquallySpaced ? contourValueCount : 0;
        view->contourFilter = createContourFilter(view->grid, view->velocityArray, isovalues, count);
    }
}

void morvelian_MainWindows::on_actionRestore_previous_model_triggered()
{
    logger->log("morvelian_MainWindows::on_actionRestore_previous_model_triggered", 0);
    if (inversionRunning)
        return;
    // A model a new grid discarded comes back as what it was (an inversion
    // result or a starting model), with its profile.
    const std::optional<bool> discardedInverted = tomoDoc.discardedModelInverted;
    const bool restoring = tomoDoc.resetFromReference;
    // The rays of the model brought back are traced beside the event loop,
    // behind a progress window whose Cancel keeps the model shown.
    RestoredProfile restored;
    const bool traced = ModelRestore::possible(tomoDoc);
    if (traced && !restoreModelWithProgress(tomoDoc, *ui->vtk_widget, this, logger, restored)) {
        logger->log("Restore previous model cancelled: the model stays as it was", 0);
        return;
    }
    if (restoring && discardedInverted) {
        tomoDoc.discardedModelInverted.reset();
        tomoDoc.has_tomographic_info = *discardedInverted;
        ui->tabWidget->setTabEnabled(2, tomoDoc.has_tomographic_info);
        ui->showSimTT_CB->setEnabled(tomoDoc.has_tomographic_info);
    }
    if (restoring)
        setModified(true);
    vtkViewer* view = ui->vtk_widget;
    // The profile the view held goes once the new scene is on show, freed
    // beside the event loop.
    vtkViewer::HeldProfile replaced;
    if (traced) {
        replaced = view->takeHeldProfile();
        view->takeLayers(std::move(restored.layers), std::move(restored.section));
    } else {
        view->buildVelocityLayer();
    }
    takePaletteRangeFromModel();
    // The rays stay as the user left them; their lines are kept for Show Rays.
    const bool rays = ui->actionShow_rays->isChecked();
    if (traced && !rays)
        view->keepRayLines(std::move(restored.rays), restored.raysPrint);
    view->showProfile(rays ? kResultShowType : kVelocityShowType, traced && rays ? &restored.rays : nullptr,
                      restored.raysPrint);
    // A big survey's new scene costs more than a frame: it comes a prop a frame.
    view->showSceneFrameByFrame();
    if (traced)
        runBesideTheEventLoop([&replaced] { replaced = vtkViewer::HeldProfile(); });
    syncVelocityLayerAction();
    enableModelActions();
    // The current tab still decides which profile commands are reachable.
    on_tabWidget_tabBarClicked(ui->tabWidget->currentIndex());
    ui->actionRestore_previous_model->setEnabled(tomoDoc.resetFromReference);
}

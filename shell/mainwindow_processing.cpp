// Trace processing commands: automatic gain control, the noise-reduction band
// filter "Tacet", the filtering dialog and automatic picking, on the current
// shot or, with the strip of all shots shown, on every shot.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "shell/document_commands_lock.h"
#include "traces/dofilteringdialog.h"
#include "traces/drawalltraceswidget.h"
#include "traces/drawtraces.h"
#include "traces/trace_processing.h"
#include "widgets/beside_event_loop.h"
#include "widgets/stop_request_progress_dialog.h"

#include <QTimer>
#include <atomic>

std::vector<size_t> morvelian_MainWindows::selectedTraceSets() const
{
    // A survey imported from travel times has shots but no trace sets.
    if (currentShot < 0 || size_t(currentShot) >= tomoDoc.traceSets.size())
        return {};
    if (!settings.showAllTraces)
        return {size_t(currentShot)};
    std::vector<size_t> all(tomoDoc.traceSets.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

void morvelian_MainWindows::on_actionAGC_triggered()
{
    logger->log("morvelian_MainWindows::on_actionAGC_triggered", 0);
    processSelectedShots(TraceProcessing::Agc);
}

void morvelian_MainWindows::on_actionApply_Tacet_triggered()
{
    on_actionAuto_improve_triggered();
}

void morvelian_MainWindows::on_actionAuto_improve_triggered()
{
    logger->log("morvelian_MainWindows::on_actionAuto_improve_triggered", 0);
    processSelectedShots(TraceProcessing::Tacet);
}

void morvelian_MainWindows::processSelectedShots(TraceProcessing processing)
{
    const std::vector<size_t> shots = selectedTraceSets();
    if (shots.empty())
        return;
    for (size_t shot : shots) {
        TraceSet& set = tomoDoc.traceSets[shot];
        for (const RefusedTrace& refused : processTraceSet(set, processing))
            logger->log("Trace " + std::to_string(refused.trace + 1) + " of shot " + std::to_string(shot + 1) +
                            " not filtered, it keeps its recorded samples: " + refused.reason,
                        1);
        // Every processed set has filtered samples now, not only the current one.
        set.hasFiltered = true;
        set.showFiltered = true;
    }
    ui->show_filtered_cb->setEnabled(true);
    ui->show_filtered_cb->setChecked(true);
    ui->widget_3->showFiltered = true;
    ui->widget_3->repaint();
    setStripFilteredDisplay(true);
    setModified(true);  // the processed samples are part of the survey
}

void morvelian_MainWindows::setStripFilteredDisplay(bool show)
{
    // Views of sets without filtered samples stay on the recorded samples:
    // their filtered lists are empty and would draw no wiggles.
    DrawAllTracesWidget* strip = ui->showTracesWidget;
    for (size_t i = 0; i < tomoDoc.traceSets.size() && i < size_t(strip->views.size()); ++i) {
        drawTraces* view = strip->views[int(i)];
        view->showFiltered = show && tomoDoc.traceSets[i].hasFiltered;
        view->repaint();
    }
}

std::vector<QAction*> morvelian_MainWindows::pickingLockedActions() const
{
    std::vector<QAction*> actions = documentChangingActions();
    for (QAction* action :
         {ui->actionAGC, ui->actionApply_Tacet, ui->actionFilter, ui->actionView_travel_times_table,
          ui->actionSet_sempling_window, ui->actionSet_travel_times_tollerance, ui->actionSet_geography_coordinates,
          ui->actionRefraction, ui->actionNext_file, ui->actionPrev_file, ui->actionExport_TravelTimes,
          ui->actionImages, ui->actionPDF, ui->actionODT})
        actions.push_back(action);
    return actions;
}

void morvelian_MainWindows::on_actionAutoPick_triggered()
{
    logger->log("morvelian_MainWindows::on_actionAutoPick_triggered", 0);
    if (currentShot < 0 || inversionRunning || autoPickRunning)
        return;
    const std::vector<size_t> shots = selectedTraceSets();
    if (shots.empty())
        return;
    // The filtered display's choice: a set without filtered samples is still
    // picked on its recorded ones.
    const bool useFiltered = ui->show_filtered_cb->isChecked();

    // Not modal, as the inversion run's: the window stays usable, with the
    // commands that would change or read the picks locked meanwhile.
    const auto label = [total = shots.size()](std::size_t done) {
        return tr("Picking first breaks: %1 of %2 shots done").arg(done).arg(total);
    };
    StopRequestProgressDialog progress(label(0), tr("Cancel"), 0, int(shots.size()), this);
    progress.setObjectName("autoPickProgress");
    progress.setWindowTitle(tr("AutoPick"));
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    engineStopRequest = false;
    progress.whenStopRequested([this] {
        logger->log("AutoPick: stop requested by the user", 0);
        engineStopRequest = true;
    });
    progress.show();
    ui->statusBar->clearMessage();  // a count of an earlier stop no longer holds

    const int tabBefore = ui->tabWidget->currentIndex();
    std::size_t finished = 0;
    {
        RunningFlag running(autoPickRunning);
        DocumentCommandsLock lock(pickingLockedActions());
        // The views of the traces and picks read what the picking writes.
        FrozenWidgets frozen({ui->tab_3, ui->tab_2});
        const auto shotDone = [&progress, &label](std::size_t done) {
            QMetaObject::invokeMethod(
                &progress,
                [&progress, &label, done] {
                    progress.setLabelText(label(done));
                    progress.setValue(int(done));
                },
                Qt::QueuedConnection);
        };
        runBesideTheEventLoop(
            [&] { finished = tomoDoc.autoPickShots(shots, useFiltered, engineStopRequest, shotDone); },
            &engineStopRequest);
    }
    progress.hide();
    if (finished < shots.size()) {
        logger->log("AutoPick stopped after " + std::to_string(finished) + " of " + std::to_string(shots.size()) +
                        " shots: the others keep the picks they had",
                    0);
        // The counts where the user looks, not only in the log.
        ui->statusBar->showMessage(tr("AutoPick stopped: %1 of %2 shots picked, %3 left with the picks they had")
                                       .arg(finished)
                                       .arg(shots.size())
                                       .arg(shots.size() - finished));
    }
    // A tab chosen during the picking found the commands locked: its rule now.
    if (ui->tabWidget->currentIndex() != tabBefore)
        on_tabWidget_tabBarClicked(ui->tabWidget->currentIndex());
    if (finished > 0) {
        ui->widget_3->ttPreview = ui->target_tt_plot;
        ui->widget_3->attPlot = ui->target_att_plot;
        ui->target_att_plot->document = &tomoDoc;
        ui->target_att_plot->setAttenuationCurves();
        refreshAfterPickChanges();
    }
    // The close asked during the picking, its question answered then.
    if (closeAfterRun)
        QTimer::singleShot(0, this, [this] { close(); });
}

void morvelian_MainWindows::refreshAfterPickChanges()
{
    // Painted together on the next turn of the event loop, each view once:
    // repainted here one after the other (the previews twice, inside their
    // container), they held the window after the picking of a large survey.
    ui->widget_3->update();
    ui->target_tt_plot->setDocument(&tomoDoc);
    ui->target_tt_plot->update();
    ui->target_att_plot->update();
    ui->plotAttPreview->setAmplitudeCurves();
    ui->tt_container->update();  // the travel-time and amplitude previews in it
    // The views of the strip, each: an update of the strip (or of the scroll
    // area they stand in) does not repaint them.
    for (drawTraces* view : ui->showTracesWidget->views)
        view->update();
    if (tomoDoc.hasTravelTimes())
        enable_draw_travel_times();
    setModified(true);
}

void morvelian_MainWindows::on_actionFilter_triggered()
{
    if (currentShot < 0 || size_t(currentShot) >= tomoDoc.traceSets.size())
        return;
    TraceSet& set = tomoDoc.traceSets[size_t(currentShot)];
    doFilteringDialog dialog(&tomoDoc, currentShot, this);
    bool showFiltered = false;
    if (dialog.exec() == QDialog::Accepted) {
        // OK without any filtering leaves a shot without filtered samples as it was.
        if (dialog.keepsFilteredSamples()) {
            set.hasFiltered = true;
            set.showFiltered = true;
            showFiltered = true;
            setModified(true);
        }
    } else {
        dialog.restoreShot();
        showFiltered = dialog.hadFiltered;
    }
    ui->show_filtered_cb->setEnabled(showFiltered);
    ui->show_filtered_cb->setChecked(showFiltered);
    ui->widget_3->showFiltered = showFiltered;
    ui->widget_3->repaint();
    if (currentShot < ui->showTracesWidget->views.size()) {
        drawTraces* view = ui->showTracesWidget->views[currentShot];
        view->showFiltered = showFiltered;
        view->repaint();
    }
}

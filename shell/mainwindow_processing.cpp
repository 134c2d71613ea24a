// Trace processing commands: automatic gain control, the noise-reduction band
// filter "Tacet", the filtering dialog and automatic picking, on the current
// shot or, with the strip of all shots shown, on every shot.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "traces/dofilteringdialog.h"
#include "traces/trace_processing.h"

#include <iostream>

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

void morvelian_MainWindows::on_actionAutoPick_triggered()
{
    logger->log("morvelian_MainWindows::on_actionAutoPick_triggered", 0);
    if (currentShot < 0)
        return;
    const std::vector<size_t> shots = selectedTraceSets();
    if (shots.empty())
        return;
    for (size_t shot : shots) {
        // Filtered samples only where the set has them; the others are picked
        // on their recorded samples.
        const int useFiltered = ui->show_filtered_cb->isChecked() && tomoDoc.traceSets[shot].hasFiltered ? 1 : 0;
        const size_t traces = tomoDoc.traceSets[shot].traceSet.size();
        for (size_t i = 0; i < traces; ++i) {
            const int pick = tomoDoc.autoPickTrace(unsigned(i), unsigned(shot), useFiltered);
            std::cout << "[FIRST BREAK] TRACE " << i << " : " << pick << std::endl;
        }
        tomoDoc.validatePicks(unsigned(shot));
    }
    ui->widget_3->ttPreview = ui->target_tt_plot;
    ui->widget_3->attPlot = ui->target_att_plot;
    ui->target_att_plot->document = &tomoDoc;
    ui->target_att_plot->setAttenuationCurves();
    refreshAfterPickChanges();
}

void morvelian_MainWindows::refreshAfterPickChanges()
{
    ui->widget_3->repaint();
    ui->target_tt_plot->setDocument(&tomoDoc);
    ui->target_tt_plot->repaint();
    ui->target_att_plot->repaint();
    ui->travelTimePreview->repaint();
    ui->plotAttPreview->setAmplitudeCurves();
    ui->plotAttPreview->repaint();
    ui->tt_container->repaint();
    ui->showTracesWidget->repaintVisible();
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

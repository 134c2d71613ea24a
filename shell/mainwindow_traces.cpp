// Trace, zoom and display commands of the main window.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"

#include <QScrollBar>
#include <iostream>

template <typename F>
void morvelian_MainWindows::forEachStripView(F&& apply)
{
    // Shots without a view in the strip are skipped.
    const size_t views = size_t(ui->showTracesWidget->views.size());
    // Iteration is bounded by both the trace sets and the strip's views, so a strip shorter than
    // the document is never indexed past its end.
    for (size_t i = 0; i < tomoDoc.traceSets.size() && i < views; ++i)
        if (drawTraces* view = ui->showTracesWidget->traceWidget(unsigned(i)))
            apply(view);
}

void morvelian_MainWindows::syncFilteredSwitchToShot(int shot)
{
    const bool hasSet = shot >= 0 && size_t(shot) < tomoDoc.traceSets.size();
    // The previous flag is kept so the view is repainted only when the switch actually changes
    // what it shows.
    const bool wasFiltered = ui->widget_3->showFiltered;
    // For a shot with a filtered set, the checkbox and the view follow that shot's own
    // showFiltered. A missing or unfiltered shot turns the switch off and greys it out.
    if (hasSet && tomoDoc.traceSets[size_t(shot)].hasFiltered) {
        const bool show = tomoDoc.traceSets[size_t(shot)].showFiltered;
        ui->show_filtered_cb->setEnabled(show);
        ui->show_filtered_cb->setChecked(show);
        ui->widget_3->showFiltered = show;
    } else {
        ui->show_filtered_cb->setChecked(false);
        ui->show_filtered_cb->setEnabled(false);
        ui->widget_3->showFiltered = false;
    }
    if (ui->widget_3->showFiltered != wasFiltered)
        ui->widget_3->repaint();
}

void morvelian_MainWindows::showShot(int shot, bool repaintFirst)
{
    ui->widget_3->setShot(unsigned(shot));
    // repaintFirst chooses whether the main trace view is repainted before or after the
    // travel-time preview. The filtered switch is synced last and repaints again only if its state
    // changed.
    if (repaintFirst)
        ui->widget_3->repaint();
    ui->travelTimePreview->setSelectedShot(shot);
    ui->travelTimePreview->repaint();
    if (!repaintFirst)
        ui->widget_3->repaint();
    ui->plotAttPreview->selectedShot = shot;
    ui->plotAttPreview->setAmplitudeCurves();
    ui->plotAttPreview->repaint();
    syncFilteredSwitchToShot(shot);
}

void morvelian_MainWindows::on_actionNext_file_triggered()
{
    logger->log("morvelian_MainWindows::on_actionNext_file_triggered", 0);
    const int shots = int(tomoDoc.ttArray.size());
    if (shots == 0)
        return;  // nothing to step through
    // Stepping wraps around: with 3 shots, shot 2 goes to 0. A currentShot of -1 also gives 0.
    currentShot = currentShot < shots - 1 ? currentShot + 1 : 0;
    showShot(currentShot, true);
}

void morvelian_MainWindows::on_actionPrev_file_triggered()
{
    logger->log("morvelian_MainWindows::on_actionPrev_file_triggered", 0);
    const int shots = int(tomoDoc.ttArray.size());
    if (shots == 0)
        return;
    // Shot 0, a negative shot or one beyond the count first becomes shots, so the decrement lands
    // on the last shot. With 3 shots, 0 becomes 2 and 2 becomes 1.
    if (currentShot <= 0 || currentShot > shots)
        currentShot = shots;
    currentShot -= 1;
    showShot(currentShot, false);
}

namespace {
// Each zoom step in multiplies by this factor and each step out divides by it. Going in gives 1.0,
// 1.25, 1.5625, and going out retraces the same values.
constexpr double kZoomStep = 1.25;

// Zoom stops at the views' largest factor: beyond it the views would outgrow
// any sane pixel budget.
bool zoomStepFits(double zoom)
{
    return zoom * kZoomStep <= drawTraces::maxZoom;
}
}  // namespace

void morvelian_MainWindows::setZoomOnViews()
{
    ui->widget_3->setZoom(timeZoom, amplitudeZoom);
    forEachStripView([&](drawTraces* view) { view->setZoom(timeZoom, amplitudeZoom); });
}

void morvelian_MainWindows::on_actionZoom_in_traces_triggered()
{
    logger->log("morvelian_MainWindows::on_actionZoom_in_traces_triggered", 0);
    // Zooming in is refused when the next step would pass the limit. The action is disabled after
    // any step that leaves no room for another.
    if (!zoomStepFits(amplitudeZoom))
        return;
    amplitudeZoom *= kZoomStep;
    setZoomOnViews();
    updateWindowZooming();
    zoomInAction->setEnabled(zoomStepFits(amplitudeZoom));
    zoomOutAction->setEnabled(true);
    // The counter records how many steps in have been taken, which bounds how far zoom out may go.
    ++amplitudeZoomSteps;
}

void morvelian_MainWindows::on_actionZoom_out_traces_triggered()
{
    logger->log("morvelian_MainWindows::on_actionZoom_out_traces_triggered", 0);
    // Zooming out stops once every step in has been undone, so the factor never drops below where
    // counting started. The out action greys at zero.
    if (amplitudeZoomSteps <= 0)
        return;
    amplitudeZoom /= kZoomStep;
    ui->widget_3->setZoom(timeZoom, amplitudeZoom);
    updateWindowZooming();
    ui->widget_3->repaint();
    forEachStripView([&](drawTraces* view) { view->setZoom(timeZoom, amplitudeZoom); });
    zoomInAction->setEnabled(true);
    if (--amplitudeZoomSteps == 0)
        zoomOutAction->setEnabled(false);
}

void morvelian_MainWindows::on_actionZoomT_in_traces_triggered()
{
    logger->log("morvelian_MainWindows::on_actionZoomT_in_traces_triggered", 0);
    if (!zoomStepFits(timeZoom))
        return;
    timeZoom *= kZoomStep;
    setZoomOnViews();
    updateWindowZooming();
    timeZoomInAction->setEnabled(zoomStepFits(timeZoom));
    timeZoomOutAction->setEnabled(true);
    ++timeZoomSteps;
}

void morvelian_MainWindows::on_actionZoomT_out_traces_triggered()
{
    logger->log("morvelian_MainWindows::on_actionZoomT_out_traces_triggered", 0);
    if (timeZoomSteps <= 0)
        return;
    // Same rule as for amplitude: the time factor is divided back only while time steps remain.
    timeZoom /= kZoomStep;
    ui->widget_3->setZoom(timeZoom, amplitudeZoom);
    updateWindowZooming();
    ui->widget_3->repaint();
    forEachStripView([&](drawTraces* view) { view->setZoom(timeZoom, amplitudeZoom); });
    timeZoomInAction->setEnabled(true);
    if (--timeZoomSteps == 0)
        timeZoomOutAction->setEnabled(false);
}

void morvelian_MainWindows::on_actionShow_intensity_map_changed()
{
    logger->log("morvelian_MainWindows::on_actionShow_intensity_map_changed", 0);
    const bool show = ui->actionShow_intensity_map->isChecked();
    // The action announces every change of its enabled state too (a tab
    // switch, the end of a load): the views are painted with the window.
    ui->widget_3->showIntensity = show;
    ui->widget_3->update();
    forEachStripView([&](drawTraces* view) {
        view->showIntensity = show;
        view->update();
    });
}

void morvelian_MainWindows::on_showAllPicksCB_stateChanged(int checked)
{
    logger->log("morvelian_MainWindows::on_showAllPicksCB_stateChanged", 0);
    // Any nonzero state counts as shown and is applied to the strip and the main view alike.
    forEachStripView([&](drawTraces* view) { view->setShowAllPicks(checked != 0); });
    ui->widget_3->setShowAllPicks(checked != 0);
}

void morvelian_MainWindows::on_showSimTT_CB_stateChanged(int checked)
{
    logger->log("morvelian_MainWindows::on_showSimTT_CB_stateChanged", 0);
    forEachStripView([&](drawTraces* view) { view->setShowSimTT(checked != 0); });
    ui->widget_3->setShowSimTT(checked != 0);
}

void morvelian_MainWindows::on_showSamplingWindCB_stateChanged(int)
{
    logger->log("morvelian_MainWindows::on_showSamplingWindCB_stateChanged", 0);
    ui->widget_3->showSamplingWindows = ui->showSamplingWindCB->isChecked();
    ui->widget_3->repaint();
}

void morvelian_MainWindows::on_showUncertaintyCBox_stateChanged(int)
{
    logger->log("morvelian_MainWindows::on_showUncertaintyCBox_stateChanged", 0);
    ui->widget_3->showUncertainty = ui->showUncertaintyCBox->isChecked();
    ui->widget_3->repaint();
}

void morvelian_MainWindows::on_showTravelTimeCB_stateChanged(int checked)
{
    logger->log("morvelian_MainWindows::on_showTravelTimeCB_stateChanged", 0);
    const int width = ui->parentOfSplit->width();
    if (checked) {
        // Checked gives the whole width to the first pane. Unchecked splits by 0.618: a width of
        // 1000 gives 618 to the traces and 382 to the other pane.
        ui->splitter->setSizes({width, 0});
    } else {
        const int traces = int(width * 0.618);
        ui->splitter->setSizes({traces, width - traces});
    }
}

void morvelian_MainWindows::update_show_traces(bool show_filtered)
{
    std::cout << "show Filtered : " << (show_filtered ? 1 : 0) << std::endl;
    // A request for filtered traces falls back to the original ones, with the switch greyed out,
    // when the current shot is out of range or has no filtered set. With no trace sets at all, the
    // request passes unchanged.
    if (show_filtered && !tomoDoc.traceSets.empty()) {
        const bool hasSet = currentShot >= 0 && size_t(currentShot) < tomoDoc.traceSets.size();
        if (!hasSet || !tomoDoc.traceSets[size_t(currentShot)].hasFiltered) {
            std::cout << "NO Filtered trace available : SHOWING ORIGINAL TRACE" << std::endl;
            ui->show_filtered_cb->setEnabled(false);
            show_filtered = false;
        }
    }
    ui->show_filtered_cb->setChecked(show_filtered);
    ui->widget_3->setShowFiltered(show_filtered);
    ui->widget_3->repaint();
    setStripFilteredDisplay(show_filtered);
}

void morvelian_MainWindows::cutWaveForm(bool b)
{
    ui->widget_3->setCutWaveForm(b);
    forEachStripView([&](drawTraces* view) { view->setCutWaveForm(b); });
}

void morvelian_MainWindows::show_fill_wiggle(bool b)
{
    ui->actionFill_wiggle->setChecked(settings.fillWiggle);
    ui->widget_3->setFillWiggle(b);
    forEachStripView([&](drawTraces* view) { view->setFillWiggle(b); });
}

void morvelian_MainWindows::zoomInWindow(bool b)
{
    ui->widget_3->setZoomInWindow(b);
    forEachStripView([&](drawTraces* view) { view->setZoomInWindow(b); });
    // The minimum sizes depend on zoomInWindow, so they are recomputed after the views switch
    // mode.
    updateWindowZooming();
}

void morvelian_MainWindows::updateWindowZooming()
{
    const QSize viewport = ui->scrollArea->viewport()->size();
    const int vw = viewport.width();
    const int vh = viewport.height();
    // Time zoom grows the height at half rate. For example, timeZoom 1.5625 gives a factor of
    // 1.28125, so a 400-pixel viewport asks for 512 pixels.
    const double timeFactor = (timeZoom - 1.0) * 0.5 + 1.0;
    if (ui->widget_3->zoomInWindow) {
        // In window mode, amplitude zoom widens the view at a quarter rate. For example,
        // amplitudeZoom 1.25 with an 800-pixel viewport gives 1.0625 × 800 = 850 pixels.
        ui->widget_3->setMinimumSize(int(((amplitudeZoom - 1.0) * 0.25 + 1.0) * vw), int(timeFactor * vh));
    } else {
        const QMargins margins = ui->scrollAreaWidgetContents->layout()->contentsMargins();
        ui->widget_3->setMinimumSize(0, 0);
        // Otherwise the width fills the viewport minus the layout margins, and only the height
        // follows time zoom. When all traces are shown, the strip's splitter minimum follows it
        // too.
        ui->widget_3->setMinimumSize(vw - margins.left() - margins.right(), int(timeFactor * vh));
        if (settings.showAllTraces)
            ui->showTracesWidget->setSplitterMinimumHeight(timeFactor * ui->showTracesWidget->viewport()->height());
    }
    ui->widget_3->repaint();
}

void morvelian_MainWindows::enable_draw_travel_times()
{
    // Enables tab 1 unconditionally; unlike setDocumentUiEnabled, it does not consult
    // hasTravelTimes.
    ui->tabWidget->setTabEnabled(1, true);
}

void morvelian_MainWindows::on_pickEdited(int)
{
    logger->log("morvelian_MainWindows::on_pickEdited", 0);
    // A changed pick alters the amplitude curves and the travel-time plots, and marks the survey
    // unsaved in the title.
    ui->plotAttPreview->setAmplitudeCurves();
    ui->tt_container->repaint();
    updateWindowTitle(true);
}

void morvelian_MainWindows::on_mousemoved(int i)
{
    logger->log("morvelian_MainWindows::on_mousemoved", 0);
    // Hovering highlights shot i in both previews only; currentShot and the main trace view stay
    // as they are.
    ui->travelTimePreview->setSelectedShot(i);
    ui->travelTimePreview->repaint();
    ui->plotAttPreview->selectedShot = i;
    ui->plotAttPreview->repaint();
}

/*
 * Tests the trace views in the main window. It covers how Next/Previous wraps over shots and how
 * the zoomed scroll view grows with the zoom factors. It also covers the filtered-trace switch,
 * the sampling-window mode and which checkboxes drive flags on the single-trace view. PaintLog
 * watches paint events so the last test can check that moving to a shot paints it with that shot's
 * own filtered setting, once when nothing changes.
 */
#include "common/mainwindow_fixture.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"

#include <QApplication>
#include <QScrollBar>

#include <cmath>

namespace {

TEST_F(MainWindowTest, NextWrapsToTheFirstShotAndPreviousToTheLast)
{
    // Three empty records: from shot 2, Next wraps to 0, and Previous from 0 wraps back to 2,
    // which the attenuation preview follows.
    window->tomoDoc.ttArray.resize(3);
    window->currentShot = 2;
    window->on_actionNext_file_triggered();
    EXPECT_EQ(window->currentShot, 0);
    window->on_actionNext_file_triggered();
    EXPECT_EQ(window->currentShot, 1);
    window->on_actionPrev_file_triggered();
    EXPECT_EQ(window->currentShot, 0);
    window->on_actionPrev_file_triggered();
    EXPECT_EQ(window->currentShot, 2);
    EXPECT_EQ(window->ui->plotAttPreview->selectedShot, 2);
    // No trace set for the shot: the filtered switch is off and disabled.
    EXPECT_TRUE(window->ui->show_filtered_cb->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(window->ui->show_filtered_cb->isChecked());
    EXPECT_FALSE(window->ui->widget_3->showFiltered);
}

// zoomInWindow(true) puts the trace view in a scroll area: one time step makes its minimum height
// 1.125 viewport heights, and one amplitude step makes its minimum width 1.0625 viewport widths.
TEST_F(MainWindowTest, ZoomedViewGrowsWithTheZoomFactors)
{
    ASSERT_TRUE(showOnScreen(*window, {1000, 700})) << "the main window never appeared";
    window->zoomInWindow(true);
    const QSize viewport = window->ui->scrollArea->viewport()->size();
    window->on_actionZoomT_in_traces_triggered();
    EXPECT_EQ(window->ui->widget_3->minimumHeight(), int(1.125 * viewport.height()));
    window->on_actionZoom_in_traces_triggered();
    EXPECT_EQ(window->ui->widget_3->minimumWidth(), int(1.0625 * viewport.width()));

    // Leaving zoomed mode fits the width to the viewport minus the layout margins but keeps the
    // zoomed height.
    window->zoomInWindow(false);
    const QSize fitted = window->ui->scrollArea->viewport()->size();
    const QMargins margins = window->ui->scrollAreaWidgetContents->layout()->contentsMargins();
    EXPECT_EQ(window->ui->widget_3->minimumWidth(), fitted.width() - margins.left() - margins.right());
    EXPECT_EQ(window->ui->widget_3->minimumHeight(), int(1.125 * fitted.height()));
    window->hide();
}

TEST_F(MainWindowTest, ShowFilteredWithoutFilteredSamplesStaysOnRecordedTraces)
{
    window->tomoDoc.traceSets.resize(1);
    window->currentShot = 0;
    window->ui->show_filtered_cb->setEnabled(true);
    // update_show_traces reports its choice on stdout, so the output is captured to check the
    // fallback message.
    testing::internal::CaptureStdout();
    window->update_show_traces(true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("show Filtered : 1\n"), std::string::npos);
    EXPECT_NE(out.find("NO Filtered trace available : SHOWING ORIGINAL TRACE\n"), std::string::npos);
    EXPECT_TRUE(window->ui->show_filtered_cb->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(window->ui->show_filtered_cb->isChecked());
    EXPECT_FALSE(window->ui->widget_3->showFiltered);

    // Once the set has filtered samples, the same call checks the box and switches the view to
    // filtered traces.
    window->tomoDoc.traceSets[0].hasFiltered = true;
    testing::internal::CaptureStdout();
    window->update_show_traces(true);
    // The second capture is read only to end it.
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(window->ui->show_filtered_cb->isChecked());
    EXPECT_TRUE(window->ui->widget_3->showFiltered);
}

// Sampling-window mode blocks picking and shows the bars. While it is on, the sampling checkbox is
// force-disabled; turning it off re-enables the box and lets the box drive the view again.
TEST_F(MainWindowTest, SamplingWindowModeBlocksPicking)
{
    window->ui->actionSet_sempling_window->setEnabled(true);
    window->ui->actionSet_sempling_window->setChecked(true);  // bound by name to its changed signal
    EXPECT_TRUE(window->ui->widget_3->pickingBlocked);
    EXPECT_TRUE(window->ui->widget_3->samplingBars);
    EXPECT_TRUE(window->ui->widget_3->showSamplingWindows);
    // The panel sits in the disabled tab widget: look at the box's own flag.
    EXPECT_TRUE(window->ui->showSamplingWindCB->testAttribute(Qt::WA_ForceDisabled));
    window->ui->actionSet_sempling_window->setChecked(false);
    EXPECT_FALSE(window->ui->widget_3->pickingBlocked);
    EXPECT_EQ(window->ui->widget_3->showSamplingWindows, window->ui->showSamplingWindCB->isChecked());
    EXPECT_FALSE(window->ui->showSamplingWindCB->testAttribute(Qt::WA_ForceDisabled));
}

// Each checkbox sets its matching flag on widget_3. The intensity action is enabled before it is
// checked, as the sampling action is.
TEST_F(MainWindowTest, CheckBoxesReachTheSingleTraceView)
{
    window->ui->showUncertaintyCBox->setChecked(true);
    EXPECT_TRUE(window->ui->widget_3->showUncertainty);
    window->ui->showSamplingWindCB->setChecked(true);
    EXPECT_TRUE(window->ui->widget_3->showSamplingWindows);
    window->ui->showAllPicksCB->setChecked(true);
    EXPECT_TRUE(window->ui->widget_3->showAllPicks);
    window->ui->showSimTT_CB->setChecked(true);
    EXPECT_TRUE(window->ui->widget_3->showSimTT);
    window->ui->actionShow_intensity_map->setEnabled(true);
    window->ui->actionShow_intensity_map->setChecked(true);
    EXPECT_TRUE(window->ui->widget_3->showIntensity);
}

// Releasing the mouse on the window frame must leave the profile view's layer (set here to 9) as
// it was.
TEST_F(MainWindowTest, FrameReleaseKeepsTheProfileLayer)
{
    window->ui->vtk_widget->showType = 9;
    QEvent release(QEvent::NonClientAreaMouseButtonRelease);
    QApplication::sendEvent(window.get(), &release);
    EXPECT_EQ(window->ui->vtk_widget->showType, 9);
}

// The progress dialog's stop signal lands here and only raises stopRequested.
TEST_F(MainWindowTest, StopRequestFromTheProgressDialog)
{
    EXPECT_FALSE(window->stopRequested);
    window->on_tomo_stopped();
    EXPECT_TRUE(window->stopRequested);
}

} // namespace

// Forty steps are more than the cap allows. Each factor stays at or below maxZoom and one more
// 1.25 step would pass it, so both zoom-in actions end disabled.
TEST_F(MainWindowTest, ZoomStopsAtTheViewsLargestFactor)
{
    for (int i = 0; i < 40; ++i) {
        window->on_actionZoom_in_traces_triggered();
        window->on_actionZoomT_in_traces_triggered();
    }
    EXPECT_LE(window->amplitudeZoom, drawTraces::maxZoom);
    EXPECT_LE(window->timeZoom, drawTraces::maxZoom);
    EXPECT_GT(window->amplitudeZoom * 1.25, drawTraces::maxZoom) << "every step that fits is taken";
    EXPECT_FALSE(window->zoomInAction->isEnabled());
    EXPECT_FALSE(window->timeZoomInAction->isEnabled());

    // Undoing the recorded number of steps returns to 1 up to rounding, with Zoom in enabled again
    // and Zoom out disabled.
    const int steps = window->amplitudeZoomSteps;
    for (int i = 0; i < steps; ++i)
        window->on_actionZoom_out_traces_triggered();
    EXPECT_NEAR(window->amplitudeZoom, 1.0, 1e-12);
    EXPECT_TRUE(window->zoomInAction->isEnabled());
    EXPECT_FALSE(window->zoomOutAction->isEnabled());
}

namespace {

// Records, for every paint of a view, whether it drew the filtered samples.
struct PaintLog : QObject {
    // One entry per paint event, in order, holding the view's showFiltered at that moment.
    std::vector<bool> filtered;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            filtered.push_back(static_cast<drawTraces*>(watched)->showFiltered);
        // Returning false lets every paint go on to the view.
        return false;
    }
};

// Three shots of 4 traces of 100 samples each. The filtered copy equals the samples, so only the
// flags tell the shots apart.
TEST_F(MainWindowTest, NextPaintsTheShotOnceWithItsOwnFilteredSetting)
{
    // Three shots of 4 traces; only shot 1 has filtered samples, shown.
    for (int shot = 0; shot < 3; ++shot) {
        TraceSet set;
        for (int i = 0; i < 4; ++i) {
            SeismicTrace trace;
            trace.waveType = 3;
            trace.sampleInterval = 0.001;
            for (int k = 0; k < 100; ++k)
                trace.samples.push_back(std::sin(0.2 * k + i));
            trace.filtered = trace.samples;
            set.traceSet.push_back(trace);
        }
        // Only shot 1 both has and shows filtered samples.
        set.hasFiltered = set.showFiltered = shot == 1;
        window->tomoDoc.traceSets.push_back(set);
        TravelTimeRecord record;
        record.traceSetID = shot;
        record.indexStesa = 0;
        record.ttMisurati.assign(4, 0.0);
        window->tomoDoc.ttArray.push_back(record);
    }
    // One geophone string of four receivers at x = 0, 1, 2 and 3, one per trace.
    window->tomoDoc.goephonesStringSet.push_back({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    window->currentShot = 0;
    // Paint events happen only for a view that is visible on screen.
    ASSERT_TRUE(showOnScreen(*window)) << "the main window never appeared";
    drawTraces* view = window->ui->widget_3;
    ASSERT_TRUE(view->isVisible());
    PaintLog log;
    view->installEventFilter(&log);

    struct Step {
        int shot;
        bool filtered;
    } steps[] = {{1, true}, {2, false}, {0, false}};
    for (const Step& step : steps) {
        log.filtered.clear();
        window->on_actionNext_file_triggered();
        // Paints are queued, so the event loop has to run before the log is read.
        QApplication::processEvents();
        EXPECT_EQ(view->shotIndex, step.shot);
        ASSERT_FALSE(log.filtered.empty()) << "shot " << step.shot;
        // The last paint must show the shot's own filtered setting, so no frame drawn with the old
        // shot's setting is left on screen.
        EXPECT_EQ(log.filtered.back(), step.filtered) << "shot " << step.shot;
        // The shot is painted once when its setting is the last shot's.
        if (step.shot == 0)
            EXPECT_EQ(log.filtered.size(), 1u);
    }
    view->removeEventFilter(&log);
}

}  // namespace

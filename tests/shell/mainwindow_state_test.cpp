/*
 * Tests how the main window turns the document's state (shots, picks, inversion results,
 * attenuation, rays, grid, trace sets) into enabled tabs, actions and menus, and how it shows the
 * project and unsaved mark in its title. Each test changes fields of the window's TomoDocument
 * directly. It then calls the window's recompute entry points, setDocumentUiEnabled or
 * on_tabWidget_tabBarClicked, and reads the resulting widget flags. Further tests follow the
 * amplitude and time zoom steps, the splitter collapse and Next/Previous with no shots.
 */
#include "common/mainwindow_fixture.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"

#include "refraction/model/refractiondata.h"
#include "shell/dropdowntoolbutton.h"
#include "tomography/tomogrid.h"

#include <QApplication>

namespace {

// Builds a record with only its measured times set; the state table treats all-zero times as a
// shot without picks and a nonzero time as a picked shot.
TravelTimeRecord shotWithPicks(std::vector<double> picks)
{
    TravelTimeRecord shot;
    shot.ttMisurati = std::move(picks);
    return shot;
}

// One row per document state: the first five fields build the document and the rest are the
// expected tab and action states.
struct StateCase {
    const char* name;
    int shots;
    bool picks;
    bool info;
    bool attenuationOn;
    bool rays;
    // expected
    bool tab0, tab1, tab2;
    // attenuationLayer is expected of both the attenuation profile and the Q factor actions.
    bool contour, attenuationLayer, showRays;
};

// Each row adds one feature to the row before it: picks, then inversion info with rays, then
// attenuation.
const StateCase kStates[] = {
    {"shots without picks", 2, false, false, false, false, true, false, false, false, false, false},
    {"shots with picks", 2, true, false, false, false, true, true, false, false, false, false},
    {"after an inversion", 2, true, true, false, true, true, true, true, true, false, true},
    {"inversion with attenuation", 2, true, true, true, true, true, true, true, true, true, true},
};

TEST_F(MainWindowTest, DocumentStatesEnableTabsAndActions)
{
    for (const StateCase& c : kStates) {
        TomoDocument& doc = window->tomoDoc;
        // Reset each round so shots and flags from the previous row do not carry over into this
        // one.
        doc.resetDocument();
        for (int i = 0; i < c.shots; ++i)
            doc.ttArray.push_back(shotWithPicks(c.picks ? std::vector<double>{0.0, 0.012} : std::vector<double>{0.0, 0.0}));
        doc.has_tomographic_info = c.info;
        doc.attenuation_enabled = c.attenuationOn;
        doc.rays.clear();
        if (c.rays)
            doc.rays.push_back({1, 2});
        // Disabling then enabling forces every state to be recomputed from this row's document,
        // not kept from the last row.
        window->setDocumentUiEnabled(false);
        window->setDocumentUiEnabled(true);
        auto* ui = window->ui;
        EXPECT_EQ(ui->tabWidget->isTabEnabled(0), c.tab0) << c.name;
        EXPECT_EQ(ui->tabWidget->isTabEnabled(1), c.tab1) << c.name;
        EXPECT_EQ(ui->tabWidget->isTabEnabled(2), c.tab2) << c.name;
        EXPECT_EQ(ui->actionShow_Contour_Lines->isEnabled(), c.contour) << c.name;
        EXPECT_EQ(ui->actionShow_Attenuation_Tomography_Profile->isEnabled(), c.attenuationLayer) << c.name;
        EXPECT_EQ(ui->actionShow_Q_Factor_Tomography->isEnabled(), c.attenuationLayer) << c.name;
        EXPECT_EQ(ui->actionShow_rays->isEnabled(), c.showRays) << c.name;
        EXPECT_EQ(ui->actionDefine_frequence->isEnabled(), c.attenuationOn) << c.name;
        EXPECT_TRUE(ui->actionGeometry->isEnabled()) << c.name;
        EXPECT_TRUE(ui->actionSave_Project_As->isEnabled()) << c.name;
        EXPECT_TRUE(ui->menuExport->isEnabled()) << c.name;
        EXPECT_EQ(ui->actionExport_tomographic_data->isEnabled(), c.info) << c.name;
        EXPECT_EQ(ui->menuShow_velocity_gradient->isEnabled(), c.info) << c.name;
        EXPECT_TRUE(window->zoomButton->isEnabled()) << c.name;
        // The scalar bar action's check mark must mirror the view's own flag in every state.
        EXPECT_EQ(ui->actionShow_scalarbar->isChecked(), ui->vtk_widget->showScalarBar) << c.name;
    }
    // Once the UI is disabled on an empty document, both zoom buttons fall back to their zoom-in
    // actions as default.
    window->tomoDoc.resetDocument();
    window->setDocumentUiEnabled(false);
    EXPECT_EQ(window->zoomButton->defaultAction(), window->zoomInAction);
    EXPECT_EQ(window->timeZoomButton->defaultAction(), window->timeZoomInAction);
}

TEST_F(MainWindowTest, ShowRefractionFollowsTheRefractorResults)
{
    // One picked shot but no refraction data yet, so Show refraction stays off.
    window->tomoDoc.ttArray.push_back(shotWithPicks({0.01}));
    window->setDocumentUiEnabled(true);
    EXPECT_FALSE(window->ui->actionShow_refraction->isEnabled());
    window->refractionData = new RefractionData(&window->tomoDoc);
    // A RefractionData whose results are still empty keeps the action disabled.
    window->setDocumentUiEnabled(true);
    EXPECT_FALSE(window->ui->actionShow_refraction->isEnabled());
    // Only once the first refractor has depth values does the action become enabled, checkable and
    // unchecked.
    window->refractionData->refractData.cData[0].z = {1.0, 2.0};
    window->setDocumentUiEnabled(true);
    EXPECT_TRUE(window->ui->actionShow_refraction->isEnabled());
    EXPECT_TRUE(window->ui->actionShow_refraction->isCheckable());
    EXPECT_FALSE(window->ui->actionShow_refraction->isChecked());
}

// Zoom needs both a grid and at least two trace sets, while AutoPick needs only the grid. Next
// file follows the grid alone: row two has a grid and one set, so it gets trace actions but no
// zoom.
TEST_F(MainWindowTest, TracesTabZoomNeedsAGridAndTwoShotFiles)
{
    struct Case {
        bool grid;
        int traceSets;
        bool zoom;
        bool traceActions;
    } cases[] = {{false, 2, false, false}, {true, 1, false, true}, {true, 2, true, true}};
    for (const Case& c : cases) {
        TomoDocument& doc = window->tomoDoc;
        doc.resetDocument();
        doc.traceSets.resize(size_t(c.traceSets));
        if (c.grid)
            doc.grid.reset(new TomoGrid());
        // Clicking the traces tab recomputes the action states for that tab from the current
        // document.
        window->on_tabWidget_tabBarClicked(0);
        EXPECT_EQ(window->zoomInAction->isEnabled(), c.zoom) << c.grid << c.traceSets;
        EXPECT_EQ(window->timeZoomOutAction->isEnabled(), c.zoom) << c.grid << c.traceSets;
        EXPECT_EQ(window->ui->actionAutoPick->isEnabled(), c.traceActions);
        EXPECT_EQ(window->ui->actionNext_file->isEnabled(), c.grid);
        EXPECT_FALSE(window->ui->actionPalette->isEnabled());
        EXPECT_FALSE(window->ui->actionShow_Contour_Lines->isEnabled());
    }
}

// With grid, inversion info, attenuation and rays all present, the profile tab enables its viewing
// actions and disables every trace-only action.
TEST_F(MainWindowTest, ProfileAndTargetTabs)
{
    TomoDocument& doc = window->tomoDoc;
    doc.grid.reset(new TomoGrid());
    doc.has_tomographic_info = true;
    doc.has_tomographic_attenuation = true;
    doc.attenuation_enabled = true;
    doc.rays.push_back({0});
    doc.resetFromReference = true;
    window->on_tabWidget_tabBarClicked(2);
    auto* ui = window->ui;
    for (QAction* on : {ui->actionPalette, ui->actionScreenshot, ui->actionShow_rays, ui->actionShow_Contour_Lines,
                        ui->actionVertical_Gradient, ui->actionShow_Attenuation_Tomography_Profile,
                        ui->actionShow_Q_Factor_Tomography, ui->actionRestore_previous_model, ui->actionShow_title})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (QAction* off : {window->zoomInAction, ui->actionNext_file, ui->actionFill_wiggle, ui->actionAutoPick,
                         ui->actionSample_amplitudes})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(window->zoomButton->isEnabled());

    // The middle tab keeps Screenshot but drops the palette, the rays and the geophone menu.
    window->on_tabWidget_tabBarClicked(1);
    EXPECT_FALSE(ui->actionPalette->isEnabled());
    EXPECT_TRUE(ui->actionScreenshot->isEnabled());
    EXPECT_FALSE(ui->actionShow_rays->isEnabled());
    EXPECT_FALSE(ui->menuShow_Geophones->isEnabled());

    // A click beside the tabs changes nothing.
    ui->actionScreenshot->setEnabled(true);
    // Index -1 is what a click on the bar outside any tab gives; the state set by hand must
    // survive it.
    window->on_tabWidget_tabBarClicked(-1);
    EXPECT_TRUE(ui->actionScreenshot->isEnabled());

    // Without a grid the profile tab cannot offer the palette or contour lines, even with
    // inversion info set.
    doc.grid.reset();
    window->on_tabWidget_tabBarClicked(2);
    EXPECT_FALSE(ui->actionPalette->isEnabled());
    EXPECT_FALSE(ui->actionShow_Contour_Lines->isEnabled());
}

// The title is the program name, then " - path" when a project file exists, then " * " while
// modified; updateWindowTitle also sets the document's modified flag.
TEST_F(MainWindowTest, WindowTitleShowsProjectAndUnsavedMark)
{
    window->tomoDoc.modified = true;
    window->updateWindowTitle(true);
    // A survey no project file stands behind is marked too: Exit asks about it.
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0 * ");
    window->hasProjectFile = true;
    window->projectPath = "/data/line1.morvl";
    window->updateWindowTitle(true);
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0 - /data/line1.morvl * ");
    EXPECT_TRUE(window->tomoDoc.modified);
    window->updateWindowTitle(false);
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0 - /data/line1.morvl");
    EXPECT_FALSE(window->tomoDoc.modified);
    // setModified both raises the flag and rewrites the title.
    window->setModified(true);
    EXPECT_TRUE(window->tomoDoc.modified);
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0 - /data/line1.morvl * ");
}

// pick_edited from either trace widget marks the project modified, and the slot writes its name to
// the log file; pick_added enables tab 1.
TEST_F(MainWindowTest, PickEditedSignalReachesItsSlot)
{
    window->hasProjectFile = true;
    window->projectPath = "/p.morvl";
    emit window->ui->widget_3->pick_edited();
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0 - /p.morvl * ");
    window->updateWindowTitle(false);
    emit window->ui->showTracesWidget->pick_edited();
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0 - /p.morvl * ");
    EXPECT_NE(readFile(window->logFilePath).find("morvelian_MainWindows::on_pickEdited"), std::string::npos);
    emit window->ui->widget_3->pick_added();
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(1));
}

// Each step multiplies or divides by 1.25, so two steps in give 1.25 * 1.25 = 1.5625 and two steps
// out give 1.0 again.
TEST_F(MainWindowTest, AmplitudeAndTimeZoomSteps)
{
    window->on_actionZoom_in_traces_triggered();
    window->on_actionZoom_in_traces_triggered();
    EXPECT_DOUBLE_EQ(window->amplitudeZoom, 1.5625);
    EXPECT_EQ(window->amplitudeZoomSteps, 2);
    EXPECT_TRUE(window->zoomOutAction->isEnabled());
    window->on_actionZoom_out_traces_triggered();
    window->on_actionZoom_out_traces_triggered();
    EXPECT_DOUBLE_EQ(window->amplitudeZoom, 1.0);
    EXPECT_EQ(window->amplitudeZoomSteps, 0);
    EXPECT_FALSE(window->zoomOutAction->isEnabled());
    // At zero steps Zoom out is disabled, and a further call leaves the factor at 1.0.
    window->on_actionZoom_out_traces_triggered();
    EXPECT_DOUBLE_EQ(window->amplitudeZoom, 1.0);

    window->on_actionZoomT_in_traces_triggered();
    EXPECT_DOUBLE_EQ(window->timeZoom, 1.25);
    // The time factor reaches the trace view only after it passes through drawTraces::capZoom.
    EXPECT_DOUBLE_EQ(window->ui->widget_3->zoomT, drawTraces::capZoom(1.25));
    window->on_actionZoomT_out_traces_triggered();
    EXPECT_DOUBLE_EQ(window->timeZoom, 1.0);
    EXPECT_FALSE(window->timeZoomOutAction->isEnabled());
}

TEST_F(MainWindowTest, ShowOnlyTracesCollapsesThePreviews)
{
    // Splitter sizes only mean something once the window is laid out on screen at a known size.
    ASSERT_TRUE(showOnScreen(*window, {1000, 700})) << "the main window never appeared";
    const int width = window->ui->parentOfSplit->width();
    // State 2 is Qt::Checked: the second pane collapses to zero width; unchecking gives the first
    // pane about 0.618 of the two panes' sum.
    window->on_showTravelTimeCB_stateChanged(2);
    QList<int> sizes = window->ui->splitter->sizes();
    EXPECT_EQ(sizes.value(1), 0);
    window->on_showTravelTimeCB_stateChanged(0);
    sizes = window->ui->splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    EXPECT_NEAR(double(sizes.value(0)) / total, 0.618, 0.02) << width;
    window->hide();
}

// With no shots, neither direction moves currentShot off -1.
TEST_F(MainWindowTest, NextAndPreviousWithoutShotsDoNothing)
{
    window->on_actionNext_file_triggered();
    window->on_actionPrev_file_triggered();
    EXPECT_EQ(window->currentShot, -1);
}

} // namespace

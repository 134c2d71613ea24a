/*
 * Checks the main window form as the fixture's window builds it: the 64 actions with their texts,
 * shortcuts, icons and checkable flags, then the menus, tool bars and tabs. It also covers what an
 * empty document leaves reachable, the work folder paths, and the check-box panel toggle. The last
 * tests cover the drop-down zoom button, which is enabled while any of its menu actions is enabled
 * and takes the chosen action as its face. formActions and collectReachable walk the window's
 * object tree and menus so that the table can be compared with what the form really holds.
 */
#include "common/mainwindow_fixture.h"

#include "ui_morvelian_mainwindows.h"

#include "shell/dropdowntoolbutton.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <set>

namespace {

// An empty shortcut string means the action has no shortcut. hasIcon and checkable are compared
// with the action's real icon and checkable flag.
struct ActionRow {
    const char* name;
    const char* text;
    const char* shortcut;
    bool hasIcon;
    bool checkable;
};

// The table must hold exactly 64 rows; the test asserts this, so adding an action to the form
// needs a row here as well.
const ActionRow kActions[] = {
    {"actionNew", "New...", "Ctrl+N", true, false},
    {"actionLoad_TT", "Import TravelTimes...", "", false, false},
    {"actionApply_smoothing", "Apply smoothing", "", false, false},
    {"actionRun_tomography_inversion", "Run tomography inversion", "Ctrl+R", true, false},
    {"actionGrid_view", "Grid view", "", false, true},
    {"actionSmooth_view", "Smooth view", "", false, true},
    {"actionExport_tomographic_data", "Export tomographic data ...", "", false, false},
    {"actionNext_file", "Next", "Shift+Num+Right", true, false},
    {"actionPrev_file", "Prev", "Shift+Num+Left", true, false},
    {"actionDefine_model_velocity", "Define model velocity...", "", false, false},
    {"actionLoad_Project", "Load Project...", "Ctrl+A", true, false},
    {"actionSave_Project_As", "Save Project As...", "Ctrl+Shift+S", true, false},
    {"actionImages", "Images ...", "", true, false},
    {"actionAutoPick", "AutoPick", "", true, false},
    {"actionAbout", "About", "", false, false},
    {"actionGeometry", "Geometry ...", "", true, false},
    {"actionGrid", "Grid ...", "", true, false},
    {"actionPDF", "PDF ...", "", true, false},
    {"actionPalette", "Palette Options...", "", true, false},
    {"actionODT", "ODT...", "", true, false},
    {"actionExit", "Exit", "Ctrl+Q", false, false},
    {"actionHelp", "On line help", "F1", false, false},
    {"actionShow_rays", "Show Rays", "", false, true},
    {"actionFill_wiggle", "Fill wiggle", "", false, true},
    {"actionSettings", "Settings", "", false, false},
    {"actionShow_Contour_Lines", "Show Contour Lines", "", true, false},
    {"actionSet_geography_coordinates", "Set geographic coordinates ...", "", false, false},
    {"actionReset_View", "Reset View", "", false, false},
    {"actionSave_Project", "Save Project", "Ctrl+S", true, false},
    {"actionVertical_Gradient", "Vertical Gradient", "", false, true},
    {"actionLaplacian_Gradient", "Laplacian Gradient", "", false, true},
    {"actionShow_Tomographic_Profile", "Show Tomographic Profile", "", false, true},
    {"actionUser_guide", "User guide", "", false, false},
    {"actionFilter", "Filter...", "", false, false},
    {"actionApply_Tacet", "Apply Tacet", "", true, false},
    {"actionAGC", "AGC", "", false, false},
    {"actionRefraction", "Refraction (GRM) ...", "", false, false},
    {"actionSmallGeo", "Small", "", false, true},
    {"actionNormalGeo", "Normal", "", false, true},
    {"actionLargeGeo", "Large", "", false, true},
    {"actionShow_refraction", "Show refraction", "", false, true},
    {"actionShow_scalarbar", "Show scalarbar", "", false, true},
    {"actionScreenshot", "Screenshot", "", true, false},
    {"actionExport_TravelTimes", "Export TravelTimes...", "", false, false},
    {"actionShow_Information_Density_Layer", "Show Information Density Layer", "", false, true},
    {"actionShow_Grid_Lines", "Show Grid Lines", "", false, true},
    {"actionSet_title", "Set title ...", "Ctrl+T", true, false},
    {"actionShow_title", "Show title ...", "", true, true},
    {"actionGridded_Data", "Tomography to text file ...", "", false, false},
    {"actionExportTomographic_profile_2_KML", "Tomographic profile ...", "", false, false},
    {"actionExportSeismic_line", "Seismic line ...", "", false, false},
    {"actionVertical_average_velocity_profile", "Vertical average velocity profile ...", "", false, false},
    {"actionNormalized_vertical_gradient", "Normalized vertical gradient", "", false, true},
    {"actionShow_Attenuation_Tomography_Profile", "Show Attenuation Tomography Profile", "", false, true},
    {"actionSample_amplitudes", "AutoAmplitude sampling ...", "", false, false},
    {"actionShow_Q_Factor_Tomography", "Show Q-Factor Tomography", "", false, true},
    {"actionView_travel_times_table", "View travel times table ...", "", false, false},
    {"actionSet_sempling_window", "Set sempling window", "", true, true},
    {"actionRestore_previous_model", "Restore previous model", "", false, false},
    {"actionSet_travel_times_tollerance", "Set travel times tollerance ... ", "", false, false},
    {"actionEnable_attenuation_processing", "Enable attenuation processing...", "", false, true},
    {"actionShow_intensity_map", "Show intensity map", "", true, true},
    {"actionDefine_frequence", "Define frequence...", "", false, false},
    {"actionCheck_for_update", "Check for update", "", false, false},
};

// Only direct children of the window are searched, and only those whose object name begins with
// "action". Actions owned by menus, buttons or other widgets are not counted.
std::vector<QAction*> formActions(QMainWindow& window)
{
    std::vector<QAction*> actions;
    for (QAction* action : window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (action->objectName().startsWith("action"))
            actions.push_back(action);
    return actions;
}

// Enabled actions the user can reach through enabled menus or tool bars.
void collectReachable(QMenu* menu, std::set<std::string>& out)
{
    // A disabled menu hides everything below it, even actions that are themselves enabled.
    if (!menu->isEnabled())
        return;
    for (QAction* action : menu->actions()) {
        // An entry that opens a submenu is not counted itself; its enabled leaves are collected
        // instead.
        if (action->menu())
            collectReachable(action->menu(), out);
        else if (action->isEnabled() && !action->isSeparator())
            out.insert(action->objectName().toStdString());
    }
}

TEST_F(MainWindowTest, FormHasTheSixtyFourActionsWithTextsShortcutsAndIcons)
{
    auto actions = formActions(*window);
    // The window must hold 64 form actions, the same number as the table has rows, so the form can
    // have no extra action missing from the table.
    EXPECT_EQ(actions.size(), 64u);
    ASSERT_EQ(std::size(kActions), 64u);
    for (const ActionRow& row : kActions) {
        auto* action = window->findChild<QAction*>(row.name);
        ASSERT_NE(action, nullptr) << row.name;
        EXPECT_EQ(action->text().toStdString(), row.text) << row.name;
        // Both sides go through QKeySequence, so a form string such as "Shift+Num+Right" is
        // compared in the same text form as the action's own shortcut.
        EXPECT_EQ(action->shortcut().toString().toStdString(), QKeySequence(row.shortcut).toString().toStdString())
            << row.name;
        EXPECT_EQ(!action->icon().isNull(), row.hasIcon) << row.name;
        EXPECT_EQ(action->isCheckable(), row.checkable) << row.name;
        // Each action must be parented to the window itself, which is what lets formActions find
        // it.
        EXPECT_EQ(action->parent(), window.get()) << row.name;
    }
    EXPECT_EQ(window->ui->actionLoad_TT->toolTip(), "Load traveltimes");
    EXPECT_TRUE(window->ui->actionNormalGeo->isChecked());
    EXPECT_TRUE(window->ui->actionShow_scalarbar->isChecked());
    EXPECT_TRUE(window->ui->actionSmooth_view->isChecked());
}

TEST_F(MainWindowTest, MenusToolBarsAndTabs)
{
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"File", "Project", "Traces", "Processing", "View", "Help"}));
    QStringList main;
    for (QAction* action : window->ui->mainToolBar->actions())
        main << (action->isSeparator() ? "-" : action->objectName());
    EXPECT_EQ(main, QStringList({"actionNew", "actionLoad_Project", "actionSave_Project", "actionSave_Project_As", "-",
                                 "actionScreenshot", "actionImages", "actionPDF", "actionODT"}));
    QStringList traces;
    for (QAction* action : window->ui->trace_toolBar->actions()) {
        // Some tool bar entries are widgets whose action has no object name. For those, the name
        // of the widget holding the action is used, for example "zoomButton".
        QWidget* holder = window->ui->trace_toolBar->widgetForAction(action);
        traces << (action->isSeparator() ? "-" : !action->objectName().isEmpty() ? action->objectName()
                                                                                 : holder->objectName());
    }
    EXPECT_EQ(traces, QStringList({"actionPrev_file", "actionNext_file", "-", "zoomButton", "timeZoomButton",
                                   "actionShow_intensity_map", "-", "actionAutoPick", "actionSet_sempling_window",
                                   "-", "actionApply_Tacet", "actionAGC"}));
    EXPECT_EQ(window->ui->tabWidget->tabText(0), "Traces");
    EXPECT_EQ(window->ui->tabWidget->tabText(1), "Target curves");
    EXPECT_EQ(window->ui->tabWidget->tabText(2), "Tomographic profile");
    // The window opens on the first tab, although the form alone selects the second one, as the
    // next test shows.
    EXPECT_EQ(window->ui->tabWidget->currentIndex(), 0);
    EXPECT_FALSE(window->ui->menuShow_velocity_gradient->isEnabled());
    EXPECT_EQ(window->ui->pushButton->text(), "");
}

TEST_F(MainWindowTest, SetupUiAloneShowsTargetCurves)
{
    // A bare main window with only setupUi shows the form's own stored state, before any change
    // made by the window's constructor.
    QMainWindow bare;
    Ui_morvelian_MainWindows form;
    form.setupUi(&bare);
    EXPECT_EQ(form.tabWidget->currentIndex(), 1);
    EXPECT_EQ(form.tab_target_2->currentIndex(), 1);
    EXPECT_EQ(bare.windowTitle(), "morvelian 2025.0");
    EXPECT_EQ(bare.objectName(), "morvelian_MainWindows");
}

TEST_F(MainWindowTest, EmptyDocumentOffersOnlyTheStartCommands)
{
    std::set<std::string> reachable;
    // Each top-level menu bar entry is treated as a menu and walked with collectReachable.
    for (QAction* action : window->menuBar()->actions())
        collectReachable(action->menu(), reachable);
    // With an empty document, only these nine commands are reachable.
    EXPECT_EQ(reachable, (std::set<std::string>{"actionNew", "actionLoad_Project", "actionLoad_TT", "actionSettings",
                                                "actionExit", "actionUser_guide", "actionHelp", "actionAbout",
                                                "actionCheck_for_update"}));
    // All three tabs start disabled.
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_FALSE(window->ui->tabWidget->isTabEnabled(tab)) << tab;
    EXPECT_FALSE(window->zoomButton->isEnabled());
    EXPECT_FALSE(window->timeZoomButton->isEnabled());
    EXPECT_FALSE(window->ui->actionSave_Project->isEnabled());
    EXPECT_FALSE(window->ui->actionSet_travel_times_tollerance->isEnabled());
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0");
    EXPECT_TRUE(window->ui->showTracesWidget->isHidden());
    EXPECT_FALSE(window->ui->scrollArea->isHidden());
    // An empty document starts with currentShot at -1 and no refraction data.
    EXPECT_EQ(window->currentShot, -1);
    EXPECT_EQ(window->refractionData, nullptr);
}

TEST_F(MainWindowTest, WorkFolderLogAndSplitter)
{
    // The work folder is "morvelian_TMP/" under the fixture's home folder, with a trailing slash.
    // The settings and history files live inside it.
    EXPECT_EQ(window->tempFolder, home + "/morvelian_TMP/");
    EXPECT_EQ(window->settingsFilePath, home + "/morvelian_TMP/morvelian_settings.xml");
    EXPECT_EQ(window->historyFilePath, home + "/morvelian_TMP/morvelian_history.txt");
    EXPECT_EQ(window->ui->vtk_widget->tempFolder, window->tempFolder);
    // The log is already open at startup and holds the "Application Start" line.
    EXPECT_NE(readFile(window->logFilePath).find("Application Start"), std::string::npos);
    const QList<int> sizes = window->ui->splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_EQ(window->exportBackgroundColor, QColor(235, 235, 235));
    // Nine palettes are loaded, and the first one, index 0, is selected.
    EXPECT_EQ(window->palettes.palettes.size(), 9u);
    EXPECT_EQ(window->palettes.curr_palette, 0u);
    EXPECT_NE(window->paletteWidget, nullptr);
}

TEST_F(MainWindowTest, CheckBoxPanelToggle)
{
    // The panel starts collapsed. The first click fixes its height at 64 (minimum and maximum
    // equal), the second collapses it to 0, and the third reopens it.
    window->on_pushButton_clicked();
    EXPECT_EQ(window->ui->layout_of_checkbox->maximumHeight(), 64);
    EXPECT_EQ(window->ui->layout_of_checkbox->minimumHeight(), 64);
    window->on_pushButton_clicked();
    EXPECT_EQ(window->ui->layout_of_checkbox->maximumHeight(), 0);
    window->on_pushButton_clicked();
    EXPECT_EQ(window->ui->layout_of_checkbox->maximumHeight(), 64);
}

TEST_F(MainWindowTest, DropDownButtonFollowsItsActions)
{
    // The button is enabled while at least one of its menu actions is enabled. It reacts to an
    // ActionChanged event, which is sent by hand here.
    window->zoomInAction->setEnabled(true);
    window->zoomOutAction->setEnabled(true);
    window->zoomButton->setEnabled(true);
    EXPECT_TRUE(window->zoomButton->isEnabled());
    window->zoomInAction->setEnabled(false);
    window->zoomOutAction->setEnabled(false);
    QEvent changed(QEvent::ActionChanged);
    QApplication::sendEvent(window->zoomButton, &changed);
    EXPECT_FALSE(window->zoomButton->isEnabled());
    // One enabled action is enough to enable the button again.
    window->zoomOutAction->setEnabled(true);
    QApplication::sendEvent(window->zoomButton, &changed);
    EXPECT_TRUE(window->zoomButton->isEnabled());

    // The chosen action becomes the face, and a click on it repeats it.
    window->amplitudeZoomSteps = 1;
    window->amplitudeZoom = 1.25;
    // Emitting the button's triggered signal only changes its face. The action's own handler does
    // not run, so the zoom stays at 1.25.
    emit window->zoomButton->triggered(window->zoomOutAction);
    EXPECT_EQ(window->zoomButton->defaultAction(), window->zoomOutAction);
    EXPECT_DOUBLE_EQ(window->amplitudeZoom, 1.25);

    // A drop-down button with no actions ends disabled once it handles ActionChanged.
    DropDownToolButton empty;
    QApplication::sendEvent(&empty, &changed);
    EXPECT_FALSE(empty.isEnabled());
}

TEST_F(MainWindowTest, ChosenZoomOutBecomesTheFaceAndItsClickRepeatsIt)
{
    window->zoomInAction->setEnabled(true);
    window->zoomOutAction->setEnabled(true);
    window->amplitudeZoomSteps = 2;
    // The zoom starts two steps in: 1.25 × 1.25 = 1.5625. Zooming out once divides by 1.25 to 1.25
    // and drops the step count to 1. The click below repeats this, giving 1.0 and 0 steps.
    window->amplitudeZoom = 1.25 * 1.25;
    // The window must be shown for the button's menu to pop up.
    window->show();
    // Choose "Zoom Out" from the button's own menu while it is open.
    QTimer::singleShot(50, [&] {
        window->zoomOutAction->trigger();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    window->zoomButton->showMenu();
    EXPECT_EQ(window->zoomButton->defaultAction(), window->zoomOutAction);
    EXPECT_DOUBLE_EQ(window->amplitudeZoom, 1.25);
    // A click on the button runs its default action, which is now Zoom Out.
    window->zoomButton->click();
    EXPECT_DOUBLE_EQ(window->amplitudeZoom, 1.0);
    EXPECT_EQ(window->amplitudeZoomSteps, 0);
}

TEST(DropDownToolButton, FollowsEveryMenuActionWithoutHelp)
{
    // Only the action changes: no event is sent to the button by hand.
    DropDownToolButton button;
    QAction first("first"), second("second");
    // Each added action gets its icon from the given resource path and is appended to the button's
    // menu in order.
    addActionToDropDown(&button, &first, ":/icons/zoomInOriz.png");
    addActionToDropDown(&button, &second, ":/icons/zoomOutOriz.png");
    button.setDefaultAction(&first);
    EXPECT_FALSE(first.icon().isNull());
    EXPECT_EQ(button.menu->actions(), QList<QAction*>({&first, &second}));
    // From here on, the button's enabled state follows only the actions' own changes. It is
    // disabled only while both actions are disabled.
    first.setEnabled(false);
    EXPECT_TRUE(button.isEnabled());
    second.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    second.setEnabled(true);
    EXPECT_TRUE(button.isEnabled());
    second.setEnabled(false);
    first.setEnabled(true);
    EXPECT_TRUE(button.isEnabled());
}

} // namespace

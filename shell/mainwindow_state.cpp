// Document state in the window: which commands, tabs and zoom buttons the
// current survey can serve, the window title and the trace-area toggles.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "refraction/model/refractiondata.h"
#include "shell/dropdowntoolbutton.h"

void morvelian_MainWindows::setDocumentUiEnabled(bool hasDocument)
{
    // E gates the commands that need a loaded survey. The menus themselves stay enabled either
    // way, so only their items grey out.
    const bool E = hasDocument;
    const bool info = tomoDoc.has_tomographic_info;
    const bool att = tomoDoc.attenuation_enabled;

    ui->menuProject->setEnabled(true);
    ui->actionGeometry->setEnabled(E);
    ui->actionSet_title->setEnabled(E);
    ui->actionGrid->setEnabled(E);
    // Checked state first: the switch reacts to every change of its action,
    // and must not see the previous document's state once enabled.
    ui->actionEnable_attenuation_processing->setCheckable(true);
    ui->actionEnable_attenuation_processing->setChecked(att);
    ui->actionEnable_attenuation_processing->setEnabled(E);
    ui->actionSet_geography_coordinates->setEnabled(E);
    // Defining the frequency follows the document's attenuation flag rather than E.
    ui->actionDefine_frequence->setEnabled(att);

    ui->menuProcessing->setEnabled(true);
    ui->actionDefine_model_velocity->setEnabled(E);
    ui->actionRun_tomography_inversion->setEnabled(E);
    ui->actionRefraction->setEnabled(E);
    ui->actionExport_TravelTimes->setEnabled(E);
    ui->actionApply_smoothing->setEnabled(E);

    ui->menuTraces->setEnabled(true);
    ui->actionAutoPick->setEnabled(E);
    ui->actionApply_Tacet->setEnabled(E);
    ui->actionShow_intensity_map->setEnabled(E);
    ui->actionView_travel_times_table->setEnabled(E);

    ui->menuView->setEnabled(true);
    ui->actionPalette->setEnabled(E);
    ui->actionScreenshot->setEnabled(E);

    for (QAction* zoom : {zoomInAction, zoomOutAction, timeZoomInAction, timeZoomOutAction})
        zoom->setEnabled(E);
    zoomButton->setEnabled(E);
    timeZoomButton->setEnabled(E);
    // With no document, the drop-down buttons go back to their zoom-in actions, whatever was
    // picked last.
    if (!E) {
        zoomButton->setDefaultAction(zoomInAction);
        timeZoomButton->setDefaultAction(timeZoomInAction);
    }

    ui->actionNext_file->setEnabled(E);
    ui->actionPrev_file->setEnabled(E);
    ui->actionSet_travel_times_tollerance->setEnabled(E);
    ui->menuExport->setEnabled(E);
    ui->actionSave_Project->setEnabled(E);
    ui->actionSave_Project_As->setEnabled(E);

    ui->actionExportSeismic_line->setEnabled(E);
    ui->actionImages->setEnabled(E);
    ui->actionODT->setEnabled(E);
    ui->actionPDF->setEnabled(E);

    ui->tabWidget->setEnabled(E);
    // All three tabs are disabled first, so without a document none stays enabled. With one, tab 0
    // needs shots, tab 1 needs travel times and tab 2 needs an inverted model.
    for (int tab = 0; tab < 3; ++tab)
        ui->tabWidget->setTabEnabled(tab, false);
    if (E) {
        ui->tabWidget->setTabEnabled(0, !tomoDoc.ttArray.empty());
        ui->tabWidget->setTabEnabled(1, tomoDoc.hasTravelTimes());
        ui->tabWidget->setTabEnabled(2, info);
        ui->showSimTT_CB->setEnabled(info);
    }

    // The rays action follows only whether rays exist, whatever E is.
    ui->actionShow_rays->setEnabled(!tomoDoc.rays.empty());
    enableModelActions();

    // The refraction display starts disabled and unchecked on each call. It is enabled only when
    // refraction data with refractor results is present.
    ui->actionShow_refraction->setEnabled(false);
    if (refractionData) {
        ui->actionShow_refraction->setEnabled(refractionData->hasRefractorResults());
        ui->actionShow_refraction->setCheckable(true);
        ui->actionShow_refraction->setChecked(false);
    }

    // The geometry size actions are only made checkable here; their enabled state is not touched.
    for (QAction* size : {ui->actionLargeGeo, ui->actionSmallGeo, ui->actionNormalGeo})
        size->setCheckable(true);

    // Restore is offered only when resetFromReference is set.
    ui->actionRestore_previous_model->setEnabled(tomoDoc.resetFromReference);
}

// The commands that need an inverted model follow has_tomographic_info by
// one rule, whether the model comes from a project, a run or a restore.
void morvelian_MainWindows::enableModelActions()
{
    const bool info = tomoDoc.has_tomographic_info;
    for (QAction* exportAction : {ui->actionExport_tomographic_data, ui->actionGridded_Data,
                                  ui->actionVertical_average_velocity_profile,
                                  ui->actionExportTomographic_profile_2_KML})
        exportAction->setEnabled(info);
    ui->actionShow_Contour_Lines->setEnabled(info);
    ui->actionShow_Tomographic_Profile->setEnabled(info);
    syncProfileOverlayActions(info);
    ui->actionReset_View->setEnabled(info);
    ui->menuShow_velocity_gradient->setEnabled(info);
    for (QAction* layer : {ui->actionVertical_Gradient, ui->actionLaplacian_Gradient,
                           ui->actionShow_Information_Density_Layer}) {
        layer->setEnabled(info);
        layer->setCheckable(true);
    }
    // The attenuation layers need both an inverted model and attenuation processing switched on.
    for (QAction* layer : {ui->actionShow_Attenuation_Tomography_Profile, ui->actionShow_Q_Factor_Tomography}) {
        layer->setEnabled(info && tomoDoc.attenuation_enabled);
        layer->setCheckable(true);
    }
    ui->menuShow_Geophones->setEnabled(info);
}

void morvelian_MainWindows::on_tabWidget_tabBarClicked(int index)
{
    // Three groups of actions are switched per tab: zoom (with its two drop-down buttons), trace
    // processing and profile overlays.
    const QList<QAction*> zoomActions = {zoomInAction, zoomOutAction, timeZoomInAction, timeZoomOutAction};
    const QList<QAction*> traceActions = {ui->actionApply_Tacet, ui->actionSet_sempling_window,
                                          ui->actionShow_intensity_map, ui->actionFilter,
                                          ui->actionAGC, ui->actionAutoPick, ui->actionSample_amplitudes};
    const QList<QAction*> profileActions = {ui->actionShow_rays,
                                            ui->actionShow_Contour_Lines,
                                            ui->actionVertical_Gradient,
                                            ui->actionNormalized_vertical_gradient,
                                            ui->actionLaplacian_Gradient,
                                            ui->actionShow_Information_Density_Layer,
                                            ui->actionShow_Attenuation_Tomography_Profile,
                                            ui->actionShow_Q_Factor_Tomography};
    auto setAll = [](const QList<QAction*>& actions, bool on) {
        for (QAction* action : actions)
            action->setEnabled(on);
    };
    auto setZoom = [&](bool on) {
        setAll(zoomActions, on);
        zoomButton->setEnabled(on);
        timeZoomButton->setEnabled(on);
    };
    // Without a grid the profile and trace commands have nothing to act on, so the tab branches
    // below key on it.
    const bool grid = tomoDoc.grid != nullptr;
    const bool info = tomoDoc.has_tomographic_info;

    // Tab 2 is the profile. With a grid, its overlays follow the model and attenuation state;
    // without one, every profile command is off. Zoom, trace commands and shot stepping are always
    // off here. The branch returns before the common tail, so the profile actions keep what was
    // just set.
    if (index == 2) {
        if (grid) {
            ui->actionPalette->setEnabled(true);
            ui->actionScreenshot->setEnabled(true);
            ui->actionShow_rays->setEnabled(!tomoDoc.rays.empty());
            for (QAction* action : {ui->actionShow_Contour_Lines, ui->actionVertical_Gradient,
                                    ui->actionNormalized_vertical_gradient, ui->actionLaplacian_Gradient,
                                    ui->actionShow_Information_Density_Layer})
                action->setEnabled(info);
            ui->menuShow_Geophones->setEnabled(info);
            syncProfileOverlayActions(info);
            // Unlike enableModelActions, the attenuation layers here also require
            // has_tomographic_attenuation, not only the processing switch.
            const bool attenuation = tomoDoc.has_tomographic_attenuation && tomoDoc.attenuation_enabled;
            ui->actionShow_Attenuation_Tomography_Profile->setEnabled(attenuation);
            ui->actionShow_Q_Factor_Tomography->setEnabled(attenuation);
            ui->actionRestore_previous_model->setEnabled(tomoDoc.resetFromReference);
        } else {
            for (QAction* action : {ui->actionPalette, ui->actionScreenshot, ui->actionShow_Contour_Lines,
                                    ui->actionVertical_Gradient, ui->actionNormalized_vertical_gradient,
                                    ui->actionLaplacian_Gradient, ui->actionShow_Information_Density_Layer,
                                    ui->actionShow_scalarbar, ui->actionShow_Grid_Lines, ui->actionShow_title,
                                    ui->actionShow_Attenuation_Tomography_Profile,
                                    ui->actionShow_Q_Factor_Tomography})
                action->setEnabled(false);
            ui->menuShow_Geophones->setEnabled(false);
        }
        setZoom(false);
        setAll(traceActions, false);
        for (QAction* action : {ui->actionNext_file, ui->actionPrev_file, ui->actionFill_wiggle})
            action->setEnabled(false);
        return;
    }
    // Tab 1 offers only a screenshot: palette, zoom, shot stepping, fill wiggle and the trace
    // commands are off.
    if (index == 1) {
        ui->actionPalette->setEnabled(false);
        ui->actionScreenshot->setEnabled(true);
        setZoom(false);
        for (QAction* action : {ui->actionNext_file, ui->actionPrev_file, ui->actionFill_wiggle})
            action->setEnabled(false);
        setAll(traceActions, false);
    } else if (index == 0) {
        ui->actionPalette->setEnabled(false);
        ui->actionScreenshot->setEnabled(false);
        setZoom(grid);
        for (QAction* action : {ui->actionFill_wiggle, ui->actionNext_file, ui->actionPrev_file})
            action->setEnabled(grid);
        setAll(traceActions, grid);
        if (grid && tomoDoc.traceSets.size() == 1)
            setZoom(false);
    } else {
        return;
    }
    // For tabs 0 and 1, the profile overlays and the geophone menu are always off.
    setAll(profileActions, false);
    ui->menuShow_Geophones->setEnabled(false);
}

void morvelian_MainWindows::updateWindowTitle(bool modified)
{
    // For example, base title T with project path P and changes gives "T - P * ", and without a
    // project file only "T * ".
    std::string title = baseTitle;
    if (hasProjectFile)
        title += " - " + projectPath;
    // Unsaved changes are marked also on a survey no project file stands
    // behind yet: Exit asks to save them all the same.
    if (modified)
        title += " * ";
    setWindowTitle(QString::fromStdString(title));
    // Only the unmarked title clears the document's modified flag, so a caller passing false
    // declares the survey saved.
    if (!modified)
        tomoDoc.modified = false;
}

void morvelian_MainWindows::setModified(bool modified)
{
    tomoDoc.modified = modified;
    // Clearing the flag here leaves the title as it is; only updateWindowTitle(false) removes the
    // mark.
    if (modified)
        updateWindowTitle(true);
}

void morvelian_MainWindows::on_splitter_splitterMoved(int, int)
{
    updateWindowZooming();
}

void morvelian_MainWindows::on_pushButton_clicked()
{
    // The panel is toggled by pinning its minimum and maximum height together. From collapsed it
    // opens to 64 pixels; otherwise it shrinks to 0.
    const int height = checkPanelCollapsed ? 64 : 0;
    checkPanelCollapsed = !checkPanelCollapsed;
    ui->layout_of_checkbox->setMaximumHeight(height);
    ui->layout_of_checkbox->setMinimumHeight(height);
}

// The scalar bar, grid lines and title actions mirror the profile view's flags.
void morvelian_MainWindows::syncProfileOverlayActions(bool enabled)
{
    ui->actionShow_scalarbar->setEnabled(enabled);
    // Each overlay action's check is read back from the view's own flag, so the menu shows what
    // the view draws, even while the action is disabled.
    ui->actionShow_scalarbar->setChecked(ui->vtk_widget->showScalarBar);
    ui->actionShow_Grid_Lines->setEnabled(enabled);
    ui->actionShow_Grid_Lines->setChecked(ui->vtk_widget->showAxesGridLines);
    ui->actionShow_title->setEnabled(enabled);
    ui->actionShow_title->setChecked(ui->vtk_widget->showTitle);
}

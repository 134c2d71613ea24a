// The profile view's display commands: rays, grid lines, refraction, colour
// bar, title, marker size and reset of the view. None of them changes the
// palette range or the tab.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"

namespace {

// The ray variant of a show type: the same layer with rays.
int withRays(int type)
{
    if (type >= 7 && type <= 23 && !isRayType(type))
        return type - (type - 7) % 3 + 2;
    return 4;
}

// The plain variant of a show type with rays, the same layer without them.
int withoutRays(int type)
{
    return type == 4 ? 5 : type - 2;
}

// The three marker sizes are exclusive; unchecking the active one hides the markers.
void setMarkerSize(Ui_morvelian_MainWindows* ui, QAction* own, double scale)
{
    for (QAction* size : {ui->actionSmallGeo, ui->actionNormalGeo, ui->actionLargeGeo})
        if (size != own)
            size->setChecked(false);
    ui->vtk_widget->showMarkers = own->isChecked();
    ui->vtk_widget->markerScale = scale;
    ui->vtk_widget->showProfile(kKeepShowType);
}

}  // namespace

void morvelian_MainWindows::on_actionShow_rays_triggered()
{
    const bool checked = ui->actionShow_rays->isChecked();
    logger->log(std::string("morvelian_MainWindows::on_actionShow_rays_triggered") + (checked ? ": true" : ": false"),
                0);
    vtkViewer* view = ui->vtk_widget;
    const int current = view->showType;
    if (checked) {
        if (!isRayType(current)) {
            view->showProfile(withRays(current));
            view->showSceneFrameByFrame();
        }
        return;
    }
    // Rays off keeps the layer on show and its palette range.
    if (isRayType(current)) {
        view->showProfile(withoutRays(current));
        view->showSceneFrameByFrame();
    }
}

void morvelian_MainWindows::on_actionShow_Grid_Lines_triggered()
{
    ui->vtk_widget->showAxesGridLines = ui->actionShow_Grid_Lines->isChecked();
    ui->vtk_widget->showProfile(kKeepShowType);
    ui->vtk_widget->showSceneFrameByFrame();
}

void morvelian_MainWindows::on_actionShow_refraction_triggered()
{
    ui->vtk_widget->showRefraction = ui->actionShow_refraction->isChecked();
    ui->vtk_widget->showProfile(kKeepShowType);
}

void morvelian_MainWindows::on_actionShow_scalarbar_triggered()
{
    ui->vtk_widget->showScalarBar = ui->actionShow_scalarbar->isChecked();
    ui->vtk_widget->showProfile(kKeepShowType);
}

void morvelian_MainWindows::on_actionShow_title_triggered()
{
    ui->vtk_widget->showTitle = ui->actionShow_title->isChecked();
    ui->vtk_widget->showProfile(kKeepShowType);
}

void morvelian_MainWindows::on_actionSmallGeo_triggered()
{
    setMarkerSize(ui, ui->actionSmallGeo, 0.5);
}

void morvelian_MainWindows::on_actionNormalGeo_triggered()
{
    setMarkerSize(ui, ui->actionNormalGeo, 1.0);
}

void morvelian_MainWindows::on_actionLargeGeo_triggered()
{
    setMarkerSize(ui, ui->actionLargeGeo, 2.0);
}

void morvelian_MainWindows::on_actionReset_View_triggered()
{
    logger->log("morvelian_MainWindows::on_actionReset_View_triggered", 0);
    ui->vtk_widget->resetView(kKeepShowType);
}

// "Show Contour Lines": the contour dialog on the window's contour settings,
// the contour filter for the profile view and the show type that draws it.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "views/contour_filter.h"
#include "views/contourlines_dialog.h"
#include "views/vtkviewer.h"

#include <string>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkStructuredGrid.h>

namespace {

// The palette over the layer's range, then the profile in the show type.
void showLayer(morvelian_MainWindows& window, int showType, ProfileLayer layer)
{
    vtkViewer* view = window.ui->vtk_widget;
    // The section and isolines a big survey's scene needs are made beside
    // the event loop.
    view->prepareScene(showType);
    const auto [minimum, maximum] = view->layerRange(layer);
    window.set_vtk_palette_min_max(minimum, maximum);
    view->showProfile(showType);
}

// The plain version of the layer the contour settings name.
void showPlainContourLayer(morvelian_MainWindows& window)
{
    if (window.contoursOnVerticalGradient)
        showLayer(window, 7, ProfileLayer::VerticalGradient);
    else if (window.contoursOnLaplacian)
        showLayer(window, 13, ProfileLayer::Laplacian);
    else if (window.contoursOnDensity)
        showLayer(window, 16, ProfileLayer::InformationDensity);
    else
        showLayer(window, 5, ProfileLayer::Velocity);
}

// The isoline show type for the contour settings, with the current type
// deciding between velocity, attenuation and Q.
int contourShowType(const morvelian_MainWindows& window, int currentType)
{
    if (window.contoursFilled)
        return 3;
    if (window.contoursOnVerticalGradient)
        return 8;
    if (window.contoursOnLaplacian)
        return 14;
    if (window.contoursOnDensity)
        return 17;
    if (window.contoursOnNormalizedGradient)
        return 11;
    if (currentType >= 19 && currentType <= 21)
        return 20;
    if (currentType >= 22 && currentType <= 24)
        return 23;
    return 2;
}

std::string yesNo(bool value)
{
    return value ? "true" : "false";
}

void storeChoices(morvelian_MainWindows& window, const contourlines_dialog& dialog)
{
    window.contoursFilled = dialog.isFilled();
    window.contoursOnVerticalGradient = dialog.isOnVerticalGradient();
    window.contoursOnLaplacian = dialog.isOnLaplacianGradient();
    window.contoursOnProfile = dialog.isOnProfile();
    window.contoursColor = dialog.lineColor;
    window.contoursLabelSize = dialog.getLabelSize();
    window.contoursCustomized = dialog.isCustomized();
    if (window.contoursCustomized)
        window.contourIsovalues = dialog.getIsovalues();
    window.contoursEquallySpaced = dialog.isEquallySpaced();
    if (window.contoursEquallySpaced)
        window.contourValueCount = dialog.getNumberOfValues();
}

void logChoices(morvelian_MainWindows& window)
{
    Logger& log = *window.logger;
    log.log("Equally Spaced Contours: " +
                (window.contoursEquallySpaced ? std::to_string(window.contourValueCount) : std::string("false")),
            0);
    log.log("Customized Contours: " + yesNo(window.contoursCustomized), 0);
    log.log("Contours on Vertical Gradient: " + yesNo(window.contoursOnVerticalGradient), 0);
    log.log("Contours on Laplacian Gradient: " + yesNo(window.contoursOnLaplacian), 0);
    log.log("Filled Contours: " + yesNo(window.contoursFilled), 0);
}

void drawContours(morvelian_MainWindows& window, const contourlines_dialog& dialog)
{
    vtkViewer* view = window.ui->vtk_widget;
    storeChoices(window, dialog);
    view->contourLabelFontSize = window.contoursLabelSize;
    view->labelEveryNLines = dialog.getLabelEveryN();
    logChoices(window);

    // The show type comes first: the filter contours the array that type
    // draws its isolines on, whatever layer is shown now.
    const int type = contourShowType(window, view->showType);
    window.logger->log("Creating contours", 0);
    const std::set<double> isovalues = window.contoursCustomized ? window.contourIsovalues : std::set<double>();
    const int count = window.contoursEquallySpaced ? window.contourValueCount : 0;
    view->contourFilter = createContourFilter(view->grid, view->layerArray(isolineLayer(type)), isovalues, count);
    view->contourColor = {window.contoursColor.red() / 255.0, window.contoursColor.green() / 255.0,
                          window.contoursColor.blue() / 255.0};

    Ui_morvelian_MainWindows& ui = *window.ui;
    ui.actionVertical_Gradient->setChecked(window.contoursOnVerticalGradient);
    ui.actionNormalized_vertical_gradient->setChecked(window.contoursOnNormalizedGradient);
    ui.actionLaplacian_Gradient->setChecked(window.contoursOnLaplacian);
    ui.actionShow_Information_Density_Layer->setChecked(window.contoursOnDensity);
    if (type == 2)
        ui.actionVertical_Gradient->setChecked(false);
    showLayer(window, type, surfaceLayer(type));
}

} // namespace

void morvelian_MainWindows::on_actionShow_Contour_Lines_triggered()
{
    logger->log("morvelian_MainWindows::on_actionShow_Contour_Lines_triggered", 0);
    // The action needs a tomography result; without a profile there is nothing to contour.
    if (!tomoDoc.grid || !ui->vtk_widget->grid)
        return;
    if (!contoursFilled && !contoursOnProfile && !contoursOnVerticalGradient) {
        if (ui->actionVertical_Gradient->isChecked())
            contoursOnVerticalGradient = true;
        else if (ui->actionLaplacian_Gradient->isChecked())
            contoursOnLaplacian = true;
        else
            contoursOnProfile = true;
    }

    contourlines_dialog dialog(tomoDoc.grid.get(), contoursEquallySpaced, contourValueCount, contoursCustomized,
                               contourIsovalues, contoursFilled, contoursOnProfile, contoursOnVerticalGradient,
                               contoursOnLaplacian, contoursColor, contoursLabelSize, this);
    // Cancel changes nothing: the profile keeps its layer, contours and rays.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!dialog.isEquallySpaced() && !dialog.isCustomized()) {
        showPlainContourLayer(*this);
    } else {
        drawContours(*this, dialog);
    }
    ui->actionShow_rays->setChecked(false);
    ui->tabWidget->setCurrentIndex(2);
    on_tabWidget_tabBarClicked(2);
    // A big survey's new scene costs more than a frame: it comes a prop a frame.
    ui->vtk_widget->showSceneFrameByFrame();
}

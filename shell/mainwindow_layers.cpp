// The seven layer commands of the profile view. They act like radio buttons
// kept in step by hand: turning one layer on turns the others off, carries
// the isoline or ray variant of the view over to the new layer, gives the
// palettes the new layer's value range and shows the profile tab.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"

#include <QMessageBox>
#include <algorithm>
#include <iostream>
#include <set>
#include <vector>

namespace {

// One layer action to uncheck and the contour settings that go with it.
struct Clearing {
    // setChecked emits toggled but not triggered, so unchecking this action does not run its own
    // on_..._triggered handler.
    QAction* action;
    // Each flag is set to false along with the unchecking; the list is empty for the attenuation
    // and Q factor actions, which have no contour flag here.
    std::vector<bool*> flags;
};

// Holds everything one layer command differs in; each slot builds it as a temporary and
// runLayerCommand reads it once.
struct LayerCommand {
    QAction* own;
    std::string slotName;
    std::vector<Clearing> clearing;  // done only when the own action is checked
    bool* ownFlag;                   // set to the own state; null for none
    std::set<int> keepsIsolines;     // current types whose isolines carry over
    ProfileLayer layer;
    // These types pick the type shown when the layer turns on: isolineType when the current type
    // is in keepsIsolines, else rayType when Show rays is checked, else plainType. For the
    // vertical gradient (8, 7, 9), a current type of 2 gives 8, and a current 5 with rays off
    // gives 7.
    int isolineType, plainType, rayType;
};

// Appended to the slot name in the log line, so each entry records the action's state after the
// click.
const char* stateSuffix(bool checked)
{
    return checked ? ": true" : ": false";
}

// Applies a layer's range to the palettes, shows the type on the profile tab.
void showLayer(morvelian_MainWindows& window, ProfileLayer layer, int type)
{
    // The order is: scene prepared, palette range set, profile shown, velocity action synced, tab
    // switched and its commands updated, then the scene revealed frame by frame.
    vtkViewer* view = window.ui->vtk_widget;
    // What the new layer's scene needs first is made beside the event loop.
    view->prepareScene(type);
    // The range is taken from the layer, not the show type, so the palettes fit that layer's
    // values, such as a gradient's, rather than the velocities.
    const auto [min, max] = view->layerRange(layer);
    // This goes to standard output only, not to the logger.
    std::cout << "Palette range " << min << " " << max << std::endl;
    window.set_vtk_palette_min_max(min, max);
    view->showProfile(type);
    // This runs after showProfile because it reads the new showType: the velocity action stays
    // checked only when that type's surface layer is velocity.
    window.syncVelocityLayerAction();
    window.ui->tabWidget->setCurrentIndex(2);
    // Called by hand because setCurrentIndex does not emit tabBarClicked, and this slot decides
    // which profile commands are reachable.
    window.on_tabWidget_tabBarClicked(2);
    // A new scene's section and rays build their buffers in its first frame,
    // half a second for a big survey's: it comes a prop a frame.
    view->showSceneFrameByFrame();
}

void runLayerCommand(morvelian_MainWindows& window, const LayerCommand& command)
{
    // The action has already toggled when triggered fires, so this is the state the user just
    // chose.
    const bool checked = command.own->isChecked();
    // Other actions are cleared only when this layer turns on; turning it off touches no other
    // action.
    if (checked)
        for (const Clearing& clearing : command.clearing) {
            clearing.action->setChecked(false);
            for (bool* flag : clearing.flags)
                *flag = false;
        }
    // Null for attenuation and the Q factor, which keep no contour flag of their own.
    if (command.ownFlag)
        *command.ownFlag = checked;
    window.logger->log(command.slotName + stateSuffix(checked), 0);

    // Read before showLayer changes it: the variant of the old type decides the variant of the new
    // one.
    const int current = window.ui->vtk_widget->showType;
    const bool keepIsolines = command.keepsIsolines.count(current) > 0;
    const bool rays = window.ui->actionShow_rays->isChecked();
    // When the layer turns on, its own type comes from the three types in the command. When it
    // turns off, the view falls back to velocity: 2 to keep isolines, 4 (velocity and rays) when
    // Show rays is checked, or 5 (velocity alone).
    if (checked)
        showLayer(window, command.layer,
                  keepIsolines ? command.isolineType : (rays ? command.rayType : command.plainType));
    else
        showLayer(window, ProfileLayer::Velocity, keepIsolines ? 2 : (rays ? 4 : 5));
}

}  // namespace

void morvelian_MainWindows::on_actionVertical_Gradient_triggered()
{
    // The keep set holds 8, 11 and 14, the isoline types of the three gradient commands, and 2,
    // the velocity isoline type of the fallback. Moving between these layers therefore keeps the
    // isolines on.
    runLayerCommand(*this, {ui->actionVertical_Gradient,
                            "morvelian_MainWindows::on_actionVertical_Gradient_triggered",
                            {{ui->actionLaplacian_Gradient, {&contoursOnLaplacian}},
                             {ui->actionShow_Tomographic_Profile, {&contoursOnProfile, &contoursFilled}},
                             {ui->actionShow_Information_Density_Layer, {&contoursOnDensity}},
                             {ui->actionNormalized_vertical_gradient, {&contoursOnNormalizedGradient}},
                             {ui->actionShow_Attenuation_Tomography_Profile, {}},
                             {ui->actionShow_Q_Factor_Tomography, {}}},
                            &contoursOnVerticalGradient,
                            {2, 3, 8, 11, 14},
                            ProfileLayer::VerticalGradient,
                            8, 7, 9});
}

void morvelian_MainWindows::on_actionNormalized_vertical_gradient_triggered()
{
    // Unlike the vertical gradient, this command also keeps isolines coming from 17, the
    // information density's isoline type.
    runLayerCommand(*this, {ui->actionNormalized_vertical_gradient,
                            "morvelian_MainWindows::on_actionNormalized_vertical_gradient_triggered",
                            {{ui->actionLaplacian_Gradient, {&contoursOnLaplacian}},
                             {ui->actionVertical_Gradient, {&contoursOnVerticalGradient}},
                             {ui->actionShow_Tomographic_Profile, {&contoursOnProfile, &contoursFilled}},
                             {ui->actionShow_Information_Density_Layer, {&contoursOnDensity}},
                             {ui->actionShow_Attenuation_Tomography_Profile, {}},
                             {ui->actionShow_Q_Factor_Tomography, {}}},
                            &contoursOnNormalizedGradient,
                            {2, 3, 8, 11, 14, 17},
                            ProfileLayer::NormalizedGradient,
                            11, 10, 12});
}

void morvelian_MainWindows::on_actionLaplacian_Gradient_triggered()
{
    // Its keep set lacks 11, so coming from the normalized gradient's isolines, the Laplacian
    // shows its plain or ray variant.
    runLayerCommand(*this, {ui->actionLaplacian_Gradient,
                            "morvelian_MainWindows::on_actionLaplacian_Gradient_triggered",
                            {{ui->actionVertical_Gradient, {&contoursOnVerticalGradient}},
                             {ui->actionShow_Tomographic_Profile, {&contoursOnProfile, &contoursFilled}},
                             {ui->actionShow_Information_Density_Layer, {&contoursOnDensity}},
                             {ui->actionNormalized_vertical_gradient, {&contoursOnNormalizedGradient}},
                             {ui->actionShow_Attenuation_Tomography_Profile, {}},
                             {ui->actionShow_Q_Factor_Tomography, {}}},
                            &contoursOnLaplacian,
                            {2, 3, 8, 14},
                            ProfileLayer::Laplacian,
                            14, 13, 15});
}

void morvelian_MainWindows::on_actionShow_Information_Density_Layer_triggered()
{
    const std::string name = "morvelian_MainWindows::on_actionShow_Information_Density_Layer_triggered";
    logger->log(name, 0);
    const auto& density = tomoDoc.info_density;
    // The layer counts as not computed when it is empty or holds any negative value.
    const bool notComputed =
        density.empty() || std::any_of(density.begin(), density.end(), [](double value) { return value < 0.0; });
    // Only turning the layer on can raise this warning; turning it off never does.
    if (ui->actionShow_Information_Density_Layer->isChecked() && notComputed) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"),
                        tr("The information layer has not yet been calculated or loaded, this project may be an old "
                           "version.\nPease run the tomography to compute the information layer"));
        box.exec();
        logger->log("Info density not yet computed", 0);
        // The click is undone by hand and velocity is checked again. No layer command runs, so the
        // view keeps the type it had.
        ui->actionShow_Information_Density_Layer->setChecked(false);
        ui->actionShow_Tomographic_Profile->setChecked(true);
        return;
    }
    // This command clears only the vertical gradient, velocity and Laplacian; the normalized
    // gradient, attenuation and Q factor actions stay as they were.
    runLayerCommand(*this, {ui->actionShow_Information_Density_Layer,
                            name,
                            {{ui->actionVertical_Gradient, {&contoursOnVerticalGradient}},
                             {ui->actionShow_Tomographic_Profile, {&contoursOnProfile, &contoursFilled}},
                             {ui->actionLaplacian_Gradient, {&contoursOnLaplacian}}},
                            &contoursOnDensity,
                            {2, 3, 8, 14, 17},
                            ProfileLayer::InformationDensity,
                            17, 16, 18});
}

void morvelian_MainWindows::on_actionShow_Attenuation_Tomography_Profile_triggered()
{
    const std::string name = "morvelian_MainWindows::on_actionShow_Attenuation_Tomography_Profile_triggered";
    logger->log(name, 0);
    // This clears the Q factor action, and the Q factor command clears this one, so at most one of
    // the two stays checked.
    runLayerCommand(*this, {ui->actionShow_Attenuation_Tomography_Profile,
                            name,
                            {{ui->actionVertical_Gradient, {&contoursOnVerticalGradient}},
                             {ui->actionShow_Tomographic_Profile, {&contoursOnProfile, &contoursFilled}},
                             {ui->actionLaplacian_Gradient, {&contoursOnLaplacian}},
                             {ui->actionShow_Q_Factor_Tomography, {}}},
                            nullptr,
                            {2, 3, 8, 14, 17},
                            ProfileLayer::Attenuation,
                            20, 19, 21});
}

void morvelian_MainWindows::on_actionShow_Q_Factor_Tomography_triggered()
{
    const std::string name = "morvelian_MainWindows::on_actionShow_Q_Factor_Tomography_triggered";
    logger->log(name, 0);
    // Whatever its own state, the Q factor leaves attenuation and velocity unchecked.
    ui->actionShow_Attenuation_Tomography_Profile->setChecked(false);
    // These are unchecked even when the Q factor is being turned off. syncVelocityLayerAction,
    // called in showLayer, then sets velocity's check again from the type shown.
    ui->actionShow_Tomographic_Profile->setChecked(false);
    runLayerCommand(*this, {ui->actionShow_Q_Factor_Tomography,
                            name,
                            {{ui->actionVertical_Gradient, {&contoursOnVerticalGradient}},
                             {ui->actionShow_Tomographic_Profile, {&contoursOnProfile, &contoursFilled}},
                             {ui->actionLaplacian_Gradient, {&contoursOnLaplacian}},
                             {ui->actionShow_Attenuation_Tomography_Profile, {}}},
                            nullptr,
                            {2, 3, 8, 14, 17, 20},
                            ProfileLayer::QFactor,
                            23, 22, 24});
}

void morvelian_MainWindows::on_actionShow_Tomographic_Profile_triggered()
{
    // All six other layers are unchecked, whatever this action's own state.
    for (QAction* layer : {ui->actionVertical_Gradient, ui->actionLaplacian_Gradient,
                           ui->actionShow_Information_Density_Layer, ui->actionNormalized_vertical_gradient,
                           ui->actionShow_Attenuation_Tomography_Profile, ui->actionShow_Q_Factor_Tomography})
        layer->setChecked(false);
    for (bool* flag : {&contoursOnVerticalGradient, &contoursOnLaplacian, &contoursOnDensity,
                       &contoursOnNormalizedGradient})
        *flag = false;
    // Only contoursOnProfile is set here; contoursFilled keeps its value.
    contoursOnProfile = true;
    logger->log("morvelian_MainWindows::on_actionShow_Tomographic_Profile_triggered", 0);

    vtkViewer* view = ui->vtk_widget;
    const int current = view->showType;
    int type = 5;
    // Traced through the branches: 4 and 5 stay as they are, and 2 and 3 become 2. From 8, 14, 20
    // or 23, the isoline types of four layers, the view goes to 2. From 9 or 15 it goes to 4, and
    // from anything else, such as 11 or 17, it goes to 5.
    if (current == 5 || current == 4) {
        type = current;
    } else if (current == 2 || current == 3) {
        type = 2;
    } else {
        // The palette range is reset only when coming from another layer; types 2 to 5 keep the
        // palettes they had.
        const auto [min, max] = view->layerRange(ProfileLayer::Velocity);
        set_vtk_palette_min_max(min, max);
        if (current == 8 || current == 14 || current == 20 || current == 23)
            type = 2;
        else if (current == 9 || current == 15)
            type = 4;
    }
    // Unlike showLayer, this neither prepares the scene beside the event loop nor shows it frame
    // by frame.
    view->showProfile(type);
    syncVelocityLayerAction();
    ui->tabWidget->setCurrentIndex(2);
    on_tabWidget_tabBarClicked(2);
}

void morvelian_MainWindows::syncVelocityLayerAction()
{
    const vtkViewer* view = ui->vtk_widget;
    // The action is also unchecked while the view has no grid, whatever the show type.
    ui->actionShow_Tomographic_Profile->setChecked(view->grid != nullptr &&
                                                   surfaceLayer(view->showType) == ProfileLayer::Velocity);
}

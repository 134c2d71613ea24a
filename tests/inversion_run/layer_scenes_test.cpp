// The profile's layer and contour commands after a run, with its rays
// shown: the section of a new layer and the isolines of new contours are
// made beside the event loop before the scene that draws them, and a switch
// back to a layer shown a moment ago draws its section as it was kept.
#include "drawn_data.h"
#include "run_fixture.h"

#include "ui_contourlines_dialog.h"
#include "views/contourlines_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <vtkPolyData.h>
#include <set>

namespace inversion_run {
namespace {

// The drawn polydata of polygons: the section's pieces.
std::set<vtkPolyData*> drawnSection(vtkViewer& view)
{
    std::set<vtkPolyData*> pieces;
    for (vtkDataObject* drawn : drawnData(view))
        if (auto* data = vtkPolyData::SafeDownCast(drawn); data && data->GetNumberOfPolys() > 0)
            pieces.insert(data);
    return pieces;
}

ModalScript::Step answerContours(int count, bool accept)
{
    return [count, accept](QWidget* modal) {
        auto* dialog = qobject_cast<contourlines_dialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        if (!accept) {
            dialog->reject();
            return;
        }
        if (!dialog->isEquallySpaced())
            dialog->ui->equallySpacedCB->click();
        dialog->ui->spinBox->setValue(count);
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    };
}

TEST_F(RunTest, LayerSwitchesDrawSectionsAndIsolinesMadeBeforehand)
{
    newPickedFieldSurvey(0.5, 20.0, 4);
    if (HasFatalFailure())
        return;
    Ui_morvelian_MainWindows& ui = *window->ui;
    trigger(ui.actionRun_tomography_inversion, {answerRun(1, 2), pressOk()});
    ASSERT_TRUE(ui.actionShow_rays->isChecked());
    vtkViewer& view = *ui.vtk_widget;
    const std::set<vtkPolyData*> velocitySection = drawnSection(view);
    ASSERT_FALSE(velocitySection.empty());
    const int cutBefore = view.sectionsCutHere;
    const int joinedBefore = view.contourLinesJoinedHere;

    trigger(ui.actionShow_Information_Density_Layer, {});
    EXPECT_EQ(view.showType, 18);
    const std::set<vtkPolyData*> densitySection = drawnSection(view);
    ASSERT_FALSE(densitySection.empty());
    EXPECT_NE(densitySection, velocitySection);
    trigger(ui.actionShow_Information_Density_Layer, {});
    EXPECT_EQ(view.showType, 4);
    EXPECT_EQ(drawnSection(view), velocitySection) << "the velocity's section was cut again";
    trigger(ui.actionShow_Information_Density_Layer, {});
    EXPECT_EQ(drawnSection(view), densitySection) << "the density's section was cut again";
    trigger(ui.actionShow_Information_Density_Layer, {});
    trigger(ui.actionVertical_Gradient, {});
    EXPECT_EQ(view.showType, 9);
    trigger(ui.actionVertical_Gradient, {});
    EXPECT_EQ(view.sectionsCutHere, cutBefore) << "a section was cut on the window's thread";

    // Contours on the velocity, then the dialog cancelled: their isolines are
    // drawn, joined beforehand, and stay; the velocity's section is the one kept.
    const std::set<vtkDataObject*> beforeContours = drawnData(view);
    trigger(ui.actionShow_Contour_Lines, {answerContours(10, true)});
    ASSERT_EQ(view.showType, 2);
    std::size_t isolines = 0;
    for (vtkDataObject* drawn : drawnData(view))
        if (auto* data = vtkPolyData::SafeDownCast(drawn); data && !beforeContours.count(drawn) &&
                                                             data->GetNumberOfLines() > 0)
            ++isolines;
    EXPECT_GT(isolines, 0u) << "no isolines drawn";
    EXPECT_EQ(drawnSection(view), velocitySection);
    const std::set<vtkDataObject*> withContours = drawnData(view);
    trigger(ui.actionShow_Contour_Lines, {answerContours(10, false)});
    EXPECT_EQ(view.showType, 2);
    EXPECT_EQ(drawnData(view), withContours) << "the cancelled dialog changed the scene";
    EXPECT_EQ(drawnSection(view), velocitySection);
    EXPECT_EQ(view.sectionsCutHere, cutBefore) << "a section was cut on the window's thread";
    EXPECT_EQ(view.contourLinesJoinedHere, joinedBefore) << "isolines were joined on the window's thread";
}

}  // namespace
}  // namespace inversion_run

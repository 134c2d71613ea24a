// What the profile shows after Restore previous model and after a new
// survey's run: the title carries the misfit of the model on show (none for
// a starting model), and the new survey's section comes into view whole.
#include "run_fixture.h"

#include "views/vtkviewer.h"

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>
#include <vtkTextActor.h>

namespace inversion_run {
namespace {

std::string shownTitle(vtkViewer& view)
{
    return view.titleActor ? std::string(view.titleActor->GetInput()) : std::string();
}

// The misfit part of the title as the profile writes it: the per cent of
// the mean pick, named relative.
std::string misfitText(double percent)
{
    if (percent < 0.0)
        return " - relative RMSE - %";
    char text[64];
    std::snprintf(text, sizeof text, " - relative RMSE %f %%", percent);
    return text;
}

TEST_F(RunTest, RestoreShowsAndSavesTheMisfitOfTheModelItBringsBack)
{
    handPickedSurveyWithGrid();
    if (HasFatalFailure())
        return;
    Ui_morvelian_MainWindows& ui = *window->ui;
    TomoDocument& doc = window->tomoDoc;
    vtkViewer& view = *ui.vtk_widget;
    const auto runOnce = [&] {
        QString summary;
        trigger(ui.actionRun_tomography_inversion, {answerRun(1, 3), readSummary(&summary)});
        EXPECT_GT(doc.RMSE_tomography, 0.0);
        EXPECT_NE(shownTitle(view).find(misfitText(doc.RMSE_tomography)), std::string::npos) << shownTitle(view);
        // The title's figure is the summary's per cent, not its milliseconds.
        EXPECT_TRUE(summary.contains(QString::fromStdString("; [%] " + printed(doc.RMSE_tomography) + "\n")))
            << summary.toStdString();
        return doc.RMSE_tomography;
    };
    const auto restore = [&](double expected) {
        ASSERT_TRUE(ui.actionRestore_previous_model->isEnabled());
        trigger(ui.actionRestore_previous_model, {});
        EXPECT_EQ(doc.RMSE_tomography, expected);
        EXPECT_NE(shownTitle(view).find(misfitText(expected)), std::string::npos) << shownTitle(view);
    };

    // A run from the starting model, undone: the starting model has no misfit.
    runOnce();
    restore(-1.0);
    // Saved and opened again, it still has none.
    const std::string path = home + "/restored.morvl";
    trigger(ui.actionSave_Project_As, {chooseFile(QString::fromStdString(path))});
    trigger(ui.actionLoad_Project, {chooseFile(QString::fromStdString(path))});
    ASSERT_EQ(window->projectPath, path);
    EXPECT_EQ(doc.RMSE_tomography, -1.0);
    EXPECT_NE(shownTitle(view).find(misfitText(-1.0)), std::string::npos) << shownTitle(view);

    // A run from a run's result, undone: that result's misfit comes back with it.
    const double first = runOnce();
    const double second = runOnce();
    ASSERT_NE(first, second);
    restore(first);
}

// Whether the section's four corners lie inside the view.
bool wholeSectionInView(vtkViewer& view)
{
    double bounds[6];
    view.grid->GetBounds(bounds);
    const int* size = view.renderWindow()->GetActualSize();
    for (double x : {bounds[0], bounds[1]})
        for (double y : {bounds[2], bounds[3]}) {
            view.renderer->SetWorldPoint(x, y, 0.0, 1.0);
            view.renderer->WorldToDisplay();
            double display[3];
            view.renderer->GetDisplayPoint(display);
            if (display[0] < 0.0 || display[1] < 0.0 || display[0] > size[0] || display[1] > size[1])
                return false;
        }
    return true;
}

TEST_F(RunTest, ANewSurveysSectionComesIntoViewWhole)
{
    // A shallow survey's profile, zoomed into by its user.
    handPickedSurveyWithGrid();
    if (HasFatalFailure())
        return;
    Ui_morvelian_MainWindows& ui = *window->ui;
    vtkViewer& view = *ui.vtk_widget;
    QString summary;
    trigger(ui.actionRun_tomography_inversion, {answerRun(1, 3), readSummary(&summary)});
    ASSERT_TRUE(wholeSectionInView(view));
    view.renderer->GetActiveCamera()->Zoom(3.0);
    view.showProfile(kKeepShowType);
    ASSERT_FALSE(wholeSectionInView(view));

    // New: the nine shots, a deeper grid, then a run.
    window->setModified(false);
    newPickedFieldSurvey(1.0, 25.0, 3);
    if (HasFatalFailure())
        return;
    trigger(ui.actionRun_tomography_inversion, {answerRun(1, 3), readSummary(&summary)});
    ASSERT_EQ(ui.tabWidget->currentIndex(), 2);
    EXPECT_TRUE(wholeSectionInView(view)) << "the profile kept the previous survey's camera";
}

}  // namespace
}  // namespace inversion_run

// "Restore previous model" traces its rays beside the event loop behind a
// progress window: Cancel leaves the model, its rays and the window as they
// were; carried through, the model the run started from comes back with
// the rays an independent trace gives. The profile's lines of the rays are
// built once per set of rays: the layer commands draw the kept ones again.
#include "common/event_loop_probes.h"
#include "drawn_data.h"
#include "run_fixture.h"

#include <QProgressDialog>
#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <set>

namespace inversion_run {
namespace {

QProgressDialog* restoreProgress(morvelian_MainWindows& window)
{
    auto* progress = window.findChild<QProgressDialog*>("restoreProgress");
    return progress && progress->isVisible() ? progress : nullptr;
}

std::vector<double> computedTimes(const TomoDocument& doc)
{
    std::vector<double> times;
    for (const TravelTimeRecord& shot : doc.ttArray)
        times.insert(times.end(), shot.ttCalcolati.begin(), shot.ttCalcolati.end());
    return times;
}

vtkIdType lineCount(const vtkViewer::RayLines& lines)
{
    vtkIdType count = 0;
    for (vtkPolyData* line : lines)
        count += line->GetNumberOfLines();
    return count;
}

class RestoreAndRayLines : public RunTest {
public:
    // A field survey of small cells, so that tracing takes a while, and one run.
    void surveyAndRun()
    {
        newPickedFieldSurvey(0.25, 20.0, 6);
        if (HasFatalFailure())
            return;
        startModel = slownessOf(window->tomoDoc);
        // The oracle of a restore: the engine's own trace through the
        // starting model as the document held it.
        TomoDocument before = window->tomoDoc;
        before.traceRaysThreaded();
        startRays = before.rays;
        startTimes = computedTimes(before);
        ASSERT_FALSE(startRays.empty());
        trigger(window->ui->actionRun_tomography_inversion, {answerRun(1, 2), pressOk()});
        ASSERT_TRUE(window->tomoDoc.resetFromReference);
        ASSERT_FALSE(window->tomoDoc.rays.empty());
        ASSERT_TRUE(window->ui->actionShow_rays->isChecked());
        ASSERT_NE(slownessOf(window->tomoDoc), startModel);
    }
    std::vector<double> startModel;
    std::vector<std::vector<int>> startRays;
    std::vector<double> startTimes;
};

TEST_F(RestoreAndRayLines, CancelKeepsTheModelAndCompletionBringsBackTheStartingOne)
{
    surveyAndRun();
    if (HasFatalFailure())
        return;
    TomoDocument& doc = window->tomoDoc;
    vtkViewer& view = *window->ui->vtk_widget;
    const std::vector<double> runModel = slownessOf(doc);
    const std::vector<std::vector<int>> runRays = doc.rays;
    const std::vector<double> runTimes = computedTimes(doc);
    const QString title = window->windowTitle();
    const bool modified = doc.modified;
    vtkDoubleArray* shownVelocities = view.velocityArray;
    const std::set<vtkDataObject*> shownData = drawnData(view);

    // Cancel as soon as the progress window is up: the rays are then being traced.
    bool paintedUnder = false;
    RepaintProbe repaint;
    WhenReady cancel([&] { return restoreProgress(*window) && repaint.repainted(window->ui->tabWidget); },
                     [&] {
                         paintedUnder = true;
                         restoreProgress(*window)->findChild<QPushButton*>()->click();
                     });
    trigger(window->ui->actionRestore_previous_model, {});
    ASSERT_TRUE(cancel.done) << "no progress window, or the window did not paint under it";
    EXPECT_TRUE(paintedUnder);
    EXPECT_EQ(restoreProgress(*window), nullptr);
    EXPECT_EQ(slownessOf(doc), runModel);
    EXPECT_EQ(doc.rays, runRays);
    EXPECT_EQ(computedTimes(doc), runTimes);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(doc.modified, modified);
    EXPECT_TRUE(doc.resetFromReference);
    EXPECT_TRUE(window->ui->actionRestore_previous_model->isEnabled());
    EXPECT_EQ(view.velocityArray.Get(), shownVelocities);
    EXPECT_EQ(drawnData(view), shownData);
    EXPECT_NE(log().find("Restore previous model cancelled"), std::string::npos);

    // Carried through: the progress counts the shots; the starting model
    // comes back with its rays, drawn from lines built beside the event loop.
    const int builtBefore = view.rayLinesBuiltHere;
    const int fingerprintedBefore = view.givenRaysFingerprinted;
    int largestShown = -1;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QProgressDialog* progress = restoreProgress(*window))
            largestShown = std::max(largestShown, progress->maximum());
    });
    watch.start();
    trigger(window->ui->actionRestore_previous_model, {});
    watch.stop();
    EXPECT_EQ(largestShown, int(doc.ttArray.size()));
    EXPECT_EQ(slownessOf(doc), startModel);
    EXPECT_EQ(doc.rays, startRays);
    EXPECT_EQ(computedTimes(doc), startTimes);
    EXPECT_FALSE(doc.resetFromReference);
    EXPECT_FALSE(window->ui->actionRestore_previous_model->isEnabled());
    EXPECT_TRUE(doc.modified);
    EXPECT_NE(view.velocityArray.Get(), shownVelocities);
    EXPECT_EQ(view.showType, 4);
    EXPECT_EQ(view.rayLinesBuiltHere, builtBefore);
    EXPECT_EQ(view.givenRaysFingerprinted, fingerprintedBefore) << "the rays were fingerprinted on the window's thread";
    const vtkViewer::RayLines* kept = view.keptRayLines();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(lineCount(*kept), lineCount(vtkViewer::rayLinesOf(&doc)));
    const std::set<vtkDataObject*> drawn = drawnData(view);
    for (vtkPolyData* line : *kept)
        EXPECT_EQ(drawn.count(line), 1u) << "a kept ray line is not drawn";
}

// Rays turned off stay off through a restore; turned on again, they are the
// restored model's, from the lines the restore built.
TEST_F(RestoreAndRayLines, RaysTurnedOffStayOffThroughTheRestore)
{
    surveyAndRun();
    if (HasFatalFailure())
        return;
    Ui_morvelian_MainWindows& ui = *window->ui;
    vtkViewer& view = *ui.vtk_widget;
    trigger(ui.actionShow_rays, {});
    ASSERT_FALSE(ui.actionShow_rays->isChecked());
    ASSERT_EQ(view.showType, 5);

    trigger(ui.actionRestore_previous_model, {});
    ASSERT_EQ(slownessOf(window->tomoDoc), startModel);
    EXPECT_FALSE(ui.actionShow_rays->isChecked());
    EXPECT_EQ(view.showType, 5);
    const vtkViewer::RayLines* kept = view.keptRayLines();
    ASSERT_NE(kept, nullptr) << "the restored rays' lines are not kept";
    std::set<vtkDataObject*> drawn = drawnData(view);
    for (vtkPolyData* line : *kept)
        EXPECT_EQ(drawn.count(line), 0u) << "a ray is drawn with the rays off";

    const int builtBefore = view.rayLinesBuiltHere;
    trigger(ui.actionShow_rays, {});
    EXPECT_EQ(view.showType, 4);
    EXPECT_EQ(view.rayLinesBuiltHere, builtBefore) << "the restored rays' lines were built again";
    ASSERT_NE(view.keptRayLines(), nullptr);
    EXPECT_EQ(lineCount(*view.keptRayLines()), lineCount(vtkViewer::rayLinesOf(&window->tomoDoc)));
    drawn = drawnData(view);
    for (vtkPolyData* line : *view.keptRayLines())
        EXPECT_EQ(drawn.count(line), 1u) << "a restored ray is not drawn";
}

TEST_F(RestoreAndRayLines, LayerCommandsDrawTheKeptLinesAndNewRaysGetNewOnes)
{
    surveyAndRun();
    if (HasFatalFailure())
        return;
    Ui_morvelian_MainWindows& ui = *window->ui;
    vtkViewer& view = *ui.vtk_widget;
    const vtkViewer::RayLines* kept = view.keptRayLines();
    ASSERT_NE(kept, nullptr) << "the run's lines are not kept";
    const vtkViewer::RayLines runLines = *kept;
    ASSERT_FALSE(runLines.empty());
    const int builtBefore = view.rayLinesBuiltHere;

    const struct {
        const char* name;
        QAction* action;
    } switches[] = {{"Show Rays off", ui.actionShow_rays},
                    {"Show Rays on", ui.actionShow_rays},
                    {"Information Density on", ui.actionShow_Information_Density_Layer},
                    {"Information Density off", ui.actionShow_Information_Density_Layer},
                    {"Grid Lines on", ui.actionShow_Grid_Lines},
                    {"Grid Lines off", ui.actionShow_Grid_Lines},
                    {"Vertical Gradient on", ui.actionVertical_Gradient},
                    {"Vertical Gradient off", ui.actionVertical_Gradient}};
    for (const auto& step : switches) {
        ASSERT_TRUE(step.action->isEnabled()) << step.name;
        trigger(step.action, {});
        EXPECT_EQ(view.rayLinesBuiltHere, builtBefore) << step.name << ": the lines were built again";
        if (isRayType(view.showType)) {
            const std::set<vtkDataObject*> drawn = drawnData(view);
            for (vtkPolyData* line : runLines)
                EXPECT_EQ(drawn.count(line), 1u) << step.name << ": not the kept lines";
        }
    }
    ASSERT_TRUE(isRayType(view.showType));

    // Rays changed behind the view's back: the next scene with rays draws
    // new lines, not the kept ones of other rays.
    TomoDocument& doc = window->tomoDoc;
    doc.rays.resize(doc.rays.size() / 2);
    view.showProfile(kKeepShowType);
    EXPECT_EQ(view.rayLinesBuiltHere, builtBefore + 1);
    ASSERT_NE(view.keptRayLines(), nullptr);
    EXPECT_LT(lineCount(*view.keptRayLines()), lineCount(runLines));
    EXPECT_EQ(lineCount(*view.keptRayLines()), lineCount(vtkViewer::rayLinesOf(&doc)));
}

}  // namespace
}  // namespace inversion_run

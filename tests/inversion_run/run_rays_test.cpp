// The rays the profile shows with a model are those of that model: after a
// run they are the rays through the model the run reached, and a project
// saved then opens with the same rays.
#include "run_fixture.h"

#include "views/vtkviewer.h"

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>
#include <vtkCellData.h>

namespace inversion_run {
namespace {

// The line segments the profile view draws in the rays' colour, as sorted
// pairs of end points (x, y) rounded to the millimetre.
std::vector<std::array<long, 4>> drawnRaySegments(vtkViewer& view)
{
    std::vector<std::array<long, 4>> segments;
    vtkActorCollection* actors = view.renderer->GetActors();
    actors->InitTraversal();
    while (vtkActor* actor = actors->GetNextActor()) {
        auto* data = vtkPolyData::SafeDownCast(actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr);
        if (!data || !data->GetLines() || data->GetNumberOfLines() == 0)
            continue;
        auto* colours = vtkUnsignedCharArray::SafeDownCast(data->GetCellData()->GetScalars());
        if (!colours || colours->GetNumberOfComponents() != 3 || colours->GetValue(0) != 100 ||
            colours->GetValue(1) != 100 || colours->GetValue(2) != 104)
            continue;
        for (vtkIdType c = 0; c < data->GetNumberOfCells(); ++c) {
            vtkIdType n = 0;
            const vtkIdType* ids = nullptr;
            data->GetCellPoints(c, n, ids);
            for (vtkIdType k = 1; k < n; ++k) {
                const double* a = data->GetPoint(ids[k - 1]);
                std::array<long, 2> p{std::lround(a[0] * 1000), std::lround(a[1] * 1000)};
                const double* b = data->GetPoint(ids[k]);
                std::array<long, 2> q{std::lround(b[0] * 1000), std::lround(b[1] * 1000)};
                if (q < p)
                    std::swap(p, q);
                segments.push_back({p[0], p[1], q[0], q[1]});
            }
        }
    }
    std::sort(segments.begin(), segments.end());
    segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
    return segments;
}

// The rays and computed times the run left are those traced afresh through
// the model it reached, the profile draws them, and a project saved then
// opens with the same rays, drawn the same way.
void expectRaysOfTheModelReachedShownAndSaved(RunTest& test, const std::string& path)
{
    morvelian_MainWindows& window = *test.window;
    TomoDocument& doc = window.tomoDoc;
    ASSERT_TRUE(window.ui->actionShow_rays->isChecked());
    ASSERT_FALSE(doc.rays.empty());
    const std::vector<std::vector<int>> afterRun = doc.rays;
    std::vector<std::vector<double>> timesAfterRun;
    for (const TravelTimeRecord& shot : doc.ttArray)
        timesAfterRun.push_back(shot.ttCalcolati);
    const auto drawnAfterRun = drawnRaySegments(*window.ui->vtk_widget);
    ASSERT_FALSE(drawnAfterRun.empty());

    // The oracle: the rays and times traced afresh through the model reached.
    TomoDocument traced = doc;
    traced.logger = nullptr;
    traced.stopRequest = nullptr;
    traced.traceRaysThreaded();
    EXPECT_TRUE(afterRun == traced.rays) << "the run shows rays of another model than the one it reached";
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        EXPECT_EQ(timesAfterRun[s], traced.ttArray[s].ttCalcolati) << "shot " << s;

    // Save As, then Open: the same rays, drawn the same way.
    test.trigger(window.ui->actionSave_Project_As, {chooseFile(QString::fromStdString(path))});
    ASSERT_FALSE(doc.modified);
    test.trigger(window.ui->actionLoad_Project, {chooseFile(QString::fromStdString(path))});
    ASSERT_EQ(window.projectPath, path);
    EXPECT_TRUE(doc.rays == afterRun) << "the reopened project shows other rays than the run did";
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        EXPECT_EQ(doc.ttArray[s].ttCalcolati, timesAfterRun[s]) << "shot " << s;
    // The plain section, and Show Rays says so; asked for, the rays drawn
    // are those drawn after the run.
    window.on_tabWidget_tabBarClicked(2);
    ASSERT_TRUE(window.ui->actionShow_rays->isEnabled());
    EXPECT_TRUE(drawnRaySegments(*window.ui->vtk_widget).empty());
    EXPECT_FALSE(window.ui->actionShow_rays->isChecked()) << "Show Rays is checked over a section without rays";
    if (!window.ui->actionShow_rays->isChecked())
        window.ui->actionShow_rays->trigger();
    EXPECT_TRUE(drawnRaySegments(*window.ui->vtk_widget) == drawnAfterRun);
}

TEST_F(RunTest, RaysShownAfterTheRunAreThoseOfTheModelAndComeBackOnReopening)
{
    handPickedSurveyWithGrid();
    if (HasFatalFailure())
        return;
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(3, 5), readSummary(&summary)});
    expectRaysOfTheModelReachedShownAndSaved(*this, home + "/rays.morvl");
}

// Cancel once the last iteration is done, while the rays of the model reached
// are traced: the stop is for the iterations, and those rays are traced whole.
TEST_F(RunTest, CancelDuringTheLastTracingLeavesTheRaysOfTheModelReached)
{
    handPickedSurveyWithGrid();
    if (HasFatalFailure())
        return;
    constexpr int kIterations = 3;
    DuringRun cancel(kIterations, [](ProgressTomography_Dialog* d) {
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(kIterations, 5), readSummary(&summary)});
    ASSERT_TRUE(cancel.done) << "the Cancel never came";
    const std::string text = log();
    ASSERT_EQ(countOf(text, "morvelian_MainWindows::on_tomo_stopped"), 1);
    EXPECT_NE(text.find("external iteration " + std::to_string(kIterations - 1) + " ... COMPLETED."),
              std::string::npos);
    EXPECT_EQ(text.find("Ray tracing stopped"), std::string::npos) << "the rays of the model reached were cut short";
    expectRaysOfTheModelReachedShownAndSaved(*this, home + "/cancelled.morvl");
}

}  // namespace
}  // namespace inversion_run

// A project saved straight after a run, and opened again through the window:
// it shows the run's rays, ray hits and coverage as the session had them,
// without tracing them again.
#include "run_fixture.h"

#include "project_window/project_window_support.h"
#include "tomography/stored_rays.h"

#include <QDir>

namespace inversion_run {
namespace {

TEST_F(RunTest, AProjectSavedAfterTheRunOpensWithTheRunsRaysWithoutTracing)
{
    // The log watch counts entries from here on, and the check after the load expects exactly two,
    // the save's and the load's, so the run itself must add none.
    projectwindow::LogWatch logs;
    handPickedSurveyWithGrid();
    Ui_morvelian_MainWindows& ui = *window->ui;
    QString summary;
    trigger(ui.actionRun_tomography_inversion, {answerRun(3, 5), readSummary(&summary)});
    // Copied before the save, so the comparisons below still see what the run left after the load
    // replaces window->tomoDoc.
    const TomoDocument session = window->tomoDoc;
    ASSERT_FALSE(session.rays.empty());
    ASSERT_NE(session.grid, nullptr);
    // Rays stamped for another model would not show that the load kept the run's own rays, so the
    // test stops here rather than failing later for the wrong reason.
    ASSERT_EQ(session.raysModelPrint, tracedModelPrint(*session.grid)) << "the run left another model's rays";

    const QString folder = QString::fromStdString(home) + "/saved_run";
    ASSERT_TRUE(QDir().mkpath(folder));
    trigger(ui.actionSave_Project_As, {typeFileName(folder, "run")});
    ASSERT_TRUE(QFileInfo::exists(folder + "/run.morvl"));
    trigger(ui.actionLoad_Project, {typeFileName(folder, "run.morvl")});
    ASSERT_EQ(logs.logs.size(), 2u) << "a save and a load";
    const QString loadLog = logs.logs[1].text;
    // Neither tracing the rays again nor discarding the stored ones may appear in the load's log.
    EXPECT_FALSE(loadLog.contains("Tracing the rays")) << loadLog.toStdString();
    EXPECT_FALSE(loadLog.contains("are not used")) << loadLog.toStdString();

    const TomoDocument& doc = window->tomoDoc;
    EXPECT_TRUE(doc.rays == session.rays) << "rays";
    EXPECT_TRUE(doc.rayHits == session.rayHits) << "ray hits";
    EXPECT_TRUE(doc.coverage == session.coverage) << "coverage";
    ASSERT_EQ(doc.ttArray.size(), session.ttArray.size());
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
        const std::vector<double>& a = doc.ttArray[s].ttCalcolati;
        const std::vector<double>& b = session.ttArray[s].ttCalcolati;
        ASSERT_EQ(a.size(), b.size()) << "shot " << s;
        // The tolerance is relative to each value: a travel time of 0.05 s allows 5e-11, and a
        // time of zero must match exactly.
        for (std::size_t j = 0; j < b.size(); ++j)
            EXPECT_NEAR(a[j], b[j], 1e-9 * std::abs(b[j])) << "shot " << s << ", receiver " << j;
    }
}

}  // namespace
}  // namespace inversion_run

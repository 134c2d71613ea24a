// Closing the window during a run, answered Save: the run stops after the
// iteration under way, the project file gets the model reached, and the
// window closes.
#include "run_fixture.h"

#include "project_archive/project_test_support.h"

#include <QDir>

namespace inversion_run {
namespace {

TEST_F(RunTest, CloseDuringTheRunAnsweredSaveWritesTheModelReached)
{
    handPickedSurveyWithGrid();
    const std::string path = home + "/close_save.morvl";
    // Saving first gives the window a project path and clears the modified flag, so the Save
    // answer later writes to this file; the script holds no answer for a file dialog, and
    // unexpected() would count one.
    ASSERT_TRUE(window->saveProject(path));
    ASSERT_FALSE(window->tomoDoc.modified);
    const std::vector<double> startingModel = slownessOf(window->tomoDoc);

    // Acts from a timer once one external iteration has completed; six were asked for, so the run
    // is still going when the close comes.
    DuringRun closeWindow(1, [&](ProgressTomography_Dialog*) { window->close(); });
    QString question;
    // Outlives the command: the close comes after it returns.
    ModalScript script({answerRun(6, 2), [&](QWidget* modal) {
                            auto* box = qobject_cast<QMessageBox*>(modal);
                            ASSERT_NE(box, nullptr) << ModalScript::describe(modal);
                            question = box->text();
                            box->button(QMessageBox::Save)->click();
                        }});
    window->ui->actionRun_tomography_inversion->trigger();
    // The close waits for the run to end, so the window disappears only after the iteration under
    // way finishes and the save is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitLimitMs)) << "the window stayed open";
    ASSERT_TRUE(closeWindow.done);
    EXPECT_EQ(question, "The document has been modified");
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(countOf(log(), "Stop Request by the user."), 1);
    EXPECT_FALSE(window->tomoDoc.modified) << "the model reached was not saved";

    const std::vector<double> reached = slownessOf(window->tomoDoc);
    ASSERT_FALSE(reached.empty());
    ASSERT_NE(reached, startingModel) << "the run changed no model";
    ProjectContent saved;
    const std::string work = home + "/close_save_work/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(work)));
    std::string reason;
    // Loads into its own work folder so that the loaded model cannot be confused with the
    // window's; 0 means loaded, otherwise reason says why.
    ASSERT_EQ(projecttest::load(path, work, saved, &reason), 0) << reason;
    ASSERT_NE(saved.document.grid, nullptr);
    const std::vector<double> stored = saved.document.grid->slownessVector();
    ASSERT_EQ(stored.size(), reached.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        ASSERT_NEAR(stored[i], reached[i], 1e-9 * std::abs(reached[i])) << "cell " << i;
    EXPECT_TRUE(saved.document.has_tomographic_info);
}

}  // namespace
}  // namespace inversion_run

// The window while a run computes: Cancel honoured between shots of an
// iteration (the model of the last whole iteration stays, the summary says
// so), the window painting meanwhile, the elapsed time without the run
// dialog, and a Save tried during the run refused, with the finished model
// reaching the project through the question of Exit; the project opened
// again, its profile coming a prop a frame.
#include "common/event_loop_probes.h"
#include "common/visible_props.h"
#include "run_fixture.h"

#include "project_archive/project_test_support.h"
#include "ui_progresstomography_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QOpenGLWidget>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace inversion_run {
namespace {

ModalScript::Answer answerSingleThreadRun(int external, int solver)
{
    return answerRun(external, solver, [](runTomography_Dialog* d) { d->ui->checkBox->setChecked(true); });
}

// The shots the ray tracing began in the log (one line per shot).
int shotsBegun(const std::string& log) { return countOf(log, " --- Creating and running thread "); }

class RunResponsive : public RunTest {};

TEST_F(RunResponsive, CancelDuringAnIterationStopsBetweenShotsAndKeepsTheLastWholeModel)
{
    // Small cells: each shot's search takes a while, one shot at a time.
    newPickedFieldSurvey(0.25, 20.0, 6);
    if (HasFatalFailure())
        return;
    TomoDocument& doc = window->tomoDoc;
    const std::vector<double> before = slownessOf(doc);
    const std::size_t shots = doc.ttArray.size();
    ASSERT_GE(shots, 9u);
    const bool hadReference = doc.resetFromReference;
    const bool restoreEnabled = window->ui->actionRestore_previous_model->isEnabled();

    int shotsAtCancel = 0;
    WhenReady cancel([&] { return progressDialog() && shotsBegun(log()) >= 1; },
                     [&] {
                         shotsAtCancel = shotsBegun(log());
                         progressDialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                     });
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {answerSingleThreadRun(3, 2), readSummary(&summary)});
    ASSERT_TRUE(cancel.done);
    const std::string text = log();
    // Stopped inside the first iteration, before its last shot.
    EXPECT_LT(shotsBegun(text), int(shots)) << "began at the cancel: " << shotsAtCancel;
    EXPECT_EQ(text.find("external iteration 0 ... COMPLETED."), std::string::npos);
    EXPECT_EQ(countOf(text, "Stop Request by the user."), 1);
    // The model is the one before the stopped iteration, and the summary says so.
    EXPECT_EQ(slownessOf(doc), before);
    EXPECT_NE(summary.indexOf("Stopped by the user after 0 of 3 iterations: the model is that of the last whole "
                              "iteration."),
              -1)
        << summary.toStdString();
    EXPECT_EQ(progressDialog(), nullptr);
    EXPECT_FALSE(window->inversionRunning);
    // Nothing whole was computed: what Restore brings back stays as it was.
    EXPECT_EQ(doc.resetFromReference, hadReference);
    EXPECT_EQ(window->ui->actionRestore_previous_model->isEnabled(), restoreEnabled);
}

TEST_F(RunResponsive, TheWindowPaintsWhileAnIterationComputes)
{
    newPickedFieldSurvey(0.25, 20.0, 6);
    if (HasFatalFailure())
        return;
    RepaintProbe repaint;
    bool paintedInsideTheStep = false;
    // Once the first iteration traces rays, ask for a repaint; the paint
    // must come while that iteration still computes. Then stop the run.
    WhenReady probe([&] {
        ProgressTomography_Dialog* dialog = progressDialog();
        if (!dialog || dialog->done > 0 || shotsBegun(log()) < 1)
            return false;
        return repaint.repainted(dialog->ui->progressBar);
    },
                    [&] {
                        paintedInsideTheStep =
                            progressDialog()->done == 0 && log().find("external iteration 0 ... COMPLETED.") ==
                                                               std::string::npos;
                        progressDialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                    });
    trigger(window->ui->actionRun_tomography_inversion, {answerSingleThreadRun(2, 2), pressOk()});
    ASSERT_TRUE(probe.done) << "no paint while the iteration computed";
    EXPECT_TRUE(paintedInsideTheStep);
}

TEST_F(RunResponsive, ElapsedTimeLeavesOutTheRunDialog)
{
    handPickedSurveyWithGrid();
    using Clock = std::chrono::steady_clock;
    Clock::time_point shown, accepted;
    auto slowAnswer = withDialog<runTomography_Dialog>([&](runTomography_Dialog* d) {
        shown = Clock::now();
        // The user reads the dialog for three seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Clock::now() - shown >= std::chrono::seconds(3); }, 10000));
        d->ui->extIter_edit->setValue(1);
        d->ui->solvIter_Edit->setValue(2);
        accepted = Clock::now();
        pressButton(d, QDialogButtonBox::Ok);
    });
    QString summary;
    const Clock::time_point start = Clock::now();
    trigger(window->ui->actionRun_tomography_inversion, {slowAnswer, readSummary(&summary)});
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    const double dialog = std::chrono::duration<double>(accepted - start).count();
    const QRegularExpressionMatch elapsed = QRegularExpression("Elapsed time: \\[s\\] (\\d+)").match(summary);
    ASSERT_TRUE(elapsed.hasMatch()) << summary.toStdString();
    EXPECT_LE(elapsed.captured(1).toDouble(), std::ceil(total - dialog))
        << "the dialog stood open " << dialog << " s of " << total << " s";
}

// Issue of a lost model: a Save during the run is refused and said so; the
// run's end marks the document modified, Exit asks to save, and the saved
// project holds the finished model.
TEST_F(RunResponsive, SaveDuringTheRunIsRefusedAndExitSavesTheFinishedModel)
{
    handPickedSurveyWithGrid();
    const std::string path = home + "/run_save.morvl";
    ASSERT_TRUE(window->saveProject(path));
    ASSERT_FALSE(window->tomoDoc.modified);
    const std::string savedBefore = readFile(path);

    QString notice;
    bool modifiedDuring = false;
    DuringRun trySave(1, [&](ProgressTomography_Dialog*) {
        window->ui->actionSave_Project->trigger();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "runningNotice" && widget->isVisible())
                notice = qobject_cast<QMessageBox*>(widget)->text();
        modifiedDuring = window->tomoDoc.modified;
    });
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(5, 2), pressOk()});
    ASSERT_TRUE(trySave.done);
    EXPECT_TRUE(notice.contains("not possible while the inversion runs")) << notice.toStdString();
    EXPECT_TRUE(modifiedDuring);
    EXPECT_EQ(readFile(path), savedBefore) << "the project was written during the run";
    EXPECT_TRUE(window->tomoDoc.modified);
    EXPECT_TRUE(window->windowTitle().contains("*")) << window->windowTitle().toStdString();
    const std::vector<double> finished = slownessOf(window->tomoDoc);

    // Exit asks to save; Save writes the finished model over the project
    // and the program ends.
    QString question;
    QTimer::singleShot(0, window->ui->actionExit, &QAction::trigger);
    answerNextModal([&](QWidget* box) {
        question = qobject_cast<QMessageBox*>(box)->text();
        clickMessageBoxButton(box, QMessageBox::Save);
    });
    // Safety net only (a loaded machine may take its time): ends with this test.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safetyNet.start(120000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(question, "The document has been modified");
    EXPECT_FALSE(window->tomoDoc.modified);
    ProjectContent saved;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home + "/run_save_work/")));
    std::string reason;
    ASSERT_EQ(projecttest::load(path, home + "/run_save_work/", saved, &reason), 0) << reason;
    ASSERT_NE(saved.document.grid, nullptr);
    const std::vector<double> stored = saved.document.grid->slownessVector();
    ASSERT_EQ(stored.size(), finished.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        ASSERT_NEAR(stored[i], finished[i], 1e-9 * std::abs(finished[i])) << "cell " << i;
}

// A project saved without sampled amplitudes and attenuation switched off
// loads as it was saved: its runs report no attenuation figures, as before
// the save, and its stored model comes with its rays at once.
TEST_F(RunResponsive, LoadedProjectRunsAsBeforeTheSave)
{
    handPickedSurveyWithGrid();
    TomoDocument& doc = window->tomoDoc;
    ASSERT_FALSE(doc.traceSets.empty());
    ASSERT_FALSE(doc.has_attenuation);
    ASSERT_FALSE(doc.attenuation_enabled);
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(2, 2), pressOk()});
    const std::string path = home + "/attenuation_off.morvl";
    ASSERT_TRUE(window->saveProject(path));
    const std::size_t logBefore = log().size();

    window->loadProject(path);
    EXPECT_FALSE(doc.has_attenuation);
    EXPECT_FALSE(doc.attenuation_enabled);
    // The profile of the stored model is whole when the load returns.
    EXPECT_FALSE(doc.rays.empty());
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(2));
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(2, 2), pressOk()});
    EXPECT_EQ(log().find("Attenuation RMSE", logBefore), std::string::npos);
}

// The frames the profile showed (their visible props) end with a new scene
// of `props` props come a prop a frame: from the new scene's first frame on,
// each frame on screen holds one prop more than the one before, and the last
// holds them all.
void expectTheLastSceneCameAPropAFrame(std::vector<int> shownInFrames, int props)
{
    // A loaded machine may show a frame twice (an expose meanwhile).
    shownInFrames.erase(std::unique(shownInFrames.begin(), shownInFrames.end()), shownInFrames.end());
    const auto newScene = std::find(shownInFrames.rbegin(), shownInFrames.rend(), 1);
    ASSERT_NE(newScene, shownInFrames.rend()) << "no frame showed the new scene's first prop alone: "
                                              << ::testing::PrintToString(shownInFrames);
    std::vector<int> expected(std::size_t(props), 0);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(std::vector<int>(newScene.base() - 1, shownInFrames.end()), expected);
}

// The profile of an opened project comes a prop a frame, as a run's does:
// a big survey's new scene costs more than a frame's time.
TEST_F(RunResponsive, OpenedProjectsProfileComesAPropAFrame)
{
    handPickedSurveyWithGrid();
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(1, 2), pressOk()});
    const std::string path = home + "/frames.morvl";
    ASSERT_TRUE(window->saveProject(path));
    window->tomoDoc.modified = false;
    ASSERT_EQ(window->ui->tabWidget->currentIndex(), 2) << "the run ends on the profile";
    vtkRenderer* renderer = window->ui->vtk_widget->renderer;
    auto visibleProps = [renderer] { return visiblePropCount(renderer); };
    std::vector<int> shownInFrames;
    const QMetaObject::Connection frames = QObject::connect(
        window->ui->vtk_widget, &QOpenGLWidget::frameSwapped, [&] { shownInFrames.push_back(visibleProps()); });
    window->loadProject(path);
    QObject::disconnect(frames);

    const int props = visibleProps();
    ASSERT_GE(props, 4);  // section, markers, colour bar, axes, title
    expectTheLastSceneCameAPropAFrame(shownInFrames, props);
}

// The end of a run shows its profile a prop a frame too, whether the run
// began on another tab or on the profile's.
TEST_F(RunResponsive, TheRunsProfileComesAPropAFrame)
{
    handPickedSurveyWithGrid();
    vtkRenderer* renderer = window->ui->vtk_widget->renderer;
    for (const char* start : {"another tab", "the profile's tab"}) {
        SCOPED_TRACE(start);
        std::vector<int> shownInFrames;
        const QMetaObject::Connection frames =
            QObject::connect(window->ui->vtk_widget, &QOpenGLWidget::frameSwapped,
                             [&] { shownInFrames.push_back(visiblePropCount(renderer)); });
        trigger(window->ui->actionRun_tomography_inversion, {answerRun(1, 2), pressOk()});
        QObject::disconnect(frames);
        ASSERT_EQ(window->ui->tabWidget->currentIndex(), 2) << "the run ends on the profile";
        const int props = visiblePropCount(renderer);
        ASSERT_GE(props, 5);  // section, rays, markers, colour bar, axes, title
        expectTheLastSceneCameAPropAFrame(shownInFrames, props);
    }
}

// The progress window counts the shots traced, of the starting model and
// of each iteration's trial model, and its bar rises within an iteration
// and never falls back.
TEST_F(RunResponsive, TheProgressCountsTheShotsTracedAndItsBarOnlyRises)
{
    newPickedFieldSurvey(0.25, 20.0, 6);
    if (HasFatalFailure())
        return;
    const QRegularExpression startLine("^Tracing the starting model: shot \\d+ of \\d+$");
    const QRegularExpression stepLine("^Iteration 1, trial model 1: shot (\\d+) of \\d+$");
    auto label = [] { return progressDialog()->ui->tracingLabel->text(); };
    std::vector<int> bar;  // the values the bar took, as the loop turned
    WhenReady watchBar([&] {
        if (ProgressTomography_Dialog* dialog = progressDialog())
            if (bar.empty() || bar.back() != dialog->ui->progressBar->value())
                bar.push_back(dialog->ui->progressBar->value());
        return false;
    }, [] {});
    WhenReady startShown([&] { return progressDialog() && startLine.match(label()).hasMatch(); }, [] {});
    int barInTheStep = 0;
    WhenReady stepShown([&] {
        if (!progressDialog() || progressDialog()->done > 0)
            return false;
        const QRegularExpressionMatch m = stepLine.match(label());
        return m.hasMatch() && m.captured(1).toInt() > 0 && progressDialog()->ui->progressBar->value() > 0;
    },
                        [&] {
                            barInTheStep = progressDialog()->ui->progressBar->value();
                            progressDialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                        });
    trigger(window->ui->actionRun_tomography_inversion, {answerSingleThreadRun(1, 2), pressOk()});
    EXPECT_TRUE(startShown.done) << "the starting model's shots were never counted";
    ASSERT_TRUE(stepShown.done) << "the iteration's shots never moved the bar";
    EXPECT_GT(barInTheStep, 0);
    EXPECT_LT(barInTheStep, 100);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar fell back";
}

}  // namespace
}  // namespace inversion_run

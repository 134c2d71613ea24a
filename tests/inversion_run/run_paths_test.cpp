// The other paths through the run command, on the three hand-picked field
// shots and a coarse grid: questions answered No, dialogs cancelled, the
// progress dialog hidden without stopping, one iteration, no uncertainty,
// fractional bounds, a second restore; and what the window guards while the
// loop runs (commands, closing) and the attenuation figures without values.
#include "run_fixture.h"

#include <QCloseEvent>
#include <QMenu>

#include "views/vtkviewer.h"

#include <vtkContourFilter.h>
#include <vtkStructuredGrid.h>

namespace inversion_run {
namespace {

struct PathCase {
    const char* name;
    std::function<void(RunTest&)> run;
};

void PrintTo(const PathCase& path, std::ostream* out)
{
    *out << path.name;
}

class RunPaths : public RunTest, public ::testing::WithParamInterface<PathCase> {};

using Access = RunTest;

Access& as(RunTest& t) { return t; }

void pickCheckAnsweredNo(RunTest& t)
{
    Access& a = as(t);
    a.handPickedSurveyWithGrid();
    TomoDocument& doc = a.window->tomoDoc;
    for (std::size_t s = 1; s < doc.ttArray.size(); ++s)
        std::fill(doc.ttArray[s].ttMisurati.begin(), doc.ttArray[s].ttMisurati.end(), 0.0);
    const std::vector<double> before = slownessOf(doc);
    QString question;
    const auto seen = a.trigger(a.window->ui->actionRun_tomography_inversion, {[&](QWidget* modal) {
                                    auto* box = qobject_cast<QMessageBox*>(modal);
                                    ASSERT_NE(box, nullptr);
                                    question = box->informativeText();
                                    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
                                    box->button(QMessageBox::No)->click();
                                }});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Warning:");
    EXPECT_EQ(question, "Uncomplete set of picks. \n \nDo you want to run tomography inversion anyway? ");
    EXPECT_EQ(slownessOf(doc), before);
    EXPECT_FALSE(doc.modified);
    EXPECT_FALSE(doc.resetFromReference);
}

void noGridAndGridDialogCancelled(RunTest& t)
{
    Access& a = as(t);
    ASSERT_TRUE(field_survey::loadHandPickedShots(a.window->tomoDoc));
    a.window->setDocumentUiEnabled(true);
    const std::size_t logStart = a.log().size();
    const auto seen = a.trigger(a.window->ui->actionRun_tomography_inversion, {pressCancel()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Grid Settings");
    const std::string added = a.log().substr(logStart);
    EXPECT_NE(added.find("morvelian_MainWindows::on_actionRun_tomography_inversion_triggered"), std::string::npos);
    EXPECT_NE(added.find("grid does not exist; ask for parameter"), std::string::npos);
    EXPECT_EQ(countOf(added, "\n"), 2) << added;
    EXPECT_EQ(a.window->tomoDoc.grid, nullptr);
    EXPECT_FALSE(a.window->tomoDoc.modified);
}

void runDialogCancelled(RunTest& t)
{
    Access& a = as(t);
    a.handPickedSurveyWithGrid();
    TomoDocument& doc = a.window->tomoDoc;
    const std::vector<double> before = slownessOf(doc);
    const auto seen = a.trigger(a.window->ui->actionRun_tomography_inversion,
                                {withDialog<runTomography_Dialog>([](runTomography_Dialog* d) {
                                    d->ui->minVelEdit->setValue(400);
                                    pressButton(d, QDialogButtonBox::Cancel);
                                })});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(slownessOf(doc), before);
    EXPECT_FALSE(doc.modified);
    EXPECT_FALSE(doc.resetFromReference);
    EXPECT_EQ(doc.minVelocity, 250.0);
    EXPECT_FALSE(doc.has_tomographic_info);
    EXPECT_EQ(a.log().find("Running Tomography"), std::string::npos);
}

// OK on the progress dialog, then its window's close: while the run goes on
// the window stays shown, with its Cancel the way to stop, and nothing stops.
void progressHiddenDoesNotStop(RunTest& t)
{
    Access& a = as(t);
    a.handPickedSurveyWithGrid();
    bool shownAfterOk = false, shownAfterClose = false;
    DuringRun ok(1, [&](ProgressTomography_Dialog* d) {
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        shownAfterOk = d->isVisible();
    });
    DuringRun close(2, [&](ProgressTomography_Dialog* d) {
        d->close();
        shownAfterClose = d->isVisible() && d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->isEnabled();
    });
    QString summary;
    a.trigger(a.window->ui->actionRun_tomography_inversion, {answerRun(3, 2), readSummary(&summary)});
    EXPECT_TRUE(ok.done && close.done);
    EXPECT_TRUE(shownAfterOk);
    EXPECT_TRUE(shownAfterClose);
    const std::string text = a.log();
    EXPECT_NE(text.find("external iteration 2 ... COMPLETED."), std::string::npos);
    EXPECT_EQ(text.find("Stop Request by the user."), std::string::npos);
    EXPECT_FALSE(summary.isEmpty());
}

void oneIteration(RunTest& t)
{
    Access& a = as(t);
    a.handPickedSurveyWithGrid();
    QString summary;
    a.trigger(a.window->ui->actionRun_tomography_inversion, {answerRun(1, 2), readSummary(&summary)});
    const std::string text = a.log();
    // The step's entry (the misfit of the model it reached) and the summary's.
    ASSERT_EQ(completedIterations(text), 1);
    EXPECT_EQ(countOf(text, "RMSE: [ms] "), 2);
    EXPECT_EQ(countOf(text, "NORM L2 "), 2);
    EXPECT_TRUE(summary.startsWith("Elapsed time: [s] ")) << summary.toStdString();
    EXPECT_NE(summary.indexOf("MaxError: [ms] "), -1);
}

void uncertaintyZero(RunTest& t)
{
    Access& a = as(t);
    a.handPickedSurveyWithGrid();
    a.window->tomoDoc.uncertainty = 0.0;
    QString summary;
    a.trigger(a.window->ui->actionRun_tomography_inversion, {answerRun(3, 2), readSummary(&summary)});
    const std::string text = a.log();
    // One entry per step, then the summary's.
    EXPECT_GE(completedIterations(text), 1);
    EXPECT_EQ(countOf(text, "NORM L2 1\n"), completedIterations(text)) << text;
    EXPECT_EQ(countOf(text, "NORM L2 0\n"), 1);
}

void fractionalBounds(RunTest& t)
{
    Access& a = as(t);
    a.handPickedSurveyWithGrid();
    TomoDocument& doc = a.window->tomoDoc;
    doc.minVelocity = 320.8;
    doc.maxVelocity = 2999.9;
    int shownMin = 0, shownMax = 0;
    a.trigger(a.window->ui->actionRun_tomography_inversion,
              {answerRun(1, 2,
                         [&](runTomography_Dialog* d) {
                             shownMin = d->ui->minVelEdit->value();
                             shownMax = d->ui->maxVelEdit->value();
                         }),
               pressOk()});
    EXPECT_EQ(shownMin, 320);
    EXPECT_EQ(shownMax, 2999);
    EXPECT_EQ(doc.minVelocity, 320.0);
    EXPECT_EQ(doc.maxVelocity, 2999.0);
}

void restoreTwice(RunTest& t)
{
    Access& a = as(t);
    a.handPickedSurveyWithGrid();
    TomoDocument& doc = a.window->tomoDoc;
    const std::vector<double> before = slownessOf(doc);
    a.trigger(a.window->ui->actionRun_tomography_inversion, {answerRun(2, 2), pressOk()});
    ASSERT_NE(slownessOf(doc), before);
    doc.modified = false;
    a.window->on_actionRestore_previous_model_triggered();
    EXPECT_EQ(slownessOf(doc), before);
    EXPECT_FALSE(a.window->ui->actionRestore_previous_model->isEnabled());
    EXPECT_TRUE(doc.modified) << "the restored model is a change to save";
    doc.modified = false;
    const TomoGrid* restored = doc.grid.get();
    a.window->on_actionRestore_previous_model_triggered();
    EXPECT_EQ(doc.grid.get(), restored);  // nothing rebuilt
    EXPECT_EQ(slownessOf(doc), before);
    EXPECT_FALSE(a.window->ui->actionRestore_previous_model->isEnabled());
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(countOf(a.log(), "morvelian_MainWindows::on_actionRestore_previous_model_triggered"), 2);
}

TEST_P(RunPaths, Case)
{
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(RunCommand, RunPaths,
                         ::testing::Values(PathCase{"PickCheckAnsweredNo", pickCheckAnsweredNo},
                                           PathCase{"NoGridAndGridDialogCancelled", noGridAndGridDialogCancelled},
                                           PathCase{"RunDialogCancelled", runDialogCancelled},
                                           PathCase{"ProgressHiddenDoesNotStop", progressHiddenDoesNotStop},
                                           PathCase{"OneIteration", oneIteration},
                                           PathCase{"UncertaintyZero", uncertaintyZero},
                                           PathCase{"FractionalBounds", fractionalBounds},
                                           PathCase{"RestoreTwice", restoreTwice}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the loop runs the document-changing commands are off, and closing
// the window stops the run and closes once it has ended.
TEST_F(RunTest, DuringTheLoopCommandsWaitAndClosingStopsThenCloses)
{
    handPickedSurveyWithGrid();
    Ui_morvelian_MainWindows& ui = *window->ui;
    const std::vector<QAction*> guarded = {ui.actionRun_tomography_inversion, ui.actionNew, ui.actionGrid,
                                           ui.actionGeometry, ui.actionDefine_model_velocity,
                                           ui.actionRestore_previous_model, ui.actionLoad_Project,
                                           ui.actionEnable_attenuation_processing};
    std::vector<bool> enabledBefore;
    for (QAction* action : guarded)
        enabledBefore.push_back(action->isEnabled());
    std::vector<bool> enabledDuring;
    bool closedDuring = true;
    DuringRun probe(1, [&](ProgressTomography_Dialog*) {
        for (QAction* action : guarded)
            enabledDuring.push_back(action->isEnabled());
        // A second run, New or Grid from a shortcut or a stale menu: nothing happens.
        ui.actionRun_tomography_inversion->trigger();
        window->on_actionRestore_previous_model_triggered();
        window->close();
        closedDuring = !window->isVisible();
    });
    window->tomoDoc.modified = false;
    QString saveQuestion;
    // The script outlives the command: the close comes after it returns.
    ModalScript script({answerRun(5, 2), [&](QWidget* modal) {
                            auto* box = qobject_cast<QMessageBox*>(modal);
                            ASSERT_NE(box, nullptr);
                            saveQuestion = box->text();
                            box->button(QMessageBox::Discard)->click();
                        }});
    ui.actionRun_tomography_inversion->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitLimitMs)) << "the window stayed open";
    ASSERT_TRUE(probe.done);
    for (std::size_t i = 0; i < guarded.size(); ++i)
        EXPECT_FALSE(enabledDuring.at(i)) << guarded[i]->objectName().toStdString();
    EXPECT_FALSE(closedDuring);
    const std::string all = log();
    const std::string text = all.substr(all.find("Running Tomography :"));
    EXPECT_EQ(countOf(text, "Stop Request by the user."), 1);
    // The run ends with the iteration under way when the close came.
    EXPECT_EQ(text.find(probe.firstIterationNotToComplete()), std::string::npos);
    EXPECT_EQ(countOf(text, "Running Tomography :"), 1);  // no second run
    // Taking the attenuation switch out of reach is no switch of the user's.
    EXPECT_EQ(text.find("on_actionEnable_attenuation_processing_changed"), std::string::npos);
    // The pending close: the unsaved run is asked about, then the window goes.
    EXPECT_EQ(saveQuestion, "The document has been modified");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(script.seen().size(), 2u);  // no summary box: the window was closing
    EXPECT_EQ(script.unexpected(), 0);
    for (std::size_t i = 0; i < guarded.size(); ++i)
        if (guarded[i] != ui.actionRestore_previous_model)
            EXPECT_EQ(guarded[i]->isEnabled(), enabledBefore[i]) << guarded[i]->objectName().toStdString();
}

// Attenuation switched on but never sampled: no value above 0, so no figure
// is shown and the stored one stays.
// Attenuation switched on but never sampled, or sampled without any
// attenuation above 0: no figure is shown and the stored one stays.
TEST_F(RunTest, AttenuationWithoutValuesLeavesNoFigure)
{
    handPickedSurveyWithGrid();
    TomoDocument& doc = window->tomoDoc;
    for (bool sampled : {false, true}) {
        SCOPED_TRACE(sampled ? "sampled, nothing above 0" : "never sampled");
        doc.attenuation_enabled = true;
        doc.has_attenuation = sampled;
        for (AttenuationRecord& record : doc.att_array)
            std::fill(record.attenuation.begin(), record.attenuation.end(), 0.0);
        doc.RMSE_attenuation = 7.5;
        QString summary;
        trigger(window->ui->actionRun_tomography_inversion, {answerRun(2, 2), readSummary(&summary)});
        EXPECT_TRUE(doc.has_tomographic_attenuation);
        EXPECT_EQ(summary.count('\n'), 3) << summary.toStdString();
        EXPECT_EQ(log().find("Attenuation RMSE"), std::string::npos);
        EXPECT_EQ(doc.RMSE_attenuation, 7.5);
    }
}

// Contours on: every run builds its filter on the grid and velocities it
// has just made, the first run too.
TEST_F(RunTest, ContoursFollowTheRunJustMade)
{
    handPickedSurveyWithGrid();
    window->contoursEquallySpaced = true;
    window->contourValueCount = 5;
    vtkViewer* view = window->ui->vtk_widget;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        trigger(window->ui->actionRun_tomography_inversion, {answerRun(2, 2), pressOk()});
        ASSERT_NE(view->contourFilter, nullptr);
        EXPECT_EQ(view->contourFilter->GetInput(), view->grid.Get());
        const auto [low, high] = view->layerRange(ProfileLayer::Velocity);
        // Equally spaced over the new velocities.
        ASSERT_GE(view->contourFilter->GetNumberOfContours(), 5);
        for (int i = 0; i < view->contourFilter->GetNumberOfContours(); ++i) {
            EXPECT_GE(view->contourFilter->GetValue(i), low);
            EXPECT_LE(view->contourFilter->GetValue(i), high);
        }
        // The second run starts from another model.
        window->tomoDoc.minVelocity = 400.0;
    }
}

// Amplitudes sampled at the picks: the run reports and stores the attenuation misfit.
TEST_F(RunTest, SampledAttenuationIsReportedAndStored)
{
    handPickedSurveyWithGrid();
    TomoDocument& doc = window->tomoDoc;
    doc.computeAmplitudeSpectra(15.0);
    doc.findNearestTraces();
    ASSERT_TRUE(doc.has_attenuation);
    doc.attenuation_enabled = true;
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(2, 2), readSummary(&summary)});
    EXPECT_NE(summary.indexOf("Attenuation RMSE: [dB] "), -1) << summary.toStdString();
    EXPECT_EQ(countOf(log(), "Attenuation RMSE: "), 2);  // the fixed line and the summary's
    EXPECT_TRUE(std::isfinite(doc.RMSE_attenuation) && doc.RMSE_attenuation > 0.0) << doc.RMSE_attenuation;
    EXPECT_TRUE(window->ui->actionShow_Attenuation_Tomography_Profile->isEnabled());
}

}  // namespace
}  // namespace inversion_run

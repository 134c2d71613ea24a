// What the window guards while a run computes, tried as a user tries it: the
// progress window stays the main window's own (its Cancel within reach after
// a click on the main window), a close answered Cancel leaves the run going,
// a click on the Traces tab gives back no command that changes what the run
// reads, a click on the Profile tab leaves the trace commands off after the
// run, and Save As and Open from the File menu are refused.
#include "common/x_stacking.h"
#include "run_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

namespace inversion_run {
namespace {

QPushButton* cancelButton(ProgressTomography_Dialog* dialog)
{
    return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
}

// Opens `menu` from the window's menu bar with a click, as a user does.
bool openFromMenuBar(QMainWindow& window, QMenu* menu)
{
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, kWaitLimitMs);
}

// Clicks the item of an open menu.
void clickItem(QMenu* menu, QAction* item)
{
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

class RunGuards : public RunTest {};

TEST_F(RunGuards, ProgressWindowStaysAboveTheMainWindowAfterAClickOnIt)
{
    handPickedSurveyWithGrid();
    bool shown = false, ownedByWindow = false, transientForWindow = false, cancelReachable = false,
         aboveTheWindow = false;
    DuringRun clickMainWindow(1, [&](ProgressTomography_Dialog* d) {
        QTest::mouseClick(window->statusBar(), Qt::LeftButton);
        QApplication::processEvents();
        shown = d->isVisible();
        ownedByWindow = d->parentWidget() == window.get();
        transientForWindow = d->windowHandle() && d->windowHandle()->transientParent() == window->windowHandle();
        QPushButton* cancel = cancelButton(d);
        // The window system maps and stacks the windows in its own time. Other
        // test programs share the X server: where one of their windows covers
        // the button, the order of our two windows decides.
        cancelReachable = QTest::qWaitFor(
            [&] {
                if (!cancel->isEnabled()) return false;
                QWidget* at = QApplication::widgetAt(cancel->mapToGlobal(cancel->rect().center()));
                return at == cancel || (at == nullptr && stackedAbove(d, window.get()));
            },
            kWaitLimitMs);
        aboveTheWindow = stackedAbove(d, window.get());
        // The user stops the run with it.
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(5, 2), pressOk()});
    ASSERT_TRUE(clickMainWindow.done);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ownedByWindow);
    EXPECT_TRUE(transientForWindow);
    EXPECT_TRUE(cancelReachable);
    EXPECT_TRUE(aboveTheWindow);
    EXPECT_EQ(countOf(log(), "Stop Request by the user."), 1);
}

TEST_F(RunGuards, CloseAnsweredCancelLeavesTheRunGoing)
{
    handPickedSurveyWithGrid();
    QString question;
    bool visibleAfterClose = false;
    DuringRun closeWindow(1, [&](ProgressTomography_Dialog*) {
        window->close();
        visibleAfterClose = window->isVisible();
    });
    auto cancelQuestion = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << ModalScript::describe(modal);
        question = box->text();
        box->button(QMessageBox::Cancel)->click();
    };
    QString summary;
    // Outlives the command: a question put after the run must not hang the test.
    ModalScript script({answerRun(3, 2), cancelQuestion, readSummary(&summary)});
    window->ui->actionRun_tomography_inversion->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.finished(); }, kWaitLimitMs))
        << "the question or the summary never came";
    EXPECT_EQ(script.unexpected(), 0);
    ASSERT_TRUE(closeWindow.done);
    EXPECT_EQ(question, "The document has been modified");
    EXPECT_TRUE(visibleAfterClose);
    const std::string text = log();
    EXPECT_NE(text.find("external iteration 2 ... COMPLETED."), std::string::npos) << "the run did not finish";
    EXPECT_EQ(text.find("Stop Request by the user."), std::string::npos);
    EXPECT_EQ(text.find("on_tomo_stopped"), std::string::npos);
    EXPECT_TRUE(summary.startsWith("Elapsed time: [s] ")) << summary.toStdString();
    EXPECT_TRUE(window->tomoDoc.has_tomographic_info);
    // Nothing is left to close the window later.
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RunGuards, TracesTabClickKeepsWhatTheRunReadsLocked)
{
    handPickedSurveyWithGrid();
    Ui_morvelian_MainWindows& ui = *window->ui;
    // Attenuation on (its sampling window cancelled): Define frequency is offered.
    trigger(ui.actionEnable_attenuation_processing, {cancelDialog()});
    ASSERT_TRUE(ui.actionDefine_frequence->isEnabled());
    QTabBar* tabs = ui.tabWidget->tabBar();
    ASSERT_TRUE(tabs->isTabEnabled(0));
    bool onTraces = false, autoPick = true, sampling = true, frequency = true;
    DuringRun clickTraces(1, [&](ProgressTomography_Dialog*) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        onTraces = ui.tabWidget->currentIndex() == 0;
        autoPick = ui.actionAutoPick->isEnabled();
        sampling = ui.actionSample_amplitudes->isEnabled();
        frequency = ui.actionDefine_frequence->isEnabled();
    });
    trigger(ui.actionRun_tomography_inversion, {answerRun(3, 2), pressOk()});
    ASSERT_TRUE(clickTraces.done);
    EXPECT_TRUE(onTraces);
    EXPECT_FALSE(autoPick);
    EXPECT_FALSE(sampling);
    EXPECT_FALSE(frequency);
    // The run over, the frequency can be set again.
    EXPECT_TRUE(ui.actionDefine_frequence->isEnabled());
}

TEST_F(RunGuards, ProfileTabClickDuringTheRunLeavesTheTraceCommandsOff)
{
    handPickedSurveyWithGrid();
    Ui_morvelian_MainWindows& ui = *window->ui;
    // A first run gives the Profile tab a model; then the user goes back to the traces.
    trigger(ui.actionRun_tomography_inversion, {answerRun(1, 2), pressOk()});
    QTabBar* tabs = ui.tabWidget->tabBar();
    ASSERT_TRUE(tabs->isTabEnabled(2));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(ui.tabWidget->currentIndex(), 0);
    ASSERT_TRUE(ui.actionAutoPick->isEnabled());
    ASSERT_TRUE(ui.actionSample_amplitudes->isEnabled());
    bool onProfile = false;
    DuringRun clickProfile(1, [&](ProgressTomography_Dialog*) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        onProfile = ui.tabWidget->currentIndex() == 2;
    });
    trigger(ui.actionRun_tomography_inversion, {answerRun(3, 2), pressOk()});
    ASSERT_TRUE(clickProfile.done);
    EXPECT_TRUE(onProfile);
    EXPECT_EQ(ui.tabWidget->currentIndex(), 2);
    // The Profile tab offers no trace command.
    EXPECT_FALSE(ui.actionAutoPick->isEnabled());
    EXPECT_FALSE(ui.actionSample_amplitudes->isEnabled());
    // What the run locked for no tab comes back.
    EXPECT_TRUE(ui.actionRun_tomography_inversion->isEnabled());
    EXPECT_TRUE(ui.actionGrid->isEnabled());
}

TEST_F(RunGuards, SaveAsAndOpenFromTheFileMenuAreRefused)
{
    handPickedSurveyWithGrid();
    Ui_morvelian_MainWindows& ui = *window->ui;
    bool menuOpened = false, openEnabled = true;
    QString notice;
    DuringRun tryFileMenu(1, [&](ProgressTomography_Dialog*) {
        menuOpened = openFromMenuBar(*window, ui.menuFile);
        if (!menuOpened)
            return;
        clickItem(ui.menuFile, ui.actionSave_Project_As);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "runningNotice" && widget->isVisible())
                notice = qobject_cast<QMessageBox*>(widget)->text();
        if (!openFromMenuBar(*window, ui.menuFile))
            return;
        openEnabled = ui.actionLoad_Project->isEnabled();
        clickItem(ui.menuFile, ui.actionLoad_Project);
        QTest::keyClick(ui.menuFile, Qt::Key_Escape);
    });
    // No file dialog may open: the script has no answer for one.
    trigger(ui.actionRun_tomography_inversion, {answerRun(3, 2), pressOk()});
    ASSERT_TRUE(tryFileMenu.done);
    ASSERT_TRUE(menuOpened);
    EXPECT_TRUE(notice.contains("Save Project As is not possible while the inversion runs"))
        << notice.toStdString();
    EXPECT_FALSE(openEnabled);
    const std::string text = log();
    EXPECT_NE(text.find("Save Project As refused: an inversion run is going on"), std::string::npos);
    EXPECT_EQ(text.find("on_actionLoad_Project_triggered"), std::string::npos);
    EXPECT_FALSE(window->hasProjectFile);
}

}  // namespace
}  // namespace inversion_run

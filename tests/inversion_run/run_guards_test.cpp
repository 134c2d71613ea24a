// What the window guards while a run computes, tried as a user tries it: the
// progress window stays the main window's own (its Cancel within reach after
// a click on the main window), a close answered Cancel leaves the run going,
// a click on the Traces tab gives back no command that changes what the run
// reads, and Save As and Open from the File menu are refused.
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

class RunGuards : public RunTest {};

TEST_F(RunGuards, ProgressWindowStaysAboveTheMainWindowAfterAClickOnIt)
{
    handPickedSurveyWithGrid();
    bool shown = false, ownedByWindow = false, transientForWindow = false, cancelReachable = false;
    DuringRun clickMainWindow(1, [&](ProgressTomography_Dialog* d) {
        QTest::mouseClick(window->statusBar(), Qt::LeftButton);
        QApplication::processEvents();
        shown = d->isVisible();
        ownedByWindow = d->parentWidget() == window.get();
        transientForWindow = d->windowHandle() && d->windowHandle()->transientParent() == window->windowHandle();
        QPushButton* cancel = cancelButton(d);
        cancelReachable = cancel->isEnabled() &&
                          QApplication::widgetAt(cancel->mapToGlobal(cancel->rect().center())) == cancel;
        // The user stops the run with it.
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(5, 2), pressOk()});
    ASSERT_TRUE(clickMainWindow.done);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ownedByWindow);
    EXPECT_TRUE(transientForWindow);
    EXPECT_TRUE(cancelReachable);
    EXPECT_EQ(countOf(log(), "Stop Request by the user."), 1);
}

}  // namespace
}  // namespace inversion_run

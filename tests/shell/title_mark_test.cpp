// The unsaved-changes mark of the title, command by command through the real
// window: every command that changes the survey sets it, a cancelled dialog
// does not, with and without a project file behind the survey.

#include "new_survey_support.h"

#include "common/dialog_buttons.h"

#include "ui_griddialog.h"
#include "ui_setprojecttitle.h"

#include "geometry/dialogsetgeometry.h"
#include "geometry/geomtextwidget.h"
#include "geometry/shoteditdialog.h"
#include "geometry/shoteditwidget.h"
#include "ui_dialogsetgeometry.h"
#include "ui_shoteditwidget.h"
#include "views/griddialog.h"
#include "views/select_speed_dialog.h"
#include "views/setprojecttitle.h"

#include <QTest>
#include <functional>
#include <string>
#include <vector>

using namespace newsurvey;

namespace {

// Builds the script step for the grid dialog: it fills maxProf_edit, celSize_edit and
// numNode_edit, then presses OK. The "Grid, built" row uses 20.0, 1.0 and 6.
ModalScript::Step answerGrid(double depth, double cell, int nodes)
{
    return withDialog<gridDialog>([=](gridDialog* d) {
        d->ui->maxProf_edit->setValue(depth);
        d->ui->celSize_edit->setValue(cell);
        d->ui->numNode_edit->setValue(nodes);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

ModalScript::Step typeTitle(const QString& title)
{
    // Focus and selectAll come first so the typed text replaces the current title ("Line A")
    // instead of being appended to it.
    return withDialog<setProjectTitle>([=](setProjectTitle* d) {
        d->ui->titleEdit->setFocus();
        d->ui->titleEdit->selectAll();
        QTest::keyClicks(d->ui->titleEdit, title);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// The geometry dialog: the first shot opened in the shot editor, then OK.
ModalScript::Step moveFirstShot()
{
    return withDialog<DialogSetGeometry>([](DialogSetGeometry* d) {
        d->shotRows[0]->setChecked(true);
        // The shot editor this opens is answered by the separate nudgeShotX step, which comes
        // right after this one in the row's answers.
        d->ui->editShotButton->click();
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// The shot editor: the shot moved one metre along the line.
ModalScript::Step nudgeShotX()
{
    return withDialog<shotEditDialog>([](shotEditDialog* d) {
        // Adds 1.0 to the current value so the geometry really differs. The row that accepts the
        // dialog untouched must leave the survey unmodified.
        d->rows[0]->ui->lineEdit->setValue(d->rows[0]->ui->lineEdit->value() + 1.0);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// One command case. It holds a label for the trace output, an accessor that finds the action on
// the live window, the ordered answers to its dialogs, and whether the survey must end up
// modified.
struct Row {
    const char* command;
    // A function, not a pointer, because the table is built before any window is passed in. The
    // action is looked up on each window.
    std::function<QAction*(morvelian_MainWindows&)> action;
    std::vector<ModalScript::Step> answers;
    bool changes;
};

std::vector<Row> rows()
{
    using W = morvelian_MainWindows;
    auto grid = [](W& w) { return w.ui->actionGrid; };
    auto geometry = [](W& w) { return w.ui->actionGeometry; };
    auto title = [](W& w) { return w.ui->actionSet_title; };
    // Some steps name their dialog class as a string, so each answer applies only to that dialog.
    // After the geometry dialog comes a grid dialog, which is cancelled here, so only the shot
    // edit decides the mark. Rows with no answers are commands expected to run without a dialog.
    return {
        {"Grid, cancelled", grid, {cancelDialog()}, false},
        {"Grid, built", grid, {answerGrid(20.0, 1.0, 6)}, true},
        {"AutoPick", [](W& w) { return w.ui->actionAutoPick; }, {}, true},
        {"AGC", [](W& w) { return w.ui->actionAGC; }, {}, true},
        {"Filter, cancelled", [](W& w) { return w.ui->actionFilter; }, {cancelDialog()}, false},
        {"Geometry, cancelled", geometry, {ModalScript::Step("DialogSetGeometry", cancelDialog())}, false},
        {"Geometry accepted untouched, grid cancelled",
         geometry,
         {ModalScript::Step("DialogSetGeometry", pressOk()), ModalScript::Step("gridDialog", cancelDialog())},
         false},
        {"Geometry edited, grid cancelled",
         geometry,
         {ModalScript::Step("DialogSetGeometry", moveFirstShot()), ModalScript::Step("shotEditDialog", nudgeShotX()),
          ModalScript::Step("gridDialog", cancelDialog())},
         true},
        {"Title, cancelled", title, {cancelDialog()}, false},
        {"Title, typed", title, {typeTitle("Line B")}, true},
        {"Define model velocity, cancelled",
         [](W& w) { return w.ui->actionDefine_model_velocity; },
         {cancelDialog()},
         false},
    };
}

TEST_F(MainWindowTest, TheTitleMarksEveryChangeAndNoCancelledDialog)
{
    if (!haveFieldData())
        FAIL() << "field data missing";
    // Field files 101 to 103 give the three trace sets asserted next.
    runNew(*window, fieldFiles(101, 103));
    ASSERT_EQ(window->tomoDoc.traceSets.size(), 3u);

    // The whole table runs twice. With a project file, the expected unmarked title is baseTitle +
    // " - /surveys/line.morvl".
    for (const bool withProject : {false, true}) {
        SCOPED_TRACE(withProject ? "with a project file" : "a new survey");
        window->tomoDoc.title = "Line A";
        std::string saved = window->baseTitle;
        if (withProject) {
            window->hasProjectFile = true;
            window->projectPath = "/surveys/line.morvl";
            saved += " - /surveys/line.morvl";
        }
        for (const Row& row : rows()) {
            SCOPED_TRACE(row.command);
            // Each row must start unmarked. A row that changed the survey leaves the mark set, and
            // a following false row expects modified to be false.
            window->updateWindowTitle(false);  // as after a save
            // The trace commands are only enabled on tab 0, which the assertion below relies on.
            window->on_tabWidget_tabBarClicked(0);  // the traces tab, where the trace commands are
            QAction* action = row.action(*window);
            ASSERT_TRUE(action->isEnabled());
            {
                ModalScript script(row.answers);
                action->trigger();
                EXPECT_TRUE(script.finished()) << "dialogs not shown";
                EXPECT_EQ(script.unexpected(), 0);
            }
            EXPECT_EQ(window->tomoDoc.modified, row.changes);
            // A change appends " * ". With a project file this gives baseTitle + " -
            // /surveys/line.morvl * ".
            EXPECT_EQ(window->windowTitle().toStdString(), row.changes ? saved + " * " : saved);
        }
    }
}

}  // namespace

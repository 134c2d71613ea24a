// What the user sets in New's own dialogs (a geometry edit, a grid) is in no
// project file: closing the window asks before it is lost. A New the user
// changed nothing in closes without a question.

#include "new_survey_support.h"

#include "common/dialog_buttons.h"

#include "geometry/dialogsetgeometry.h"
#include "geometry/geomtextwidget.h"
#include "geometry/shoteditdialog.h"
#include "geometry/shoteditwidget.h"
#include "ui_dialogsetgeometry.h"
#include "ui_shoteditwidget.h"
#include "views/griddialog.h"

using namespace newsurvey;

namespace {

// The geometry dialog: shot `row` edited to x (in the shot editor the
// next step answers), then OK.
ModalScript::Step editShotRow(int row)
{
    return withDialog<DialogSetGeometry>([row](DialogSetGeometry* d) {
        ASSERT_GT(d->shotRows.size(), row);
        d->shotRows[row]->setChecked(true);
        d->ui->editShotButton->click();
        pressButton(d, QDialogButtonBox::Ok);
    });
}

ModalScript::Step shotX(double x)
{
    return withDialog<shotEditDialog>([x](shotEditDialog* d) {
        ASSERT_EQ(d->rows.size(), 1);
        d->rows[0]->ui->lineEdit->setValue(x);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

ModalScript::Step filesOfShots(int first, int last)
{
    return [first, last](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr) << ModalScript::describe(modal);
        chooseFiles(chooser, fieldFiles(first, last));
    };
}

class NewSurveyUnsaved : public FieldLineWindowTest {
protected:
    void SetUp() override
    {
        FieldLineWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(showOnScreen(*window, {1400, 900})) << "the main window never appeared";
    }

    void runNewWith(std::vector<ModalScript::Step> answers)
    {
        ModalScript script(std::move(answers));
        window->ui->actionNew->trigger();
        EXPECT_TRUE(script.finished()) << "New did not show the dialogs answered";
        EXPECT_EQ(script.unexpected(), 0);
    }

    // Closes the window as its title bar does; the save question, when it
    // comes, is answered Cancel. Returns the question's text ("" when none).
    QString closeAnsweringCancel(bool* closed)
    {
        QString question;
        ModalScript script({[&question](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                question = box->text();
            pressButton(modal, QDialogButtonBox::Cancel);
        }});
        script.stopWhenFinished();
        *closed = window->close();
        return question;
    }
};

TEST_F(NewSurveyUnsaved, AGeometryEditInNewIsAskedForOnClose)
{
    runNewWith({filesOfShots(101, 103), editShotRow(1), shotX(1.5), ModalScript::Step("gridDialog", pressOk())});
    const TomoDocument& doc = window->tomoDoc;
    ASSERT_EQ(doc.ttArray.size(), 3u);
    EXPECT_DOUBLE_EQ(doc.ttArray[1].shotPos2d.x, 1.5);
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle + " * ");

    bool closed = true;
    EXPECT_EQ(closeAnsweringCancel(&closed), "The document has been modified");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_DOUBLE_EQ(window->tomoDoc.ttArray[1].shotPos2d.x, 1.5);
    EXPECT_TRUE(window->tomoDoc.modified);
}

TEST_F(NewSurveyUnsaved, AGridBuiltInNewIsAskedForOnClose)
{
    runNewWith({filesOfShots(101, 103), ModalScript::Step("DialogSetGeometry", pressOk()),
                ModalScript::Step("gridDialog", pressOk())});
    ASSERT_NE(window->tomoDoc.grid, nullptr);
    bool closed = true;
    EXPECT_EQ(closeAnsweringCancel(&closed), "The document has been modified");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(NewSurveyUnsaved, ANewWithNothingSetClosesWithoutAQuestion)
{
    // The geometry as read, accepted untouched, and no grid.
    runNewWith({filesOfShots(101, 103), ModalScript::Step("DialogSetGeometry", pressOk()),
                ModalScript::Step("gridDialog", pressCancel())});
    ASSERT_EQ(window->tomoDoc.traceSets.size(), 3u);
    EXPECT_EQ(window->tomoDoc.grid, nullptr);
    EXPECT_FALSE(window->tomoDoc.modified);
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle);
    bool closed = false;
    EXPECT_EQ(closeAnsweringCancel(&closed), "");
    EXPECT_TRUE(closed);
}

}  // namespace

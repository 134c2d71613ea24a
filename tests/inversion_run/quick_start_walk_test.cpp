// The quick start guide, step by step, on the real field line: each step
// done through the window as the guide tells the user to do it, and what the
// guide says the user then sees checked.
#include "run_fixture.h"

#include "shell/dropdowntoolbutton.h"
#include "shell/settingdialog.h"
#include "views/contourlines_dialog.h"
#include "views/select_speed_dialog.h"
#include "ui_contourlines_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

namespace inversion_run {
namespace {

// Shots of the survey with at least one pick.
int pickedShots(const TomoDocument& doc)
{
    int shots = 0;
    for (const TravelTimeRecord& record : doc.ttArray)
        shots += std::any_of(record.ttMisurati.begin(), record.ttMisurati.end(), [](double t) { return t > 0; });
    return shots;
}

// File > Settings with "Show all traces side by side" set as given.
ModalScript::Answer showAllTraces(bool on)
{
    return withDialog<SettingDialog>([on](SettingDialog* d) {
        auto* box = d->findChild<QCheckBox*>("showAllCB");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Show all traces side by side");
        box->setChecked(on);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// The menu paths the guide names: each command is in its menu under the
// words the guide uses.
TEST_F(RunTest, QuickStartGuidesMenuPathsExist)
{
    const Ui_morvelian_MainWindows& ui = *window->ui;
    const struct {
        const QMenu* menu;
        const char* menuTitle;
        const QAction* action;
        const char* text;
    } paths[] = {
        {ui.menuFile, "File", ui.actionNew, "New..."},
        {ui.menuFile, "File", ui.actionSettings, "Settings"},
        {ui.menuFile, "File", ui.actionSave_Project_As, "Save Project As..."},
        {ui.menuFile, "File", ui.actionLoad_Project, "Load Project..."},
        {ui.menuProject, "Project", ui.actionGeometry, "Geometry ..."},
        {ui.menuProject, "Project", ui.actionGrid, "Grid ..."},
        {ui.menuTraces, "Traces", ui.actionAutoPick, "AutoPick"},
        {ui.menuTraces, "Traces", ui.actionNext_file, "Next"},
        {ui.menuTraces, "Traces", ui.actionPrev_file, "Prev"},
        {ui.menuProcessing, "Processing", ui.actionDefine_model_velocity, "Define model velocity..."},
        {ui.menuProcessing, "Processing", ui.actionRun_tomography_inversion, "Run tomography inversion"},
        {ui.menuView, "View", ui.actionShow_Contour_Lines, "Show Contour Lines"},
        {ui.menuView, "View", ui.actionShow_rays, "Show Rays"},
        {ui.menuHelp, "Help", ui.actionHelp, "On line help"},
        {ui.menuHelp, "Help", ui.actionAbout, "About"},
        {ui.menuHelp, "Help", ui.actionCheck_for_update, "Check for update"},
    };
    for (const auto& p : paths) {
        EXPECT_EQ(p.menu->title(), p.menuTitle);
        EXPECT_TRUE(p.menu->actions().contains(const_cast<QAction*>(p.action))) << p.text;
        EXPECT_EQ(p.action->text(), p.text);
    }
    // Next and Prev are on the tool bar too.
    EXPECT_TRUE(ui.trace_toolBar->actions().contains(ui.actionNext_file));
    EXPECT_TRUE(ui.trace_toolBar->actions().contains(ui.actionPrev_file));
}

TEST_F(RunTest, QuickStartGuideStepByStep)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Ui_morvelian_MainWindows& ui = *window->ui;
    TomoDocument& doc = window->tomoDoc;

    // 1. File > New..., the nine records chosen at once; the geometry from
    // the headers reviewed and the grid set up as offered.
    const QStringList files = newsurvey::fieldFiles();
    auto chooseShots = [files](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        newsurvey::chooseFiles(chooser, files);
    };
    auto seen = trigger(ui.actionNew, {chooseShots, pressOk(), pressOk()});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].title, "Set survey geometry - Dialog");
    EXPECT_EQ(seen[2].title, "Grid Settings");
    ASSERT_EQ(doc.traceSets.size(), 9u);
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_TRUE(ui.actionGeometry->isEnabled());
    EXPECT_TRUE(ui.actionGrid->isEnabled());

    // 2. The Traces tab shows one shot; Next and Prev step through them.
    EXPECT_EQ(ui.tabWidget->currentIndex(), 0);
    EXPECT_EQ(ui.tabWidget->tabText(0), "Traces");
    EXPECT_EQ(window->currentShot, 0);
    ui.actionNext_file->trigger();
    EXPECT_EQ(window->currentShot, 1);
    ui.actionPrev_file->trigger();
    EXPECT_EQ(window->currentShot, 0);
    EXPECT_EQ(ui.actionNext_file->shortcut(), QKeySequence(Qt::SHIFT | Qt::KeypadModifier | Qt::Key_Right));
    EXPECT_EQ(ui.actionPrev_file->shortcut(), QKeySequence(Qt::SHIFT | Qt::KeypadModifier | Qt::Key_Left));
    for (const char* name : {"zoomButton", "timeZoomButton"}) {
        auto* button = window->findChild<DropDownToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
    }

    // 3. AutoPick picks the shot on screen ...
    trigger(ui.actionSettings, {showAllTraces(false)});
    ui.actionNext_file->trigger();
    ui.actionAutoPick->trigger();
    EXPECT_EQ(pickedShots(doc), 1);
    EXPECT_TRUE(std::any_of(doc.ttArray[1].ttMisurati.begin(), doc.ttArray[1].ttMisurati.end(),
                            [](double t) { return t > 0; }));
    // ... and every shot when all traces are shown side by side.
    trigger(ui.actionSettings, {showAllTraces(true)});
    EXPECT_TRUE(ui.showTracesWidget->isVisibleTo(window.get()));
    EXPECT_FALSE(ui.scrollArea->isVisibleTo(window.get()));
    ui.actionAutoPick->trigger();
    EXPECT_EQ(pickedShots(doc), 9);

    // 4. Processing > Define model velocity..., then Run tomography
    // inversion (Ctrl+R): the section in the Tomographic profile tab.
    trigger(ui.actionDefine_model_velocity, {withDialog<select_speed_Dialog>([](select_speed_Dialog* d) {
                pressButton(d, QDialogButtonBox::Ok);
            })});
    EXPECT_EQ(ui.actionRun_tomography_inversion->shortcut(), QKeySequence("Ctrl+R"));
    QString summary;
    trigger(ui.actionRun_tomography_inversion, {answerRun(2, 10), readSummary(&summary)});
    EXPECT_TRUE(summary.contains("RMSE")) << summary.toStdString();
    EXPECT_EQ(ui.tabWidget->currentIndex(), 2);
    EXPECT_EQ(ui.tabWidget->tabText(2), "Tomographic profile");
    EXPECT_TRUE(ui.actionShow_rays->isEnabled());
    EXPECT_TRUE(ui.actionShow_Contour_Lines->isEnabled());
    // Contour lines: equally spaced values on top of the profile.
    trigger(ui.actionShow_Contour_Lines, {withDialog<contourlines_dialog>([](contourlines_dialog* d) {
                EXPECT_EQ(d->ui->equallySpacedCB->text(), " Equally spaced contour values");
                EXPECT_EQ(d->ui->profileContours->text(), "Show Contours (on top of  Tomographic Profile)");
                d->ui->equallySpacedCB->setChecked(true);
                d->ui->profileContours->setChecked(true);
                pressButton(d, QDialogButtonBox::Ok);
            })});
    EXPECT_EQ(ui.vtk_widget->showType, 2);
    EXPECT_NE(ui.vtk_widget->contourFilter, nullptr);

    // 5. File > Save Project As... keeps the survey, the picks and the
    // model; File > Load Project... opens it again, after asking about the
    // unsaved changes. The progress log of both closes itself: the script
    // lets it be.
    const QString folder = QString::fromStdString(home) + "/walk";
    QDir().mkpath(folder);
    trigger(ui.actionSave_Project_As, {typeFileName(folder, "line")});
    EXPECT_TRUE(QFileInfo::exists(folder + "/line.morvl"));
    EXPECT_FALSE(doc.modified);
    const std::vector<double> picks = doc.ttArray[4].ttMisurati;
    doc.setPick(4, 3, 0.5);
    window->setModified(true);
    seen = trigger(ui.actionLoad_Project, {[](QWidget* m) { pressButton(m, QDialogButtonBox::Discard); },
                                           typeFileName(folder, "line.morvl")});
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].text, "The document has been modified");
    EXPECT_EQ(doc.ttArray.size(), 9u);
    EXPECT_EQ(doc.ttArray[4].ttMisurati, picks);
    EXPECT_NE(doc.grid, nullptr);
    EXPECT_FALSE(doc.modified);
    // Starting a new survey over unsaved changes asks too.
    doc.setPick(4, 3, 0.5);
    window->setModified(true);
    seen = trigger(ui.actionNew, {[](QWidget* m) { pressButton(m, QDialogButtonBox::Cancel); }});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "The document has been modified");
    EXPECT_EQ(doc.ttArray.size(), 9u);

    // Help: the On line help key.
    EXPECT_EQ(ui.actionHelp->shortcut(), QKeySequence(Qt::Key_F1));
}

}  // namespace
}  // namespace inversion_run

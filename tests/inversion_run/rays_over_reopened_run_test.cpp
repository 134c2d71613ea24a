// Show Rays on a project of the field line run, saved and opened again
// through the window: the rays are lines over the section, and every pixel
// of the section they leave free is the one drawn without them, whichever
// layer is shown, after the project was saved with another layer on show,
// toggled again and again, and at another size after Reset View; and so
// on the screen, as the user sees it once the scene is shown a prop a frame.
#include "run_fixture.h"

#include "common/section_pixels.h"
#include "common/x_stacking.h"
#include "views/colorpalettewidget.h"
#include "views/profile_show_types.h"
#include "views/select_speed_dialog.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>

namespace inversion_run {
namespace {

class RaysOverReopenedRun : public RunTest {
protected:
    // New of the nine shots with the geometry and grid offered, every shot
    // picked, the starting model and a run as the dialogs offer them; then
    // Save Project As.
    void runAndSave()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        Ui_morvelian_MainWindows& ui = *window->ui;
        const QStringList files = newsurvey::fieldFiles();
        auto chooseShots = [files](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            newsurvey::chooseFiles(chooser, files);
        };
        trigger(ui.actionNew, {chooseShots, pressOk(), pressOk()});
        ASSERT_EQ(window->tomoDoc.traceSets.size(), 9u);
        autoPickEveryShot(window->tomoDoc);
        window->enable_draw_travel_times();
        trigger(ui.actionDefine_model_velocity, {withDialog<select_speed_Dialog>([](select_speed_Dialog* d) {
                    pressButton(d, QDialogButtonBox::Ok);
                })});
        QString summary;
        trigger(ui.actionRun_tomography_inversion,
                {withDialog<runTomography_Dialog>([](runTomography_Dialog* d) { pressButton(d, QDialogButtonBox::Ok); }),
                 readSummary(&summary)});
        ASSERT_FALSE(window->tomoDoc.rays.empty());
        QDir().mkpath(folder);
        trigger(ui.actionSave_Project_As, {typeFileName(folder, "line")});
        ASSERT_TRUE(QFileInfo::exists(folder + "/line.morvl"));
    }

    // Save, then Load Project of the file saved, and a click on the
    // profile's tab should Load open on another.
    void saveAndReopen()
    {
        Ui_morvelian_MainWindows& ui = *window->ui;
        window->setModified(true);
        trigger(ui.actionSave_Project, {});
        trigger(ui.actionLoad_Project, {typeFileName(folder, "line.morvl")});
        if (ui.tabWidget->currentIndex() != 2) {
            QTabBar* bar = ui.tabWidget->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
        }
        ASSERT_EQ(ui.tabWidget->currentIndex(), 2);
    }

    // Rays on and off three times over the layer shown: the section's pixels
    // outside the rays as without them, and the frame without rays the same
    // each time.
    void expectRaysOnlyOverTheSection(const std::string& what)
    {
        SCOPED_TRACE(what);
        Ui_morvelian_MainWindows& ui = *window->ui;
        vtkViewer& view = *ui.vtk_widget;
        ASSERT_FALSE(ui.actionShow_rays->isChecked());
        const int layerType = view.showType;
        const QImage without = profileFrame(view);
        const QRect section = sectionOnFrame(view, without);
        ASSERT_GT(section.width(), 200);
        ASSERT_GT(section.height(), 30);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ui.actionShow_rays->trigger();
            ASSERT_TRUE(isRayType(view.showType));
            const QImage with = profileFrame(view);
            ui.actionShow_rays->trigger();
            ASSERT_EQ(view.showType, layerType);
            EXPECT_TRUE(profileFrame(view) == without) << "the section changed after the rays went";
            ASSERT_EQ(with.size(), without.size());
            const RaysOverSection pixels = compareUnderRays(section, without, with);
            EXPECT_GT(pixels.rays, 200) << "no rays drawn";
            EXPECT_GT(pixels.compared, pixels.rays) << "the rays cover the section";
            EXPECT_EQ(pixels.changed, 0) << "of " << pixels.compared << " pixels of the section outside the rays";
        }
    }

    // The frame the view drew last, read as it left it, once the screen
    // shows it; a failure and a null image when it never does. Test programs
    // share the X server: while another one's window lies over the view, the
    // screen there is not the view's to compare.
    QImage frameOnScreen()
    {
        vtkViewer& view = *window->ui->vtk_widget;
        QImage shown;
        const auto onScreen = [&] {
            shown = shownFrame(view);
            return coveredByAnotherProgram(&view) || shown == screenFrame(view);
        };
        if (!QTest::qWaitFor(onScreen, kWaitLimitMs)) {
            ADD_FAILURE() << "the screen never showed the view's frame";
            return QImage();
        }
        return shown;
    }

    // View > Show Rays clicked with the mouse; waits until the view has
    // taken the new show type. The frame then on screen.
    QImage clickShowRaysOnScreen()
    {
        Ui_morvelian_MainWindows& ui = *window->ui;
        vtkViewer& view = *ui.vtk_widget;
        const int before = view.showType;
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(ui.menuView->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.menuView->isVisible(); }, kWaitLimitMs)) << "no View menu";
        QTest::mouseClick(ui.menuView, Qt::LeftButton, Qt::NoModifier,
                          ui.menuView->actionGeometry(ui.actionShow_rays).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.showType != before; }, kWaitLimitMs)) << "Show Rays did nothing";
        return frameOnScreen();
    }

    // Show Rays clicked twice, as the user sees it: the section's pixels off
    // the rays the same on screen with and without them, each frame as the
    // whole scene draws it.
    void expectRaysOnlyOverTheSectionOnScreen(const std::string& what)
    {
        SCOPED_TRACE(what);
        Ui_morvelian_MainWindows& ui = *window->ui;
        vtkViewer& view = *ui.vtk_widget;
        const QImage first = frameOnScreen();
        ASSERT_FALSE(first.isNull());
        const bool raysFirst = isRayType(view.showType);
        const QImage second = clickShowRaysOnScreen();
        ASSERT_NE(isRayType(view.showType), raysFirst);
        EXPECT_TRUE(second == wholeScene(view)) << "the frames shown differ from the whole scene";
        const QImage third = clickShowRaysOnScreen();
        EXPECT_TRUE(third == first) << "the view changed after Show Rays twice";
        EXPECT_TRUE(third == wholeScene(view)) << "the frames shown differ from the whole scene";
        const QImage& without = raysFirst ? second : first;
        const QImage& with = raysFirst ? first : second;
        ASSERT_EQ(with.size(), without.size());
        const QRect section = sectionOnFrame(view, without);
        ASSERT_GT(section.width(), 200);
        ASSERT_GT(section.height(), 30);
        const RaysOverSection pixels = compareUnderRays(section, without, with);
        EXPECT_GT(pixels.rays, 200) << "no rays drawn";
        EXPECT_GT(pixels.compared, pixels.rays) << "the rays cover the section";
        EXPECT_EQ(pixels.changed, 0) << "of " << pixels.compared << " pixels of the section outside the rays";
    }

    QString folder;
};

// Types a value into a range field of the palette editor and confirms it.
void typeInto(QDoubleSpinBox* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

TEST_F(RaysOverReopenedRun, ShowRaysLeavesTheSectionOfEachLayerAsItWas)
{
    folder = QString::fromStdString(home) + "/rays_over_section";
    runAndSave();
    Ui_morvelian_MainWindows& ui = *window->ui;
    saveAndReopen();
    expectRaysOnlyOverTheSection("velocity, reopened");
    ui.actionShow_Information_Density_Layer->trigger();
    expectRaysOnlyOverTheSection("information density");
    ui.actionVertical_Gradient->trigger();
    expectRaysOnlyOverTheSection("vertical gradient");
    // Saved with the density shown, opened again on the velocity.
    ui.actionShow_Information_Density_Layer->trigger();
    saveAndReopen();
    expectRaysOnlyOverTheSection("reopened after the density was saved on show");
    // A larger window, the whole section in view again.
    window->resize(1600, 1200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.vtk_widget->width() > 1300; }, kWaitLimitMs));
    ui.actionReset_View->trigger();
    expectRaysOnlyOverTheSection("larger, after Reset View");
}

// What the user sees of Show Rays: the project saved, opened in a new
// window, the rays clicked on and off in the View menu, then again with a
// range typed into the palette editor, after a second run and after
// Restore previous model. The frames are read as the view left them after
// showing its scene a prop a frame, and checked against the screen.
TEST_F(RaysOverReopenedRun, OnScreenTheRaysLeaveTheSectionAsItWas)
{
    folder = QString::fromStdString(home) + "/rays_on_screen";
    runAndSave();
    // A new window, as after the program was started again.
    window->tomoDoc.modified = false;
    window = std::make_unique<morvelian_MainWindows>();
    ASSERT_TRUE(showOnScreen(*window, {1400, 900}));
    Ui_morvelian_MainWindows& ui = *window->ui;
    trigger(ui.actionLoad_Project, {typeFileName(folder, "line.morvl")});
    ASSERT_NE(ui.tabWidget->currentIndex(), 2) << "a new window opens a project on its traces";
    QSignalSpy framed(ui.vtk_widget, &QOpenGLWidget::frameSwapped);
    QTabBar* tabs = ui.tabWidget->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    ASSERT_EQ(ui.tabWidget->currentIndex(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed.count() > 0; }, kWaitLimitMs)) << "the profile was never drawn";
    expectRaysOnlyOverTheSectionOnScreen("reopened in a new window");

    const auto [low, high] = ui.vtk_widget->layerRange(ProfileLayer::Velocity);
    const QImage beforeTyping = shownFrame(*ui.vtk_widget);
    typeInto(window->paletteWidget->maxField, QString::number(int((low + high) / 2)));
    typeInto(window->paletteWidget->minField, QString::number(int(low + (high - low) / 4)));
    ASSERT_LT(ui.vtk_widget->palette.max_db, high) << "the range typed is not the view's";
    // The view draws the new range in its next frame.
    framed.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed.count() > 0; }, kWaitLimitMs)) << "no frame for the range";
    ASSERT_FALSE(shownFrame(*ui.vtk_widget) == beforeTyping) << "the range typed changed nothing";
    expectRaysOnlyOverTheSectionOnScreen("a range typed into the palette editor");

    QString summary;
    trigger(ui.actionRun_tomography_inversion,
            {withDialog<runTomography_Dialog>([](runTomography_Dialog* d) { pressButton(d, QDialogButtonBox::Ok); }),
             readSummary(&summary)});
    ASSERT_TRUE(ui.actionShow_rays->isChecked());
    expectRaysOnlyOverTheSectionOnScreen("a second run");

    ASSERT_TRUE(ui.actionRestore_previous_model->isEnabled());
    trigger(ui.actionRestore_previous_model, {});
    expectRaysOnlyOverTheSectionOnScreen("the previous model restored");
}

}  // namespace inversion_run

// Show Rays on a project of the field line run, saved and opened again
// through the window: the rays are lines over the section, and every pixel
// of the section they leave free is the one drawn without them, whichever
// layer is shown, after the project was saved with another layer on show,
// toggled again and again, and at another size after Reset View.
#include "run_fixture.h"

#include "common/section_pixels.h"
#include "views/profile_show_types.h"
#include "views/select_speed_dialog.h"

#include <QDir>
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

    QString folder;
};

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

}  // namespace inversion_run

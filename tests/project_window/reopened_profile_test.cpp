// A saved project of the field line reopened in the shown window: the
// section it draws, and the commands the window offers for the tab it shows.
#include "project_window_support.h"

#include "common/section_pixels.h"
#include "common/shown_window.h"
#include "views/vtkviewer.h"

#include <QTabBar>
#include <QTest>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>

using namespace projectwindow;
using namespace projecttest;

namespace {

class ReopenedProfile : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!fieldDataPresent())
            FAIL() << "field data missing at " << kFieldFolder;
        ASSERT_TRUE(showOnScreen(*window, {1200, 850})) << "the main window never appeared";
        putSurvey(fieldSurvey());
        run(window->ui->actionSave_Project_As, {chooseFile(QString::fromStdString(scratch + "field.morvl"))});
        path = scratch + "field.morvl";
        ASSERT_TRUE(std::filesystem::exists(path));
    }

    // Clicks the tab as a user does, on its tab in the tab bar.
    void clickTab(int index)
    {
        QTabBar* bar = window->ui->tabWidget->tabBar();
        ASSERT_TRUE(bar->isTabEnabled(index));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        ASSERT_EQ(window->ui->tabWidget->currentIndex(), index);
    }

    QImage profileFrame() { return ::profileFrame(*window->ui->vtk_widget); }

    std::string path;
};

// The View commands of the profile and the trace tool bar, by name.
std::vector<std::pair<std::string, QAction*>> tabCommands(Ui_morvelian_MainWindows& ui,
                                                          morvelian_MainWindows& window)
{
    return {{"Show Rays", ui.actionShow_rays},
            {"Show Information Density", ui.actionShow_Information_Density_Layer},
            {"Show Contour Lines", ui.actionShow_Contour_Lines},
            {"Show Geophones", ui.menuShow_Geophones->menuAction()},
            {"Palette Options", ui.actionPalette},
            {"Screenshot", ui.actionScreenshot},
            {"Vertical Gradient", ui.actionVertical_Gradient},
            {"Laplacian", ui.actionLaplacian_Gradient},
            {"AutoPick", ui.actionAutoPick},
            {"Filter", ui.actionFilter},
            {"Next file", ui.actionNext_file},
            {"Fill wiggle", ui.actionFill_wiggle},
            {"zoom in", window.zoomInAction}};
}

std::vector<bool> enabledStates(const std::vector<std::pair<std::string, QAction*>>& commands)
{
    std::vector<bool> states;
    for (const auto& command : commands)
        states.push_back(command.second->isEnabled());
    return states;
}

}  // namespace

// Load while the profile is shown: the profile stays, with the commands a
// click on its tab gives; Load from the traces tab opens on the traces, with
// theirs. Enabling and disabling the tabs while the survey was rebuilt moved
// the current tab without its commands.
TEST_F(ReopenedProfile, LoadOffersTheCommandsOfTheTabItShows)
{
    const auto commands = tabCommands(*window->ui, *window);
    const struct {
        const char* name;
        int before, shown;
    } cases[] = {{"from the profile", 2, 2}, {"from the traces", 0, 0}, {"from the profile again", 2, 2}};
    open(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickTab(c.before);
        open(path);
        ASSERT_EQ(window->ui->tabWidget->currentIndex(), c.shown);
        const std::vector<bool> afterLoad = enabledStates(commands);
        // A click on another tab, then on the one shown.
        clickTab(1);
        clickTab(c.shown);
        const std::vector<bool> afterClicks = enabledStates(commands);
        for (std::size_t k = 0; k < commands.size(); ++k) {
            EXPECT_EQ(afterLoad[k], afterClicks[k]) << commands[k].first;
            // The profile's commands on the profile, the traces' on the traces.
            EXPECT_EQ(afterLoad[k], (k < 8) == (c.shown == 2)) << commands[k].first;
        }
    }
}

// Show Rays draws lines over the section; the section itself, every pixel
// of it the rays leave free, is the one drawn without them.
TEST_F(ReopenedProfile, ShowRaysLeavesTheSectionAsItWas)
{
    open(path);
    clickTab(2);
    vtkViewer* view = window->ui->vtk_widget;
    ASSERT_FALSE(window->ui->actionShow_rays->isChecked());
    ASSERT_EQ(view->showType, 5);
    EXPECT_TRUE(window->ui->actionShow_Tomographic_Profile->isChecked()) << "the velocity section is shown";
    const QImage without = profileFrame();

    window->ui->actionShow_rays->trigger();
    ASSERT_EQ(view->showType, 4);
    const QImage with = profileFrame();
    window->ui->actionShow_rays->trigger();
    ASSERT_EQ(view->showType, 5);
    EXPECT_TRUE(profileFrame() == without) << "the section changed after the rays went";

    ASSERT_EQ(without.size(), with.size());
    const QRect section = sectionOnFrame(*view, with);
    ASSERT_GT(section.width(), 200);
    ASSERT_GT(section.height(), 30);
    const auto [rays, compared, changed] = compareUnderRays(section, without, with);
    EXPECT_GT(rays, 200) << "no rays drawn";
    EXPECT_GT(compared, rays) << "the rays cover the section";
    EXPECT_EQ(changed, 0) << "of " << compared << " pixels of the section outside the rays";
}

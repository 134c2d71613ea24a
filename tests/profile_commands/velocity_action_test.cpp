// View > Show Tomographic Profile through the real window: checked exactly
// while the section shown is the velocity's, whichever command showed it.
#include "profile_window.h"

#include <QAction>
#include <string>
#include <vector>

namespace {

class VelocityActionTest : public ProfileWindowTest {};

TEST_F(VelocityActionTest, CheckedExactlyWhileTheVelocityIsShown)
{
    Ui_morvelian_MainWindows& ui = *window->ui;
    QAction* velocity = ui.actionShow_Tomographic_Profile;
    // Each case is a sequence of menu actions triggered in order. Every sequence is built to
    // finish back on the velocity section, which the check after the inner loop relies on.
    const struct {
        const char* name;
        std::vector<QAction*> clicks;
    } cases[] = {
        {"velocity clicked twice", {velocity, velocity}},
        {"vertical gradient on, then off", {ui.actionVertical_Gradient, ui.actionVertical_Gradient}},
        {"Laplacian on, then off, rays on", {ui.actionShow_rays, ui.actionLaplacian_Gradient,
                                              ui.actionLaplacian_Gradient, ui.actionShow_rays}},
        {"density on, then velocity", {ui.actionShow_Information_Density_Layer, velocity}},
        {"normalized gradient on, then off", {ui.actionNormalized_vertical_gradient,
                                              ui.actionNormalized_vertical_gradient}},
        {"Q factor on, then off", {ui.actionShow_Q_Factor_Tomography, ui.actionShow_Q_Factor_Tomography}},
        {"attenuation on, then off", {ui.actionShow_Attenuation_Tomography_Profile,
                                      ui.actionShow_Attenuation_Tomography_Profile}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t k = 0; k < c.clicks.size(); ++k) {
            // ASSERT ends the test on a disabled action, so the checked state is never compared
            // after a click the menu itself would not allow.
            ASSERT_TRUE(c.clicks[k]->isEnabled()) << c.clicks[k]->text().toStdString();
            c.clicks[k]->trigger();
            // The check state is compared after every click, not only at the end, so a
            // mid-sequence mismatch is caught. For example, after the density is turned on,
            // velocity must read unchecked.
            const bool velocityShown = surfaceLayer(view->showType) == ProfileLayer::Velocity;
            EXPECT_EQ(velocity->isChecked(), velocityShown)
                << "after click " << k + 1 << ", show type " << view->showType;
        }
        // Ending each case on the velocity means the next case starts from the same state as the
        // first.
        EXPECT_EQ(surfaceLayer(view->showType), ProfileLayer::Velocity) << "each case ends on the velocity";
    }
}

}  // namespace

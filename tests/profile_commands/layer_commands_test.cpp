// The layer and rays commands through the real window on a synthetic profile:
// shown type, palette range, checked actions and contour settings.
#include "profile_window.h"

#include "common/modal_script.h"

#include <QAction>
#include <map>
#include <set>
#include <string>

namespace {

// Triggers the layer commands and the rays toggle through the window's real actions. After each
// trigger it checks the resulting showType, the palette range, which layer actions are checked,
// which contour flags are set, the current tab and the rays action. The fixture maps short string
// keys to the seven layer actions and to pointers at six contour booleans, so state is read and
// reset as sets of strings. Each table case first checks every other layer action and sets every
// flag, so anything a command clears shows as a missing key. These key arrays are what allBut and
// flagsBut subtract from to build the expected sets.
const char* const kLayerKeys[] = {"vel", "vg", "ng", "lap", "dens", "att", "q"};
// These are contour flag keys: "vg", "lap", "dens" and "ng" name flags here, not the layer actions
// of the same name.
const char* const kFlagKeys[] = {"profile", "filled", "vg", "lap", "dens", "ng"};

class LayerCommandsTest : public ProfileWindowTest {
protected:
    void SetUp() override
    {
        ProfileWindowTest::SetUp();
        // With no window both maps stay empty.
        if (!window)
            return;
        Ui_morvelian_MainWindows* ui = window->ui;
        // The tables index this map with operator[], which adds a null entry for an unknown key,
        // so every command in a table must be one of these seven keys.
        actions = {{"vel", ui->actionShow_Tomographic_Profile},
                   {"vg", ui->actionVertical_Gradient},
                   {"ng", ui->actionNormalized_vertical_gradient},
                   {"lap", ui->actionLaplacian_Gradient},
                   {"dens", ui->actionShow_Information_Density_Layer},
                   {"att", ui->actionShow_Attenuation_Tomography_Profile},
                   {"q", ui->actionShow_Q_Factor_Tomography}};
        // The pointers reach into the window, so writing *flag sets the window's own member and
        // reading it later sees what a command left.
        flags = {{"profile", &window->contoursOnProfile},
                 {"filled", &window->contoursFilled},
                 {"vg", &window->contoursOnVerticalGradient},
                 {"lap", &window->contoursOnLaplacian},
                 {"dens", &window->contoursOnDensity},
                 {"ng", &window->contoursOnNormalizedGradient}};
    }

    // Sorted set of keys, so the comparison with the table ignores order.
    std::set<std::string> checkedLayers()
    {
        std::set<std::string> checked;
        for (const auto& [key, action] : actions)
            if (action->isChecked())
                checked.insert(key);
        return checked;
    }

    std::set<std::string> setFlags()
    {
        std::set<std::string> set;
        for (const auto& [key, flag] : flags)
            if (*flag)
                set.insert(key);
        return set;
    }

    // Every palette's range is the layer's pair of layerRanges.
    void expectRangeOf(ProfileLayer layer, const std::string& where)
    {
        // Reads the view's range for the layer and requires min below max before comparing; every
        // palette in the list must then match it exactly.
        const auto [min, max] = window->ui->vtk_widget->layerRange(layer);
        ASSERT_LT(min, max) << where;
        for (const ColorPalette& palette : window->palettes.palettes) {
            EXPECT_EQ(palette.min_db, min) << where;
            EXPECT_EQ(palette.max_db, max) << where;
        }
        // The view takes the editor's copy, whose fields keep two decimals.
        EXPECT_NEAR(window->ui->vtk_widget->palette.min_db, min, 0.006) << where;
        EXPECT_NEAR(window->ui->vtk_widget->palette.max_db, max, 0.006) << where;
    }

    std::map<std::string, QAction*> actions;
    std::map<std::string, bool*> flags;
};

// Gives the keys of `all` that are not in `keys`; allBut({"lap"}, kLayerKeys) gives vel, vg, ng,
// dens, att and q. The parameter type accepts only seven-element arrays.
std::set<std::string> allBut(const std::set<std::string>& keys, const char* const (&all)[7])
{
    std::set<std::string> rest;
    for (const char* key : all)
        if (!keys.count(key))
            rest.insert(key);
    return rest;
}

// Same subtraction against the six flag keys; flagsBut({}) gives all six.
std::set<std::string> flagsBut(const std::set<std::string>& keys)
{
    std::set<std::string> rest;
    for (const char* key : kFlagKeys)
        if (!keys.count(key))
            rest.insert(key);
    return rest;
}

constexpr int kUnchanged = -1;  // the palette range stays as it was

// Before every case all other layer actions are checked and every contour
// setting is set, so what a command clears shows.
TEST_F(LayerCommandsTest, LayerCommandsFollowTheirTable)
{
    // shown is the showType before the command and type the one expected after. ownAfter is the
    // checked state the command's own action must end in, and rays is the rays action's state,
    // which the command must keep. checked and flagsSet are the exact sets expected afterwards.
    // For example, the first case starts from type 3 and must end at 14, with only "lap" checked
    // and only the "lap" flag set.
    const struct {
        const char* name;
        const char* command;
        int shown;
        bool ownAfter, rays;
        int type;
        int range;  // a ProfileLayer, or kUnchanged
        std::set<std::string> checked, flagsSet;
    } cases[] = {
        {"Laplacian on over filled isolines", "lap", 3, true, false, 14, int(ProfileLayer::Laplacian), {"lap"}, {"lap"}},
        {"Laplacian off over its rays, rays on", "lap", 15, false, true, 4, int(ProfileLayer::Velocity),
         allBut({"lap"}, kLayerKeys), flagsBut({"lap"})},
        {"Laplacian off over its rays, rays off", "lap", 15, false, false, 5, int(ProfileLayer::Velocity),
         allBut({"lap"}, kLayerKeys), flagsBut({"lap"})},
        {"vertical gradient on over velocity, rays on", "vg", 5, true, true, 9, int(ProfileLayer::VerticalGradient),
         {"vg"}, {"vg"}},
        {"vertical gradient on over isolines keeps them", "vg", 2, true, true, 8,
         int(ProfileLayer::VerticalGradient), {"vg"}, {"vg"}},
        {"vertical gradient off over its isolines", "vg", 8, false, false, 2, int(ProfileLayer::Velocity),
         allBut({"vg"}, kLayerKeys), flagsBut({"vg"})},
        {"normalized gradient on over density isolines", "ng", 17, true, false, 11,
         int(ProfileLayer::NormalizedGradient), {"ng"}, {"ng"}},
        {"normalized gradient on over velocity", "ng", 5, true, false, 10, int(ProfileLayer::NormalizedGradient),
         {"ng"}, {"ng"}},
        {"density on over Laplacian isolines leaves three layers", "dens", 14, true, false, 17,
         int(ProfileLayer::InformationDensity), {"dens", "ng", "att", "q"}, {"dens", "ng"}},
        {"density on with rays", "dens", 5, true, true, 18, int(ProfileLayer::InformationDensity),
         {"dens", "ng", "att", "q"}, {"dens", "ng"}},
        {"attenuation on over gradient isolines", "att", 8, true, false, 20, int(ProfileLayer::Attenuation),
         {"att", "dens", "ng"}, {"dens", "ng"}},
        {"attenuation on over density", "att", 16, true, false, 19, int(ProfileLayer::Attenuation),
         {"att", "dens", "ng"}, {"dens", "ng"}},
        {"attenuation off over attenuation rays", "att", 21, false, true, 4, int(ProfileLayer::Velocity),
         allBut({"att"}, kLayerKeys), flagsBut({})},
        {"Q on over attenuation isolines", "q", 20, true, false, 23, int(ProfileLayer::QFactor),
         {"q", "dens", "ng"}, {"dens", "ng"}},
        {"Q on with rays", "q", 5, true, true, 24, int(ProfileLayer::QFactor), {"q", "dens", "ng"}, {"dens", "ng"}},
        {"Q off unchecks attenuation; the velocity it shows is checked", "q", 24, false, true, 4,
         int(ProfileLayer::Velocity), {"vel", "vg", "ng", "lap", "dens"}, flagsBut({})},
        {"velocity over velocity keeps the range", "vel", 5, true, false, 5, kUnchanged, {"vel"},
         {"profile", "filled"}},
        {"velocity over density", "vel", 16, true, false, 5, int(ProfileLayer::Velocity), {"vel"},
         {"profile", "filled"}},
        {"velocity over filled isolines", "vel", 3, true, false, 2, kUnchanged, {"vel"}, {"profile", "filled"}},
        {"velocity over velocity rays", "vel", 4, true, false, 4, kUnchanged, {"vel"}, {"profile", "filled"}},
        {"velocity over Laplacian isolines", "vel", 14, true, false, 2, int(ProfileLayer::Velocity), {"vel"},
         {"profile", "filled"}},
        {"velocity over gradient rays", "vel", 9, true, false, 4, int(ProfileLayer::Velocity), {"vel"},
         {"profile", "filled"}},
        {"velocity over normalized rays", "vel", 12, true, false, 5, int(ProfileLayer::Velocity), {"vel"},
         {"profile", "filled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A known 1..2 range lets the kUnchanged cases check that exact pair afterwards.
        window->set_vtk_palette_min_max(1.0, 2.0);
        for (const auto& [key, action] : actions)
            action->setChecked(key != c.command);
        // Overrides the loop for the command's own action, setting the opposite of ownAfter so
        // that trigger() flips the checkable action into ownAfter.
        actions[c.command]->setChecked(!c.ownAfter);
        for (auto& [key, flag] : flags)
            *flag = true;
        window->ui->actionShow_rays->setChecked(c.rays);
        // Type and tab are set directly; starting on tab 0 makes the later expectation of tab 2
        // show that the command switched it.
        view->showProfile(c.shown);
        window->ui->tabWidget->setCurrentIndex(0);

        // A disabled QAction ignores trigger(), so the case would pass vacuously without this
        // check.
        ASSERT_TRUE(actions[c.command]->isEnabled());
        actions[c.command]->trigger();

        EXPECT_EQ(view->showType, c.type);
        if (c.range == kUnchanged) {
            // Only palette 4 is sampled for the unchanged range.
            EXPECT_EQ(window->palettes.palettes[4].min_db, 1.0);
            EXPECT_EQ(window->palettes.palettes[4].max_db, 2.0);
        } else {
            expectRangeOf(ProfileLayer(c.range), c.name);
        }
        EXPECT_EQ(checkedLayers(), c.checked);
        EXPECT_EQ(setFlags(), c.flagsSet);
        EXPECT_EQ(window->ui->tabWidget->currentIndex(), 2);
        EXPECT_EQ(window->ui->actionShow_rays->isChecked(), c.rays);
    }
}

// Rays on puts the rays over the layer shown; rays off takes them away and
// keeps the layer (not the velocity whatever is shown). Neither touches the
// palette range or the layer actions.
TEST_F(LayerCommandsTest, RaysSwitchBetweenTheVariantsOfTheLayerShown)
{
    const struct {
        int shown;
        bool raysAfter;
        int type;
    } cases[] = {
        {5, true, 4},   {2, true, 4},   {3, true, 4},   {7, true, 9},    {8, true, 9},    {10, true, 12},
        {11, true, 12}, {14, true, 15}, {17, true, 18}, {20, true, 21},  {23, true, 24},  {21, true, 21},
        {4, false, 5},  {9, false, 7},  {12, false, 10}, {15, false, 13}, {18, false, 16}, {21, false, 19},
        {24, false, 22}, {2, false, 2},  {13, false, 13},
    };
    window->set_vtk_palette_min_max(1.0, 2.0);
    window->ui->actionLaplacian_Gradient->setChecked(true);
    // Each case sets the rays action opposite to raysAfter so that trigger() flips it. For
    // example, 14 with rays on becomes 15, and 15 with rays off becomes 13; 21 with rays on, 2 and
    // 13 with rays off stay as they are.
    for (const auto& c : cases) {
        window->ui->actionShow_rays->setChecked(!c.raysAfter);
        view->showProfile(c.shown);
        window->ui->actionShow_rays->trigger();
        EXPECT_EQ(view->showType, c.type) << c.shown << (c.raysAfter ? " rays on" : " rays off");
        EXPECT_EQ(window->palettes.palettes[0].max_db, 2.0);
        // Laplacian was checked once before the loop; it must still be checked after every
        // trigger.
        EXPECT_TRUE(window->ui->actionLaplacian_Gradient->isChecked());
    }
}

TEST_F(MainWindowTest, DensityNotYetComputedWarnsAndChangesNothingElse)
{
    buildSyntheticProfile(*window, false);
    vtkViewer* view = window->ui->vtk_widget;
    // Laplacian is shown with its action and contour flag set, so the test can show that the
    // refused command leaves them.
    view->showProfile(14);
    window->ui->actionLaplacian_Gradient->setChecked(true);
    window->contoursOnLaplacian = true;
    window->set_vtk_palette_min_max(1.0, 2.0);
    QString text;
    std::vector<QString> titles;
    {
        // The script answers the one modal window the trigger opens by storing the box's text;
        // titles are copied out before the script goes out of scope.
        ModalScript script({readMessageBox(&text)});
        window->ui->actionShow_Information_Density_Layer->trigger();
        ASSERT_TRUE(script.finished());
        titles = script.seenTitles();
    }
    // Exactly one modal window opened: the warning, and no other dialog.
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "Warning");
    EXPECT_TRUE(text.startsWith("The information layer has not yet been calculated or loaded")) << text.toStdString();
    // The density action is left unchecked and the tomographic action checked, as if the command
    // had not run.
    EXPECT_FALSE(window->ui->actionShow_Information_Density_Layer->isChecked());
    EXPECT_TRUE(window->ui->actionShow_Tomographic_Profile->isChecked());
    EXPECT_TRUE(window->ui->actionLaplacian_Gradient->isChecked());
    EXPECT_TRUE(window->contoursOnLaplacian);
    EXPECT_FALSE(window->contoursOnDensity);
    EXPECT_EQ(view->showType, 14);
    EXPECT_EQ(window->palettes.palettes[0].min_db, 1.0);
    EXPECT_EQ(window->palettes.palettes[0].max_db, 2.0);
}

// A layer whose range was never computed keeps the palettes' range.
TEST_F(MainWindowTest, ALayerWithoutRangeKeepsThePaletteRange)
{
    buildSyntheticProfile(*window);
    // No attenuation anywhere: every Q is infinite and the range stays the reset pair.
    for (GridCell& cell : window->tomoDoc.grid->cells)
        cell.attenuationCoef = 0.0;
    // Rebuilds the Q layer from the zeroed cells before the command, so the layer's range is the
    // one the command must ignore.
    window->ui->vtk_widget->buildQFactorLayer();
    window->set_vtk_palette_min_max(100.0, 200.0);
    // Type 22 is Q without rays; the rays table maps 24 to 22 the same way.
    window->ui->actionShow_Q_Factor_Tomography->trigger();
    EXPECT_EQ(window->ui->vtk_widget->showType, 22);
    for (const ColorPalette& palette : window->palettes.palettes) {
        EXPECT_EQ(palette.min_db, 100.0);
        EXPECT_EQ(palette.max_db, 200.0);
    }
    // 20000 is 200 in hundredths, matching 250000 for a 2500 maximum in the palette tests, so the
    // editor's handles also kept the 100..200 range.
    EXPECT_EQ(window->paletteWidget->handles.back()->maximum(), 20000);
}

}  // namespace

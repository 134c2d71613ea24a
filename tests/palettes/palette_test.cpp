/*
 * Checks the colour model on its own: ColorGradient's preset tables and colour lookup, the nine
 * built-in palettes, PaletteList's current-palette access and range setters, and ColorPalette
 * copying. Lookups are compared with a reference file of expected channel levels and with
 * hand-picked edge cases. The stop tables are compared with exact stored doubles.
 */
#include <gtest/gtest.h>

#include "views/palettes/color_palette.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Expected channel levels from 0 to 255. expectColour also requires an alpha of 255.
struct Level {
    int red, green, blue;
};

void expectColour(const QColor& colour, Level expected, const std::string& what)
{
    EXPECT_EQ(colour.red(), expected.red) << what;
    EXPECT_EQ(colour.green(), expected.green) << what;
    EXPECT_EQ(colour.blue(), expected.blue) << what;
    EXPECT_EQ(colour.alpha(), 255) << what;
}

// createPreset appends to a gradient, so a fresh gradient yields exactly the preset's stops.
ColorGradient preset(int type)
{
    ColorGradient gradient;
    gradient.createPreset(type);
    return gradient;
}

// numpy.interp over each preset's stop table, truncated (make_palette_reference.py).
TEST(ColorGradient, PresetsMatchNumpyInterpolationWithinOneLevel)
{
    // The reference holds comment lines starting with '#', "preset N" lines that switch the
    // gradient, and "k red green blue" lines for position k/100.
    std::ifstream in(std::string(MORVELIAN_TEST_SOURCE) + "/palettes/palette_reference.txt");
    ASSERT_TRUE(in) << "palette_reference.txt missing";
    std::string line;
    ColorGradient gradient;
    int type = -1, checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        if (line.rfind("preset", 0) == 0) {
            std::string word;
            words >> word >> type;
            gradient = preset(type);
            continue;
        }
        int k = 0, red = 0, green = 0, blue = 0;
        words >> k >> red >> green >> blue;
        // k runs from 0 to 100 for each preset, so k = 35 looks up position 0.35.
        const QColor colour = gradient.getColorAt(k / 100.0);
        const std::string where = "preset " + std::to_string(type) + " at " + std::to_string(k) + "/100";
        EXPECT_NEAR(colour.red(), red, 1) << where;
        EXPECT_NEAR(colour.green(), green, 1) << where;
        EXPECT_NEAR(colour.blue(), blue, 1) << where;
        ++checked;
    }
    // Nine presets at 101 positions each. A reference with too few or too many lines fails here
    // even if every line matched.
    EXPECT_EQ(checked, 9 * 101);
}

TEST(ColorGradient, LookupEdgeCases)
{
    // Truncation shows in the half-way cases. Between blue at 0.5 and white at 1.0, position 0.75
    // gives 0.5 × 255 = 127.5 on red and green, which is read as 127.
    const struct {
        const char* name;
        ColorGradient gradient;
        double position;
        Level colour;
    } cases[] = {
        {"RGB preset at 0.5 is its green stop", preset(4), 0.5, {0, 255, 0}},
        {"RGB preset at 0 is black", preset(4), 0.0, {0, 0, 0}},
        {"RGB preset at 1 is white", preset(4), 1.0, {255, 255, 255}},
        {"blue to red at 0.5 truncates 127.5", preset(1), 0.5, {127, 0, 127}},
        {"below 0 gives the first stop", preset(1), -0.3, {0, 0, 255}},
        {"above 1 gives black", preset(6), 1.2, {0, 0, 0}},
        {"an empty gradient gives black", ColorGradient(), 0.4, {0, 0, 0}},
        {"an empty gradient gives black below 0", ColorGradient(), -1.0, {0, 0, 0}},
        // Of two stops at one position the earlier one gives the colour there.
        {"equal positions: the earlier stop", ColorGradient{{1, 0, 0, 0.0}, {0, 1, 0, 0.5}, {0, 0, 1, 0.5}, {1, 1, 1, 1.0}},
         0.5, {0, 255, 0}},
        {"equal positions: interpolation above them uses the later stop",
         ColorGradient{{1, 0, 0, 0.0}, {0, 1, 0, 0.5}, {0, 0, 1, 0.5}, {1, 1, 1, 1.0}}, 0.75, {127, 127, 255}},
        {"one stop: its colour up to its position", ColorGradient{{0.2, 0.4, 0.6, 0.3}}, 0.3, {51, 102, 153}},
        {"one stop: black above it", ColorGradient{{0.2, 0.4, 0.6, 0.3}}, 0.31, {0, 0, 0}},
    };
    // Outside the stops the cases differ. Below 0 the first stop's colour is used, while above 1,
    // or above a lone stop, the result is black.
    for (const auto& c : cases)
        expectColour(c.gradient.getColorAt(c.position), c.colour, c.name);
}

TEST(ColorGradient, PresetTablesAsStored)
{
    // Inner positions are single-precision values widened to double.
    const ColorGradient rgb = preset(4);
    ASSERT_EQ(rgb.size(), 7u);
    EXPECT_EQ(rgb[1].mval, 0.20000000298023224);
    EXPECT_EQ(rgb[2].mval, 0.34999999403953552);
    EXPECT_EQ(rgb[3].mval, 0.5);
    EXPECT_EQ(rgb[6].mval, 1.0);
    const ColorGradient winter = preset(3);
    ASSERT_EQ(winter.size(), 7u);
    EXPECT_EQ(winter[3].mval, 0.55000001192092896);
    // Colour channels are stored as level/255, as with 79/255 for winter's second red.
    EXPECT_EQ(winter[1].mr, 79 / 255.0);
    const ColorGradient parula = preset(5);
    ASSERT_EQ(parula.size(), 6u);
    EXPECT_EQ(parula[2].mr, 0.33);
    EXPECT_EQ(parula[2].mg, 1.0);
    EXPECT_EQ(parula[2].mb, 245 / 255.0);
    const ColorGradient magma = preset(7);
    ASSERT_EQ(magma.size(), 5u);
    EXPECT_EQ(magma[1].mval, 0.25);

    // Stop counts for preset types 0 to 8. Each preset also runs from exactly 0 to 1 with strictly
    // rising positions.
    const std::size_t sizes[] = {2, 2, 6, 7, 7, 6, 2, 5, 5};
    for (int type = 0; type < 9; ++type) {
        const ColorGradient gradient = preset(type);
        ASSERT_EQ(gradient.size(), sizes[type]) << type;
        EXPECT_EQ(gradient.front().mval, 0.0) << type;
        EXPECT_EQ(gradient.back().mval, 1.0) << type;
        for (std::size_t k = 1; k < gradient.size(); ++k)
            EXPECT_LT(gradient[k - 1].mval, gradient[k].mval) << type;
    }
}

TEST(ColorGradient, UnknownPresetAppendsNothingAndSaysSoOnce)
{
    for (int type : {9, -1}) {
        std::ostringstream captured;
        // std::cerr is sent into a string so the message can be compared. It is restored before
        // the checks so later output reaches the console again.
        std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
        ColorGradient gradient{{0.5, 0.5, 0.5, 0.0}};
        gradient.createPreset(type);
        std::cerr.rdbuf(saved);
        EXPECT_EQ(gradient.size(), 1u) << type;
        // The text must match exactly, including the blank before the newline, and must be printed
        // once per call.
        EXPECT_EQ(captured.str(), "Unknown gradient type. \n") << type;
    }
    // A known preset appends to what is there.
    ColorGradient gradient{{0.5, 0.5, 0.5, 0.0}};
    // Preset 0's two stops are appended after the stop already there, giving 1 + 2 = 3.
    gradient.createPreset(0);
    EXPECT_EQ(gradient.size(), 3u);
}

TEST(BuiltInPalettes, NineNamedPresetsOverTheDefaultRange)
{
    const std::vector<ColorPalette> palettes = builtInPalettes();
    const struct {
        const char* name;
        int preset;
    } expected[] = {{"RGB", 4},          {"Silva viridis", 8},   {"Vulcanic magma", 7},
                    {"Black to White", 0}, {"White to Black", 6}, {"Blue to red", 1},
                    {"Tropical parula", 5}, {"Dark rainbow", 2},  {"Early winter", 3}};
    // The list order differs from the preset order: index 0 is preset 4 and index 5 is preset 1.
    ASSERT_EQ(palettes.size(), 9u);
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        const ColorPalette& palette = palettes[i];
        EXPECT_EQ(palette.name, expected[i].name);
        EXPECT_FALSE(palette.is_editable) << palette.name;
        EXPECT_EQ(palette.min_db, 0.0) << palette.name;
        EXPECT_EQ(palette.max_db, 99.99) << palette.name;
        const ColorGradient stops = preset(expected[i].preset);
        ASSERT_EQ(palette.color_gradient.size(), stops.size()) << palette.name;
        for (std::size_t k = 0; k < stops.size(); ++k) {
            EXPECT_EQ(palette.color_gradient[k].mval, stops[k].mval) << palette.name;
            EXPECT_EQ(palette.color_gradient[k].mr, stops[k].mr) << palette.name;
            EXPECT_EQ(palette.color_gradient[k].mg, stops[k].mg) << palette.name;
            EXPECT_EQ(palette.color_gradient[k].mb, stops[k].mb) << palette.name;
        }
    }
}

TEST(PaletteList, CurrentPaletteIsRangeCheckedAndRangesReachEveryPalette)
{
    PaletteList list;
    // A fresh list has no palettes and a large index, so currentPalette throws out_of_range with
    // the message checked below.
    EXPECT_EQ(list.curr_palette, 0x7fffffffu);
    try {
        list.currentPalette();
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid vector subscript");
    }
    list.palettes = builtInPalettes();
    list.curr_palette = 5;
    EXPECT_EQ(list.currentPalette().name, "Blue to red");
    // 9 is one past the last of the nine palettes.
    list.curr_palette = 9;
    EXPECT_THROW(list.currentPalette(), std::out_of_range);
    // The setters overwrite the range of every palette in the list, built-in ones included.
    list.setAllMin(480.5);
    list.setAllMax(2600.0);
    for (const ColorPalette& palette : list.palettes) {
        EXPECT_EQ(palette.min_db, 480.5);
        EXPECT_EQ(palette.max_db, 2600.0);
    }
}

TEST(ColorPalette, CopiesAllFiveFields)
{
    ColorPalette original;
    EXPECT_TRUE(original.color_gradient.empty());
    EXPECT_EQ(original.name, "");
    original.color_gradient.createPreset(2);
    original.setName("Mine");
    original.is_editable = true;
    original.min_db = -3.5;
    original.max_db = 12.0;
    ColorPalette copy = original;
    ColorPalette assigned;
    assigned = original;
    for (const ColorPalette* palette : {&copy, &assigned}) {
        EXPECT_EQ(palette->name, "Mine");
        EXPECT_TRUE(palette->is_editable);
        EXPECT_EQ(palette->min_db, -3.5);
        EXPECT_EQ(palette->max_db, 12.0);
        // Preset 2 has six stops, so a copy with six stops carried the whole gradient.
        EXPECT_EQ(palette->color_gradient.size(), 6u);
    }
    // Assigning to itself through a reference must leave the name and the six stops intact.
    ColorPalette& self = copy;
    copy = self;
    EXPECT_EQ(copy.name, "Mine");
    EXPECT_EQ(copy.color_gradient.size(), 6u);
}

} // namespace

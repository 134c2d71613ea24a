#pragma once
// STAND-IN until the palette model lands with the inversion views: the
// smallest palette records the main window needs. Replace this file then.

#include <string>
#include <vector>

struct ColorStop {
    double mr = 0.0, mg = 0.0, mb = 0.0;  // 0..1
    double mval = 0.0;                    // 0 = range minimum, 1 = range maximum
};

using ColorGradient = std::vector<ColorStop>;

struct ColorPalette {
    ColorGradient color_gradient;
    std::string name;
    bool is_editable = false;
    double min_db = 0.0;
    double max_db = 99.99;

    void setName(const std::string& newName) { name = newName; }
};

struct PaletteList {
    static constexpr unsigned int noPalette = 0x7fffffff;  // INT_MAX: before the built-in palettes exist

    std::vector<ColorPalette> palettes;
    unsigned int curr_palette = noPalette;

    ColorPalette& currentPalette();
    void setAllMin(double value);
    void setAllMax(double value);
};

// The built-in palettes (stand-in: simple ramps with the final names to come).
std::vector<ColorPalette> builtInPalettes();

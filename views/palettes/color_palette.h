#pragma once
// Named palettes and the main window's list of them.

#include "views/palettes/color_gradient.h"

#include <string>
#include <vector>

// A named palette over a value range; a plain value, copied freely.
struct ColorPalette {
    ColorGradient color_gradient;
    std::string name;
    bool is_editable = false;  // built-in palettes are not
    double min_db = 0.0;       // value at position 0
    double max_db = 99.99;     // value at position 1

    void setName(const std::string& newName) { name = newName; }

    // The palette's keys at the writer's current element (a palette file's
    // root, or one entry of a project's palette list). False on failure.
    bool save(XmlWriter& out) const;
    // Reads the keys of an element written by save. False on failure: the
    // keys read before it keep their new values, the stops stay as they were.
    bool load(const XmlElement& in);
};

struct PaletteList {
    static constexpr unsigned int noPalette = 0x7fffffff;  // INT_MAX: before the built-in palettes exist

    std::vector<ColorPalette> palettes;  // built-in first, then created, loaded or read ones
    unsigned int curr_palette = noPalette;

    // The palette at curr_palette; std::out_of_range when it is outside the list.
    ColorPalette& currentPalette();
    void setAllMin(double value);
    void setAllMax(double value);
};

// The nine built-in palettes, in list order: "RGB", "Silva viridis",
// "Vulcanic magma", "Black to White", "White to Black", "Blue to red",
// "Tropical parula", "Dark rainbow", "Early winter"; none editable, each over 0..99.99.
std::vector<ColorPalette> builtInPalettes();

/*
 * Implements the PaletteList accessors and builds the built-in palettes from the gradient presets.
 */
#include "views/palettes/color_palette.h"

#include <stdexcept>

ColorPalette& PaletteList::currentPalette()
{
    // noPalette, or any index past the end, throws, so callers check curr_palette first.
    if (curr_palette >= palettes.size())
        throw std::out_of_range("invalid vector subscript");
    return palettes[curr_palette];
}

void PaletteList::setAllMin(double value)
{
    for (auto& palette : palettes)
        palette.min_db = value;
}

void PaletteList::setAllMax(double value)
{
    for (auto& palette : palettes)
        palette.max_db = value;
}

std::vector<ColorPalette> builtInPalettes()
{
    // Pairs each display name with its createPreset number; the table order is the order of the
    // returned palettes.
    const std::pair<const char*, int> table[] = {
        {"RGB", 4},          {"Silva viridis", 8},   {"Vulcanic magma", 7},
        {"Black to White", 0}, {"White to Black", 6}, {"Blue to red", 1},
        {"Tropical parula", 5}, {"Dark rainbow", 2},  {"Early winter", 3},
    };
    std::vector<ColorPalette> palettes;
    for (const auto& [name, preset] : table) {
        ColorPalette palette;
        palette.setName(name);
        // The palette is freshly made with no stops, so the preset's stops are its only ones.
        palette.color_gradient.createPreset(preset);
        palettes.push_back(palette);
    }
    return palettes;
}

/*
 * Implements the PaletteList accessors and a fixed set of ramp palettes.
 */
#include "views/palettes.h"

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
    // Gives every palette the same range minimum; setAllMax does the same for the maximum.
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
    // Each stop is {red, green, blue, position} in ColorStop's field order, with components in
    // 0..1.
    auto ramp = [](const std::string& name, std::vector<ColorStop> stops) {
        ColorPalette palette;
        palette.name = name;
        palette.color_gradient = std::move(stops);
        return palette;
    };
    return {
        ramp("Rainbow", {{0, 0, 1, 0}, {0, 1, 1, 0.25}, {0, 1, 0, 0.5}, {1, 1, 0, 0.75}, {1, 0, 0, 1}}),
        ramp("Jet", {{0, 0, 0.5, 0}, {0, 0.5, 1, 0.3}, {0.5, 1, 0.5, 0.5}, {1, 0.5, 0, 0.7}, {0.5, 0, 0, 1}}),
        ramp("Hot", {{0, 0, 0, 0}, {1, 0, 0, 0.4}, {1, 1, 0, 0.8}, {1, 1, 1, 1}}),
        ramp("Cool", {{0, 1, 1, 0}, {1, 0, 1, 1}}),
        ramp("Grey", {{0, 0, 0, 0}, {1, 1, 1, 1}}),
        ramp("Earth", {{0.55, 0.35, 0.15, 0}, {0.85, 0.75, 0.45, 0.5}, {0.2, 0.5, 0.2, 1}}),
        ramp("Ocean", {{0, 0, 0.3, 0}, {0, 0.5, 0.8, 0.5}, {0.8, 1, 1, 1}}),
        ramp("Viridis", {{0.27, 0, 0.33, 0}, {0.13, 0.57, 0.55, 0.5}, {0.99, 0.91, 0.14, 1}}),
        ramp("Seismic", {{0, 0, 1, 0}, {1, 1, 1, 0.5}, {1, 0, 0, 1}}),
    };
}

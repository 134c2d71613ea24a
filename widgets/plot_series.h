#pragma once
// One data series of a line plot.

#include <cstdint>
#include <vector>

struct PlotSeries {
    std::vector<double> x;
    std::vector<double> y;     // a NaN ordinate is a gap
    uint32_t altColour = 0;    // 0xRRGGBB, lines of mode 0 on a plot with palette texts
    uint32_t colour = 0;       // 0xRRGGBB
    uint32_t penWidth = 1;     // pixels
    int32_t mode = 0;          // 0 line, 1 points, 2 line with points, 3 dashed line with points
};

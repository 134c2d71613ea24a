#pragma once
// Axis ticks at round values, 1, 2 or 5 x 10^k apart: the smallest such step
// whose tick labels all stand apart, every tick labelled. One choice for the
// travel-time preview and the travel-time chart.

#include <QString>
#include <functional>
#include <vector>

struct RoundTicks {
    double step = 0.0;           // between labelled ticks; 0 = no ticks
    double minor = 0.0;          // between minor ticks
    std::vector<double> values;  // the labelled ticks, low to high
};

// The ticks of [low, high] (both included) at the smallest round step whose
// labels, centred on their ticks, keep `gap` pixels apart. `extent(value)` is
// the length in pixels of a value's label along the axis, `pixelsPerUnit`
// the axis scale. No ticks for an empty or unusable range or scale.
RoundTicks roundTicksThatFit(double low, double high, double pixelsPerUnit,
                             const std::function<double(double)>& extent, double gap);

// The multiples of `step` in [low, high], both ends included within rounding.
std::vector<double> multiplesWithin(double low, double high, double step);

// A tick's label: a whole number in full, another in the shortest form of
// up to 6 significant digits; never "-0".
QString tickLabel(double value);

#include "widgets/round_ticks.h"

#include <algorithm>
#include <cmath>

namespace {

// No axis gets more ticks than this, whatever its range and scale.
constexpr double kMostTicks = 1000.0;

// The round step after `step` (1, 2, 5, 10, 20, ...), `step` being round.
double nextRoundStep(double step)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double leading = std::round(step / decade);
    return leading < 1.5 ? 2.0 * decade : leading < 3.5 ? 5.0 * decade : 10.0 * decade;
}

// The smallest round step not below `least`.
double roundStepAtLeast(double least)
{
    double step = std::pow(10.0, std::floor(std::log10(least)));
    while (step < least * (1.0 - 1e-9))
        step = nextRoundStep(step);
    return step;
}

// Minor ticks that split a step of 1 or 5 into five, one of 2 into four.
double minorOf(double step)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    return std::round(step / decade) == 2.0 ? step / 4.0 : step / 5.0;
}

}  // namespace

std::vector<double> multiplesWithin(double low, double high, double step)
{
    std::vector<double> values;
    if (!(step > 0.0) || !std::isfinite(low) || !std::isfinite(high) || high < low)
        return values;
    const double slack = 1e-9;
    const double first = std::ceil(low / step - slack);
    const double last = std::floor(high / step + slack);
    if (last - first > 10 * kMostTicks)
        return values;
    for (double k = first; k <= last; ++k)
        values.push_back(k * step + 0.0);  // + 0.0 turns -0 into 0
    return values;
}

RoundTicks roundTicksThatFit(double low, double high, double pixelsPerUnit,
                             const std::function<double(double)>& extent, double gap)
{
    RoundTicks ticks;
    const double range = high - low;
    if (!(range > 0.0) || !std::isfinite(range) || !(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit))
        return ticks;
    for (double step = roundStepAtLeast(range / kMostTicks);; step = nextRoundStep(step)) {
        std::vector<double> values = multiplesWithin(low, high, step);
        bool apart = true;
        for (std::size_t i = 1; i < values.size() && apart; ++i)
            apart = step * pixelsPerUnit >= (extent(values[i - 1]) + extent(values[i])) / 2.0 + gap;
        // A step beyond the range leaves one tick at most: nothing to touch.
        if (apart || values.size() <= 1) {
            ticks.step = step;
            ticks.minor = minorOf(step);
            ticks.values = std::move(values);
            return ticks;
        }
    }
}

QString tickLabel(double value)
{
    // Whole numbers in full ("1000000", not "1e+06"); others to 6 digits.
    const double whole = std::round(value);
    if (std::fabs(value - whole) <= 1e-9 * std::max(1.0, std::fabs(value)) && std::fabs(whole) < 1e15)
        return QString::number(qint64(whole));
    return QString::number(value + 0.0, 'g', 6);
}

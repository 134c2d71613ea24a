/*
 * Chooses tick steps from a data range and lists tick values for the plan view's axes. Fixed steps
 * serve small ranges; from 500 up, the major step is a tenth of the range, truncated, and the
 * minor step a fifth of that. ticksFrom then walks from a first value in equal steps up to the end
 * value.
 */
#include "geometry/plan_ticks.h"

#include <cmath>

TickSteps xTickSteps(double range)
{
    if (!std::isfinite(range))
        return {};
    if (range < 10)
        return {1, 0};
    if (range < 20)
        return {2, 1};
    if (range < 50)
        return {5, 1};
    if (range < 100)
        return {10, 2};
    if (range < 500)
        return {20, 5};
    // For example, a range of 1234 gives major 123 and minor 24.
    const double major = std::trunc(range / 10);
    return {major, std::trunc(major / 5)};
}

TickSteps zTickSteps(double range)
{
    if (!(range > 0) || !std::isfinite(range))
        return {};
    // Below 2 the steps are fractions of the range: a range of 1 gives 0.2 and 0.1.
    if (range < 2)
        return {range / 5, range / 10};
    if (range < 5)
        return {1, 0.5};
    if (range < 10)
        return {2, 1};
    if (range < 50)
        return {5, 1};
    if (range < 250)
        return {10, 2};
    if (range < 500)
        return {50, 10};
    const double major = std::trunc(range / 10);
    return {major, std::trunc(major / 5)};
}

std::vector<double> ticksFrom(double first, double step, double last)
{
    std::vector<double> ticks;
    if (!(step > 0) || !std::isfinite(first) || !std::isfinite(step))
        return ticks;
    for (int k = 0; k < kMaxTicks; ++k) {
        const double t = first + k * step;
        // The first test also stops on NaN. The second stops once adding the step no longer raises
        // t, as happens with very large values.
        if (!(t <= last) || (!ticks.empty() && !(t > ticks.back())))
            break;
        ticks.push_back(t + 0.0);  // no "-0" labels
    }
    return ticks;
}

std::vector<double> xTicks(double minX, double maxX, double step)
{
    if (!(step > 0))
        return {};
    const double s = std::ceil(minX);
    // For example, minX 3.2, maxX 20 and step 5 give s = 4 and a first tick of 4 - 4 + 5 = 5, so
    // the ticks are 5, 10, 15 and 20.
    return ticksFrom(s - std::fmod(s, step) + step, step, maxX);
}

std::vector<double> zMajorTicks(double minZ, double maxZ, double step)
{
    if (!(step > 0))
        return {};
    const double s = minZ < 0 ? std::floor(minZ) : std::ceil(minZ);
    // For example, minZ -7.5 and step 5 give s = -8, fmod -3 and a first tick of 5 + 3 - 8 = 0.
    return ticksFrom(std::trunc(step - std::trunc(std::fmod(s, step)) + s), step, maxZ);
}

std::vector<double> zMinorTicks(double minZ, double maxZ, double step)
{
    if (!(step > 0))
        return {};
    const double s = std::floor(minZ);
    return ticksFrom(std::trunc(step - std::trunc(std::fmod(s, step)) + s), step, maxZ);
}

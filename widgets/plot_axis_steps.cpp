/*
 * Picks major and minor tick steps and a grid spacing from an axis extent by fixed bands, falling
 * back to a tenth of the range above the last band.
 */
#include "widgets/plot_axis_steps.h"

#include <cmath>

PlotTickSteps xAxisSteps(double range)
{
    if (range < 10.0)
        return {1.0, 0.0};
    if (range < 20.0)
        return {2.0, 1.0};
    if (range < 50.0)
        return {5.0, 1.0};
    if (range < 100.0)
        return {10.0, 2.0};
    const double major = std::floor(range / 10.0);
    // Range 350 gives major 35 and minor 7.
    return {major, std::floor(major / 5.0)};
}

PlotTickSteps yAxisSteps(double range)
{
    if (range < 1.0)
        return {range / 5.0, range / 10.0};
    if (range <= 2.0)
        return {0.5, 0.25};
    if (range <= 5.0)
        return {1.0, 0.5};
    if (range < 10.0)
        return {2.0, 1.0};
    if (range <= 25.0)
        return {2.5, 1.25};
    if (range <= 50.0)
        return {5.0, 2.5};
    if (range <= 250.0)
        return {10.0, 2.0};
    if (range <= 500.0)
        return {50.0, 10.0};
    if (range <= 1000.0)
        return {200.0, 100.0};
    if (range <= 5000.0)
        return {500.0, 100.0};
    if (range <= 10000.0)
        return {1000.0, 500.0};
    const double major = std::floor(range / 10.0);
    return {major, std::floor(major / 5.0)};
}

double yGridStep(double range)
{
    if (range <= 5.0)
        return range / 5.0;
    if (range < 10.0)
        return 2.0;
    if (range <= 25.0)
        return 2.5;
    if (range <= 50.0)
        return 5.0;
    if (range <= 250.0)
        return 10.0;
    if (range <= 500.0)
        return 50.0;
    if (range <= 1000.0)
        return 200.0;
    if (range <= 5000.0)
        return 500.0;
    if (range <= 10000.0)
        return 1000.0;
    return std::floor(range / 10.0);
}

#pragma once
// Tick and grid steps of the line plots, chosen from the extent of an axis.

struct PlotTickSteps {
    double major = 0.0;
    double minor = 0.0;  // 0: no minor ticks
};

// x axis, from the data range |xMax - xMin|.
PlotTickSteps xAxisSteps(double range);
// y axis, from the range in display units (|yMax - yMin| x yFactor).
PlotTickSteps yAxisSteps(double range);
// Spacing of the horizontal grid lines, from the same display range.
double yGridStep(double range);

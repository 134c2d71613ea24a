/*
 * Picks the labelled and minor steps for a duration; from 500 ms on, 1000 ms gives {100, 20}.
 */
#include "traces/axis_steps.h"

AxisSteps traceViewTimeSteps(double e)
{
    if (e < 10)
        return {2, 1};
    if (e < 25)
        return {5, 1};
    if (e < 50)
        return {5, 2.5};
    if (e < 250)
        return {10, 2};
    if (e < 500)
        return {25, 12.5};
    const int l = int(e / 10);
    return {double(l), double(int(l / 5))};
}

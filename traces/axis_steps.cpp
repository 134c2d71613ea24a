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

AxisSteps previewDistanceSteps(double range)
{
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
    const int l = int(range / 10);
    return {double(l), double(l / 5)};
}

AxisSteps previewTimeSteps(double ms)
{
    if (ms < 10)
        return {2, 1};
    if (ms <= 25)
        return {2.5, 1.25};
    if (ms <= 50)
        return {5, 2.5};
    if (ms <= 250)
        return {10, 2};
    if (ms <= 500)
        return {50, 10};
    const int l = int(ms / 10);
    return {double(l), double(int(l / 5))};
}

double previewTimeGridStep(double ms)
{
    if (ms < 10)
        return 2;
    if (ms <= 25)
        return 2.5;
    if (ms <= 50)
        return 5;
    if (ms <= 250)
        return 10;
    if (ms <= 500)
        return 50;
    return int(ms / 10);
}

#pragma once
// Step tables of the time and distance axes of the trace view and the
// travel-time preview.

struct AxisSteps {
    double label = 0.0;  // labelled step, also the grid step of the trace view
    double minor = 0.0;  // minor tick step; 0 = no minor ticks
};

// Trace view, by record duration in ms.
AxisSteps traceViewTimeSteps(double durationMs);
// Travel-time preview: distance axis by range in m, time axis and time grid by
// the largest pick in ms.
AxisSteps previewDistanceSteps(double range);
AxisSteps previewTimeSteps(double ms);
double previewTimeGridStep(double ms);

#pragma once
// Step table of the time axis of the trace view.

struct AxisSteps {
    double label = 0.0;  // labelled step, also the grid step of the trace view
    double minor = 0.0;  // minor tick step; 0 = no minor ticks
};

// Trace view, by record duration in ms.
AxisSteps traceViewTimeSteps(double durationMs);

#pragma once
// How uncertain the picks are, estimated from the picks themselves when the
// user gave no uncertainty: the misfit an inversion can honestly reach.

#include <string>

class TomoDocument;

struct PickUncertainty {
    double ms = 0.0;      // one standard deviation of a pick; 0 when nothing tells
    int pairs = 0;        // reciprocal pairs or second differences it rests on
    std::string method;   // "reciprocal times" or "pick roughness"
};

// From reciprocal pairs (the pick at B of the shot at A and the pick at A of
// the shot at B travel the same way, so they differ by the picks' errors
// alone) when there are enough of them; otherwise from the second
// differences of picks at evenly spaced receivers on one side of a shot,
// which also hold the curvature of the travel-time curve and so give an
// upper bound. Medians, so that a few wrong picks do not count.
PickUncertainty estimatedPickUncertainty(const TomoDocument& doc);

// The misfit an inversion run stops at: the uncertainty set for the survey
// when there is one (above 0), else the estimate (0 when the picks tell none).
struct MisfitTarget {
    double ms = 0.0;
    bool set = false;         // set for the survey rather than estimated
    PickUncertainty estimate;  // what the estimate rests on, when not set
    std::string source;       // in words, for the run's log
};
MisfitTarget misfitTarget(const TomoDocument& doc);

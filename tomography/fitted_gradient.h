#pragma once
// The starting model a run takes when the user set none: a velocity growing
// linearly with depth, v(z) = v0 + g z, whose first-arrival times best fit
// the picks. It starts the inversion near what the picks say instead of a
// fixed law, which cells few rays cross would otherwise keep.

#include <algorithm>
#include <cmath>
#include <optional>

class TomoDocument;

struct VelocityGradient {
    double v0 = 0.0;  // m/s at the surface
    double g = 0.0;   // 1/s, velocity gained per metre of depth
    // Depth the ray to the farthest pick turns at: below it the picks tell
    // nothing, and the velocity stays that of this depth (a law climbing on
    // would draw the few deepest rays into cells faster than the ground).
    double deepestTurn = INFINITY;  // m
    double velocityAt(double depth) const { return v0 + g * std::min(depth, deepestTurn); }
    // First-arrival time at `offset` m over flat ground (the diving wave).
    double time(double offset) const;
};

// The gradient whose times fit the picks > 0 best, by the sum of absolute
// differences (a wrong pick weighs less than by squares), offsets being the
// shot-receiver distances; v0 and the velocities down to the grid's depth
// within [minVelocity, maxVelocity]. None without picks.
std::optional<VelocityGradient> gradientFittedToPicks(const TomoDocument& doc, double minVelocity,
                                                      double maxVelocity);

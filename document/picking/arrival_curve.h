#pragma once
// The first arrivals along one side of a shot lie on a travel-time curve that
// starts at the source and is made of a few straight stretches (the direct
// wave, then the head wave of each deeper, faster layer), each joining the
// one before it and each faster than the one before it. A robust fit of such
// a curve to the picks of one side tells the picks that lie on it from those
// that do not, however many wrong picks lie elsewhere, as long as the right
// ones are the most. Where the ground is not flat layers (a hill, velocity
// changing along the line) the stretches cannot follow every pick: a pick
// they miss still lies on the curve where it lies on the line through its
// nearest neighbours on it (the two before it past the curve's last pick).
// A run of picks early of the curve on a faster line of their own is a head
// wave it missed: a pick later than that line is no first arrival, however
// many picks of a later, stronger wave lie in line with it, as long as the
// head wave is seen ahead of the run too where the picks there are later
// than its line (a burst at a few far receivers draws such a run as well).

#include <vector>

// The fastest apparent velocity, offset over time, of a pick the validation
// accepts (m/s): a pick faster than that is rejected on its own.
constexpr double kFastestVelocity = 4500.0;

struct CurvePoint {
    double offset;  // m, from the source along the side, > 0
    double time;    // s
};

struct ArrivalCurve {
    std::vector<char> on;          // per point: whether it lies on the curve
    std::vector<double> expected;  // per point: the curve's time there (s); empty when no curve was drawn
    std::vector<double> slowness;  // per point: the curve's slope there (s/m); empty likewise
};

// The curve that best fits the points (sorted by offset) and the source
// (offset 0, time 0). With fewer than four distinct points nothing can be
// told: no curve is drawn and every point is on it. The same rules hold at
// any number of points.
ArrivalCurve fitArrivalCurve(const std::vector<CurvePoint>& points);

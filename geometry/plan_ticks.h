#pragma once
// Tick positions of the plan view's axes. Every list is bounded and built in
// doubles, so any finite extent gives a short list and no overflow.

#include <vector>

struct TickSteps {
    double major = 0.0;
    double minor = 0.0;  // 0: no minor ticks
};

// Most ticks one list holds.
constexpr int kMaxTicks = 1000;

// Steps along x for the range |maxX - minX| (whole metres).
TickSteps xTickSteps(double range);
// Steps along z for a range above 0.
TickSteps zTickSteps(double range);

// Ticks first, first + step, ... while not above last; the list ends early
// when the step no longer changes the value.
std::vector<double> ticksFrom(double first, double step, double last);

// x ticks of one step: from the multiple of step above ceil(minX).
std::vector<double> xTicks(double minX, double maxX, double step);
// z major ticks (first tick from floor(minZ) below zero, ceil(minZ) otherwise)
// and minor ticks (always from floor(minZ)).
std::vector<double> zMajorTicks(double minZ, double maxZ, double step);
std::vector<double> zMinorTicks(double minZ, double maxZ, double step);

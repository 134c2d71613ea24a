#pragma once
// Finds the first break of one trace: the sample where the signal first rises
// out of the noise before it.

#include <cstddef>
#include <vector>

// The sample index of the first arrival in samples taken dt seconds apart,
// searched from sample earliest on, or -1 when the trace holds no onset (too
// short, constant, no interval).
int firstBreakSample(const std::vector<double>& samples, double dt, std::size_t earliest = 0);

// Whether processed is samples times a positive gain, sample by sample (at
// most 1 % of signs differ): such a trace has the same first break as the
// recorded one, with less contrast between noise and arrival.
bool isGainOf(const std::vector<double>& processed, const std::vector<double>& samples);

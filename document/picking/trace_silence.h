#pragma once
// Silence in a trace: what was never heard, as opposed to quiet ground.

#include <cstddef>
#include <vector>

// Runs of zeros longer than chance gives them are silence (zero-filled tails,
// zeroed first samples, mutes, the ground before the first arrival of a shot
// without noise), not quiet ground. In integer data whose noise is under one
// count a sample often repeats the one before it, and runs must be longer to
// count; a run of zeros that starts or ends the trace counts from the
// shortest length on. One flag per sample.
std::vector<char> silentRuns(const std::vector<double>& samples);

// The longest run of heard (not silent) samples in [from, to): its first
// sample and its length (0 when every sample there is silent).
struct HeardStretch {
    std::size_t from = 0;
    std::size_t length = 0;
};
HeardStretch longestHeardStretch(const std::vector<char>& silent, std::size_t from, std::size_t to);

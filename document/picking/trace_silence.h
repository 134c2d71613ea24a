#pragma once
// Silence in a trace: what was never heard, as opposed to quiet ground.

#include <cstddef>
#include <vector>

// Samples beyond what a trace can hold beside its others: more than 2^24
// times (a 24-bit recorder's whole range) the magnitude the loudest
// hundredth of its samples reach, the fourth largest at least (a wavelet
// spans several samples near its peak; a bad word in the file or an
// overflow spans one to a few). Infinite when the trace holds fewer than
// four samples that are not zero.
double absurdLevel(const std::vector<double>& samples);

// Runs of zeros longer than chance gives them are silence (zero-filled tails,
// zeroed first samples, mutes, the ground before the first arrival of a shot
// without noise), not quiet ground. In integer data whose noise is under one
// count a sample often repeats the one before it, and runs must be longer to
// count; a run of zeros that starts or ends the trace counts from the
// shortest length on, and so do the faint samples a trace may start with far
// under the arrival they lead to (a modelling program's precursors; dt, the
// sample interval in s, tells how far ahead the arrival is looked for). One
// flag per sample. In a shot known to hold noise (noisyShot) the faint
// samples are its noise: a recorded trace starts in its noise, which near
// the source may well lie that far under the arrival, and its first sample
// may be zero (integer samples of quiet noise, a shifted trace).
std::vector<char> silentRuns(const std::vector<double>& samples, double dt, bool noisyShot = false);

// The longest run of heard (not silent) samples in [from, to): its first
// sample and its length (0 when every sample there is silent).
struct HeardStretch {
    std::size_t from = 0;
    std::size_t length = 0;
};
HeardStretch longestHeardStretch(const std::vector<char>& silent, std::size_t from, std::size_t to);

#pragma once
// Automatic gain control and Butterworth filters of one trace (liquid-dsp,
// single precision). Every call designs its own objects: no state survives.

#include <string>
#include <vector>

// The samples after automatic gain control; out is emptied first.
void agcTrace(const std::vector<double>& in, std::vector<double>& out);

// Butterworth filters run forward over the trace from a zero state; out is
// emptied first. cutoff is relative to the sampling rate and must lie strictly
// inside (0, 0.5). A design that cannot pass its own pass band (order 0, or an
// order too high for the cut-off in single precision) is refused: the result is
// false, out stays empty and error (when given) says why.
bool highPassFilter(const std::vector<double>& in, unsigned int order, double cutoff,
                    std::vector<double>& out, std::string* error = nullptr);
bool lowPassFilter(const std::vector<double>& in, unsigned int order, double cutoff,
                   std::vector<double>& out, std::string* error = nullptr);

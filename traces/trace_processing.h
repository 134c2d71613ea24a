#pragma once
// Gain and noise reduction of whole shots: each trace's filtered samples are
// made from its recorded samples, so a later run replaces an earlier one.

#include <cstddef>
#include <string>
#include <vector>

struct SeismicTrace;
struct TraceSet;

enum class TraceProcessing { Agc, Tacet };

// The noise-reduction band filter "Tacet": first-order Butterworth low-pass
// at 85 Hz, then first-order high-pass at 14 Hz, both relative to the highest
// line of the trace's amplitude spectrum. False (with the reason) when the
// filters refuse the trace; out is then empty.
bool tacetTrace(const SeismicTrace& trace, std::vector<double>& out, std::string* error = nullptr);

struct RefusedTrace {
    std::size_t trace;
    std::string reason;
};

// Writes the filtered samples of every trace of the set. A trace the filters
// refuse keeps its recorded samples as its filtered ones and is listed.
std::vector<RefusedTrace> processTraceSet(TraceSet& set, TraceProcessing processing);

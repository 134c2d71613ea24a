/*
 * Rebuilds each trace's filtered samples from its recorded ones, either with agcTrace or with the
 * Tacet filter. Tacet turns its two fixed cut-offs into fractions of twice the highest frequency
 * of the trace's amplitude spectrum, then runs the low-pass and the high-pass one after the other.
 */
#include "traces/trace_processing.h"

#include "document/records.h"
#include "signal/fft.h"
#include "signal/gain_filter.h"

#include <cmath>

namespace {

constexpr double kTacetLowPassHz = 85.0;
constexpr double kTacetHighPassHz = 14.0;

}  // namespace

bool tacetTrace(const SeismicTrace& trace, std::vector<double>& out, std::string* error)
{
    out.clear();
    const double dt = trace.sampleInterval;
    // The negated test also rejects NaN and the unset marker.
    if (!(dt > 0.0 && dt < kUnsetDouble)) {
        if (error)
            *error = "The trace has no sample interval";
        return false;
    }
    std::vector<double> frequencies, amplitudes;
    double highest = 0.0;
    traceAmplitudeSpectrum(trace.samples, 1.0 / dt, frequencies, amplitudes, highest);
    std::vector<double> lowPassed;
    // Example: with a highest frequency of 500 Hz, the low-pass gets 85 / 1000 = 0.085 and the
    // high-pass 14 / 1000 = 0.014.
    if (!lowPassFilter(trace.samples, 1, kTacetLowPassHz / (2.0 * highest), lowPassed, error))
        return false;
    return highPassFilter(lowPassed, 1, kTacetHighPassHz / (2.0 * highest), out, error);
}

std::vector<RefusedTrace> processTraceSet(TraceSet& set, TraceProcessing processing)
{
    std::vector<RefusedTrace> refused;
    set.markChanged();
    for (std::size_t i = 0; i < set.traceSet.size(); ++i) {
        SeismicTrace& trace = set.traceSet[i];
        if (processing == TraceProcessing::Agc) {
            agcTrace(trace.samples, trace.filtered);
            continue;
        }
        std::string reason;
        if (!tacetTrace(trace, trace.filtered, &reason)) {
            // tacetTrace cleared the filtered samples, so the recorded ones are copied back to
            // leave no trace empty.
            trace.filtered = trace.samples;
            refused.push_back({i, reason});
        }
    }
    return refused;
}

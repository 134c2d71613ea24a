#pragma once
// Finds the first break of one trace: the sample where the signal first rises
// out of the noise before it.

#include <cstddef>
#include <vector>

#include "document/picking/hum_removal.h"

// What the traces of a shot tell about the noise of each of them.
enum class ShotNoise {
    Unknown,  // the traces tell too little
    Present,  // the traces hold noise before their first arrivals
    Absent,   // the traces are silent until their first arrivals
};

// What is known of a trace before it is picked.
struct TraceContext {
    std::size_t earliest = 0;                // no arrival reaches the receiver before this sample
    std::vector<char> noArrival;             // samples known to hold no arrival (as long as the samples or shorter)
    ShotNoise shotNoise = ShotNoise::Unknown;
    double shotHumHz = 0.0;                  // the hum (a machine's or the mains') on the shot's traces (Hz), 0 when none
};

// The sample index of the first arrival in samples taken dt seconds apart,
// or -1 when the trace holds no onset (too short, constant, no interval).
int firstBreakSample(const std::vector<double>& samples, double dt, const TraceContext& context);
int firstBreakSample(const std::vector<double>& samples, double dt, std::size_t earliest = 0);

// The first break of a band-passed trace, read on its filtered samples with
// the recorded samples as a guide where the filter took the first arrival's
// band out (see onset_picking.cpp).
int filteredFirstBreakSample(const std::vector<double>& filtered, const std::vector<double>& samples, double dt,
                             const TraceContext& context);

// How a trace that starts silent leaves its silence: into noise (the silence
// is a mute), into an arrival (the trace has no noise), or neither (it holds
// no silence before its first rise, or nothing rises).
enum class SilenceEnd { Unknown, Noise, Arrival };

// What a trace shows before its first rise, read as the shot's context
// reads it (only its earliest sample known): how its silence ends, and the
// hum of a machine or the mains (hum_removal.h) in its noise (over the whole
// record where nothing rises: the hum may hide the arrival), over
// `periods` of its periods at least.
struct BeforeFirstRise {
    SilenceEnd silenceEnd = SilenceEnd::Unknown;
    MachineHum hum;
};
BeforeFirstRise beforeFirstRise(const std::vector<double>& samples, double dt, std::size_t earliest, double periods);

// Whether processed is samples times a positive gain, sample by sample (at
// most 1 % of signs differ): such a trace has the same first break as the
// recorded one, with less contrast between noise and arrival.
bool isGainOf(const std::vector<double>& processed, const std::vector<double>& samples);

#pragma once
// A shot of 96 traces x 4000 samples (0.25 ms apart, 10 ms before the
// trigger): noise, then a decaying 60 Hz arrival that moves out with the
// receiver, picked at its arrival time. Receivers 2 m apart.

#include <cmath>

#include "document/tomodocument.h"

namespace bench {

constexpr int kShotTraces = 96;
constexpr int kShotSamples = 4000;

// Appends the shot (its trace set, a spread of its own and its record).
inline void addSyntheticShot(TomoDocument& doc, int shift = 0)
{
    TraceSet set;
    GeophoneString spread;
    TravelTimeRecord shot;
    shot.indexStesa = int(doc.goephonesStringSet.size());
    shot.traceSetID = int(doc.traceSets.size());
    for (int i = 0; i < kShotTraces; ++i) {
        SeismicTrace trace;
        trace.waveType = 3;
        trace.sampleInterval = 0.00025;
        trace.delay = -0.01;
        const double arrival = 0.02 + 0.0008 * ((i + shift) % kShotTraces);
        for (int k = 0; k < kShotSamples; ++k) {
            const double t = k * trace.sampleInterval + trace.delay;
            const double noise = 0.02 * std::sin(12.9898 * k + 78.233 * i);
            const double signal = t > arrival ? std::sin(2 * M_PI * 60 * (t - arrival)) * std::exp(-8 * (t - arrival)) : 0;
            trace.samples.push_back(signal + noise);
        }
        set.traceSet.push_back(trace);
        spread.push_back(Pos2d{2.0 * i, 0.0});
        shot.ttMisurati.push_back(arrival);
    }
    shot.ttCalcolati.assign(kShotTraces, 0.0);
    doc.traceSets.push_back(set);
    doc.goephonesStringSet.push_back(spread);
    doc.ttArray.push_back(shot);
}

}  // namespace bench

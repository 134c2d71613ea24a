#pragma once
// Synthetic shots with known first arrivals for the automatic picker: seeded
// Gaussian noise, a causal first-arrival wavelet at the time of a direct wave
// (400 m/s) or of a refracted wave (1100 m/s, 30 ms intercept), whichever
// comes first, and the stronger later arrivals a field record has (the
// direct wave beyond the crossover, slow ground roll). Arrivals run from
// 1 ms (0.4 m offset) to about 200 ms (188 m). The signal-to-noise ratio is
// the first arrival's peak over the noise's standard deviation, alike on
// every trace; records are 300 ms long at any sampling interval.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "document/tomodocument.h"

namespace synthetic {

constexpr double kDirectVelocity = 400.0;     // m/s
constexpr double kRefractedVelocity = 1100.0;  // m/s
constexpr double kIntercept = 0.030;          // s
constexpr double kGroundRollVelocity = 180.0;  // m/s
constexpr double kRecordSeconds = 0.300;
constexpr int kReceivers = 48;
constexpr double kReceiverSpacing = 4.0;  // m

inline double directArrival(double offset) { return std::abs(offset) / kDirectVelocity; }
inline double refractedArrival(double offset) { return kIntercept + std::abs(offset) / kRefractedVelocity; }
inline double firstArrival(double offset) { return std::min(directArrival(offset), refractedArrival(offset)); }

// A causal wavelet of frequency f from time 0 on: it rises from zero like a
// recorded first break and rings down over a few periods. Peak about 1.
inline double wavelet(double t, double f)
{
    if (t < 0.0)
        return 0.0;
    return 1.45 * std::sin(2.0 * M_PI * f * t) * std::exp(-f * t);
}

// Frequency falls with offset as the ground filters the high end.
inline double arrivalFrequency(double offset) { return 60.0 + 60.0 * std::exp(-std::abs(offset) / 40.0); }

inline std::vector<double> syntheticTrace(double offset, double dt, double snr, std::mt19937& random)
{
    const std::size_t n = static_cast<std::size_t>(std::lround(kRecordSeconds / dt));
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double first = firstArrival(offset);
    const double f = arrivalFrequency(offset);
    const bool directIsFirst = directArrival(offset) <= refractedArrival(offset);
    std::vector<double> s(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) * dt;
        double v = snr * wavelet(t - first, f);
        if (!directIsFirst)
            v += 2.0 * snr * wavelet(t - directArrival(offset), 0.8 * f);
        v += 4.0 * snr * wavelet(t - std::abs(offset) / kGroundRollVelocity, 25.0);
        s[k] = v + gauss(random) + 0.3;  // a small DC offset, as raw data have
    }
    return s;
}

// One shot at shotX over kReceivers receivers from 0 m, its trace set, spread,
// pick record and attenuation record, and the true arrival of each receiver.
struct Shot {
    TomoDocument doc;
    std::vector<double> arrivals;  // s
    std::vector<double> offsets;   // m, signed
};

// makeTrace(receiver, signed offset) gives the samples of each receiver at
// receiverXs (m; by default kReceivers receivers kReceiverSpacing apart from 0).
template <class MakeTrace>
Shot shotOf(double shotX, double dt, MakeTrace makeTrace, std::vector<double> receiverXs = {})
{
    if (receiverXs.empty())
        for (int i = 0; i < kReceivers; ++i)
            receiverXs.push_back(kReceiverSpacing * i);
    const int receivers = static_cast<int>(receiverXs.size());
    Shot shot;
    GeophoneString spread;
    TraceSet set;
    for (int i = 0; i < receivers; ++i) {
        const double x = receiverXs[static_cast<std::size_t>(i)];
        spread.push_back({x, 0.0});
        SeismicTrace trace;
        trace.waveType = 3;
        trace.sampleInterval = dt;
        trace.receiverX = x;
        trace.sourceX = shotX;
        trace.samples = makeTrace(i, x - shotX);
        set.traceSet.push_back(trace);
        shot.arrivals.push_back(firstArrival(x - shotX));
        shot.offsets.push_back(x - shotX);
    }
    shot.doc.goephonesStringSet.push_back(spread);
    shot.doc.traceSets.push_back(set);
    TravelTimeRecord record;
    record.indexStesa = 0;
    record.traceSetID = 0;
    record.shotPos2d = {shotX, 0.0};
    record.ttMisurati.assign(receivers, 0.0);
    record.ttCalcolati.assign(receivers, -1.0);
    shot.doc.ttArray.push_back(record);
    AttenuationRecord attenuation(static_cast<unsigned int>(receivers), nullptr);
    attenuation.shotPos2d = record.shotPos2d;
    attenuation.indexStesa = 0;
    attenuation.traceSetID = 0;
    shot.doc.att_array.push_back(attenuation);
    return shot;
}

inline Shot syntheticShot(double shotX, double dt, double snr, unsigned int seed)
{
    std::mt19937 random(seed);
    return shotOf(shotX, dt, [&](int, double offset) { return syntheticTrace(offset, dt, snr, random); });
}

// The two shots of a line: off its end (arrivals from 1 ms to 200 ms) and in
// the middle (near offsets on both sides).
inline std::vector<double> shotPositions() { return {-0.4, 94.4}; }

}  // namespace synthetic

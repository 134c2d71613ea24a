#pragma once
// A refraction shot of any size for the picking benchmarks: receivers at
// spacing, 1 to N spacings from the source at x = 0, each trace white noise
// (deviation 0.01) until the first arrival, then a 40 Hz wavelet decaying
// over 50 ms. The first arrival is the direct wave at 600 m/s or the head
// wave of a 3500 m/s refractor with 30 ms intercept, whichever is first
// (arrivals up to 1.4 s at 4.8 km); its amplitude falls with the offset to
// about 5 times the noise at 4.8 km. The same seed gives the same shot.

#include <cmath>
#include <cstdint>
#include <random>

#include "document/tomodocument.h"

namespace bench {

struct SpreadShape {
    std::size_t channels = 96;
    std::size_t samples = 16384;
    double dt = 0.00025;   // s
    double spacing = 1.0;  // m
};

inline double spreadArrival(double offset) { return std::min(offset / 600.0, offset / 3500.0 + 0.03); }

inline SeismicTrace spreadTrace(const SpreadShape& shape, double offset, std::mt19937_64& random)
{
    std::normal_distribution<double> noise(0.0, 0.01);
    SeismicTrace trace;
    trace.waveType = 3;
    trace.sampleInterval = shape.dt;
    trace.delay = 0.0;
    trace.samples.resize(shape.samples);
    const double arrival = spreadArrival(offset);
    const double amplitude = std::sqrt(10.0 / (10.0 + offset));
    for (std::size_t k = 0; k < shape.samples; ++k) {
        const double t = static_cast<double>(k) * shape.dt - arrival;
        const double wave = t >= 0.0 ? amplitude * std::sin(2.0 * M_PI * 40.0 * t) * std::exp(-t / 0.05) : 0.0;
        trace.samples[k] = wave + noise(random);
    }
    return trace;
}

// Appends one shot (its trace set, spread, travel-time and attenuation
// records) with the source `shift` metres along the line.
inline void addSpreadShot(TomoDocument& doc, const SpreadShape& shape, std::uint64_t seed, double shift = 0.0)
{
    std::mt19937_64 random(seed);
    TraceSet set;
    GeophoneString spread;
    TravelTimeRecord shot;
    shot.indexStesa = static_cast<int>(doc.goephonesStringSet.size());
    shot.traceSetID = static_cast<int>(doc.traceSets.size());
    shot.shotPos2d = Pos2d{shift, 0.0};
    for (std::size_t i = 0; i < shape.channels; ++i) {
        const double offset = shape.spacing * static_cast<double>(i + 1);
        set.traceSet.push_back(spreadTrace(shape, offset, random));
        spread.push_back(Pos2d{shift + offset, 0.0});
    }
    shot.ttMisurati.assign(shape.channels, 0.0);
    shot.ttCalcolati.assign(shape.channels, 0.0);
    AttenuationRecord attenuation(static_cast<unsigned int>(shape.channels), nullptr);
    attenuation.indexStesa = shot.indexStesa;
    attenuation.traceSetID = shot.traceSetID;
    attenuation.shotPos2d = shot.shotPos2d;
    doc.traceSets.push_back(std::move(set));
    doc.goephonesStringSet.push_back(std::move(spread));
    doc.ttArray.push_back(std::move(shot));
    doc.att_array.push_back(std::move(attenuation));
}

}  // namespace bench

#pragma once
// The plain records held by the survey document.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/picking/shot_context.h"

class Logger;

// Marks a coordinate or distance that is not set.
constexpr double kUnsetDouble = std::numeric_limits<double>::max();

// Pick values in seconds; these three are markers, every other value is a pick.
constexpr double kNeverPicked = 0.0;
constexpr double kNoPick = -2.0;
constexpr double kRejectedPick = -99.0;

// Element access with the index test used throughout the document.
template <class List>
auto& checkedAt(List& list, std::uint64_t i)
{
    if (i >= list.size())
        throw std::out_of_range("invalid vector subscript");
    return list[static_cast<std::size_t>(i)];
}

struct Pos2d {
    double x = 0.0;  // distance along the line, m
    double z = 0.0;  // elevation, m
};

using GeophoneString = std::vector<Pos2d>;

struct SeismicTrace {
    int waveType = 4;  // 3 P-wave trace, 2 S-wave pair, 4 not yet set
    std::vector<double> samples;
    std::vector<double> samplesSX;
    std::vector<double> samplesDX;
    std::vector<double> filtered;
    double sampleInterval = kUnsetDouble;
    double sourceX = kUnsetDouble;
    double sourceZ = 0.0;
    double receiverX = kUnsetDouble;
    double receiverZ = 0.0;
    // s, negative when recording began before the source: sample k is at
    // k * sampleInterval + delay
    double delay = 0.0;

    // The signal of a horizontal pair: the difference of its two
    // components, over the shorter one.
    std::vector<double> pairDifference() const
    {
        const std::size_t n = std::min(samplesSX.size(), samplesDX.size());
        std::vector<double> difference(n);
        for (std::size_t k = 0; k < n; ++k)
            difference[k] = samplesSX[k] - samplesDX[k];
        return difference;
    }
};

struct RawTrace {
    std::vector<double> samples;
    double sourceX = 0.0;
    double sourceZ = 0.0;
    double receiverX = 0.0;
    double receiverZ = 0.0;
    double delay = 0.0;
    double sampleInterval = kUnsetDouble;
};

// A number no trace set held before: trace sets made or changed at any
// time, in any document, never share one.
inline std::uint64_t newTraceRevision()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The traces of a shot told to the picker (shot_context.h), kept while the
// trace set's revision, the choice of filtered samples and every trace's
// sampling and earliest sample stay the same.
struct TraceTiming {
    double dt = 0.0;
    double delay = 0.0;
    std::size_t earliest = 0;
};

struct PickingMemo {
    std::uint64_t revision = 0;  // none: revisions start at 1
    int useFiltered = 0;
    std::vector<TraceTiming> timing;
    ShotContext context;
    std::vector<double> automatic;  // per trace: the time the picker last stored since the refresh (s), 0 for none
    std::size_t refreshes = 0;      // how often the context was worked out
};

struct TraceSet {
    std::vector<SeismicTrace> traceSet;
    std::string filename;
    std::string filename_SX;
    std::string filename_DX;
    bool hasFiltered = false;
    bool showFiltered = false;
    // Whoever changes the samples or filtered samples of a trace set once it
    // is in a document calls markChanged(): what was worked out of them
    // (the picker's shot context) is then worked out again.
    std::uint64_t revision = newTraceRevision();
    void markChanged() { revision = newTraceRevision(); }
    // Written by the picker of this shot only (one thread per shot).
    mutable PickingMemo pickingMemo;

    SeismicTrace& trace(std::uint64_t i) { return checkedAt(traceSet, i); }
    const SeismicTrace& trace(std::uint64_t i) const { return checkedAt(traceSet, i); }
};

struct TravelTimeRecord {
    int indexStesa = -1;
    int traceSetID = -1;
    Pos2d shotPos2d;
    std::vector<double> ttMisurati;   // picks, s
    std::vector<double> ttCalcolati;  // computed through the current model, s
};

struct AttenuationRecord {
    AttenuationRecord() = default;
    AttenuationRecord(unsigned int receiverCount, Logger* logger);

    int indexStesa = -1;
    int traceSetID = -1;
    double nearestDistance = kUnsetDouble;
    int nearestTrace = -1;
    Pos2d shotPos2d;
    std::vector<Pos2d> receivers;
    std::vector<double> sampling_window;       // ms
    std::vector<double> measured_amplitude;    // -2.0 = not measured
    std::vector<double> computed_attenuation;
    std::vector<double> attenuation;           // dB, relative to the nearest trace
    std::vector<double> freqs;                 // Hz
    double nearestAmplitude = kUnsetDouble;
    Logger* logger = nullptr;

    // Amplitude analysis (document/amplitude_analysis.cpp).
    void setSamplingWindow(unsigned int receiver, double windowMs);
    void resizeSamplingWindows();
    void amplitudeSpectrum(unsigned int receiver, std::vector<double> window, double samplingFrequency);
    bool computeDecay();
};

struct VelocityLayer {
    double topDepth = 0.0;
    double topVelocity = 0.0;
    double bottomDepth = 0.0;
    double bottomVelocity = 0.0;
};

struct GeoCoord {
    double mEastFstGeoph = kUnsetDouble;
    double mEastLstGeoph = kUnsetDouble;
    double mNorthFstGeoph = kUnsetDouble;
    double mNorthLstGeoph = kUnsetDouble;
    int CRS = -1;

    // The point at distance metres from the first geophone towards the last.
    void pointAtDistance(double distance, double& easting, double& northing) const;
};

#pragma once
// The inputs the automatic picker serves, as the tests and the benchmark
// measure it: the field line's shots at their own and at coarser sampling,
// raw, after gain and after band-pass filters, and synthetic shots with known
// arrivals at every sampling interval and several signal-to-noise ratios.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "document/tomodocument.h"
#include "signal/gain_filter.h"
#include "synthetic_arrivals.h"

namespace picks {

// The picker and the validation write a line per receiver to standard output.
class SilencedStdout {
public:
    SilencedStdout() : saved(dup(STDOUT_FILENO))
    {
        std::cout.flush();
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~SilencedStdout()
    {
        std::cout.flush();
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    SilencedStdout(const SilencedStdout&) = delete;
    SilencedStdout& operator=(const SilencedStdout&) = delete;

private:
    int saved;
};

enum class Processing { Raw, Agc, BandPass, NarrowBandPass, BandPass20To200Order4, BandPass14To85Order2 };

inline const char* processingName(Processing p)
{
    switch (p) {
    case Processing::Raw: return "raw";
    case Processing::Agc: return "agc";
    case Processing::BandPass: return "bandpass";
    case Processing::NarrowBandPass: return "bandpass_14_85";
    case Processing::BandPass20To200Order4: return "bandpass_20_200_order4";
    case Processing::BandPass14To85Order2: return "bandpass_14_85_order2";
    }
    return "";
}

// Coarser sampling of a recorded shot: every factor-th sample of the mean of
// the factor samples centred on it (no shift of the arrivals).
inline void resampleShot(TomoDocument& doc, std::size_t factor)
{
    if (factor <= 1)
        return;
    for (TraceSet& set : doc.traceSets)
        for (SeismicTrace& trace : set.traceSet) {
            const std::vector<double>& s = trace.samples;
            std::vector<double> out;
            for (std::size_t k = 0; k < s.size(); k += factor) {
                const std::size_t from = k >= factor / 2 ? k - factor / 2 : 0;
                const std::size_t to = std::min(s.size(), from + factor);
                double sum = 0.0;
                for (std::size_t j = from; j < to; ++j)
                    sum += s[j];
                out.push_back(sum / static_cast<double>(to - from));
            }
            trace.samples = out;
            trace.sampleInterval *= static_cast<double>(factor);
        }
}

// A band pass as the filtering dialog runs it: low pass, then high pass.
struct BandPass {
    double lowHz, highHz;
    unsigned int order;
};

inline bool bandPassOf(Processing processing, BandPass& band)
{
    switch (processing) {
    case Processing::BandPass: band = {10.0, 200.0, 2}; return true;
    case Processing::NarrowBandPass: band = {14.0, 85.0, 1}; return true;
    case Processing::BandPass20To200Order4: band = {20.0, 200.0, 4}; return true;
    case Processing::BandPass14To85Order2: band = {14.0, 85.0, 2}; return true;
    default: return false;
    }
}

inline bool bandPass(const std::vector<double>& in, double dt, const BandPass& band, std::vector<double>& out)
{
    std::vector<double> lowPassed;
    return lowPassFilter(in, band.order, std::min(0.45, band.highHz * dt), lowPassed) &&
           highPassFilter(lowPassed, band.order, band.lowHz * dt, out);
}

// The processed samples the picker reads when it picks the filtered traces,
// as the trace processing commands make them (liquid-dsp Butterworth filters
// run forward, liquid-dsp gain control).
inline bool processShot(TomoDocument& doc, Processing processing)
{
    SilencedStdout quiet;  // the filters print their design
    BandPass band{};
    const bool filter = bandPassOf(processing, band);
    for (TraceSet& set : doc.traceSets)
        for (SeismicTrace& trace : set.traceSet) {
            if (filter) {
                if (!bandPass(trace.samples, trace.sampleInterval, band, trace.filtered))
                    return false;
            } else if (processing == Processing::Agc) {
                agcTrace(trace.samples, trace.filtered);
            } else {
                trace.filtered = trace.samples;
            }
        }
    return true;
}

// Every trace of shot 0 picked, then the shot validated, as AutoPick does.
inline void pickShot(TomoDocument& doc, bool useFiltered, bool validate = true)
{
    SilencedStdout quiet;
    const std::size_t traces = doc.traceSets[0].traceSet.size();
    for (std::size_t i = 0; i < traces; ++i)
        doc.autoPickTrace(static_cast<unsigned int>(i), 0, useFiltered ? 1 : 0);
    if (validate)
        doc.validatePicks(0);
}

// One shot file read into doc, its geometry from the trace headers.
inline bool loadFieldShotFile(const std::string& path, TomoDocument& doc)
{
    SilencedStdout quiet;
    if (doc.loadSeismicFile(path) != 0)
        return false;
    doc.buildShotsFromHeaders();
    return doc.ttArray.size() == 1 && doc.traceSets.size() == 1;
}

inline bool loadFieldShot(const std::string& folder, int shot, TomoDocument& doc)
{
    return loadFieldShotFile(folder + "/" + std::to_string(shot) + ".dat", doc);
}

// Near the source the first arrivals rise with offset: on each side of an
// in-line shot, receivers within 15 m are picked (not rejected) and their
// picks rise outward, and the receivers 1.5 m away are picked under 10 ms.
struct NearOffsetCheck {
    int sides = 0;
    int risingSides = 0;
    int risingAcceptedSides = 0;  // the picks the validation kept rise (rejected ones left out)
    int nearReceivers = 0;
    int nearPickedUnder10ms = 0;
    std::vector<std::string> failures;
};

inline void checkNearOffsets(const TomoDocument& doc, const std::string& label, NearOffsetCheck& check)
{
    const TravelTimeRecord& shot = doc.ttArray[0];
    const GeophoneString& spread = doc.goephonesStringSet[static_cast<std::size_t>(shot.indexStesa)];
    for (int side : {-1, 1}) {
        std::vector<std::pair<double, double>> near;  // |offset|, pick
        for (std::size_t i = 0; i < spread.size(); ++i) {
            const double d = (spread[i].x - shot.shotPos2d.x) * side;
            if (d > 0.0 && d <= 15.0)
                near.push_back({d, shot.ttMisurati[i]});
        }
        if (near.empty())
            continue;
        std::sort(near.begin(), near.end());
        ++check.sides;
        bool rising = true;
        for (std::size_t k = 0; k < near.size(); ++k)
            rising = rising && near[k].second > 0.0 && (k == 0 || near[k].second > near[k - 1].second);
        check.risingSides += rising ? 1 : 0;
        bool risingAccepted = true;
        double last = 0.0;
        for (const auto& [d, t] : near)
            if (t > 0.0) {
                risingAccepted = risingAccepted && t > last;
                last = t;
            }
        check.risingAcceptedSides += risingAccepted ? 1 : 0;
        std::string line = label + (side < 0 ? " left:" : " right:");
        for (const auto& [d, t] : near) {
            line += " " + std::to_string(d).substr(0, 4) + "m=" + std::to_string(t * 1000.0).substr(0, 5);
            if (std::abs(d - 1.5) < 1e-6) {
                ++check.nearReceivers;
                check.nearPickedUnder10ms += (t > 0.0 && t < 0.010) ? 1 : 0;
            }
        }
        if (!rising)
            check.failures.push_back(line);
    }
}

inline NearOffsetCheck checkInlineShots(const std::string& folder, Processing processing = Processing::Raw)
{
    NearOffsetCheck check;
    for (int shot = 102; shot <= 107; ++shot) {
        TomoDocument doc;
        if (!loadFieldShot(folder, shot, doc))
            return NearOffsetCheck{};
        if (!processShot(doc, processing))
            return NearOffsetCheck{};
        pickShot(doc, processing != Processing::Raw);
        checkNearOffsets(doc, std::to_string(shot), check);
    }
    return check;
}

// The share of one processing's picks within toleranceMs of the raw picks,
// over every trace of the nine field shots that has a raw pick.
struct Agreement {
    int compared = 0;
    int within = 0;
    double share() const { return compared ? double(within) / compared : 0.0; }
};

inline Agreement agreementWithRaw(const std::string& folder, Processing processing, double toleranceMs)
{
    Agreement agreement;
    for (int shot = 101; shot <= 109; ++shot) {
        TomoDocument raw, processed;
        if (!loadFieldShot(folder, shot, raw) || !loadFieldShot(folder, shot, processed) ||
            !processShot(processed, processing))
            return Agreement{};
        pickShot(raw, false, false);
        pickShot(processed, true, false);
        for (std::size_t i = 0; i < raw.ttArray[0].ttMisurati.size(); ++i) {
            const double a = raw.ttArray[0].ttMisurati[i];
            const double b = processed.ttArray[0].ttMisurati[i];
            if (!(a > 0.0))
                continue;
            ++agreement.compared;
            agreement.within += (b > 0.0 && std::abs(a - b) * 1000.0 <= toleranceMs) ? 1 : 0;
        }
    }
    return agreement;
}

// Synthetic shots: the share of receivers whose validated pick lies within
// 1 ms (or one sample, whichever is larger) of the true arrival.
struct SyntheticScore {
    int traces = 0;
    int within = 0;
    int nearTraces = 0;  // true arrival under 20 ms
    int nearWithin = 0;
    int rejected = 0;
    double share() const { return traces ? double(within) / traces : 0.0; }
    double nearShare() const { return nearTraces ? double(nearWithin) / nearTraces : 0.0; }
};

inline SyntheticScore scoreSynthetic(double dt, double snr, Processing processing = Processing::Raw,
                                     unsigned int seed = 1)
{
    SyntheticScore score;
    const double tolerance = std::max(0.001, dt);
    for (double shotX : synthetic::shotPositions()) {
        synthetic::Shot shot = synthetic::syntheticShot(shotX, dt, snr, seed++);
        if (!processShot(shot.doc, processing))
            return SyntheticScore{};
        pickShot(shot.doc, processing != Processing::Raw);
        for (std::size_t i = 0; i < shot.arrivals.size(); ++i) {
            const double pick = shot.doc.ttArray[0].ttMisurati[i];
            const bool ok = pick > 0.0 && std::abs(pick - shot.arrivals[i]) <= tolerance + 1e-12;
            ++score.traces;
            score.within += ok ? 1 : 0;
            score.rejected += pick == kRejectedPick ? 1 : 0;
            if (shot.arrivals[i] < 0.020) {
                ++score.nearTraces;
                score.nearWithin += ok ? 1 : 0;
            }
        }
    }
    return score;
}

}  // namespace picks

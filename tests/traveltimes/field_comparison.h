#pragma once
// Automatic picks of the real survey line against the hand picks that came
// with it: shots 101, 108 and 109, hand picks as "receiver x (m), time (ms)"
// lines whose x was digitised from a plot, so each is matched to the nearest
// receiver.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "pick_scenarios.h"

struct FieldPickComparison {
    bool loaded = false;
    std::vector<double> differencesMs;  // |automatic - hand| per matched receiver with a pick
    int failedPicks = 0;                // traces the picker found no onset on
    int rejectedPicks = 0;              // picks the validation rejected
    int handPicks = 0;
};

// Linear interpolation between closest ranks, as numpy's default.
inline double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const double rank = q / 100.0 * (values.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(rank));
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (rank - lo) * (values[hi] - values[lo]);
}

inline bool readHandPicks(const std::string& path, std::vector<std::pair<double, double>>& picks)
{
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> fields;
    while (std::getline(in, line)) {
        splitString(line, fields, " \t\r,;");
        double x = 0.0, ms = 0.0;
        if (fields.size() >= 2 && parseDouble(fields[0], x) && parseDouble(fields[1], ms))
            picks.push_back({x, ms});
    }
    return !picks.empty();
}

// The receiver nearest to a hand pick's digitised x.
inline std::size_t nearestReceiver(const GeophoneString& spread, double x)
{
    std::size_t nearest = 0;
    for (std::size_t j = 1; j < spread.size(); ++j)
        if (std::abs(spread[j].x - x) < std::abs(spread[nearest].x - x))
            nearest = j;
    return nearest;
}

// afterValidation: compare the picks that survive the validation. The shots
// may be resampled (every resample-th sample) and processed before picking.
inline FieldPickComparison compareFieldPicks(const std::string& folder, bool afterValidation,
                                             std::size_t resample = 1,
                                             picks::Processing processing = picks::Processing::Raw)
{
    FieldPickComparison result;
    const char* shots[] = {"101", "108", "109"};
    for (const char* name : shots) {
        TomoDocument doc;
        std::vector<std::pair<double, double>> hand;
        if (!picks::loadFieldShot(folder, std::stoi(name), doc) || !readHandPicks(folder + "/" + name + ".txt", hand))
            return result;
        picks::resampleShot(doc, resample);
        if (!picks::processShot(doc, processing))
            return result;

        picks::pickShot(doc, processing != picks::Processing::Raw, afterValidation);
        for (double pick : doc.ttArray[0].ttMisurati)
            result.failedPicks += pick == kNoPick ? 1 : 0;

        const GeophoneString& spread = doc.goephonesStringSet[doc.ttArray[0].indexStesa];
        for (const auto& [x, ms] : hand) {
            ++result.handPicks;
            const std::size_t nearest = nearestReceiver(spread, x);
            const double automatic = doc.ttArray[0].ttMisurati[nearest];
            if (automatic == kRejectedPick)
                ++result.rejectedPicks;
            if (automatic > 0.0)
                result.differencesMs.push_back(std::abs(automatic * 1000.0 - ms));
        }
    }
    result.loaded = true;
    return result;
}

// The onset delay of a band pass for an arrival of frequency f: the product's
// own filter run on a noiseless causal wavelet of that frequency (the
// synthetic first arrival), and the time each version first reaches a tenth
// of its own peak compared. (A causal filter delays a first break by less
// than its group delay: the leading edge comes through before the bulk.)
inline double onsetDelay(const picks::BandPass& band, double dt, double f)
{
    const double lead = 0.050;  // s of silence before the arrival
    std::vector<double> wavelet(static_cast<std::size_t>(std::lround(0.300 / dt)), 0.0), filtered;
    for (std::size_t k = 0; k < wavelet.size(); ++k)
        wavelet[k] = synthetic::wavelet(static_cast<double>(k) * dt - lead, f);
    {
        picks::SilencedStdout quiet;
        if (!picks::bandPass(wavelet, dt, band, filtered))
            return NAN;
    }
    auto firstTenth = [](const std::vector<double>& s) {
        double peak = 0.0;
        for (double v : s)
            peak = std::max(peak, std::abs(v));
        std::size_t k = 0;
        while (k < s.size() && std::abs(s[k]) < 0.1 * peak)
            ++k;
        return static_cast<double>(k);
    };
    return (firstTenth(filtered) - firstTenth(wavelet)) * dt;
}

// The dominant frequency of the first arrival: half the zero crossings per
// second over the 20 ms after the pick.
inline double arrivalFrequency(const std::vector<double>& s, double dt, double pick)
{
    const std::size_t from = static_cast<std::size_t>(std::max(0.0, pick / dt));
    const std::size_t to = std::min(s.size(), from + static_cast<std::size_t>(std::lround(0.020 / dt)));
    if (to <= from + 2)
        return NAN;
    double mean = 0.0;
    for (std::size_t k = from; k < to; ++k)
        mean += s[k];
    mean /= static_cast<double>(to - from);
    int crossings = 0;
    for (std::size_t k = from + 1; k < to; ++k)
        crossings += (s[k] > mean) != (s[k - 1] > mean) ? 1 : 0;
    return crossings / (2.0 * (to - from) * dt);
}

// Shots 101, 108 and 109 band-passed and picked on the filtered samples,
// against the hand picks plus the filter's own delay (its onset delay for an
// arrival of the dominant frequency the raw trace has in the 20 ms after the
// hand pick, held to 50-200 Hz) and against the raw picks.
struct FilteredFieldComparison {
    bool loaded = false;
    int handPicks = 0;
    int withinHand = 0;            // within 3 ms of hand pick + filter delay
    int earlierThanRaw = 0;        // more than 2 ms before the raw pick
    int earlierAndWrong = 0;       // of those, not within 3 ms of hand pick + filter delay
    int rightRejected = 0;         // within 3 ms but rejected by the validation
    std::vector<double> delaysMs;  // the filter delays used
};

inline FilteredFieldComparison compareFilteredFieldPicks(const std::string& folder, picks::Processing processing)
{
    FilteredFieldComparison result;
    picks::BandPass band{};
    if (!picks::bandPassOf(processing, band))
        return result;
    for (const char* name : {"101", "108", "109"}) {
        TomoDocument raw, filtered;
        std::vector<std::pair<double, double>> hand;
        if (!picks::loadFieldShot(folder, std::stoi(name), raw) || !picks::loadFieldShot(folder, std::stoi(name), filtered) ||
            !readHandPicks(folder + "/" + name + ".txt", hand) || !picks::processShot(filtered, processing))
            return result;
        picks::pickShot(raw, false);
        picks::pickShot(filtered, true, false);
        const std::vector<double> before = filtered.ttArray[0].ttMisurati;
        {
            picks::SilencedStdout quiet;
            filtered.validatePicks(0);
        }
        const std::vector<double>& after = filtered.ttArray[0].ttMisurati;
        const std::vector<double>& rawPicks = raw.ttArray[0].ttMisurati;
        const GeophoneString& spread = filtered.goephonesStringSet[filtered.ttArray[0].indexStesa];
        for (const auto& [x, ms] : hand) {
            ++result.handPicks;
            const std::size_t nearest = nearestReceiver(spread, x);
            const SeismicTrace& trace = raw.traceSets[0].traceSet[nearest];
            const double f = arrivalFrequency(trace.samples, trace.sampleInterval, ms / 1000.0);
            const double delay = onsetDelay(band, trace.sampleInterval, std::isfinite(f) ? std::clamp(f, 50.0, 200.0) : 100.0);
            result.delaysMs.push_back(delay * 1000.0);
            const double expected = ms / 1000.0 + delay;
            auto right = [&](double t) { return t > 0.0 && std::abs(t - expected) <= 0.003; };
            result.withinHand += right(after[nearest]) ? 1 : 0;
            const double rawPick = rawPicks[nearest];
            const bool earlier = rawPick > 0.0 && after[nearest] > 0.0 && after[nearest] < rawPick - 0.002;
            result.earlierThanRaw += earlier ? 1 : 0;
            result.earlierAndWrong += (earlier && !right(after[nearest])) ? 1 : 0;
            result.rightRejected += (right(before[nearest]) && after[nearest] == kRejectedPick) ? 1 : 0;
        }
    }
    result.loaded = true;
    return result;
}

#pragma once
// The nuisance table: every condition of field_nuisances.h at the five
// sampling intervals, picked by the program (autoPickTrace, then
// validatePicks) and by the STA/LTA + AIC picker (its picks validated the
// same way), scored as the share of live traces whose validated pick lies
// within 3 ms of the true onset.

#include <string>
#include <vector>

#include "field_nuisances.h"
#include "pick_scenarios.h"
#include "sta_lta_picker.h"

namespace nuisance {

constexpr double kTolerance = 0.003;  // s

inline std::vector<double> samplingIntervals() { return {0.0000625, 0.000125, 0.00025, 0.0005, 0.001}; }

inline std::vector<Condition> conditions()
{
    std::vector<Condition> list;
    auto add = [&](const std::string& name, auto change) {
        Condition c;
        c.name = name;
        change(c);
        list.push_back(c);
    };
    add("white", [](Condition&) {});
    add("white_snr5", [](Condition& c) { c.snr = 5.0; });
    add("lowfreq", [](Condition& c) { c.lowFrequencyNoise = true; });
    add("lowfreq_snr5", [](Condition& c) { c.lowFrequencyNoise = true, c.snr = 5.0; });
    add("burst_0ms", [](Condition& c) { c.burstAt = 0.0; });
    add("burst_0.5ms", [](Condition& c) { c.burstAt = 0.0005; });
    add("burst_2ms", [](Condition& c) { c.burstAt = 0.002; });
    add("zero_tail", [](Condition& c) { c.zeroTail = true; });
    add("zero_start", [](Condition& c) { c.zeroStart = true; });
    add("integer_counts", [](Condition& c) { c.integerCounts = true; });
    add("ground_roll", [](Condition& c) { c.groundRoll = true; });
    add("hum_50hz", [](Condition& c) { c.hum = true; });
    add("spreading", [](Condition& c) { c.spreading = true; });
    add("bad_traces", [](Condition& c) { c.badTraces = true; });
    add("reversed", [](Condition& c) { c.polarity = -1.0; });
    add("ricker", [](Condition& c) { c.wavelet = Wavelet::Ricker; });
    add("ricker_reversed", [](Condition& c) { c.wavelet = Wavelet::Ricker, c.polarity = -1.0; });
    add("all", [](Condition& c) {
        c.lowFrequencyNoise = c.zeroTail = c.zeroStart = c.integerCounts = true;
        c.groundRoll = c.hum = c.spreading = c.badTraces = true;
        c.burstAt = 0.0005;
    });
    add("all_ricker_reversed", [](Condition& c) {
        c.lowFrequencyNoise = c.zeroTail = c.zeroStart = c.integerCounts = true;
        c.groundRoll = c.hum = c.spreading = c.badTraces = true;
        c.burstAt = 0.0005;
        c.wavelet = Wavelet::Ricker, c.polarity = -1.0;
    });
    return list;
}

struct Score {
    int traces = 0;           // live traces
    int within = 0;           // validated picks within 3 ms of the truth
    int rightRejected = 0;    // picks within 3 ms rejected because of wrong picks nearer the source
    double share() const { return traces ? 100.0 * within / traces : 0.0; }
};

struct Result {
    Score ours, staLta;
    std::vector<std::vector<double>> picks;  // ours before validation, per shot
};

// The validation of picks on a shot's geometry, without its traces.
inline std::vector<double> validated(const synthetic::Shot& shot, const std::vector<double>& picks)
{
    TomoDocument doc;
    doc.goephonesStringSet = shot.doc.goephonesStringSet;
    doc.ttArray = shot.doc.ttArray;
    doc.ttArray[0].ttMisurati = picks;
    doc.att_array = shot.doc.att_array;
    picks::SilencedStdout quiet;
    doc.validatePicks(0);
    return doc.ttArray[0].ttMisurati;
}

// A right pick is rejected because of wrong picks nearer the source when,
// with those picks taken away, the validation keeps it.
inline void scoreShot(const synthetic::Shot& shot, const Condition& c, const std::vector<double>& before,
                      Score& score)
{
    const std::vector<double>& after = shot.doc.ttArray[0].ttMisurati;
    auto right = [&](double pick, std::size_t i) {
        return pick > 0.0 && std::abs(pick - shot.arrivals[i]) <= kTolerance + 1e-12;
    };
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (isDead(c, static_cast<int>(i)))
            continue;
        ++score.traces;
        score.within += right(after[i], i) ? 1 : 0;
        if (!right(before[i], i) || after[i] != kRejectedPick)
            continue;
        std::vector<double> withoutWrongNearer = before;
        for (std::size_t j = 0; j < before.size(); ++j)
            if (before[j] > 0.0 && !right(before[j], j) && shot.offsets[j] * shot.offsets[i] > 0.0 &&
                std::abs(shot.offsets[j]) < std::abs(shot.offsets[i]))
                withoutWrongNearer[j] = 0.0;
        if (withoutWrongNearer != before && validated(shot, withoutWrongNearer)[i] != kRejectedPick)
            ++score.rightRejected;
    }
}

inline Result run(const Condition& c, double dt)
{
    Result result;
    unsigned int seed = 11;
    for (double shotX : synthetic::shotPositions()) {
        synthetic::Shot shot = nuisance::shot(c, shotX, dt, seed++);
        synthetic::Shot reference = shot;
        picks::pickShot(shot.doc, false, false);
        const std::vector<double> before = shot.doc.ttArray[0].ttMisurati;
        {
            picks::SilencedStdout quiet;
            shot.doc.validatePicks(0);
        }
        scoreShot(shot, c, before, result.ours);
        result.picks.push_back(before);

        TravelTimeRecord& record = reference.doc.ttArray[0];
        for (std::size_t i = 0; i < record.ttMisurati.size(); ++i) {
            const SeismicTrace& trace = reference.doc.traceSets[0].traceSet[i];
            const int p = stalta::pick(trace.samples, dt, reference.doc.earliestSample(0, static_cast<unsigned>(i)));
            record.ttMisurati[i] = p < 0 ? kNoPick : p * dt;
        }
        const std::vector<double> staLtaBefore = record.ttMisurati;
        {
            picks::SilencedStdout quiet;
            reference.doc.validatePicks(0);
        }
        scoreShot(reference, c, staLtaBefore, result.staLta);
    }
    return result;
}

}  // namespace nuisance

#pragma once
// The nuisance table: every condition of field_nuisances.h at the five
// sampling intervals, picked by the program (autoPickTrace, then
// validatePicks) and by the STA/LTA + AIC picker (unvalidated), scored as the
// shares of live traces whose kept pick lies within 3 ms of the true onset
// and further off.

#include <string>
#include <vector>

#include "field_nuisances.h"
#include "pick_corpus.h"

namespace nuisance {

inline std::vector<Condition> conditions()
{
    ConditionList<Condition> conditions;
    auto add = [&](const std::string& name, auto change) { conditions.add(name, change); };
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
    return conditions.list;
}

struct Result {
    corpus::Score ours, staLta;
    int rightRejected = 0;  // right picks rejected because of wrong ones (sides where right picks lead)
    std::vector<std::vector<double>> picks;  // ours before validation, per shot
};

inline std::vector<char> liveTraces(const Condition& c, std::size_t traces)
{
    std::vector<char> live(traces, 1);
    for (std::size_t i = 0; i < traces; ++i)
        live[i] = !isDead(c, static_cast<int>(i));
    return live;
}

// Every shot of the condition picked by the program (autoPickTrace, then
// validatePicks) and by the STA/LTA + AIC picker, unvalidated as a user
// would run it.
inline Result run(const Condition& c, double dt)
{
    Result result;
    unsigned int seed = 11;
    for (double shotX : synthetic::shotPositions()) {
        synthetic::Shot shot = nuisance::shot(c, shotX, dt, seed++);
        const std::vector<char> live = liveTraces(c, shot.arrivals.size());
        const std::vector<double> before =
            corpus::scoreShot(shot.doc, shot.arrivals, live, result.ours, result.staLta, result.rightRejected);
        result.picks.push_back(before);
    }
    return result;
}

}  // namespace nuisance

#pragma once
// Noise as a field record holds it: the stretches of the real survey line
// (tests/data/field-seg2, shots 101, 108 and 109) ahead of their hand-picked
// first arrivals, 20-90 ms each, 72 in all. A trace of noise is a chain of
// stretches drawn at random, each on its own centre and of unit RMS, joined
// over 2 ms with cosine and sine weights (which keep the RMS of unrelated
// noise), brought to the trace's sampling interval by mean of the samples
// it spans.

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "field_comparison.h"
#include "field_nuisances.h"

namespace fieldnoise {

constexpr double kBeforePick = 0.002;  // s left out before each hand pick
constexpr double kFirstSkipped = 0.002; // s left out at the record's start
constexpr double kJoin = 0.002;        // s over which two stretches cross-fade

inline std::vector<std::vector<double>> loadStretches(double dt)
{
    std::vector<std::vector<double>> out;
    const std::string folder = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";
    for (const char* name : {"101", "108", "109"}) {
        TomoDocument doc;
        std::vector<std::pair<double, double>> hand;
        if (!picks::loadFieldShot(folder, std::stoi(name), doc) || !readHandPicks(folder + "/" + name + ".txt", hand))
            continue;
        const GeophoneString& spread = doc.goephonesStringSet[static_cast<std::size_t>(doc.ttArray[0].indexStesa)];
        for (const auto& [x, ms] : hand) {
            const auto& trace = doc.traceSets[0].traceSet[nearestReceiver(spread, x)];
            const std::size_t every = std::max<std::size_t>(1, std::lround(dt / trace.sampleInterval));
            const std::size_t from = static_cast<std::size_t>(std::lround(kFirstSkipped / trace.sampleInterval));
            const std::size_t to = std::min(trace.samples.size(), static_cast<std::size_t>(std::max(
                                                                     0.0, (ms / 1000.0 - kBeforePick) / trace.sampleInterval)));
            std::vector<double> s;
            for (std::size_t k = from; k + every <= to; k += every) {
                double sum = 0.0;
                for (std::size_t q = k; q < k + every; ++q)
                    sum += trace.samples[q];
                s.push_back(sum / static_cast<double>(every));
            }
            if (s.size() < 8)
                continue;
            double mean = 0.0;
            for (double v : s)
                mean += v / static_cast<double>(s.size());
            for (double& v : s)
                v -= mean;
            nuisance::toUnitRms(s);
            out.push_back(s);
        }
    }
    return out;
}

// The stretches at sampling interval dt, read once per process.
inline const std::vector<std::vector<double>>& stretches(double dt)
{
    static std::mutex guard;
    static std::map<double, std::vector<std::vector<double>>> done;
    std::lock_guard<std::mutex> lock(guard);
    auto found = done.find(dt);
    if (found == done.end())
        found = done.emplace(dt, loadStretches(dt)).first;
    return found->second;
}

// n samples of unit-RMS field noise at dt; zeros when the field line is
// missing (its tests check that it is read).
inline std::vector<double> trace(std::size_t n, double dt, std::mt19937& random)
{
    const std::vector<std::vector<double>>& stock = stretches(dt);
    std::vector<double> out;
    if (stock.empty())
        return std::vector<double>(n, 0.0);
    const std::size_t join = static_cast<std::size_t>(std::lround(kJoin / dt));
    std::uniform_int_distribution<std::size_t> pick(0, stock.size() - 1);
    while (out.size() < n + join) {
        const std::vector<double>& s = stock[pick(random)];
        const std::size_t overlap = out.empty() ? 0 : std::min({join, s.size() / 2, out.size()});
        const std::size_t start = out.size() - overlap;
        for (std::size_t k = 0; k < s.size(); ++k) {
            if (k < overlap) {
                const double w = 0.5 * M_PI * (static_cast<double>(k) + 0.5) / static_cast<double>(overlap);
                out[start + k] = out[start + k] * std::cos(w) + s[k] * std::sin(w);
            } else {
                out.push_back(s[k]);
            }
        }
    }
    out.resize(n);
    nuisance::toUnitRms(out);
    return out;
}

}  // namespace fieldnoise

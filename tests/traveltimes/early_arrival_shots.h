#pragma once
// A short line whose first arrivals come early in the record, under noise
// swells as strong as half the arrival, in front of a ringing wave train:
// 48 channels 1 m apart, the source 1 m off either end, 0.5 ms sampling,
// 300 ms records.
//
//  - arrivals at 9 ms + offset / 1500 m/s (10 ms at 1 m, 41 ms at 48 m): 19-82
//    samples of record before them;
//  - noise of 25-50 Hz (swells 20-30 ms long, no energy to speak of above
//    80 Hz) throughout, of RMS 0.15 at 1 m rising to 0.43 at 25 m and beyond.
//    Most of it is shared by neighbouring receivers: one series every 16 m,
//    blended between the two nearest, so a swell reaches some 10 m of the
//    spread at one time;
//  - the arrival a weak first lobe followed within 2 ms by stronger ones,
//    90-200 Hz, RMS 0.75-0.95 over its first 10 ms, then a decaying coda;
//  - from 40 ms (near) to 60 ms (far) to the record's end a train of 36 and
//    70 Hz of flat envelope, 1.4 times the arrival's RMS.
// Every shot is drawn from a fixed seed.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "field_nuisances.h"
#include "layered_shots.h"
#include "pick_corpus.h"
#include "synthetic_arrivals.h"

namespace early {

constexpr double kDt = 0.0005;
constexpr double kRecordSeconds = 0.300;
constexpr int kReceivers = 48;
constexpr double kSpacing = 1.0;         // m
constexpr double kIntercept = 0.009;     // s
constexpr double kVelocity = 1500.0;     // m/s
constexpr double kNearNoise = 0.15;      // RMS at 1 m
constexpr double kFarNoise = 0.43;       // RMS from kFarOffset on
constexpr double kFarOffset = 25.0;      // m
constexpr double kSharedNoise = 0.7;     // share of the noise's energy neighbours have in common
constexpr double kSharedEvery = 16.0;    // m between independent shared series
constexpr double kTrainRatio = 1.4;      // train RMS over the arrival's
constexpr double kTrainLow = 36.0, kTrainHigh = 70.0;  // Hz
constexpr double kTrainHighShare = 0.55;  // amplitude of the 70 Hz line over the 36 Hz one
constexpr double kTrainRamp = 0.008;     // s over which the train sets in

inline double trueArrival(double offset) { return kIntercept + std::abs(offset) / kVelocity; }

inline double noiseRms(double offset)
{
    const double x = std::abs(offset);
    return kNearNoise + (kFarNoise - kNearNoise) * std::clamp((x - 1.0) / (kFarOffset - 1.0), 0.0, 1.0);
}

// The train sets in from 40 ms at the nearest receiver to 60 ms at the farthest.
inline double trainStartOf(double offset) { return 0.040 + 0.020 * (std::abs(offset) - 1.0) / (kReceivers - 1.0); }

struct Shot {
    synthetic::Shot shot;  // document, true onsets, signed offsets
    std::vector<double> trainStarts;  // s, per receiver
};

// Unit-RMS noise of 25-50 Hz (two sections on each side), run in so that it
// is stationary.
inline std::vector<double> swellNoise(std::size_t n, std::mt19937& random)
{
    std::normal_distribution<double> gauss(0.0, 1.0);
    nuisance::Biquad h1 = nuisance::highPass(25.0, kDt), h2 = nuisance::highPass(25.0, kDt);
    nuisance::Biquad l1 = nuisance::lowPass(50.0, kDt), l2 = nuisance::lowPass(50.0, kDt);
    std::vector<double> out(n);
    const std::size_t runIn = static_cast<std::size_t>(0.5 / kDt);
    for (std::size_t k = 0; k < runIn + n; ++k) {
        const double v = l2(l1(h2(h1(gauss(random)))));
        if (k >= runIn)
            out[k - runIn] = v;
    }
    nuisance::toUnitRms(out);
    return out;
}

// The arrival alone: a weak first lobe at 0, a full one within 2 ms, more
// within 8 ms and a coda decaying over some 12 ms, scaled to `rms` over its
// first 10 ms.
inline std::vector<double> arrival(std::size_t n, double onset, double rms, std::mt19937& random)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    std::normal_distribution<double> gauss(0.0, 1.0);
    struct Lobe {
        double time, amplitude, frequency;
    };
    const double sign = uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0;
    std::vector<Lobe> lobes = {{0.0, 0.35 * sign, uniform(120.0, 180.0)},
                               {uniform(0.0005, 0.002), sign, uniform(100.0, 160.0)}};
    for (int k = 0; k < 6; ++k)
        lobes.push_back({uniform(0.001, 0.008), 0.6 * gauss(random), uniform(90.0, 200.0)});
    for (int k = 0; k < 12; ++k) {
        const double tau = uniform(0.008, 0.040);
        lobes.push_back({tau, 0.6 * gauss(random) * std::exp(-(tau - 0.008) / 0.012), uniform(90.0, 200.0)});
    }
    std::vector<double> s(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) * kDt - onset;
        for (const Lobe& l : lobes)
            s[k] += l.amplitude * layered::minimumPhase(t - l.time, l.frequency);
    }
    double energy = 0.0;
    int count = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) * kDt - onset;
        if (t >= 0.0 && t < 0.010)
            energy += s[k] * s[k], ++count;
    }
    const double scale = count > 0 && energy > 0.0 ? rms / std::sqrt(energy / count) : 0.0;
    for (double& v : s)
        v *= scale;
    return s;
}

// The train of 36 and 70 Hz of RMS `rms` from `start`, set in over kTrainRamp.
inline void addTrain(std::vector<double>& s, double start, double rms, std::mt19937& random)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    const double low = kTrainLow + uniform(-1.0, 1.0), high = kTrainHigh + uniform(-1.5, 1.5);
    const double lowPhase = uniform(0.0, 2.0 * M_PI), highPhase = uniform(0.0, 2.0 * M_PI);
    const double a = rms * std::sqrt(2.0 / (1.0 + kTrainHighShare * kTrainHighShare));
    for (std::size_t k = 0; k < s.size(); ++k) {
        const double t = static_cast<double>(k) * kDt;
        if (t < start)
            continue;
        const double ramp = t < start + kTrainRamp ? 0.5 - 0.5 * std::cos(M_PI * (t - start) / kTrainRamp) : 1.0;
        s[k] += ramp * a *
                (std::sin(2.0 * M_PI * low * t + lowPhase) + kTrainHighShare * std::sin(2.0 * M_PI * high * t + highPhase));
    }
}

// One shot with the source at shotX (-1 m or 48 m: 1 m off either end of the
// receivers at 0-47 m).
inline Shot drawShot(double shotX, unsigned int seed)
{
    std::mt19937 random(seed);
    const std::size_t n = static_cast<std::size_t>(std::lround(kRecordSeconds / kDt));
    std::vector<double> xs;
    for (int i = 0; i < kReceivers; ++i)
        xs.push_back(kSpacing * i);
    const std::size_t anchors = static_cast<std::size_t>(std::ceil(xs.back() / kSharedEvery)) + 1;
    std::vector<std::vector<double>> shared;
    for (std::size_t a = 0; a < anchors; ++a)
        shared.push_back(swellNoise(n, random));
    Shot out;
    out.shot = synthetic::shotOf(
        shotX, kDt,
        [&](int i, double offset) {
            // The shared noise at this receiver: the two nearest series,
            // weighted by cosine and sine so that its RMS stays 1.
            const double place = xs[static_cast<std::size_t>(i)] / kSharedEvery;
            const std::size_t a = std::min(static_cast<std::size_t>(place), anchors - 2);
            const double w = 0.5 * M_PI * (place - static_cast<double>(a));
            const std::vector<double> own = swellNoise(n, random);
            const double rmsArrival = std::uniform_real_distribution<double>(0.75, 0.95)(random);
            std::vector<double> s = arrival(n, trueArrival(offset), rmsArrival, random);
            const double sigma = noiseRms(offset);
            for (std::size_t k = 0; k < n; ++k) {
                const double common = std::cos(w) * shared[a][k] + std::sin(w) * shared[a + 1][k];
                s[k] += sigma * (std::sqrt(kSharedNoise) * common + std::sqrt(1.0 - kSharedNoise) * own[k]);
            }
            out.trainStarts.push_back(trainStartOf(offset) + std::uniform_real_distribution<double>(-0.002, 0.002)(random));
            addTrain(s, out.trainStarts.back(), kTrainRatio * rmsArrival, random);
            return s;
        },
        xs);
    for (std::size_t i = 0; i < xs.size(); ++i)
        out.shot.arrivals[i] = trueArrival(out.shot.offsets[i]);
    return out;
}

// The line's shots: the source off either end, two noise draws each.
inline std::vector<Shot> lineShots()
{
    std::vector<Shot> shots;
    unsigned int seed = 6300;
    for (int draw = 0; draw < 2; ++draw)
        for (double shotX : {-kSpacing, kSpacing * kReceivers})
            shots.push_back(drawShot(shotX, seed++));
    return shots;
}

// How a picker did over the line's traces. Missing: no pick (declined) or
// rejected by the validation; kept wrong: kept and more than 5 ms off.
struct Score {
    int traces = 0;
    int within3 = 0, within5 = 0;
    int keptWrong = 0, keptEarly = 0;  // early: more than 5 ms before the truth
    int declined = 0, rejected = 0;
    int rejectedRight = 0;    // of the rejected, within 5 ms before validation
    int rejectedOnTrain = 0;  // of the rejected, on the train (after its start) before validation
    int flatRuns = 0;         // runs of kept picks at one time over kFlatRun receivers or more
    std::vector<std::string> runs;
    int missing() const { return declined + rejected; }
    double share(int count) const { return traces ? 100.0 * count / traces : 0.0; }
};

constexpr double kRight = 0.005, kClose = 0.003;  // s
constexpr int kFlatRun = 5;
constexpr double kFlatSpread = 0.001;  // s; the truth rises 0.67 ms per receiver

// Runs of at least kFlatRun kept picks, in offset order on one side of the
// source (receivers without a kept pick skipped), all within kFlatSpread of
// each other, where the truth rises with offset: a kept pick without moveout
// is on noise, not on the arrival. Each run is described in `runs`.
inline int flatRuns(const std::vector<double>& kept, const std::vector<double>& offsets, std::vector<std::string>& runs)
{
    int found = 0;
    for (int side : {-1, 1}) {
        std::vector<std::pair<double, double>> line;  // |offset|, pick
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (offsets[i] * side > 0.0 && kept[i] > 0.0)
                line.push_back({std::abs(offsets[i]), kept[i]});
        std::sort(line.begin(), line.end());
        std::size_t from = 0;
        while (from < line.size()) {
            std::size_t to = from + 1;
            double low = line[from].second, high = low;
            while (to < line.size() && std::max(high, line[to].second) - std::min(low, line[to].second) <= kFlatSpread + 1e-9) {
                low = std::min(low, line[to].second), high = std::max(high, line[to].second);
                ++to;
            }
            if (to - from >= static_cast<std::size_t>(kFlatRun)) {
                ++found;
                char text[160];
                std::snprintf(text, sizeof text, "%d picks at %.1f-%.1f ms over %g-%g m", static_cast<int>(to - from),
                              low * 1000.0, high * 1000.0, line[from].first, line[to - 1].first);
                runs.push_back(text);
                from = to;
            } else {
                ++from;
            }
        }
    }
    return found;
}

// Adds one shot's picks to score: `before` as the picker left them, `kept`
// after validation (the same for a picker without one).
inline void addPicks(const Shot& drawn, const std::vector<double>& before, const std::vector<double>& kept, Score& score)
{
    const std::vector<double>& truth = drawn.shot.arrivals;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        ++score.traces;
        const double off = kept[i] - truth[i];
        if (!(before[i] > 0.0)) {
            ++score.declined;
        } else if (!(kept[i] > 0.0)) {
            ++score.rejected;
            score.rejectedRight += std::abs(before[i] - truth[i]) <= kRight + 1e-9 ? 1 : 0;
            score.rejectedOnTrain += before[i] >= drawn.trainStarts[i] ? 1 : 0;
        } else if (std::abs(off) <= kRight + 1e-9) {
            ++score.within5;
            score.within3 += std::abs(off) <= kClose + 1e-9 ? 1 : 0;
        } else {
            ++score.keptWrong;
            score.keptEarly += off < 0.0 ? 1 : 0;
        }
    }
    score.flatRuns += flatRuns(kept, drawn.shot.offsets, score.runs);
}

struct Scores {
    Score ours, textbook;
};

// The line picked by the program (autoPickTrace, then validatePicks) and by
// the textbook STA/LTA + AIC picker, unvalidated as a user would run it.
inline Scores scoreLine()
{
    Scores scores;
    for (Shot& drawn : lineShots()) {
        const std::vector<double> textbook = corpus::textbookPicks(drawn.shot.doc);
        addPicks(drawn, textbook, textbook, scores.textbook);
        picks::pickShot(drawn.shot.doc, false, false);
        const std::vector<double> before = drawn.shot.doc.ttArray[0].ttMisurati;
        {
            picks::SilencedStdout quiet;
            drawn.shot.doc.validatePicks(0);
        }
        addPicks(drawn, before, drawn.shot.doc.ttArray[0].ttMisurati, scores.ours);
    }
    return scores;
}

}  // namespace early

// What a trace's samples say before anything rises in them, and what a
// shot's traces tell each other: hum found on the noise itself, no pick
// where the record has no past, one bad sample, and bedrock faster than the
// validation's ceiling.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "document/picking/onset_picking.h"
#include "document/picking/shot_context.h"
#include "document/picking/sine_sums.h"
#include "layered_shots.h"
#include "pick_scenarios.h"
#include "sta_lta_picker.h"

namespace {

// White noise of deviation `noise`, hum of amplitude `hum` at humHz (the
// mains' 50 Hz unless said) and a random phase, and a minimum-phase arrival
// of `peak` at sample onset.
std::vector<double> humOverArrival(std::size_t n, std::size_t onset, double dt, double hum, double noise, double peak,
                                   double hz, std::mt19937& random, double humHz = 50.0)
{
    std::normal_distribution<double> gauss(0.0, noise);
    const double phase = std::uniform_real_distribution<double>(0.0, 2.0 * M_PI)(random);
    std::vector<double> s(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) * dt;
        s[k] = gauss(random) + hum * std::sin(2.0 * M_PI * humHz * t + phase) +
               peak * layered::minimumPhase(t - static_cast<double>(onset) * dt, hz);
    }
    return s;
}

}  // namespace

// The sums of samples against sines of many frequencies at once are the
// sums taken one frequency at a time, on a short stretch and on a long one
// far into its record (where phases stepped from sample to sample would
// drift).
TEST(TraceDetection, SineSumsAreTheSumsOneFrequencyAtATime)
{
    struct Case {
        std::size_t samples, first;
    };
    for (const Case c : {Case{777, 123}, Case{20000, 60000}}) {
        SCOPED_TRACE(c.samples);
        std::mt19937 random(2);
        std::normal_distribution<double> gauss(0.0, 1.0);
        std::vector<double> v(c.samples);
        for (double& x : v)
            x = gauss(random);
        const double dt = 0.00025, lowest = 20.3, step = 0.37;
        const std::size_t count = 300;
        const std::vector<std::complex<double>> sums = sineSums(v, c.first, dt, lowest, step, count);
        ASSERT_EQ(sums.size(), count);
        for (std::size_t i : {0u, 1u, 17u, 150u, 299u}) {
            std::complex<double> direct = 0.0;
            const double f = lowest + static_cast<double>(i) * step;
            for (std::size_t m = 0; m < v.size(); ++m)
                direct += v[m] * std::polar(1.0, -2.0 * M_PI * std::fmod(f * static_cast<double>(c.first + m) * dt, 1.0));
            EXPECT_NEAR(std::abs(sums[i] - direct), 0.0, 1e-9 * static_cast<double>(v.size())) << "frequency " << f;
        }
    }
}

// Hum far louder than the arrival hides it from the detector: with the hum
// in, nothing rises. The hum is found on the noise itself, before any rise,
// and taken out; the arrival, 30 to 150 times the noise that is left, is
// then picked, on every seed: the mains' hum and a machine's (anywhere from
// 20 to 100 Hz). A machine's sine is taken out of the whole record, and a
// frequency off by a share of the search's finest step leaves a hum that
// grows toward the record's ends, where its first samples, with no past,
// rise over the rest.
TEST(TraceDetection, HumThatHidesTheArrivalIsFoundBeforeAnyRise)
{
    const double dt = 0.00025;
    const std::size_t onset = 600;
    for (double humHz : {50.0, 23.7, 87.3}) {
        int picked = 0;
        for (unsigned int seed = 0; seed < 20; ++seed) {
            std::mt19937 random(seed);
            const double peak = std::uniform_real_distribution<double>(0.3, 1.5)(random);
            const double hz = std::uniform_real_distribution<double>(40.0, 120.0)(random);
            const std::vector<double> s = humOverArrival(1200, onset, dt, 1.0, 0.01, peak, hz, random, humHz);
            picked += std::abs(firstBreakSample(s, dt) - static_cast<int>(onset)) <= 4 ? 1 : 0;
        }
        EXPECT_GE(picked, 20) << humHz << " Hz";
    }
}

// A whole shot under mains hum of five times the far trace's first arrival:
// its traces tell the hum's frequency, and every trace is picked within 3 ms.
TEST(TraceDetection, AShotUnderLoudHumTellsItsFrequencyAndIsPicked)
{
    layered::Condition c;
    c.snr = 20.0, c.hum = 5.0;
    for (unsigned int seed = 0; seed < 5; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed * 7919u + 17u);
        layered::Design d = layered::drawDesign(c, 0.00025, random);
        d.receivers = 24;
        layered::Shot drawn = layered::makeShot(c, d, seed);
        const std::vector<SeismicTrace>& traces = drawn.shot.doc.traceSets[0].traceSet;
        std::vector<ShotTrace> shot;
        for (std::size_t i = 0; i < traces.size(); ++i)
            shot.push_back({&traces[i].samples, d.dt, 0.0, drawn.shot.doc.earliestSample(0, static_cast<unsigned>(i))});
        EXPECT_EQ(shotContext(shot).humHz, 50.0);
        picks::pickShot(drawn.shot.doc, false, false);
        int right = 0;
        for (std::size_t i = 0; i < traces.size(); ++i)
            right += std::abs(drawn.shot.doc.ttArray[0].ttMisurati[i] - drawn.shot.arrivals[i]) <= 0.003 ? 1 : 0;
        EXPECT_EQ(right, 24);
    }
}

namespace {

// Of 100 seeds of white noise of deviation `noise` under a minimum-phase
// arrival of `peak` and hz at sample onset, those the search from `earliest`
// picks before sample `before`.
int seedsPickedEarly(std::size_t n, double dt, double noise, double peak, double hz, double onset,
                     std::size_t earliest, int before)
{
    int early = 0;
    for (unsigned int seed = 0; seed < 100; ++seed) {
        std::mt19937 random(seed);
        std::normal_distribution<double> gauss(0.0, noise);
        std::vector<double> s(n);
        for (std::size_t k = 0; k < s.size(); ++k)
            s[k] = gauss(random) + peak * layered::minimumPhase((static_cast<double>(k) - onset) * dt, hz);
        const int pick = firstBreakSample(s, dt, earliest);
        early += pick >= 0 && pick < before ? 1 : 0;
    }
    return early;
}

}  // namespace

// Where the search begins at the record's first sample (no geometry, or a
// receiver nearer than the fastest wave goes in a sample), nothing lies
// before it to compare with: the noise's first samples are no arrival. White
// noise with an arrival six times over it at sample 1000: no seed picks the
// record's start.
TEST(TraceDetection, NoPickOnTheRecordsFirstSamples)
{
    for (double dt : {0.00025, 0.0005, 0.001}) {
        SCOPED_TRACE(dt);
        EXPECT_EQ(seedsPickedEarly(2000, dt, 1.0, 6.0, 60.0, 1000.0, 0, 900), 0);
    }
}

// A near receiver's arrival comes within the first window of a search that
// begins a few samples into the record, and those samples of noise before
// the search's first rise tell nothing of the noise's level: white noise with
// an arrival ten times over it at sample 20 is picked there, never on the
// noise before it. (Searched from the very first sample, 5 seeds in 100
// still pick the noise: the rise there is no sharper than over the whole
// first window.)
TEST(TraceDetection, ANearArrivalIsPickedOverTheNoiseBeforeIt)
{
    for (std::size_t earliest : {2u, 3u, 4u, 8u}) {
        SCOPED_TRACE(earliest);
        EXPECT_EQ(seedsPickedEarly(1600, 0.000125, 0.1, 1.0, 100.0, 20.0, earliest, 16), 0);
    }
}

// A sample that is not a number, infinite, or finite but absurd beside the
// trace's others (1e160, which a 64-bit trace can hold and whose square
// overflows; a 32-bit float's largest) is one bad sample: the trace is
// picked as it is without it, whether the bad sample lies in the noise, at
// the record's start, in the arrival or 11 ms after its onset.
TEST(TraceDetection, ABadSampleIsNotALostTrace)
{
    const double dt = 0.00025;
    std::mt19937 random(4);
    const std::vector<double> clean = humOverArrival(1200, 500, dt, 0.0, 0.05, 1.0, 60.0, random);
    const int cleanPick = firstBreakSample(clean, dt);
    ASSERT_NEAR(cleanPick, 500, 4);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e160, -1e160,
                       static_cast<double>(std::numeric_limits<float>::max())})
        for (std::size_t at : {0u, 200u, 510u, 544u}) {
            char label[64];
            std::snprintf(label, sizeof label, "%g at %zu", bad, at);
            SCOPED_TRACE(label);
            std::vector<double> s = clean;
            s[at] = bad;
            EXPECT_NEAR(firstBreakSample(s, dt), cleanPick, 2);
        }
}

// In a shot, one trace's absurd sample (1e160, a 32-bit float's largest)
// before its arrival or 11 ms after its onset moves no pick of any trace
// and loses none, with noise and without.
TEST(TraceDetection, AnAbsurdSampleInAShotMovesNoPick)
{
    const double dt = 0.00025;
    for (layered::Noise noise : {layered::Noise::None, layered::Noise::White}) {
        layered::Condition c;
        c.noise = noise;
        std::mt19937 random(33);
        layered::Design d = layered::drawDesign(c, dt, random);
        d.receivers = 24;
        const layered::Shot shot = layered::makeShot(c, d, 9);
        TomoDocument cleanDoc = shot.shot.doc;
        picks::pickShot(cleanDoc, false, false);
        const std::size_t trace = 17;
        const std::size_t onset = static_cast<std::size_t>(std::ceil(shot.shot.arrivals[trace] / dt));
        ASSERT_GT(cleanDoc.ttArray[0].ttMisurati[trace], 0.0);
        for (double absurd : {1e160, static_cast<double>(std::numeric_limits<float>::max())})
            for (std::size_t at : {onset / 2, onset + 44}) {
                char label[64];
                std::snprintf(label, sizeof label, "noise %d, %g at %zu", static_cast<int>(noise), absurd, at);
                SCOPED_TRACE(label);
                TomoDocument doc = shot.shot.doc;
                doc.traceSets[0].traceSet[trace].samples[at] = absurd;
                picks::pickShot(doc, false, false);
                EXPECT_EQ(doc.ttArray[0].ttMisurati, cleanDoc.ttArray[0].ttMisurati);
            }
    }
}

// A shot without noise whose traces hold a few faint samples ahead of their
// first arrival (1e-41 to 1e-5 of its peak, as a modelling program's
// numerical precursors or a filter's tail leave them), milliseconds ahead:
// every trace is picked as without them, never at the first faint sample.
TEST(TraceDetection, FaintSamplesAheadOfTheArrivalAreSilence)
{
    const double dt = 0.00025;
    layered::Condition c;
    c.noise = layered::Noise::None;
    std::mt19937 random(21);
    layered::Design d = layered::drawDesign(c, dt, random);
    d.receivers = 24;
    d.ricker = false;
    const layered::Shot clean = layered::makeShot(c, d, 5);
    TomoDocument cleanDoc = clean.shot.doc;
    picks::pickShot(cleanDoc, false, false);
    ASSERT_EQ(cleanDoc.ttArray[0].ttMisurati.size(), 24u);
    struct Faint {
        double share;  // of the first arrival's peak
        double ahead;  // s
    };
    const std::vector<std::vector<Faint>> cases = {
        {{1e-30, 0.008}},
        {{1e-5, 0.008}},
        {{1e-41, 0.012}, {1e-20, 0.008}, {1e-5, 0.004}},
    };
    for (const std::vector<Faint>& faint : cases) {
        TomoDocument doc = clean.shot.doc;
        int changed = 0;
        for (std::size_t i = 0; i < 24; ++i) {
            std::vector<double>& x = doc.traceSets[0].traceSet[i].samples;
            const std::size_t onset = static_cast<std::size_t>(std::ceil(clean.shot.arrivals[i] / dt));
            double peak = 0.0;
            for (std::size_t k = onset; k < std::min(x.size(), onset + 40); ++k)
                peak = std::max(peak, std::abs(x[k]));
            for (const Faint& f : faint) {
                const double at = std::round(f.ahead / dt);
                if (static_cast<double>(onset) > at + 1.0)
                    x[onset - static_cast<std::size_t>(at)] = f.share * peak, ++changed;
            }
        }
        ASSERT_GT(changed, 12);
        picks::pickShot(doc, false, false);
        char label[64];
        std::snprintf(label, sizeof label, "%g of the peak, %zu faint samples", faint.front().share, faint.size());
        SCOPED_TRACE(label);
        EXPECT_EQ(doc.ttArray[0].ttMisurati, cleanDoc.ttArray[0].ttMisurati);
    }
}

namespace {

// Shots over bedrock of 5000-6000 m/s under a thin soil: beyond some tens of
// metres the bedrock's head wave arrives first, and on the far traces sooner
// than offset / 4500 m/s.
struct BedrockScore {
    int traces = 0;        // live traces whose offset / first arrival is under 4500 m/s
    int right = 0;         // of them, kept within 3 ms
    int rightRejected = 0; // right picks of any trace the validation rejected, not too fast on their own
    int tooFast = 0;       // right picks rejected as faster than 4500 m/s offset over time (a sample early)
    int fast = 0;          // live traces whose first arrival is faster
    int picked = 0;        // of the slower ones, picked within 3 ms before the validation
    int noisy = 0;         // shots told to hold noise
    int fastKeptWrong = 0; // faster traces keeping a pick more than 3 ms off
};

BedrockScore bedrockShots(layered::Noise noise, double dt)
{
    layered::Condition c;
    c.noise = noise;
    BedrockScore score;
    for (unsigned int seed = 0; seed < 8; ++seed) {
        std::mt19937 random(seed * 7919u + 17u);
        auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
        layered::Design d = layered::drawDesign(c, dt, random);
        d.layers = {{uniform(300.0, 600.0), uniform(0.5, 2.0)}, {uniform(5000.0, 6000.0), 0.0}};
        d.receivers = 48;
        d.spacing = uniform(2.0, 5.0);
        layered::Shot drawn = layered::makeShot(c, d, seed);
        TomoDocument& doc = drawn.shot.doc;
        {
            std::vector<ShotTrace> shot;
            for (std::size_t i = 0; i < doc.traceSets[0].traceSet.size(); ++i)
                shot.push_back({&doc.traceSets[0].traceSet[i].samples, dt, 0.0, doc.earliestSample(0, static_cast<unsigned>(i))});
            score.noisy += shotContext(shot).noise == ShotNoise::Present ? 1 : 0;
        }
        picks::pickShot(doc, false, false);
        const std::vector<double> picked = doc.ttArray[0].ttMisurati;
        {
            picks::SilencedStdout quiet;
            doc.validatePicks(0);
        }
        for (std::size_t i = 0; i < picked.size(); ++i) {
            const double truth = drawn.shot.arrivals[i];
            const double kept = doc.ttArray[0].ttMisurati[i];
            if (std::abs(picked[i] - truth) <= 0.003 && !(kept > 0.0) &&
                std::abs(drawn.shot.offsets[i]) / truth <= 4500.0)
                ++(std::abs(drawn.shot.offsets[i]) / picked[i] > 4500.0 ? score.tooFast : score.rightRejected);
            if (std::abs(drawn.shot.offsets[i]) / truth > 4500.0) {
                ++score.fast;
                score.fastKeptWrong += kept > 0.0 && std::abs(kept - truth) > 0.003 ? 1 : 0;
                continue;
            }
            ++score.traces;
            score.picked += std::abs(picked[i] - truth) <= 0.003 ? 1 : 0;
            score.right += kept > 0.0 && std::abs(kept - truth) <= 0.003 ? 1 : 0;
        }
    }
    return score;
}

}  // namespace

// Over bedrock the far traces' first arrival comes before offset / 4500 m/s,
// in the stretch the shot's context reads as noise only. A shot without noise
// is still told to hold none (its far traces leave their silence there at
// their arrival), and the picker picks every trace whose first arrival is
// slower within 3 ms, with or without noise. The side's curve follows the
// bedrock's head wave, faster than 4500 m/s along the line though each pick
// is slower from the source: without noise the validation rejects no right
// pick but those a sample early that its own offset/time rule finds too
// fast, and with noise at most 1 % of them.
TEST(TraceDetection, BedrockFasterThanTheValidationsCeiling)
{
    for (layered::Noise noise : {layered::Noise::None, layered::Noise::White})
        for (double dt : {0.000125, 0.00025, 0.0005}) {
            SCOPED_TRACE(std::to_string(dt) + (noise == layered::Noise::None ? " without noise" : " white noise"));
            const BedrockScore s = bedrockShots(noise, dt);
            if (noise == layered::Noise::None) {
                EXPECT_EQ(s.noisy, 0);
                EXPECT_EQ(s.rightRejected, 0);
            } else {
                EXPECT_LE(s.rightRejected, 0.01 * s.traces);
            }
            EXPECT_GE(s.picked, 0.99 * s.traces);
            std::printf("bedrock %s dt %g ms: %d of %d kept within 3 ms (%d picked), %d right rejected (%d as too fast), %d faster traces (%d kept wrong), %d noisy shots\n",
                        noise == layered::Noise::None ? "noise-free" : "white snr 10", dt * 1000.0, s.right,
                        s.traces, s.picked, s.rightRejected, s.tooFast, s.fast, s.fastKeptWrong, s.noisy);
        }
}

// A wave that reaches the far traces before the fastest wave the validation
// accepts (bedrock's head wave, 0.9 ms later on each trace further out) is
// loud in the stretch the shot's context reads as noise, and the loud samples
// of the traces together chain into one long group; it starts later on each
// trace, and is no transient the traces share. The trigger's cross-feed,
// loud on every trace at one instant, is one.
TEST(TraceDetection, AWaveCrossingTheSpreadIsNoSharedTransient)
{
    const double dt = 0.00025;
    const std::size_t traces = 24, samples = 1200;
    std::mt19937 random(5);
    std::normal_distribution<double> gauss(0.0, 0.01);
    std::vector<std::vector<double>> records(traces, std::vector<double>(samples));
    for (std::size_t i = 0; i < traces; ++i) {
        const double arrival = 0.024 + 0.0009 * static_cast<double>(i);
        for (std::size_t k = 0; k < samples; ++k)
            records[i][k] = gauss(random) + layered::minimumPhase(static_cast<double>(k) * dt - arrival, 60.0);
    }
    auto contextOf = [&](const std::vector<std::vector<double>>& shot) {
        std::vector<ShotTrace> entries;
        for (std::size_t i = 0; i < traces; ++i) {
            // The search would start 10 ms after the trace's arrival.
            const double earliest = 0.034 + 0.0009 * static_cast<double>(i);
            entries.push_back({&shot[i], dt, 0.0, static_cast<std::size_t>(earliest / dt)});
        }
        return shotContext(entries);
    };
    EXPECT_TRUE(contextOf(records).transients.empty());

    for (std::vector<double>& s : records)
        for (std::size_t k = 20; k < 26; ++k)
            s[k] += k % 2 ? 1.0 : -1.0;
    const ShotContext withCrossFeed = contextOf(records);
    ASSERT_EQ(withCrossFeed.transients.size(), 1u);
    EXPECT_LE(withCrossFeed.transients[0].first, 20 * dt);
    EXPECT_GE(withCrossFeed.transients[0].second, 25 * dt);
    EXPECT_LT(withCrossFeed.transients[0].second, 0.024);
}

namespace {

// Of 20 draws of white noise (deviation 1, 0.25 ms sampling, 300 ms) with a
// weak first arrival at 60 ms (peak 6) and the later waves later(k, t) adds
// at sample k, time t, those picked within 3 ms of the arrival.
template <class Later>
int weakArrivalsPicked(Later later)
{
    const double dt = 0.00025;
    const std::size_t n = 1200, onset = 240;
    int right = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        std::normal_distribution<double> gauss(0.0, 1.0);
        std::vector<double> s(n);
        for (std::size_t k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) * dt;
            s[k] = gauss(random) + 6.0 * layered::minimumPhase(t - static_cast<double>(onset) * dt, 60.0) +
                   later(k, t);
        }
        const int pick = firstBreakSample(s, dt, 0);
        right += pick >= 0 && std::abs(pick - static_cast<int>(onset)) * dt <= 0.003 ? 1 : 0;
    }
    return right;
}

}  // namespace

// A weak first arrival (peak 6 times the noise's deviation) under a strong
// later wave whose swing stays on one side more than on the other (58 % of
// its samples above zero) and fills most of the record: the record's median
// lies near a deviation of the noise off the noise's centre, which doubles
// the noise's energy about it, and the weak arrival no longer stood out of
// it (7 of 20 draws picked). The noise's own centre is the zero line.
TEST(TraceDetection, AWeakArrivalStandsOutOfNoiseOffTheRecordsMedian)
{
    const std::size_t later = 400;
    const int right = weakArrivalsPicked([&](std::size_t k, double t) {
        return k >= later ? 300.0 * (std::sin(2.0 * M_PI * 60.0 * (t - static_cast<double>(later) * 0.00025)) + 0.25)
                          : 0.0;
    });
    EXPECT_GE(right, 19);
}

// The same weak arrival, then a strong wave swinging evenly about zero
// (100 to 225 ms) and the long one-sided swing it leaves behind, 10 times
// the noise's deviation, over the record's last quarter: the swing draws
// the record's median a deviation of the noise off the noise's centre. Of
// the samples near that zero line, which the noise's centre is the median
// of, the band of 3 deviations holds hardly any of the swing's, one of 5 or
// 10 deviations most of them, and their median stays by the zero line: the
// weak arrival was then picked on none of 20 draws (5 of 40 at 5).
TEST(TraceDetection, TheNoisesCentreLeavesOutALaterOneSidedSwing)
{
    const int right = weakArrivalsPicked([](std::size_t k, double t) {
        if (k >= 900)
            return 10.0;
        return k >= 400 ? 300.0 * std::sin(2.0 * M_PI * 60.0 * (t - 0.1)) : 0.0;
    });
    EXPECT_GE(right, 19);
}

// A P that comes 10 ms into the record, before the record holds a few
// detector windows of noise: the noise is what lies before it, not the
// quietest stretch of the record, which holds the P itself when later
// arrivals fill the rest (and their one-sided swings draw the record's median
// off the noise's centre). White noise of 1e-4, a P of peak 1 at 10 ms
// (minimum-phase or Ricker, 30 to 100 Hz) and later arrivals every 40 ms at 2
// to 15 times the P, or none: the P is picked within a millisecond.
TEST(TraceDetection, AnArrivalNearTheRecordsStartStandsOutOfTheNoiseBeforeIt)
{
    const double onset = 0.010;
    for (double dt : {0.00025, 0.0005})
        for (double hz : {30.0, 60.0, 100.0})
            for (bool ricker : {false, true})
                for (double later : {0.0, 2.0, 15.0}) {
                    char label[96];
                    std::snprintf(label, sizeof label, "dt %g, %g Hz, ricker %d, later x%g", dt, hz, ricker, later);
                    SCOPED_TRACE(label);
                    auto wavelet = [&](double t) {
                        return ricker ? layered::rickerFromOnset(t, hz) : layered::minimumPhase(t, hz);
                    };
                    const std::size_t n = static_cast<std::size_t>(std::lround(0.5 / dt));
                    std::mt19937 random(1);
                    std::normal_distribution<double> gauss(0.0, 1e-4);
                    std::vector<double> s(n);
                    for (std::size_t k = 0; k < n; ++k) {
                        const double t = static_cast<double>(k) * dt;
                        s[k] = gauss(random) + wavelet(t - onset);
                        for (double at = onset + 0.040; at < 0.5; at += 0.040)
                            s[k] += later * wavelet(t - at);
                    }
                    EXPECT_NEAR(firstBreakSample(s, dt, 0) * dt, onset, 0.001);
                }
}

// A strong later wave (ground roll, an S wave 10 to 125 times the P) raises
// no bar over white noise: a P at a signal-to-noise ratio of 5, whose
// energy ratio lies between 4 and 16, is picked in front of it on at least
// 22 of 24 traces, and on no fewer than the textbook STA/LTA picker's, at
// every frequency of the P and delay of the later wave.
TEST(TraceDetection, AStrongLaterWaveHidesNoClearP)
{
    const double dt = 0.00025, onset = 0.100;
    for (double hz : {40.0, 60.0, 100.0})
        for (double gap : {0.010, 0.040})
            for (double later : {0.0, 10.0, 125.0}) {
                char label[96];
                std::snprintf(label, sizeof label, "%g Hz, later x%g after %g s", hz, later, gap);
                SCOPED_TRACE(label);
                int ours = 0, textbook = 0;
                for (unsigned seed = 1; seed <= 24; ++seed) {
                    std::mt19937 random(seed);
                    std::normal_distribution<double> gauss(0.0, 1.0 / 5.0);
                    std::vector<double> s(1600);
                    for (std::size_t k = 0; k < s.size(); ++k) {
                        const double t = static_cast<double>(k) * dt;
                        s[k] = gauss(random) + layered::minimumPhase(t - onset, hz) +
                               later * layered::minimumPhase(t - onset - gap, hz / 2.0);
                    }
                    const int pick = firstBreakSample(s, dt, 40);
                    const int other = stalta::pick(s, dt, 40);
                    ours += pick >= 0 && std::abs(pick * dt - onset) <= 0.003 ? 1 : 0;
                    textbook += other >= 0 && std::abs(other * dt - onset) <= 0.003 ? 1 : 0;
                }
                EXPECT_GE(ours, 22);
                EXPECT_GE(ours, textbook);
            }
}

// A trigger's burst at the record's start, which the shot's traces share and
// the picker hears as no arrival, leaves the samples after it too short a
// past to judge a rise by over white noise: the trace's highest rise still
// sets the bar there. Shots with a burst three times the farthest arrival at
// time 0: no trace is picked within the burst's first 3 ms.
TEST(TraceDetection, NoPickInATriggersBurstBeforeAShortPast)
{
    for (layered::Condition c : layered::conditions()) {
        if (c.name != "trigger_0ms")
            continue;
        for (double dt : {0.000125, 0.001})
            for (unsigned shot = 0; shot < 8; ++shot) {
                const unsigned seed = 1000 + shot * 31 + static_cast<unsigned>(dt * 1e7);
                layered::Shot drawn = layered::drawShot(c, dt, seed);
                picks::pickShot(drawn.shot.doc, false, false);
                const std::vector<double>& picked = drawn.shot.doc.ttArray[0].ttMisurati;
                for (std::size_t i = 0; i < picked.size(); ++i) {
                    SCOPED_TRACE(testing::Message() << "dt " << dt << " shot " << shot << " trace " << i);
                    if (drawn.shot.arrivals[i] > 0.010)
                        EXPECT_FALSE(picked[i] > 0.0 && picked[i] < 0.003);
                }
            }
    }
}

// A weak P 10 to 14 ms into the record (white noise, its peak 6.7 times the
// noise's deviation), an S 20 times it that comes as late again and, with
// the surface waves after it, rings on to the record's end: the record's
// quietest stretch holds the P, and the noise is what lies before it. 24
// draws at each onset: the P is picked within 2 ms on at least 12 (13, 13
// and 19 today; with the quietest stretch as the noise 0, 1 and 5).
TEST(TraceDetection, AWeakPNearTheRecordsStartIsNotTakenForItsNoise)
{
    const double dt = 0.00025;
    for (double onset : {0.010, 0.012, 0.014}) {
        SCOPED_TRACE(onset);
        int ours = 0;
        for (unsigned seed = 1; seed <= 24; ++seed) {
            std::mt19937 random(seed);
            std::normal_distribution<double> gauss(0.0, 0.15);
            std::vector<double> s(400);
            for (std::size_t k = 0; k < s.size(); ++k) {
                const double t = static_cast<double>(k) * dt;
                s[k] = gauss(random) + layered::minimumPhase(t - onset, 60.0);
                for (double at = 2.0 * onset; at < 0.1; at += 0.02)
                    s[k] += 20.0 * layered::minimumPhase(t - at, 30.0);
            }
            const int pick = firstBreakSample(s, dt, 0);
            ours += pick >= 0 && std::abs(pick * dt - onset) <= 0.002 ? 1 : 0;
        }
        EXPECT_GE(ours, 12);
    }
}



// A near receiver of a 24-bit recorder: a 4 s record at 16 kHz, noise of a
// count, and a short arrival at 10 ms peaking at 2^20 to 2^22 counts, whose
// few loud samples are far fewer than a hundredth of the record's. No
// sample of it is absurd beside the trace's others: it is picked at its
// onset. (Measured against 2^12 times the level its loudest hundredth
// reaches instead of 2^24, its peak was bridged as bad samples and the pick
// came 2.5-3.7 ms late.)
TEST(TraceDetection, ANearFullScaleArrivalHoldsNoBadSample)
{
    const double dt = 0.0000625, onset = 0.010;
    const std::size_t n = static_cast<std::size_t>(std::lround(4.0 / dt));
    for (const auto& [hz, peak] : {std::pair{200.0, 1048576.0}, {200.0, 4194304.0}, {100.0, 4194304.0}}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz, peak " + std::to_string(peak));
        std::mt19937 random(3);
        std::normal_distribution<double> gauss(0.0, 1.0);
        std::vector<double> s(n);
        for (std::size_t k = 0; k < n; ++k)
            s[k] = std::round(gauss(random) + peak * layered::minimumPhase(static_cast<double>(k) * dt - onset, hz));
        EXPECT_NEAR(firstBreakSample(s, dt, 0) * dt, onset, 0.0005);
    }
}

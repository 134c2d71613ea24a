#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "document/picking/onset_picking.h"
#include "field_noise.h"
#include "nuisance_table.h"
#include "pick_conditions.h"
#include "pick_scenarios.h"
#include "synthetic_arrivals.h"

namespace {

// A far trace of an elastic shot under the field line's noise (unit RMS):
// an emergent P of peak `p` at tP and, at twice its time, an S `s` times
// stronger and lower in frequency.
std::vector<double> farTrace(double dt, double tP, double p, double s, unsigned int seed)
{
    std::mt19937 random(seed);
    std::vector<double> x = fieldnoise::trace(static_cast<std::size_t>(std::lround(0.2 / dt)), dt, random);
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double t = static_cast<double>(k) * dt;
        x[k] += p * synthetic::wavelet(t - tP, 80.0) + p * s * synthetic::wavelet(t - 2.0 * tP, 40.0);
    }
    return x;
}

// Draw `draw` of the modelled condition `name` of list (elastic or
// wave-equation shots) at dt, picked without validation; arrivals receives
// the true first arrivals.
template <class Conditions, class ShotXs, class Draw>
std::vector<double> drawnPicks(const Conditions& list, const std::string& name, double dt, int draw, ShotXs shotXs,
                               Draw drawShot, std::vector<double>& arrivals)
{
    for (const auto& c : list) {
        if (c.name != name)
            continue;
        const std::vector<double> xs = shotXs(c);
        wave::Shot drawn = drawShot(c, xs[static_cast<std::size_t>(draw / conditions::kWaveNoiseDraws)], dt,
                                    conditions::modelledSeed(draw, dt));
        picks::pickShot(drawn.shot.doc, false, false);
        arrivals = drawn.shot.arrivals;
        return drawn.shot.doc.ttArray[0].ttMisurati;
    }
    ADD_FAILURE() << "no condition " << name;
    return {};
}

// Each of `traces` (draw, trace) of an elastic condition picked within 3 ms.
void expectElasticWithin3ms(const std::string& name, double dt, const std::vector<std::pair<int, std::size_t>>& traces)
{
    for (const auto& [draw, trace] : traces) {
        std::vector<double> arrivals;
        const std::vector<double> picks = drawnPicks(
            elastic::conditions(), name, dt, draw, [](const elastic::Condition&) { return elastic::shotXs(); },
            elastic::drawShot, arrivals);
        ASSERT_GT(picks.size(), trace);
        EXPECT_NEAR(picks[trace], arrivals[trace], corpus::kTolerance) << name << " draw " << draw << " trace " << trace;
    }
}

}  // namespace

// A weak P under the field line's noise, in front of an S 10 or 30 times
// stronger: the S lifts the detector's bar over the P's ratio, and a 3 ms
// window hears the P where it stands clear of the noise's own swell. The
// textbook picker (a 2 ms window) finds these; before, ours picked the S on
// half of them.
TEST(WeakPUnderFieldNoise, ShorterWindowHearsThePInFrontOfAStrongS)
{
    ASSERT_GE(fieldnoise::stretches(0.00025).size(), 70u) << "the field line's noise is not read";
    const double dt = 0.00025, tP = 0.035;
    for (double p : {4.0, 5.0})
        for (double s : {10.0, 30.0}) {
            int within = 0;
            for (unsigned int seed = 1; seed <= 24; ++seed) {
                TraceContext context;
                context.earliest = static_cast<std::size_t>(std::lround(0.008 / dt));
                context.shotNoise = ShotNoise::Present;
                const int pick = firstBreakSample(farTrace(dt, tP, p, s, seed), dt, context);
                within += pick >= 0 && std::abs(pick * dt - tP) <= 0.003 ? 1 : 0;
            }
            SCOPED_TRACE("P " + std::to_string(p) + " times the noise, S " + std::to_string(s) + " times the P");
            EXPECT_GE(within, 20);
        }
}

// At 1 ms sampling a 3 ms window holds three samples, and a burst of three
// samples of the noise (3.5 times its RMS) ahead of a strong S would pass
// for an arrival over it: the shorter window listens only to records
// sampled at the working interval. (The detector window itself, and what
// the noise's prediction leaves, still take 6 of the 24 bursts; over the
// shorter window 9.)
TEST(WeakPUnderFieldNoise, CoarseRecordHearsNoBurstOverAShorterWindow)
{
    const double dt = 0.001, tS = 0.07;
    int onBurst = 0;
    for (unsigned int seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        std::vector<double> x = fieldnoise::trace(200, dt, random);
        x[40] += 3.5, x[41] -= 3.5, x[42] += 3.5;
        for (std::size_t k = 0; k < x.size(); ++k)
            x[k] += 100.0 * synthetic::wavelet(static_cast<double>(k) * dt - tS, 40.0);
        TraceContext context;
        context.earliest = 8;
        context.shotNoise = ShotNoise::Present;
        const int pick = firstBreakSample(x, dt, context);
        onBurst += pick >= 0 && pick < 65 ? 1 : 0;
    }
    EXPECT_LE(onBurst, 6);
}

// What a prediction filter leaves of low-frequency noise is searched for the
// kink of the first break, not for a rise over a shorter window: on this
// trace of the nuisance table (low-frequency noise, the arrival 5 times the
// noise, 0.125 ms) that window heard a swell of the error 56 ms early.
TEST(WeakPUnderFieldNoise, WhitenedTraceIsNotSearchedOverAShorterWindow)
{
    for (const nuisance::Condition& c : nuisance::conditions()) {
        if (c.name != "lowfreq_snr5")
            continue;
        synthetic::Shot shot = nuisance::shot(c, synthetic::shotPositions()[0], 0.000125, 11);
        picks::pickShot(shot.doc, false, false);
        EXPECT_NEAR(shot.doc.ttArray[0].ttMisurati[20], shot.arrivals[20], 0.003);
        return;
    }
    FAIL() << "no low-frequency condition";
}

// An emergent P under the field line's noise in front of the direct wave of a
// weathering layer (signal/noise 5, 0.125 ms) that does not lift the bar:
// its ratio over the detector window stays under the least one, and a 2 ms
// window, which its first cycle fills, hears it; the onset is found about
// that window's highest ratio, not the detector window's, which lies on the
// direct wave behind it. Before, these were picked 1-8 ms late.
TEST(WeakPUnderFieldNoise, ShortestWindowHearsAnEmergentPUnderTheLeastBar)
{
    expectElasticWithin3ms("weathering_field_noise_snr5", 0.000125,
                           {{0, 15}, {3, 4}, {3, 10}, {3, 40}, {3, 44}, {3, 45}});
}

// Under a bar the S lifted (a uniform ground, signal/noise 5, 0.25 ms) the
// P's first cycle fills a 2 ms window better than a 3 ms one: these P were
// passed over for the S, which the validation then rejected.
TEST(WeakPUnderFieldNoise, ShortestWindowHearsAPUnderALiftedBar)
{
    expectElasticWithin3ms("uniform_field_noise_snr5", 0.00025, {{2, 36}, {2, 42}, {2, 47}, {3, 1}, {3, 10}});
}

// A near trace's P comes within two detector windows of the search's start,
// before the noise's swell over a shorter window has been heard (a uniform
// ground under the field line's noise, signal/noise 5, 0.125 ms): there a
// rise over a shorter window counts where it stands twice over the least
// ratio. Before, these P were passed over for the S, which the validation
// then rejected.
TEST(WeakPUnderFieldNoise, ShorterWindowHearsANearPBeforeTheNoisesSwellWasHeard)
{
    expectElasticWithin3ms("uniform_field_noise_snr5", 0.000125, {{0, 9}, {2, 13}, {2, 15}});
}

// A weak head wave of 150 Hz under white noise at signal/noise 5 in front of
// a direct wave 45-125 times it: its first cycles fill 3 ms, and over 2 ms
// it does not stand clear of the noise's swell. The 3 ms window still hears
// it.
TEST(WeakPUnderFieldNoise, ShorterWindowStillHearsAWeakHeadWave)
{
    const struct {
        double dt;
        int draw;
        std::size_t trace;
    } traces[] = {{0.00025, 0, 22}, {0.000125, 1, 19}};
    for (const auto& k : traces) {
        std::vector<double> arrivals;
        const std::vector<double> picks = drawnPicks(
            wave::conditions(), "dipping_150hz_snr5", k.dt, k.draw,
            [](const wave::Condition& c) { return wave::shotXs(c.ground); }, wave::drawShot, arrivals);
        ASSERT_GT(picks.size(), k.trace);
        EXPECT_NEAR(picks[k.trace], arrivals[k.trace], corpus::kTolerance) << k.dt << " draw " << k.draw;
    }
}

// What a hum fitted to the noise before a first rise left is searched over
// the 3 ms window only, and only under a bar a later wave lifted: searched
// as the recorded samples are (both shorter windows, under any bar), its
// swells (its usual level lies in its ebbs) rise like an arrival, here 5 ms
// before the P (a gradient ground under the field line's noise,
// signal/noise 10, 0.25 ms).
TEST(WeakPUnderFieldNoise, WhatAHumFitLeftIsSearchedOverTheLongerShorterWindowOnly)
{
    expectElasticWithin3ms("gradient_field_noise_snr10", 0.00025, {{1, 14}});
}

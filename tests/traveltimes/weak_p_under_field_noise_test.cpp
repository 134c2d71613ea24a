#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "document/picking/onset_picking.h"
#include "field_noise.h"
#include "nuisance_table.h"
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

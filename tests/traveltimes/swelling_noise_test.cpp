// Noise that swells over a few samples (a field's, not white) keeps its
// swells when its samples are averaged in pairs, and halving its level then
// makes them rise like an arrival: the picker averages in pairs only records
// whose noise crosses zero as often as white noise does.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "document/picking/onset_picking.h"
#include "layered_shots.h"

namespace {

// Noise of unit deviation, each sample 0.8 of the one before plus a fresh
// part (it crosses zero on about a fifth of its samples, white noise on
// half), and a minimum-phase arrival of peak `peak` at `onset` s.
std::vector<double> swellingNoiseTrace(double dt, double onset, double peak, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double fresh = std::sqrt(1.0 - 0.8 * 0.8);
    std::vector<double> s(std::size_t(std::lround(0.2 / dt)));
    double noise = 0.0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        noise = 0.8 * noise + fresh * gauss(random);
        s[k] = noise + peak * layered::minimumPhase(double(k) * dt - onset, 60.0);
    }
    return s;
}

}  // namespace

// Recorded every 0.125 ms (the picker works on pairs of samples), a P five
// times the noise's deviation is never picked ahead of its onset.
TEST(SwellingNoise, AClearArrivalUnderNoiseThatSwellsIsNotPickedEarly)
{
    const double dt = 0.000125, onset = 0.08;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const int pick = firstBreakSample(swellingNoiseTrace(dt, onset, 5.0, seed), dt, 0);
        ASSERT_GE(pick, 0) << "seed " << seed;
        EXPECT_GT(pick * dt, onset - 0.0015) << "seed " << seed;
    }
}

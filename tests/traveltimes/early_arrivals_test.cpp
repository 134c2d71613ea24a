// Records whose first arrivals come 5-42 ms after the first sample, under
// low-frequency noise as strong as the arrivals: 48 channels 1 m apart, 0.5
// ms sampling, a few hertz of noise over weak white noise. The arrival
// holds little of such a record's energy, and what a filter fitted to the
// whole record predicts of it is the noise.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "pick_corpus.h"
#include "synthetic_arrivals.h"

namespace {

constexpr double kDt = 0.0005;
constexpr int kChannels = 48;

// One shot: the arrival at channel i comes 5 + 37 i / 47 ms after the first
// sample, a minimum-phase wavelet of peak 1; the noise is a sum of sines of
// 2-8 Hz whose RMS is `lowFrequency`, and white noise of RMS 0.02.
synthetic::Shot earlyShot(unsigned int seed, double lowFrequency)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const std::size_t n = 600;  // 300 ms
    std::vector<double> arrivals;
    synthetic::Shot shot = synthetic::shotOf(
        -1.0, kDt,
        [&](int i, double) {
            const double arrival = 0.005 + 0.037 * i / (kChannels - 1.0);
            arrivals.push_back(arrival);
            std::vector<double> s(n, 0.0);
            const int sines = 4;
            for (int k = 0; k < sines; ++k) {
                const double f = 2.0 + 6.0 * uniform(random), phase = 2.0 * M_PI * uniform(random);
                for (std::size_t j = 0; j < n; ++j)
                    s[j] += lowFrequency * std::sqrt(2.0 / sines) * std::sin(2.0 * M_PI * f * j * kDt + phase);
            }
            for (std::size_t j = 0; j < n; ++j)
                s[j] += 0.02 * gauss(random) + synthetic::wavelet(static_cast<double>(j) * kDt - arrival, 80.0);
            return s;
        },
        [] {
            std::vector<double> xs;
            for (int i = 0; i < kChannels; ++i)
                xs.push_back(static_cast<double>(i));
            return xs;
        }());
    shot.arrivals = arrivals;
    return shot;
}

struct Share {
    int traces = 0, ours = 0, textbook = 0, oursPicked = 0;
};

Share within5ms(double lowFrequency)
{
    Share share;
    for (unsigned int seed = 1; seed <= 4; ++seed) {
        synthetic::Shot shot = earlyShot(seed, lowFrequency);
        const std::vector<double> textbook = corpus::textbookPicks(shot.doc);
        picks::pickShot(shot.doc, false, false);
        for (std::size_t i = 0; i < shot.arrivals.size(); ++i) {
            const double ours = shot.doc.ttArray[0].ttMisurati[i];
            ++share.traces;
            share.oursPicked += ours > 0.0 ? 1 : 0;
            share.ours += ours > 0.0 && std::abs(ours - shot.arrivals[i]) <= 0.005 ? 1 : 0;
            share.textbook += textbook[i] > 0.0 && std::abs(textbook[i] - shot.arrivals[i]) <= 0.005 ? 1 : 0;
        }
    }
    return share;
}

}  // namespace

// Four shots at each noise level: ours within 5 ms of the truth on at least
// as many traces as the textbook picker and on as many as it picks today
// (noise RMS 0.3: 172 of 192, textbook 125; RMS 1: 110, textbook 33). On
// these records nothing rises out of the raw noise on most near traces:
// with no look at what the noise leaves unpredicted they got 158 and 49.
TEST(EarlyArrivals, UnderLowFrequencyNoise)
{
    struct Level {
        double rms;
        int held;
    };
    for (const Level level : {Level{0.3, 172}, Level{1.0, 110}}) {
        const Share s = within5ms(level.rms);
        std::printf("low-frequency noise %g: ours %d of %d within 5 ms (%d picked), textbook %d\n", level.rms,
                    s.ours, s.traces, s.oursPicked, s.textbook);
        EXPECT_GE(s.ours, s.textbook);
        EXPECT_GE(s.ours, level.held);
    }
}

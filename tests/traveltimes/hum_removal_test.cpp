#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "document/picking/hum_removal.h"

namespace {

constexpr double kDt = 0.00025;  // s
constexpr std::size_t kSamples = 320;  // 80 ms: four periods of 50 Hz

// Hum of amplitude 1 (its phase turned by `turn` from the middle of the
// stretch on, when not 0), weak white noise, and from 50 ms on a weak
// arrival of 150 Hz that holds most of the stretch's energy.
std::vector<double> humAndArrival(double hz, double turn)
{
    std::mt19937 random(5);
    std::normal_distribution<double> gauss(0.0, 0.02);
    std::vector<double> x(kSamples);
    for (std::size_t k = 0; k < kSamples; ++k) {
        const double t = static_cast<double>(k) * kDt;
        const double phase = 0.7 + (k >= kSamples / 2 ? turn : 0.0);
        x[k] = std::sin(2.0 * M_PI * hz * t + phase) + gauss(random);
        if (t >= 0.05)
            x[k] += 5.0 * std::sin(2.0 * M_PI * 150.0 * (t - 0.05)) * std::exp(-(t - 0.05) / 0.02);
    }
    return x;
}

// The largest sample of the first 40 ms, the hum's stretch.
double largestBefore40Ms(const std::vector<double>& x)
{
    double largest = 0.0;
    for (std::size_t k = 0; k < kSamples / 2; ++k)
        largest = std::max(largest, std::abs(x[k]));
    return largest;
}

}  // namespace

// Over the whole stretch before a strong later arrival, a weak first arrival
// holds most of the energy and the hum less than half: the hum the shot's
// traces told is then fitted where it holds most, on the stretch's first
// part, and taken out. Only the mains' hum is: a machine's frequency is not
// known well enough to carry a short fit over the record. A sine that fits
// the first part but does not go on past it (here the phase turns) is no hum.
TEST(HumRemoval, TheShotsMainsHumIsFittedOnTheStretchsFirstPart)
{
    struct Case {
        const char* what;
        double hz;
        double shotHumHz;
        double turn;  // rad
        bool removed;
    };
    const Case cases[] = {
        {"the shot told mains hum", 50.0, 50.0, 0.0, true},
        {"the shot told no hum", 50.0, 0.0, 0.0, false},
        {"the shot told a machine's hum", 40.0, 40.0, 0.0, false},
        {"the hum's phase turns halfway", 50.0, 50.0, M_PI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x = humAndArrival(c.hz, c.turn);
        const std::vector<char> silent(kSamples, 0);
        EXPECT_EQ(removeHum(x, silent, 0, kSamples, kDt, c.shotHumHz), c.removed);
        if (c.removed)
            EXPECT_LT(largestBefore40Ms(x), 0.1);
        else
            EXPECT_GT(largestBefore40Ms(x), 0.9);
    }
}

// Traces that all show the mains' hum tell it as the shot's.
TEST(HumRemoval, MachineHumOfTheMainsFrequencyIsTheMains)
{
    std::vector<double> x(kSamples);
    for (std::size_t k = 0; k < kSamples; ++k)
        x[k] = std::sin(2.0 * M_PI * 50.0 * static_cast<double>(k) * kDt + 0.3);
    const std::vector<char> silent(kSamples, 0);
    EXPECT_EQ(machineHum(x, silent, 0, kSamples, kDt, 2.0).hz, 50.0);
}

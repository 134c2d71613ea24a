#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "wave_equation_shots.h"

namespace {

// The pressure r metres from a line source of wavelet w in a uniform
// ground of velocity c, as the 2-D Green's function H(t - r/c) /
// (2 pi c^2 sqrt(t^2 - r^2/c^2)) convolved with w gives it; with
// tau = (r/c) cosh u the integral has no singularity left.
double uniformPressure(double r, double c, double t)
{
    const double a = r / c;
    if (t <= a)
        return 0.0;
    const double end = std::acosh(t / a);
    constexpr int kSteps = 4000;
    double sum = 0.0;
    for (int k = 0; k < kSteps; ++k) {
        const double u = (k + 0.5) * end / kSteps;
        sum += wave::sourceWavelet(t - a * std::cosh(u));
    }
    return sum * end / kSteps / (2.0 * M_PI * c * c);
}

}  // namespace

// In a uniform ground the modelled wave is the closed form's, sample by
// sample over the source's length from its arrival (the grid's dispersion
// aside, 1 % of the wave's energy at most), from 1 to 25 m, and reaches 1 %
// of its peak within 0.5 ms of the arrival.
TEST(WaveEquationShots, UniformGroundGivesTheClosedFormsWave)
{
    wave::Ground g = wave::ground("two_layers", -1.0);
    g.design.layers = {{500.0, 0.0}};
    g.depth = g.above = 12.0;  // the borders' echoes come a source's length after the wave
    const wave::Record r = wave::model(g, 0.07, 0.000125);
    for (std::size_t i = 0; i < 13; i += 4) {
        const double x = g.design.receiverXs[i] + 1.0;
        double misfit = 0.0, energy = 0.0;
        for (std::size_t k = 0; k < r.traces[i].size(); ++k) {
            if (k * r.dt > x / 500.0 + wave::kWaveletSeconds)
                break;
            const double exact = uniformPressure(x, 500.0, k * r.dt);
            misfit += std::pow(r.traces[i][k] - exact, 2);
            energy += exact * exact;
        }
        SCOPED_TRACE("offset " + std::to_string(x));
        EXPECT_LE(misfit, 0.01 * energy);
        std::printf("offset %g misfit %.4f onset %.3f ms\n", x, misfit / energy, 1e3 * (wave::onsetReaching(r.traces[i], r.dt, x / 500.0, 0.01) - x / 500.0));
        EXPECT_NEAR(wave::onsetReaching(r.traces[i], r.dt, x / 500.0, 0.01), x / 500.0, 0.0005);
    }
}

// Over every ground, the modelled first break leaves the silence where the
// closed form puts the first arrival: it reaches 1 % of its peak within
// 2 ms of it (a coarse reading of a weak head wave, which grows for longer
// than the 3 ms its peak is read over; the grid's dispersion spreads the
// front a little both ways).
TEST(WaveEquationShots, FirstBreaksComeAtTheClosedFormsTimes)
{
    for (const std::string& name : wave::groundNames()) {
        const wave::Ground g = wave::ground(name, -1.0);
        const wave::Record r = wave::model(g, 0.08, 0.000125);
        double worstEarly = -1.0, worstLate = -1.0;
        for (std::size_t i = 0; i < r.traces.size(); ++i) {
            const double truth = wave::firstArrival(g, g.design.receiverXs[i]);
            SCOPED_TRACE(name + " receiver " + std::to_string(i));
            if (truth > 0.075)
                continue;
            const double t = wave::onsetReaching(r.traces[i], r.dt, truth, 0.01);
            EXPECT_GE(t, truth - 0.002);
            EXPECT_LE(t, truth + 0.002);
            worstEarly = std::max(worstEarly, truth - t), worstLate = std::max(worstLate, t - truth);
        }
        std::printf("%s: 1 %% of the first break from %.2f ms early to %.2f ms late\n", name.c_str(),
                    1e3 * worstEarly, 1e3 * worstLate);
    }
}



#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "elastic_shots.h"

namespace {

// The Rayleigh wave's speed over a half-space of P and S speeds vp and vs:
// the root under vs of (2 - c^2/vs^2)^2 = 4 sqrt(1 - c^2/vp^2) sqrt(1 - c^2/vs^2).
double rayleighSpeed(double vp, double vs)
{
    auto f = [&](double c) {
        const double q = c * c / (vs * vs);
        return (2.0 - q) * (2.0 - q) - 4.0 * std::sqrt(1.0 - c * c / (vp * vp)) * std::sqrt(1.0 - q);
    };
    double c = 0.9 * vs;
    for (int i = 0; i < 20; ++i) {
        const double slope = (f(c * (1.0 + 1e-7)) - f(c * (1.0 - 1e-7))) / (2e-7 * c);
        c -= f(c) / slope;
    }
    return c;
}

// The time of the largest |v| on a trace, between two samples by the
// parabola through the three around it, s.
double peakTime(const std::vector<double>& v, double dt)
{
    std::size_t best = 1;
    for (std::size_t k = 1; k + 1 < v.size(); ++k)
        if (std::abs(v[k]) > std::abs(v[best]))
            best = k;
    const double a = v[best - 1], b = v[best], c = v[best + 1];
    const double shift = 0.5 * (a - c) / (a - 2.0 * b + c);
    return (static_cast<double>(best) + shift) * dt;
}

// The slope of the least-squares line through (x, t).
double slope(const std::vector<double>& x, const std::vector<double>& t)
{
    double mx = 0.0, mt = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        mx += x[i] / x.size(), mt += t[i] / x.size();
    double sxt = 0.0, sxx = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        sxt += (x[i] - mx) * (t[i] - mt), sxx += (x[i] - mx) * (x[i] - mx);
    return sxt / sxx;
}

// The P's onset on every trace against its first-arrival time: 1 % of the
// first break's peak (wave::onsetReaching); the worst early and late, s.
struct OnsetSpread {
    double early = -1.0, late = -1.0;
};

OnsetSpread onsetSpread(const elastic::Ground& g, const wave::Record& r, double minOffset,
                        double (*truthOf)(const elastic::Ground&, double))
{
    OnsetSpread spread;
    for (std::size_t i = 0; i < r.traces.size(); ++i) {
        const double rx = g.design.receiverXs[i];
        if (std::abs(rx - g.design.shotX) < minOffset)
            continue;
        const double truth = truthOf(g, rx);
        const double t = wave::onsetReaching(r.traces[i], r.dt, truth, 0.01);
        spread.early = std::max(spread.early, truth - t), spread.late = std::max(spread.late, t - truth);
    }
    std::printf("%s from %g m: 1 %% of the P from %.3f ms early to %.3f ms late\n", g.name.c_str(), minOffset,
                1e3 * spread.early, 1e3 * spread.late);
    return spread;
}

// The moveout of the largest swing over the receivers from 20 m, m/s: the
// Rayleigh wave's on a half-space.
double surfaceWaveSpeed(const elastic::Ground& g, const wave::Record& r)
{
    std::vector<double> xs, ts;
    for (std::size_t i = 0; i < r.traces.size(); ++i)
        if (g.design.receiverXs[i] - g.design.shotX >= 20.0) {
            xs.push_back(g.design.receiverXs[i] - g.design.shotX);
            ts.push_back(peakTime(r.traces[i], r.dt));
        }
    return 1.0 / slope(xs, ts);
}

constexpr double kRecordSeconds = 0.14;

// The Rayleigh wave's horizontal over vertical motion at the surface of a
// half-space: (1 + s^2 - 2 s q) / (q (1 - s^2)), with q = sqrt(1 - c^2/vp^2)
// and s = sqrt(1 - c^2/vs^2) for its speed c.
double rayleighEllipticity(double vp, double vs)
{
    const double c = rayleighSpeed(vp, vs);
    const double q = std::sqrt(1.0 - c * c / (vp * vp)), s = std::sqrt(1.0 - c * c / (vs * vs));
    return (1.0 + s * s - 2.0 * s * q) / (q * (1.0 - s * s));
}

// The square root of the energy ratio of two records over a window around
// the Rayleigh wave, on the receivers from 20 m: the horizontal over the
// vertical motion (the horizontal one is a quarter period off the vertical,
// which keeps its energy).
double energyRatio(const elastic::Ground& g, const wave::Record& horizontal, const wave::Record& vertical, double c)
{
    double eh = 0.0, ev = 0.0;
    for (std::size_t i = 0; i < vertical.traces.size(); ++i) {
        const double x = g.design.receiverXs[i] - g.design.shotX;
        if (x < 20.0)
            continue;
        for (std::size_t k = 0; k < vertical.traces[i].size(); ++k) {
            const double t = static_cast<double>(k) * vertical.dt;
            if (t < x / c - 0.010 || t > x / c + 0.025)
                continue;
            eh += horizontal.traces[i][k] * horizontal.traces[i][k];
            ev += vertical.traces[i][k] * vertical.traces[i][k];
        }
    }
    return std::sqrt(eh / ev);
}

}  // namespace

// Over a half-space of 1000 and 500 m/s, the P leaves the silence at x / Vp:
// 1 % of its peak within 0.5 ms, at every offset from 1 to 48 m.
TEST(ElasticShots, PComesAtItsSpeedOverAHalfSpace)
{
    const elastic::Ground g = elastic::ground("uniform", -1.0);
    const OnsetSpread s = onsetSpread(g, elastic::model(g, kRecordSeconds, 0.000125), 0.0,
                                      [](const elastic::Ground&, double rx) { return (rx + 1.0) / 1000.0; });
    EXPECT_LE(s.early, 0.0005);
    EXPECT_LE(s.late, 0.0005);
}

// Along a stress-free surface the strongest wave is the Rayleigh wave: its
// moveout from 20 to 48 m is the Rayleigh equation's speed within 2 % (the
// grid's dispersion slows it by about 1 %), and its horizontal over vertical
// motion the closed form's within 15 % (the grid's surface gives 10 % less;
// a shear stress taken as zero half a cell above the surface, or the full
// modulus lambda + 2 mu for txx there, 18-24 % less at the right speed). A
// surface whose shear stress is mirrored without its sign changed, or ground
// continued above the surface (no surface at all), gives the S speed or
// near it, 6 % faster.
TEST(ElasticShots, SurfaceWaveIsTheRayleighWave)
{
    const elastic::Ground g = elastic::ground("uniform", -1.0);
    const double rayleigh = rayleighSpeed(1000.0, 500.0);
    const wave::Record vertical = elastic::model(g, kRecordSeconds, 0.000125);
    const double free = surfaceWaveSpeed(g, vertical);
    std::printf("Rayleigh speed %.1f m/s, the largest swing's moveout %.1f m/s\n", rayleigh, free);
    EXPECT_NEAR(free, rayleigh, 0.02 * rayleigh);
    const wave::Record horizontal = elastic::model(g, kRecordSeconds, 0.000125, elastic::Surface::StressFree,
                                                   elastic::Component::Horizontal);
    const double ellipticity = rayleighEllipticity(1000.0, 500.0);
    const double hv = energyRatio(g, horizontal, vertical, rayleigh);
    std::printf("horizontal over vertical motion %.3f, the closed form's %.3f\n", hv, ellipticity);
    EXPECT_NEAR(hv, ellipticity, 0.15 * ellipticity);
    for (elastic::Surface fault : {elastic::Surface::ShearMirroredWithoutSignChange, elastic::Surface::GroundAbove}) {
        const double faulty = surfaceWaveSpeed(g, elastic::model(g, kRecordSeconds, 0.000125, fault));
        std::printf("a faulty surface's largest swing: %.1f m/s\n", faulty);
        EXPECT_GT(std::abs(faulty - rayleigh), 0.04 * rayleigh);
    }
}

// Under a weathering layer (600 m/s, Vs/Vp 0.3, 3 m) over 2000 m/s, the far
// receivers' first break is the head wave x / V2 + 2 h cos(theta_c) / V1:
// 1 % of its peak within 1 ms (the interface's cell blurs it upwards a
// little, and the emergent head wave reaches 1 % early).
TEST(ElasticShots, HeadWaveComesAtItsClosedForm)
{
    const elastic::Ground g = elastic::ground("weathering", -1.0);
    constexpr double v1 = 600.0, v2 = 2000.0, h = 3.0;
    const double crossover = 2.0 * h * std::sqrt((v2 + v1) / (v2 - v1));
    const OnsetSpread s = onsetSpread(g, elastic::model(g, kRecordSeconds, 0.000125), 1.5 * crossover,
                                      [](const elastic::Ground&, double rx) {
                                          return (rx + 1.0) / v2 + 2.0 * h * std::sqrt(1.0 - v1 * v1 / (v2 * v2)) / v1;
                                      });
    EXPECT_LE(s.early, 0.001);
    EXPECT_LE(s.late, 0.001);
}

// Over the velocity gradient the diving P leaves the silence within 2 ms of
// its closed form at every receiver (the wave reaches 1 % early, as it feels
// the faster ground under its ray).
TEST(ElasticShots, DivingWaveComesAtItsClosedForm)
{
    const elastic::Ground g = elastic::ground("gradient", -1.0);
    const OnsetSpread s = onsetSpread(g, elastic::model(g, kRecordSeconds, 0.000125), 0.0, elastic::firstArrival);
    EXPECT_LE(s.early, 0.002);
    EXPECT_LE(s.late, 0.002);
}

#pragma once
// Shots written by solving the 2-D elastic (P-SV) wave equation, as a
// geophone on the ground records them: the vertical particle velocity at a
// stress-free surface, from a vertical force just under it. Velocity and
// stress on a staggered grid (second order in space and time), 0.25 m
// apart:
//   vx at (i + 1/2, j), vz at (i, j + 1/2), txx and tzz at (i, j),
//   txz at (i + 1/2, j + 1/2),
// with the surface on the row j = 0 of the normal stresses: tzz = 0 there,
// txz mirrored with its sign changed above it, and txx driven by dvx/dx
// alone with the modulus tzz = 0 leaves (4 mu (lambda + mu) / (lambda +
// 2 mu)). Absorbing borders on the sides and at the bottom.
//
// The surface's P is weak and the S and Rayleigh waves behind it strong, as
// on a real record; the grounds: a uniform half-space, a weathering layer
// with Vs/Vp 0.3 over a faster half-space, and a velocity gradient. The true
// first arrival of each trace is the P's closed form (geology_shots.h),
// checked against the modelled waves by elastic_test.cpp.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "field_noise.h"
#include "wave_equation_shots.h"

namespace elastic {

constexpr double kGridStep = 0.25;  // m
constexpr int kReceivers = 48;
constexpr double kSpacing = 1.0;    // m
constexpr std::size_t kSponge = 40;  // absorbing nodes on the sides and below
constexpr double kSpongeDamping = 0.0075;

// The force's wavelet: the acoustic shots' causal one, so that the true
// onset is the P's arrival.
inline double forceWavelet(double t) { return wave::sourceWavelet(t); }

struct Ground {
    std::string name;
    geology::Design design;       // P velocities, as geology_shots.h models them
    std::vector<double> vsOverVp; // one per layer (the gradient: one)
    std::vector<double> density;  // kg/m3, one per layer
    double depth = 16.0;          // m of ground the grid holds
};

// The layer index at depth z (the gradient has one).
inline std::size_t layerAt(const Ground& g, double z)
{
    const geology::Design& d = g.design;
    if (d.ground == geology::Ground::Gradient)
        return 0;
    double top = 0.0;
    for (std::size_t i = 0; i + 1 < d.layers.size(); ++i) {
        top += d.layers[i].thickness;
        if (z < top)
            return i;
    }
    return d.layers.size() - 1;
}

inline double vpAt(const Ground& g, double z)
{
    const geology::Design& d = g.design;
    z = std::max(z, 0.0);
    return d.ground == geology::Ground::Gradient ? d.v0 + d.gradient * z : d.layers[layerAt(g, z)].velocity;
}

struct Medium {
    double vp, vs, rho;
};

// The medium at a point of the grid: mean slownesses and density over its
// cell (sampled on a finer grid), so that an interface between nodes lies
// where it is.
inline Medium cellMedium(const Ground& g, double z)
{
    constexpr int kParts = 4;
    double sp = 0.0, ss = 0.0, rho = 0.0;
    for (int j = 0; j < kParts; ++j) {
        const double at = std::max(0.0, z + kGridStep * ((j + 0.5) / kParts - 0.5));
        const std::size_t layer = layerAt(g, at);
        const double vp = vpAt(g, at);
        sp += 1.0 / vp, ss += 1.0 / (vp * g.vsOverVp[layer]), rho += g.density[layer];
    }
    return {kParts / sp, kParts / ss, rho / kParts};
}

inline double firstArrival(const Ground& g, double rx) { return geology::firstArrival(g.design, rx); }

// The grounds, each with the shot at shotX. "uniform" is the half-space the
// tests check the solver on.
inline Ground ground(const std::string& name, double shotX)
{
    Ground g;
    g.name = name;
    g.design = wave::lineDesign(shotX, kReceivers, kSpacing);
    geology::Design& d = g.design;
    if (name == "uniform") {
        d.layers = {{1000.0, 0.0}};
        g.vsOverVp = {0.5}, g.density = {2000.0};
    } else if (name == "weathering") {
        d.layers = {{600.0, 3.0}, {2000.0, 0.0}};
        g.vsOverVp = {0.3, 0.5}, g.density = {1700.0, 2200.0};
        g.depth = 10.0;
    } else if (name == "gradient") {
        d.ground = geology::Ground::Gradient;
        d.v0 = 600.0, d.gradient = 40.0;
        g.vsOverVp = {0.5}, g.density = {1900.0};
        // The deepest ray turns where offset/2 = (v0/g) sinh(g t/2).
        const double far = std::max(std::abs(shotX - d.lineStart), std::abs(shotX - d.lineEnd));
        g.depth = 4.0 + d.v0 / d.gradient * (std::sqrt(1.0 + std::pow(d.gradient * far / (2.0 * d.v0), 2)) - 1.0);
    }
    return g;
}

inline std::vector<std::string> groundNames() { return {"uniform", "weathering", "gradient"}; }

// Off the spread's start and in its middle.
inline std::vector<double> shotXs() { return {-1.0, kSpacing * (kReceivers / 2) - 0.5}; }

// How the solver treats the surface: stress-free, or (to show what the tests
// catch) with a fault planted.
enum class Surface { StressFree, ShearMirroredWithoutSignChange, GroundAbove };

// Which particle velocity a receiver records: the vertical one, as a
// geophone does, or the horizontal one along the line (the mean of the two
// nodes either side).
enum class Component { Vertical, Horizontal };

// The particle velocity at every receiver, sampled every `dt` (a multiple of
// the solver's own step), over `seconds`.
inline wave::Record model(const Ground& g, double seconds, double dt, Surface surface = Surface::StressFree,
                          Component component = Component::Vertical)
{
    const wave::FlushedSubnormals flushed;
    const geology::Design& d = g.design;
    const double h = kGridStep;
    const double left = std::min(d.shotX, d.lineStart) - 4.0, right = std::max(d.shotX, d.lineEnd) + 4.0;
    const std::size_t nx = static_cast<std::size_t>(std::ceil((right - left) / h)) + 2 * kSponge + 1;
    // Ground continued above the surface when the fault is planted.
    const std::size_t top = surface == Surface::GroundAbove ? kSponge : 0;
    const std::size_t nz = static_cast<std::size_t>(std::ceil(g.depth / h)) + kSponge + top + 1;
    auto column = [&](double x) { return static_cast<std::size_t>(std::lround((x - left) / h)) + kSponge; };
    auto depthOf = [&](double j) { return (j - static_cast<double>(top)) * h; };
    const std::size_t size = nx * nz;
    // Per node: buoyancy at vx and vz, lambda + 2 mu and lambda at the normal
    // stresses, mu at txz; all times the step over the grid step.
    std::vector<double> bx(size), bz(size), l2m(size), lam(size), mu(size), damping(size);
    double fastest = 0.0;
    for (std::size_t j = 0; j < nz; ++j) {
        const Medium at = cellMedium(g, depthOf(j)), below = cellMedium(g, depthOf(j + 0.5));
        fastest = std::max(fastest, at.vp);
        for (std::size_t i = 0; i < nx; ++i) {
            const std::size_t k = i * nz + j;
            bx[k] = 1.0 / at.rho, bz[k] = 1.0 / below.rho;
            l2m[k] = at.rho * at.vp * at.vp;
            mu[k] = below.rho * below.vs * below.vs;
            lam[k] = l2m[k] - 2.0 * at.rho * at.vs * at.vs;
            const std::size_t inward = std::min({i, nx - 1 - i, nz - 1 - j, top > 0 ? j : kSponge});
            const double depthIn = inward < kSponge ? static_cast<double>(kSponge - inward) : 0.0;
            damping[k] = std::exp(-std::pow(kSpongeDamping * depthIn, 2));
        }
    }
    const double step = wave::solverStep(fastest, h);
    const double r = step / h;
    for (std::size_t k = 0; k < size; ++k)
        bx[k] *= r, bz[k] *= r, l2m[k] *= r, lam[k] *= r, mu[k] *= r;
    const std::size_t every = static_cast<std::size_t>(std::lround(dt / step));
    const std::size_t samples = static_cast<std::size_t>(std::lround(seconds / dt));
    std::vector<double> vx(size, 0.0), vz(size, 0.0), txx(size, 0.0), tzz(size, 0.0), txz(size, 0.0);
    const std::size_t source = column(d.shotX) * nz + top;
    std::vector<std::size_t> receivers;
    for (double rx : d.receiverXs)
        receivers.push_back(column(rx) * nz + top);
    wave::Record record;
    record.dt = dt;
    record.traces.assign(receivers.size(), std::vector<double>(samples, 0.0));
    const bool free = surface != Surface::GroundAbove;
    const double mirror = surface == Surface::StressFree ? -1.0 : 1.0;
    for (std::size_t n = 0; n < samples * every; ++n) {
        // Velocities, half a step on.
        for (std::size_t i = 1; i + 1 < nx; ++i)
            for (std::size_t j = 0; j + 1 < nz; ++j) {
                const std::size_t k = i * nz + j;
                const double shearAbove = j > 0 ? txz[k - 1] : (free ? mirror * txz[k] : 0.0);
                vx[k] += bx[k] * (txx[k + nz] - txx[k] + txz[k] - shearAbove);
                vz[k] += bz[k] * (txz[k] - txz[k - nz] + tzz[k + 1] - tzz[k]);
            }
        // The force on the cell under the source (per metre of line), timed so
        // that the velocities recorded after this step are those of (n + 1) steps.
        vz[source] += bz[source] * forceWavelet((static_cast<double>(n) + 0.5) * step) / h;
        // Stresses.
        for (std::size_t i = 1; i + 1 < nx; ++i)
            for (std::size_t j = 0; j + 1 < nz; ++j) {
                const std::size_t k = i * nz + j;
                const double dvx = vx[k] - vx[k - nz];
                if (free && j == top) {
                    // tzz = 0 at the surface: dvz/dz = -lambda / (lambda + 2 mu) dvx/dx.
                    txx[k] += (l2m[k] - lam[k] * lam[k] / l2m[k]) * dvx;
                    tzz[k] = 0.0;
                } else if (j > 0) {
                    const double dvz = vz[k] - vz[k - 1];
                    txx[k] += l2m[k] * dvx + lam[k] * dvz;
                    tzz[k] += lam[k] * dvx + l2m[k] * dvz;
                }
                txz[k] += mu[k] * (vx[k + 1] - vx[k] + vz[k + nz] - vz[k]);
            }
        for (std::size_t k = 0; k < size; ++k)
            if (damping[k] < 1.0)
                vx[k] *= damping[k], vz[k] *= damping[k], txx[k] *= damping[k], tzz[k] *= damping[k],
                    txz[k] *= damping[k];
        if ((n + 1) % every == 0 && (n + 1) / every < samples)
            for (std::size_t q = 0; q < receivers.size(); ++q)
                record.traces[q][(n + 1) / every] =
                    component == Component::Vertical ? vz[receivers[q]]
                                                     : 0.5 * (vx[receivers[q]] + vx[receivers[q] - nz]);
    }
    return record;
}

// The slowest S speed of the ground, m/s.
inline double slowestShear(const Ground& g)
{
    double slowest = 1e9;
    for (double z = 0.0; z <= g.depth; z += kGridStep) {
        const std::size_t layer = layerAt(g, z);
        slowest = std::min(slowest, vpAt(g, z) * g.vsOverVp[layer]);
    }
    return slowest;
}

// A shot's record, modelled once per process at 0.125 ms and shared: it
// holds the surface wave at the farthest receiver (0.3 s at most).
inline const wave::Record& modelledShot(const std::string& name, double shotX)
{
    return wave::onceModelled("elastic", name, shotX, [&] {
        const Ground g = ground(name, shotX);
        double farthest = 0.0;
        for (double rx : g.design.receiverXs)
            farthest = std::max(farthest, std::abs(rx - shotX));
        const double seconds = std::min(0.3, farthest / (0.9 * slowestShear(g)) + 0.03);
        return model(g, seconds, 0.000125);
    });
}

enum class Noise { None, White, Field };

struct Condition {
    std::string name;
    std::string ground;
    Noise noise = Noise::None;
    double snr = 0.0;  // the first break's peak over the noise's RMS
};

// The shot at shotX over the condition's ground, sampled every dt (0.125
// ms or a multiple), with white or field noise of its first break's peak
// over snr.
inline wave::Shot drawShot(const Condition& c, double shotX, double dt, unsigned int seed)
{
    const Ground g = ground(c.ground, shotX);
    wave::WhiteNoise white(seed);
    std::mt19937 random(seed);
    return wave::drawnShot(modelledShot(c.ground, shotX), g.design, dt, c.noise == Noise::None ? 0.0 : c.snr,
                           [&](std::size_t n) {
                               return c.noise == Noise::White ? white(n) : fieldnoise::trace(n, dt, random);
                           });
}

inline std::vector<double> samplingIntervals() { return {0.000125, 0.00025}; }

// Every ground as modelled, and under white and field noise at the
// signal/noise of 10 and 5.
inline std::vector<Condition> conditions()
{
    std::vector<Condition> list;
    for (const std::string& g : groundNames()) {
        list.push_back({g + "_as_modelled", g, Noise::None, 0.0});
        for (double snr : {10.0, 5.0}) {
            const std::string figure = std::to_string(static_cast<int>(snr));
            list.push_back({g + "_white_snr" + figure, g, Noise::White, snr});
            list.push_back({g + "_field_noise_snr" + figure, g, Noise::Field, snr});
        }
    }
    return list;
}

}  // namespace elastic

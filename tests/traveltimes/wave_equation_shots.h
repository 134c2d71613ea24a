#pragma once
// Shots written by solving the 2-D acoustic wave equation, as a forward
// modelling program writes them: p_tt = v(x, z)^2 (p_xx + p_zz) + w(t) at
// the source, on a grid of 0.25 m (fourth order in space, second in time),
// with absorbing borders all round (the ground continues upwards at its
// surface velocity, so that the surface neither reflects nor converts).
// The source wavelet is causal: it leaves zero at t = 0 and rings down
// within a few periods. Head waves come out weak and emergent, as the wave equation makes
// them, behind numerical precursors of 1e-40 to 1e-5 of the arrival's peak
// (the stencil reaches two nodes a step, faster than any wave).
//
// The grounds: two and three layers, a velocity gradient, a hidden
// low-velocity layer, a refractor dipping from 3 to 12 m under the spread
// (500 over 2000 m/s), the same refractor under a shorter spread shot with
// a sharper source, and a thin bed whose head wave is never first (blind).
// 48 receivers 2 m apart (36 under the second dipping refractor); shots off
// the spread's ends and in its middle.
// Each trace's true first arrival is the closed form of its ground
// (geology_shots.h, layered_shots.h), checked against the modelled waves
// by wave_equation_test.cpp.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#if defined(__SSE2__)
#include <pmmintrin.h>
#include <xmmintrin.h>
#endif

#include "geology_shots.h"

namespace wave {

constexpr double kGridStep = 0.25;        // m
constexpr double kSourceHz = 60.0;
constexpr double kSourceRise = 0.00025;  // s
constexpr double kWaveletSeconds = 0.014;  // the source's main part: it falls under a tenth of its peak
constexpr int kReceivers = 48;
constexpr double kSpacing = 2.0;  // m
constexpr std::size_t kSponge = 40;  // absorbing nodes on each border
constexpr double kSpongeDamping = 0.0075;

// The source: a minimum-phase wavelet of 60 Hz (layered_shots.h) that
// leaves zero at t = 0 and reaches its full slope within kSourceRise, as a
// first break does (a sharper kink holds frequencies the grid cannot
// carry), and rings down within a few periods; peak about 1.
inline double sourceWavelet(double t, double hz = kSourceHz)
{
    return t > 0.0 ? layered::minimumPhase(t, hz) * (1.0 - std::exp(-t / kSourceRise)) : 0.0;
}

// A ground: its velocity at (x, depth) and its closed-form first arrivals.
struct Ground {
    std::string name;
    geology::Design design;  // its layers, gradient or dipping refractor, as geology_shots.h models them
    double depth = 20.0;     // m of ground the grid holds
    double step = kGridStep;  // m between the grid's nodes
    double above = 3.0;       // m of ground continued above the surface, inside the absorbing border
    double sourceHz = kSourceHz;
};

// The velocity at x along the line and z metres deep.
inline double velocityAt(const Ground& g, double x, double z)
{
    const geology::Design& d = g.design;
    z = std::max(z, 0.0);
    switch (d.ground) {
    case geology::Ground::Gradient: return d.v0 + d.gradient * z;
    case geology::Ground::Dipping: {
        // The refractor lies depthAtShot from the shot, perpendicular to it,
        // deepening towards +x.
        const double below = (d.depthAtShot + (x - d.shotX) * std::sin(d.dip)) / std::cos(d.dip);
        return z < below ? d.layers[0].velocity : d.layers[1].velocity;
    }
    default: {
        double top = 0.0;
        for (std::size_t i = 0; i + 1 < d.layers.size(); ++i) {
            top += d.layers[i].thickness;
            if (z < top)
                return d.layers[i].velocity;
        }
        return d.layers.back().velocity;
    }
    }
}

inline double firstArrival(const Ground& g, double rx) { return geology::firstArrival(g.design, rx); }

// A line of receivers from 0, spacing apart, the shot at shotX, over flat
// layers until the ground says otherwise.
inline geology::Design lineDesign(double shotX, int receivers, double spacing)
{
    geology::Design d;
    d.shotX = shotX;
    for (int i = 0; i < receivers; ++i)
        d.receiverXs.push_back(spacing * i);
    d.lineStart = 0.0, d.lineEnd = spacing * (receivers - 1);
    d.ground = geology::Ground::Bedrock;
    return d;
}

// The short spread under the dipping refractor shot with the sharper source.
constexpr int kShortSpreadReceivers = 36;
constexpr double kSharpSourceHz = 150.0;

inline int receiversOf(const std::string& name) { return name == "dipping_150hz" ? kShortSpreadReceivers : kReceivers; }

// A refractor of 2000 m/s under 500 m/s, 3 m under the line's first
// receiver and 12 m under its last, the shot at d.shotX.
inline void dippingRefractor(geology::Design& d)
{
    d.ground = geology::Ground::Dipping;
    d.layers = {{500.0, 0.0}, {2000.0, 0.0}};
    const double slope = 9.0 / (d.lineEnd - d.lineStart);
    d.dip = std::atan(slope);
    d.depthAtShot = (3.0 + slope * (d.shotX - d.lineStart)) * std::cos(d.dip);
}

// The grounds, each with the shot at shotX.
inline Ground ground(const std::string& name, double shotX)
{
    Ground g;
    g.name = name;
    g.design = lineDesign(shotX, receiversOf(name), kSpacing);
    geology::Design& d = g.design;
    if (name == "two_layers") {
        d.layers = {{500.0, 4.0}, {1800.0, 0.0}};
        g.depth = 10.0;
    } else if (name == "three_layers") {
        d.layers = {{400.0, 3.0}, {1200.0, 5.0}, {2800.0, 0.0}};
        g.depth = 14.0;
    } else if (name == "gradient") {
        d.ground = geology::Ground::Gradient;
        d.v0 = 600.0, d.gradient = 40.0;
        // The deepest ray turns where offset/2 = (v0/g) sinh(g t/2).
        const double far = std::max(std::abs(shotX - d.lineStart), std::abs(shotX - d.lineEnd));
        g.depth = 4.0 + d.v0 / d.gradient * (std::sqrt(1.0 + std::pow(d.gradient * far / (2.0 * d.v0), 2)) - 1.0);
    } else if (name == "hidden_low_velocity_layer") {
        d.layers = {{600.0, 3.0}, {350.0, 3.0}, {2000.0, 0.0}};
        g.depth = 12.0;
    } else if (name == "dipping") {
        dippingRefractor(d);
        g.depth = 18.0;
    } else if (name == "dipping_150hz") {
        // The same refractor under 70 m of line, shot with a source of
        // 150 Hz: its head wave rises within the 3 ms a pick may be off,
        // where the 60 Hz source's grows for longer than that and the
        // textbook picker finds half the head waves. The direct wave
        // behind it is 45-100 times stronger on the far receivers. The
        // grid carries this source less well: 1 % of the direct wave's peak
        // runs up to 1.5 ms ahead of it at 25 m (0.1 ms at 60 Hz), far
        // under any noise the shots are drawn with.
        dippingRefractor(d);
        g.depth = 18.0;
        g.sourceHz = kSharpSourceHz;
    } else if (name == "blind_thin_bed") {
        // A 1 m bed of 1000 m/s whose head wave the bedrock's overtakes
        // before it could come first.
        d.layers = {{500.0, 4.0}, {1000.0, 1.0}, {3000.0, 0.0}};
        g.depth = 10.0;
    }
    return g;
}

inline std::vector<std::string> groundNames()
{
    return {"two_layers", "three_layers", "gradient", "hidden_low_velocity_layer", "dipping", "dipping_150hz",
            "blind_thin_bed"};
}

// The shots over each ground: off the spread's start, off its end, in its middle.
inline std::vector<double> shotXs(const std::string& name)
{
    if (name == "dipping" || name == "dipping_150hz")
        return {-1.0, kSpacing * (receiversOf(name) - 1) + 1.0};
    return {-1.0, kSpacing * (kReceivers / 2 - 1) + 1.0};
}

// The modelled pressure at every receiver, sampled every `dt` (a multiple
// of the solver's own step), over `seconds`.
struct Record {
    double dt = 0.0;
    std::vector<std::vector<double>> traces;
};

// The solver's step: stable and accurate for the fastest velocity, a whole
// fraction of 0.125 ms.
inline double solverStep(double fastest, double grid)
{
    double step = 0.000125;
    while (fastest * step / grid > 0.5)
        step /= 2.0;
    return step;
}

// The grid's velocity at a node: the mean slowness over its cell (sampled
// on a finer grid), so that an interface between nodes lies where it is.
inline double nodeVelocity(const Ground& g, double x, double z)
{
    constexpr int kParts = 4;
    double slowness = 0.0;
    for (int i = 0; i < kParts; ++i)
        for (int j = 0; j < kParts; ++j)
            slowness += 1.0 / velocityAt(g, x + g.step * ((i + 0.5) / kParts - 0.5),
                                         z + g.step * ((j + 0.5) / kParts - 0.5));
    return kParts * kParts / slowness;
}

// Numbers under the smallest normal double are taken as zero while the
// solver runs: the precursors far ahead of the waves would otherwise slow
// every step a hundredfold, and they are far below what a trace can keep.
struct FlushedSubnormals {
#if defined(__SSE2__)
    unsigned int saved = _mm_getcsr();
    FlushedSubnormals() { _mm_setcsr(saved | 0x8040); }
    ~FlushedSubnormals() { _mm_setcsr(saved); }
#endif
};

inline Record model(const Ground& g, double seconds, double dt)
{
    const FlushedSubnormals flushed;
    const geology::Design& d = g.design;
    const double left = std::min(d.shotX, d.lineStart) - 4.0, right = std::max(d.shotX, d.lineEnd) + 4.0;
    const double above = g.above;
    const std::size_t nx = static_cast<std::size_t>(std::ceil((right - left) / g.step)) + 2 * kSponge + 1;
    const std::size_t nz = static_cast<std::size_t>(std::ceil((g.depth + above) / g.step)) + 2 * kSponge + 1;
    auto xOf = [&](std::size_t i) { return left + (static_cast<double>(i) - kSponge) * g.step; };
    auto zOf = [&](std::size_t j) { return (static_cast<double>(j) - kSponge) * g.step - above; };
    auto column = [&](double x) { return static_cast<std::size_t>(std::lround((x - left) / g.step)) + kSponge; };
    const std::size_t surfaceRow = static_cast<std::size_t>(std::lround(above / g.step)) + kSponge;
    std::vector<double> v2(nx * nz), damping(nx * nz);
    double fastest = 0.0;
    for (std::size_t i = 0; i < nx; ++i)
        for (std::size_t j = 0; j < nz; ++j) {
            const double v = nodeVelocity(g, xOf(i), zOf(j));
            fastest = std::max(fastest, v);
            v2[i * nz + j] = v * v;
            const std::size_t inward = std::min({i, nx - 1 - i, j, nz - 1 - j});
            const double depthIn = inward < kSponge ? static_cast<double>(kSponge - inward) : 0.0;
            damping[i * nz + j] = std::exp(-std::pow(kSpongeDamping * depthIn, 2));
        }
    const double step = solverStep(fastest, g.step);
    const std::size_t every = static_cast<std::size_t>(std::lround(dt / step));
    const std::size_t samples = static_cast<std::size_t>(std::lround(seconds / dt));
    for (std::size_t k = 0; k < v2.size(); ++k)
        v2[k] *= step * step / (g.step * g.step);
    std::vector<double> previous(nx * nz, 0.0), now(nx * nz, 0.0), next(nx * nz, 0.0);
    const std::size_t source = column(d.shotX) * nz + surfaceRow;
    Record record;
    record.dt = dt;
    record.traces.assign(d.receiverXs.size(), std::vector<double>(samples, 0.0));
    std::vector<std::size_t> receivers;
    for (double rx : d.receiverXs)
        receivers.push_back(column(rx) * nz + surfaceRow);
    constexpr double c0 = -5.0 / 2.0, c1 = 4.0 / 3.0, c2 = -1.0 / 12.0;
    for (std::size_t n = 0; n < samples * every; ++n) {
        for (std::size_t i = 2; i + 2 < nx; ++i) {
            const double* p = now.data() + i * nz;
            const double* q = previous.data() + i * nz;
            double* r = next.data() + i * nz;
            const double* c = v2.data() + i * nz;
            for (std::size_t j = 2; j + 2 < nz; ++j) {
                const double laplacian = 2.0 * c0 * p[j] + c1 * (p[j - 1] + p[j + 1] + p[j - nz] + p[j + nz]) +
                                         c2 * (p[j - 2] + p[j + 2] + p[j - 2 * nz] + p[j + 2 * nz]);
                r[j] = 2.0 * p[j] - q[j] + c[j] * laplacian;
            }
        }
        // The source's pressure rate, as a point source of the grid's cell.
        next[source] += step * step * sourceWavelet(static_cast<double>(n + 1) * step, g.sourceHz) / (g.step * g.step);
        for (std::size_t k = 0; k < next.size(); ++k)
            if (damping[k] < 1.0)
                next[k] *= damping[k], now[k] *= damping[k];
        std::swap(previous, now);
        std::swap(now, next);
        if ((n + 1) % every == 0 && (n + 1) / every < samples)
            for (std::size_t r = 0; r < receivers.size(); ++r)
                record.traces[r][(n + 1) / every] = now[receivers[r]];
    }
    return record;
}

// A record made once per process for each set of shots, ground and shot
// position, and shared.
inline const Record& onceModelled(const std::string& set, const std::string& name, double shotX,
                                  const std::function<Record()>& make)
{
    static std::mutex guard;
    static std::map<std::tuple<std::string, std::string, double>, Record> done;
    std::lock_guard<std::mutex> lock(guard);
    const auto key = std::make_tuple(set, name, shotX);
    auto found = done.find(key);
    if (found == done.end())
        found = done.emplace(key, make()).first;
    return found->second;
}

// A shot's record, modelled once per process at the finest sampling and
// shared: the direct wave reaches the farthest receiver within it.
inline const Record& modelledShot(const std::string& name, double shotX)
{
    return onceModelled("acoustic", name, shotX, [&] {
        const Ground g = ground(name, shotX);
        double farthest = 0.0;
        for (double rx : g.design.receiverXs)
            farthest = std::max(farthest, std::abs(rx - shotX));
        const double slowest = std::min(g.design.layers.empty() ? g.design.v0 : g.design.layers[0].velocity,
                                        g.design.ground == geology::Ground::Gradient ? g.design.v0 : 1e9);
        const double seconds = std::min(0.3, farthest / slowest + 0.04);
        return model(g, seconds, 0.000125);
    });
}

// The first sample at which |p| reaches share of the first break's peak
// (the largest |p| within 3 ms of the truth: a later arrival may follow
// close behind), s.
inline double onsetReaching(const std::vector<double>& p, double dt, double truth, double share)
{
    double peak = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k)
        if (k * dt >= truth && k * dt <= truth + 0.003)
            peak = std::max(peak, std::abs(p[k]));
    std::size_t k = 0;
    while (k < p.size() && !(std::abs(p[k]) >= share * peak))
        ++k;
    return k * dt;
}

struct Condition {
    std::string name;
    std::string ground;
    double snr = 0.0;  // the first break's peak over the RMS of white noise; 0: none
};

struct Shot {
    synthetic::Shot shot;       // document, true onsets, signed offsets
    std::vector<char> counted;  // every trace: each has an arrival no faster than 4500 m/s
    std::vector<double> firstBreakPeak;  // the largest |p| within half the source's length of the truth
};

// The shot modelled as `fine` over the line of design d, sampled every dt
// (fine's interval or a multiple), with noise(n) (n samples of unit RMS) of
// each first break's peak over snr added: the peak is the largest |p|
// within half the source's length of the truth.
template <class Noise>
Shot drawnShot(const Record& fine, const geology::Design& d, double dt, double snr, Noise noise)
{
    const std::size_t every = static_cast<std::size_t>(std::lround(dt / fine.dt));
    std::vector<std::vector<double>> traces;
    std::vector<double> peaks;
    for (std::size_t r = 0; r < fine.traces.size(); ++r) {
        const std::vector<double>& p = fine.traces[r];
        const double truth = geology::firstArrival(d, d.receiverXs[r]);
        double peak = 0.0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const double t = static_cast<double>(k) * fine.dt;
            if (t >= truth && t <= truth + 0.5 * kWaveletSeconds)
                peak = std::max(peak, std::abs(p[k]));
        }
        const std::vector<double> added = snr > 0.0 ? noise((p.size() + every - 1) / every) : std::vector<double>();
        // Written as 32-bit floats, as modelling programs write their shots.
        std::vector<double> s;
        for (std::size_t k = 0; k < p.size(); k += every)
            s.push_back(static_cast<float>(p[k] + (snr > 0.0 ? peak / snr * added[k / every] : 0.0)));
        traces.push_back(s);
        peaks.push_back(peak);
    }
    Shot out;
    std::size_t next = 0;
    out.shot = synthetic::shotOf(d.shotX, dt, [&](int, double) { return traces[next++]; }, d.receiverXs);
    for (std::size_t i = 0; i < d.receiverXs.size(); ++i) {
        out.shot.arrivals[i] = geology::firstArrival(d, d.receiverXs[i]);
        out.counted.push_back(std::abs(d.receiverXs[i] - d.shotX) / out.shot.arrivals[i] <= 4500.0);
    }
    out.firstBreakPeak = peaks;
    return out;
}

// White noise of unit variance, n samples a call, from one seeded draw.
struct WhiteNoise {
    std::mt19937 random;
    std::normal_distribution<double> gauss{0.0, 1.0};
    explicit WhiteNoise(unsigned int seed) : random(seed) {}
    std::vector<double> operator()(std::size_t n)
    {
        std::vector<double> out(n);
        for (double& v : out)
            v = gauss(random);
        return out;
    }
};

// The shot at shotX over the condition's ground, sampled every dt (0.125
// ms or a multiple), with white noise of its first break's peak over snr.
inline Shot drawShot(const Condition& c, double shotX, double dt, unsigned int seed)
{
    WhiteNoise noise(seed);
    return drawnShot(modelledShot(c.ground, shotX), ground(c.ground, shotX).design, dt, c.snr,
                     [&](std::size_t n) { return noise(n); });
}

inline std::vector<double> samplingIntervals() { return {0.000125, 0.00025}; }

// Every ground as modelled, and with white noise at the signal/noise of 10
// and 5; both dipping refractors also at 5 where their far receivers'
// direct wave stands 45-270 times over the head wave.
inline std::vector<Condition> conditions()
{
    std::vector<Condition> list;
    for (const std::string& g : groundNames()) {
        list.push_back({g + "_as_modelled", g, 0.0});
        list.push_back({g + "_snr10", g, 10.0});
    }
    list.push_back({"dipping_snr5", "dipping", 5.0});
    list.push_back({"dipping_150hz_snr5", "dipping_150hz", 5.0});
    return list;
}

}  // namespace wave

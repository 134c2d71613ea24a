#pragma once
// Synthetic shots over the ground refraction surveys meet beyond flat
// layers, each with its exact first-arrival times (closed forms, or a ray
// parameter solved to a nanosecond where none exists):
// - a velocity gradient with depth (diving waves);
// - a half-space whose velocity changes along the line, falling away from a
//   shot at its fast end (2800 -> 1600 m/s);
// - a layer over a flat refractor under a surface rising along the line,
//   falling, or over a hill (6.6 -> 13.8 m and down again), with the
//   elevations in the trace headers and the document's spread;
// - flat layers over bedrock at 5000-6000 m/s;
// - a weathered layer over a gradient;
// - a refractor dipping under a flat surface.
// A minimum-phase wavelet of 30-120 Hz with a decaying scattered coda behind
// every arrival, 24-96 receivers; each ground with and without noise.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "layered_shots.h"

namespace geology {

enum class Ground { Gradient, Lateral, Rising, Falling, Hill, Bedrock, WeatheringOverGradient, Dipping };

struct Condition {
    std::string name;
    Ground ground = Ground::Gradient;
    double snr = 0.0;  // peak of the first arrival over the RMS of white noise; 0: no noise
};

struct Arrival {
    double time;       // s
    double amplitude;  // relative to the direct wave
};

// A point of the ground's surface: along the line and its elevation (m).
struct Point {
    double x, z;
};

struct Design {
    Ground ground = Ground::Gradient;
    double dt = 0.00025;
    std::vector<double> receiverXs;  // m
    double shotX = 0.0;
    double frequency = 60.0;
    double polarity = 1.0;
    double headAmplitude = 0.4;
    // Ground: top velocity (m/s) and gradient (1/s) with depth; velocities
    // at the line's two ends; layer velocities and thicknesses.
    double v0 = 400.0, gradient = 40.0;
    double lineStart = 0.0, lineEnd = 1.0, vStart = 2800.0, vEnd = 1600.0;
    std::vector<layered::Layer> layers;
    double refractorZ = 0.0;  // elevation of a flat refractor under topography (m)
    double dip = 0.0;         // rad, the refractor deepening towards +x
    double depthAtShot = 5.0; // m, perpendicular to the dipping refractor
    double surfaceLow = 6.6, surfaceHigh = 13.8;
};

// The surface's elevation at x: flat at 0, or rising, falling or a hill over
// the spread (held level beyond it), steepest halfway along.
inline double elevation(const Design& d, double x)
{
    const double u = std::clamp((x - d.lineStart) / (d.lineEnd - d.lineStart), 0.0, 1.0);
    const double rise = d.surfaceHigh - d.surfaceLow;
    switch (d.ground) {
    case Ground::Rising: return d.surfaceLow + rise * std::pow(std::sin(0.5 * M_PI * u), 2);
    case Ground::Falling: return d.surfaceHigh - rise * std::pow(std::sin(0.5 * M_PI * u), 2);
    case Ground::Hill: return d.surfaceLow + rise * std::pow(std::sin(M_PI * u), 2);
    default: return 0.0;
    }
}

// The shortest path below a surface drawn straight between its points (the
// receivers and the shot) from a to b: the greatest convex minorant of the
// surface between them, as a string pulled taut under it lies.
inline double pathBelow(std::vector<Point> surface, double a, double b)
{
    if (a > b)
        std::swap(a, b);
    std::vector<Point> between;
    for (const Point& p : surface)
        if (p.x >= a - 1e-12 && p.x <= b + 1e-12)
            between.push_back(p);
    std::sort(between.begin(), between.end(), [](const Point& p, const Point& q) { return p.x < q.x; });
    std::vector<Point> hull;
    for (const Point& p : between) {
        while (hull.size() >= 2) {
            const Point& o = hull[hull.size() - 2];
            const Point& q = hull.back();
            const double cross = (q.x - o.x) * (p.z - o.z) - (q.z - o.z) * (p.x - o.x);
            if (cross > 0.0)
                break;
            hull.pop_back();
        }
        hull.push_back(p);
    }
    double length = 0.0;
    for (std::size_t k = 1; k < hull.size(); ++k)
        length += std::hypot(hull[k].x - hull[k - 1].x, hull[k].z - hull[k - 1].z);
    return length;
}

// A weathered layer (v1, thickness h) over a half-space whose velocity grows
// from v2 with depth at gradient g: the ray of parameter p (s/m) emerges at
// x(p) after t(p); the first arrival at x is the earliest ray reaching it.
inline double divingUnderLayer(double x, double v1, double h, double v2, double g)
{
    auto ray = [&](double p, double& t) {
        const double c1 = std::sqrt(1.0 - p * p * v1 * v1), c2 = std::sqrt(1.0 - p * p * v2 * v2);
        t = 2.0 * h / (v1 * c1) + 2.0 / g * std::log((1.0 + c2) / (p * v2));
        return 2.0 * h * p * v1 / c1 + 2.0 / (g * p) * c2;
    };
    // p from just under 1/v2 (the critical ray) down to rays turning deep.
    constexpr int kRays = 4000;
    auto pAt = [&](int k) { return (1.0 / v2) * std::exp(-12.0 * (k + 1e-9) / kRays); };
    double best = INFINITY, t = 0.0;
    double previous = ray(pAt(0), t) - x;
    for (int k = 1; k <= kRays; ++k) {
        const double miss = ray(pAt(k), t) - x;
        if ((previous <= 0.0) != (miss <= 0.0)) {
            double lo = pAt(k - 1), hi = pAt(k);
            for (int i = 0; i < 100; ++i) {
                const double mid = 0.5 * (lo + hi);
                ((ray(mid, t) - x <= 0.0) == (previous <= 0.0) ? lo : hi) = mid;
            }
            ray(0.5 * (lo + hi), t);
            best = std::min(best, t);
        }
        previous = miss;
    }
    return best;
}

// The arrivals at a receiver, the first arrival among them.
inline std::vector<Arrival> arrivals(const Design& d, double rx)
{
    const double x = std::abs(rx - d.shotX);
    switch (d.ground) {
    case Ground::Gradient:
        return {{2.0 / d.gradient * std::asinh(d.gradient * x / (2.0 * d.v0)), 1.0}};
    case Ground::Lateral: {
        // v = a + b x along the line: rays are arcs, t = acosh(1 + b^2 r^2 / (2 v1 v2)) / |b|.
        const double b = (d.vEnd - d.vStart) / (d.lineEnd - d.lineStart);
        auto v = [&](double at) { return d.vStart + b * (at - d.lineStart); };
        return {{std::acosh(1.0 + b * b * x * x / (2.0 * v(d.shotX) * v(rx))) / std::abs(b), 1.0}};
    }
    case Ground::Rising:
    case Ground::Falling:
    case Ground::Hill: {
        std::vector<Point> surface;
        for (double r : d.receiverXs)
            surface.push_back({r, elevation(d, r)});
        surface.push_back({d.shotX, elevation(d, d.shotX)});
        const double v1 = d.layers[0].velocity, v2 = d.layers[1].velocity;
        std::vector<Arrival> list = {{pathBelow(surface, d.shotX, rx) / v1, 1.0}};
        const double cosine = std::sqrt(1.0 - (v1 / v2) * (v1 / v2));
        const double hs = elevation(d, d.shotX) - d.refractorZ, hr = elevation(d, rx) - d.refractorZ;
        if (x >= (hs + hr) * (v1 / v2) / cosine)
            list.push_back({x / v2 + (hs + hr) * cosine / v1, d.headAmplitude});
        return list;
    }
    case Ground::Bedrock: {
        layered::Design flat;
        flat.layers = d.layers;
        flat.headAmplitude = d.headAmplitude;
        std::vector<Arrival> list;
        for (const layered::Arrival& a : layered::arrivals(flat, x))
            list.push_back({a.time, a.amplitude});
        return list;
    }
    case Ground::WeatheringOverGradient: {
        std::vector<Arrival> list = {{x / d.layers[0].velocity, 1.0}};
        const double t = divingUnderLayer(x, d.layers[0].velocity, d.layers[0].thickness, d.v0, d.gradient);
        if (std::isfinite(t))
            list.push_back({t, d.headAmplitude});
        return list;
    }
    case Ground::Dipping: {
        // In the frame of the refractor: the receiver's perpendicular depth
        // and the distance along it between the two feet.
        const double v1 = d.layers[0].velocity, v2 = d.layers[1].velocity;
        const double signedX = rx - d.shotX;
        const double hr = d.depthAtShot + signedX * std::sin(d.dip);
        const double along = x * std::cos(d.dip);
        const double tangent = (v1 / v2) / std::sqrt(1.0 - (v1 / v2) * (v1 / v2));
        std::vector<Arrival> list = {{x / v1, 1.0}};
        if (along >= (d.depthAtShot + hr) * tangent)
            list.push_back({along / v2 + (d.depthAtShot + hr) * std::sqrt(1.0 - (v1 / v2) * (v1 / v2)) / v1,
                            d.headAmplitude});
        return list;
    }
    }
    return {};
}

inline double firstArrival(const Design& d, double rx)
{
    double first = INFINITY;
    for (const Arrival& a : arrivals(d, rx))
        first = std::min(first, a.time);
    return first;
}

// A shot's spread, ground and wavelet, drawn from the ranges of shallow surveys.
inline Design drawDesign(Ground ground, std::mt19937& random)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](auto list) { return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)]; };
    Design d;
    d.ground = ground;
    d.dt = pick(std::vector<double>{0.000125, 0.00025, 0.0005});
    const int receivers = pick(std::vector<int>{24, 48, 72, 96});
    const double spacing = pick(std::vector<double>{1.0, 2.0, 2.5, 3.0, 5.0});
    for (int i = 0; i < receivers; ++i)
        d.receiverXs.push_back(spacing * i);
    d.lineStart = 0.0;
    d.lineEnd = spacing * (receivers - 1);
    const double near = uniform(0.5, 1.4);
    const double where = uniform(0.0, 1.0);
    // Off the line's start, off its end, or between two middle receivers;
    // where the velocity changes along the line, off its fast end, so that
    // the velocity falls away from the shot.
    d.shotX = where < 0.5 || ground == Ground::Lateral ? -near
              : where < 0.75                            ? d.lineEnd + near
                                                        : spacing * (receivers / 2 - 1) + near * spacing / 1.5;
    d.frequency = uniform(30.0, 120.0);
    d.polarity = uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0;
    d.headAmplitude = uniform(0.25, 0.6);
    switch (ground) {
    case Ground::Gradient:
        d.v0 = uniform(300.0, 800.0), d.gradient = uniform(15.0, 80.0);
        break;
    case Ground::Lateral:
        d.vStart = 2800.0, d.vEnd = 1600.0;
        break;
    case Ground::Rising:
    case Ground::Falling:
    case Ground::Hill:
        d.layers = {{uniform(300.0, 600.0), 0.0}, {uniform(1200.0, 2500.0), 0.0}};
        d.refractorZ = d.surfaceLow - uniform(2.0, 6.0);
        break;
    case Ground::Bedrock:
        d.layers = {{uniform(300.0, 600.0), uniform(1.8, 5.5)},
                    {uniform(1200.0, 1900.0), uniform(4.5, 10.5)},
                    {uniform(5000.0, 6000.0), 0.0}};
        break;
    case Ground::WeatheringOverGradient:
        d.layers = {{uniform(250.0, 500.0), uniform(1.5, 4.0)}};
        d.v0 = uniform(1000.0, 1600.0), d.gradient = uniform(10.0, 40.0);
        break;
    case Ground::Dipping:
        d.layers = {{uniform(300.0, 700.0), 0.0}, {uniform(1500.0, 3000.0), 0.0}};
        d.dip = (uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0) * uniform(2.0, 10.0) * M_PI / 180.0;
        // At least 1.5 m of the layer under every receiver.
        d.depthAtShot = uniform(3.0, 8.0) + std::max(0.0, -std::sin(d.dip)) * (d.lineEnd - d.shotX) +
                        std::max(0.0, std::sin(d.dip)) * (d.shotX - d.lineStart);
        break;
    }
    return d;
}

struct Shot {
    synthetic::Shot shot;      // document, true onsets, signed offsets
    std::vector<char> counted; // traces whose true first arrival is no faster than 4500 m/s from the source
};

inline Shot makeShot(const Condition& c, const Design& d, unsigned int seed)
{
    std::mt19937 random(seed);
    layered::Design wavelet;
    wavelet.dt = d.dt;
    wavelet.polarity = d.polarity;
    double last = 0.0;
    for (double rx : d.receiverXs)
        last = std::max(last, firstArrival(d, rx));
    const std::size_t n = static_cast<std::size_t>(std::lround(std::max(0.2, last + 0.1) / d.dt));
    std::vector<std::vector<double>> traces;
    for (double rx : d.receiverXs) {
        const std::vector<Arrival> list = arrivals(d, rx);
        std::vector<double> s(n, 0.0);
        double first = INFINITY, firstAmplitude = 1.0;
        for (const Arrival& a : list) {
            layered::addArrival(s, wavelet, a.time, a.amplitude, a.amplitude < 1.0 ? d.frequency : 0.8 * d.frequency,
                                random);
            if (a.time < first)
                first = a.time, firstAmplitude = a.amplitude;
        }
        if (c.snr > 0.0) {
            const std::vector<double> noise = layered::unitNoise(n, d.dt, layered::Noise::White, random);
            for (std::size_t k = 0; k < n; ++k)
                s[k] += firstAmplitude / c.snr * noise[k];
        }
        traces.push_back(s);
    }
    Shot out;
    std::size_t next = 0;
    std::vector<double> offsets;
    out.shot = synthetic::shotOf(d.shotX, d.dt, [&](int, double) { return traces[next++]; }, d.receiverXs);
    TomoDocument& doc = out.shot.doc;
    const double shotZ = elevation(d, d.shotX);
    doc.ttArray[0].shotPos2d.z = shotZ;
    doc.att_array[0].shotPos2d.z = shotZ;
    for (std::size_t i = 0; i < d.receiverXs.size(); ++i) {
        const double rx = d.receiverXs[i];
        doc.goephonesStringSet[0][i].z = elevation(d, rx);
        doc.traceSets[0].traceSet[i].receiverZ = elevation(d, rx);
        doc.traceSets[0].traceSet[i].sourceZ = shotZ;
        out.shot.arrivals[i] = firstArrival(d, rx);
        out.counted.push_back(std::abs(rx - d.shotX) / out.shot.arrivals[i] <= 4500.0);
    }
    return out;
}

inline Shot drawShot(const Condition& c, unsigned int seed)
{
    std::mt19937 random(seed * 7919u + 101u + 1000003u * static_cast<unsigned>(c.ground));
    return makeShot(c, drawDesign(c.ground, random), seed);
}

// Every ground, without noise and at signal/noise 10.
inline std::vector<Condition> conditions()
{
    const std::vector<std::pair<std::string, Ground>> grounds = {
        {"gradient", Ground::Gradient},
        {"lateral_2800_1600", Ground::Lateral},
        {"rising", Ground::Rising},
        {"falling", Ground::Falling},
        {"hill", Ground::Hill},
        {"bedrock_5000_6000", Ground::Bedrock},
        {"weathering_over_gradient", Ground::WeatheringOverGradient},
        {"dipping", Ground::Dipping},
    };
    std::vector<Condition> list;
    for (const auto& [name, ground] : grounds) {
        list.push_back({name + "_noise_free", ground, 0.0});
        list.push_back({name + "_snr10", ground, 10.0});
    }
    return list;
}

}  // namespace geology

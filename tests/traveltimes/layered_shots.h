#pragma once
// Synthetic shots over flat layered ground, with what real shots have: the
// direct wave and the head wave of every deeper layer, each with its own
// amplitude (a head wave two to four times weaker than the direct wave
// behind it), a decaying scattered coda behind every arrival, two or three
// layers, and the field's nuisances one at a time or together. Every shot is
// drawn at random from a seed: its spread, its layers, its wavelet
// (minimum-phase, or zero-phase Ricker placed so that it first reaches 1 % of
// its peak at the onset) and its sampling interval.
//
// Signal/noise: peak of the first-arrival wavelet over the RMS of the noise,
// on every trace, or on the farthest when amplitudes fall with offset.
// Nuisance amplitudes (hum, DC, trigger burst) are in units of the farthest
// trace's first-arrival peak.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "field_nuisances.h"
#include "synthetic_arrivals.h"

namespace layered {

enum class Noise { None, White, LowFrequency };
enum class Wavelet { Random, MinimumPhase, Ricker };

struct Condition {
    std::string name;
    double snr = 10.0;
    bool snrOnFarthest = false;  // else alike on every trace
    Noise noise = Noise::White;
    Wavelet wavelet = Wavelet::Random;
    double spreading = 0.0;   // amplitudes fall as offset^-spreading
    double hum = 0.0;
    double humFrequency = 50.0;  // Hz
    double dc = 0.0;
    double trigger = 0.0;     // a burst at triggerAt on every trace
    double triggerAt = 0.0;   // s
    double groundRoll = 0.0;  // times the direct wave
    bool clipNear = false;    // the traces within 3 m clipped at 30 % of their peak
    bool badTraces = false;   // one dead trace, one with 40 times the noise
    bool int16 = false;       // rounded to counts, the shot's peak at fullScale
    double fullScale = 30000.0;
};

struct Layer {
    double velocity;   // m/s
    double thickness;  // m (the last layer's is unused)
};

struct Design {
    double dt = 0.00025;
    int receivers = 24;
    double spacing = 2.0;  // m
    bool split = false;    // source inside the spread, else off its end
    double near = 1.0;     // m, the nearest offset
    std::vector<Layer> layers;
    double headAmplitude = 0.4;  // of each head wave, relative to the direct wave
    bool ricker = false;
    double frequency = 60.0;  // Hz
    double polarity = 1.0;
    double recordSeconds = 0.3;
};

struct Shot {
    synthetic::Shot shot;  // document, true onsets, signed offsets
    std::vector<char> live;
};

using nuisance::samplingIntervals;

// A shot's spread, layers and wavelet, drawn from the ranges of shallow
// refraction surveys.
inline Design drawDesign(const Condition& c, double dt, std::mt19937& random)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](auto list) { return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)]; };
    Design d;
    d.dt = dt;
    d.receivers = pick(std::vector<int>{24, 48});
    d.spacing = pick(std::vector<double>{1.0, 2.0, 2.5, 3.0, 5.0});
    d.split = uniform(0.0, 1.0) < 0.5;
    d.near = uniform(0.5, 1.4);
    d.layers.push_back({uniform(300.0, 600.0), uniform(1.8, 5.5)});
    d.layers.push_back({uniform(1200.0, 1900.0), uniform(4.5, 10.5)});
    if (uniform(0.0, 1.0) < 0.6)
        d.layers.push_back({uniform(3000.0, 3900.0), 0.0});
    d.headAmplitude = uniform(0.25, 0.6);
    // A Ricker wavelet's onset (1 % of its peak) lies most of a period ahead
    // of its first lobe: only a shot without noise shows it.
    const bool rickerShown = c.noise == Noise::None;
    d.ricker = c.wavelet == Wavelet::Ricker || (c.wavelet == Wavelet::Random && rickerShown && uniform(0.0, 1.0) < 0.5);
    d.frequency = pick(std::vector<double>{30.0, 60.0, 100.0, 150.0});
    d.polarity = uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0;
    d.recordSeconds = uniform(0.0, 1.0) < 0.7 ? 0.3 : uniform(0.2, 0.3);
    return d;
}

// A minimum-phase wavelet: it leaves zero at t = 0 with its full slope and
// rings down within about a period. Peak 1.
inline double minimumPhase(double t, double f)
{
    if (t < 0.0)
        return 0.0;
    return 1.8965 * std::sin(2.0 * M_PI * f * t) * std::exp(-3.0 * f * t);
}

// A Ricker wavelet whose absolute value first reaches 1 % of its peak at
// t = 0, and is zero before. Peak 1.
inline double rickerFromOnset(double t, double f)
{
    constexpr double kLeadCycles = 0.8541;  // f * time from 1 % of the peak to the peak
    if (t < 0.0)
        return 0.0;
    const double u = M_PI * f * (t - kLeadCycles / f);
    return (1.0 - 2.0 * u * u) * std::exp(-u * u);
}

struct Arrival {
    double time;       // s
    double amplitude;  // relative to the direct wave
};

// The direct wave and the head wave of every layer faster than all above it,
// where the receiver lies beyond that layer's critical distance.
inline std::vector<Arrival> arrivals(const Design& d, double offset)
{
    const double x = std::abs(offset);
    std::vector<Arrival> list = {{x / d.layers[0].velocity, 1.0}};
    for (std::size_t n = 1; n < d.layers.size(); ++n) {
        const double vn = d.layers[n].velocity;
        double intercept = 0.0, critical = 0.0;
        bool faster = true;
        for (std::size_t i = 0; i < n; ++i) {
            const double vi = d.layers[i].velocity;
            faster = faster && vi < vn;
            if (!faster)
                break;
            const double cosine = std::sqrt(1.0 - (vi / vn) * (vi / vn));
            intercept += 2.0 * d.layers[i].thickness * cosine / vi;
            critical += 2.0 * d.layers[i].thickness * (vi / vn) / cosine;
        }
        if (faster && x >= critical)
            list.push_back({x / vn + intercept, d.headAmplitude});
    }
    return list;
}

inline double firstArrival(const std::vector<Arrival>& list)
{
    double first = list[0].time;
    for (const Arrival& a : list)
        first = std::min(first, a.time);
    return first;
}

inline double firstAmplitude(const std::vector<Arrival>& list)
{
    const Arrival* first = &list[0];
    for (const Arrival& a : list)
        if (a.time < first->time)
            first = &a;
    return first->amplitude;
}

inline std::vector<double> unitNoise(std::size_t n, double dt, Noise kind, std::mt19937& random)
{
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<double> out(n, 0.0);
    if (kind == Noise::None)
        return out;
    if (kind == Noise::White) {
        for (double& v : out)
            v = gauss(random);
        return out;
    }
    // 5-60 Hz, most of it at the low end as wind and traffic give it: second
    // order above 5 Hz, falling as 1/f above 10 Hz, fourth order under 60 Hz;
    // run in so that it is stationary.
    nuisance::Biquad h1 = nuisance::highPass(5.0, dt);
    nuisance::Biquad l1 = nuisance::lowPass(60.0, dt), l2 = nuisance::lowPass(60.0, dt);
    const double tilt = std::exp(-2.0 * M_PI * 10.0 * dt);  // first-order low pass at 10 Hz
    double tilted = 0.0;
    const std::size_t runIn = static_cast<std::size_t>(0.5 / dt);
    for (std::size_t k = 0; k < runIn + n; ++k) {
        tilted = tilt * tilted + (1.0 - tilt) * h1(gauss(random));
        const double v = l2(l1(tilted));
        if (k >= runIn)
            out[k - runIn] = v;
    }
    nuisance::toUnitRms(out);
    return out;
}

// One arrival with its scattered coda: copies of its wavelet at random
// delays behind it, their amplitudes decaying over about 40 ms.
inline void addArrival(std::vector<double>& s, const Design& d, double time, double amplitude, double frequency,
                       std::mt19937& random)
{
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::uniform_real_distribution<double> delay(0.3 / frequency, 0.080);
    struct Copy {
        double time, amplitude;
    };
    std::vector<Copy> copies = {{time, amplitude}};
    for (int k = 0; k < 16; ++k) {
        const double tau = delay(random);
        copies.push_back({time + tau, 0.18 * amplitude * gauss(random) * std::exp(-tau / 0.040)});
    }
    for (std::size_t k = 0; k < s.size(); ++k) {
        const double t = static_cast<double>(k) * d.dt;
        double v = 0.0;
        for (const Copy& c : copies)
            if (t >= c.time && t < c.time + 8.0 / frequency)
                v += c.amplitude * (d.ricker ? rickerFromOnset(t - c.time, frequency) : minimumPhase(t - c.time, frequency));
        s[k] += d.polarity * v;
    }
}

inline double spreadingFactor(const Condition& c, const Design& d, double offset)
{
    return c.spreading > 0.0 ? std::pow(std::max(std::abs(offset), 0.1) / d.near, -c.spreading) : 1.0;
}

inline Shot makeShot(const Condition& c, const Design& d, unsigned int seed)
{
    std::mt19937 random(seed);
    Shot out;
    const std::size_t n = static_cast<std::size_t>(std::lround(d.recordSeconds / d.dt));
    // The source at 0: off the spread's end, or between its two middle receivers.
    const int before = d.split ? d.receivers / 2 : 0;
    std::vector<double> offsets;
    for (int i = 0; i < d.receivers; ++i)
        offsets.push_back(d.near + d.spacing * (i - before));
    // The farthest trace sets the unit of the nuisances and, when amplitudes
    // fall with offset, the noise.
    std::size_t farthest = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i)
        if (std::abs(offsets[i]) > std::abs(offsets[farthest]))
            farthest = i;
    auto firstPeak = [&](std::size_t i) {
        return firstAmplitude(arrivals(d, offsets[i])) * spreadingFactor(c, d, offsets[i]);
    };
    const double farPeak = firstPeak(farthest);
    std::uniform_int_distribution<int> anyTrace(1, d.receivers - 2);
    const int dead = c.badTraces ? anyTrace(random) : -1;
    int noisy = c.badTraces ? anyTrace(random) : -1;
    if (c.badTraces && noisy == dead)
        noisy = dead + 1;

    std::vector<std::vector<double>> traces;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const double offset = offsets[i];
        const double gain = spreadingFactor(c, d, offset);
        std::vector<double> s(n, 0.0);
        for (const Arrival& a : arrivals(d, offset))
            addArrival(s, d, a.time, gain * a.amplitude, a.amplitude < 1.0 ? d.frequency : 0.8 * d.frequency, random);
        if (c.groundRoll > 0.0) {
            const double velocity = std::uniform_real_distribution<double>(150.0, 250.0)(random);
            const double f = std::uniform_real_distribution<double>(10.0, 20.0)(random);
            for (std::size_t k = 0; k < n; ++k)
                s[k] += c.groundRoll * gain * minimumPhase(static_cast<double>(k) * d.dt - std::abs(offset) / velocity, f);
        }
        if (c.clipNear && std::abs(offset) <= 3.0) {
            double peak = 0.0;
            for (double v : s)
                peak = std::max(peak, std::abs(v));
            for (double& v : s)
                v = std::clamp(v, -0.3 * peak, 0.3 * peak);
        }
        const double sigma = c.snr > 0.0 && std::isfinite(c.snr)
                                 ? (c.snrOnFarthest ? farPeak : firstPeak(i)) / c.snr * (static_cast<int>(i) == noisy ? 40.0 : 1.0)
                                 : 0.0;
        const std::vector<double> noise = unitNoise(n, d.dt, sigma > 0.0 ? c.noise : Noise::None, random);
        const double humPhase = std::uniform_real_distribution<double>(0.0, 2.0 * M_PI)(random);
        for (std::size_t k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) * d.dt;
            s[k] += sigma * noise[k] + c.dc * farPeak;
            if (c.hum > 0.0)
                s[k] += c.hum * farPeak * std::sin(2.0 * M_PI * c.humFrequency * t + humPhase);
            if (c.trigger > 0.0 && t >= c.triggerAt) {
                const double b = t - c.triggerAt;
                s[k] += c.trigger * farPeak * std::cos(2.0 * M_PI * 250.0 * b) * std::exp(-b / 0.0005);
            }
        }
        if (static_cast<int>(i) == dead)
            std::fill(s.begin(), s.end(), 0.0);
        traces.push_back(s);
    }
    if (c.int16) {
        double peak = 0.0;
        for (const auto& s : traces)
            for (double v : s)
                peak = std::max(peak, std::abs(v));
        for (auto& s : traces)
            for (double& v : s)
                v = peak > 0.0 ? std::round(v / peak * c.fullScale) : 0.0;
    }
    std::size_t next = 0;
    out.shot = synthetic::shotOf(0.0, d.dt, [&](int, double) { return traces[next++]; }, offsets);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        out.shot.arrivals[i] = firstArrival(arrivals(d, offsets[i]));
        out.live.push_back(static_cast<int>(i) != dead);
    }
    return out;
}

inline Shot drawShot(const Condition& c, double dt, unsigned int seed)
{
    std::mt19937 random(seed * 7919u + 17u);
    return makeShot(c, drawDesign(c, dt, random), seed);
}

// The conditions the picker serves, as shots of the field have them.
inline std::vector<Condition> conditions()
{
    nuisance::ConditionList<Condition> conditions;
    auto add = [&](const std::string& name, auto change) { conditions.add(name, change); };
    add("white_snr10", [](Condition&) {});
    add("white_snr5", [](Condition& c) { c.snr = 5.0; });
    add("noise_free", [](Condition& c) { c.noise = Noise::None; });
    add("noise_free_ricker", [](Condition& c) { c.noise = Noise::None, c.wavelet = Wavelet::Ricker; });
    add("noise_free_int16", [](Condition& c) { c.noise = Noise::None, c.int16 = true, c.spreading = 1.5; });
    add("lowfreq_snr5", [](Condition& c) { c.noise = Noise::LowFrequency, c.snr = 5.0; });
    add("spreading_snrfar2", [](Condition& c) { c.spreading = 1.5, c.snrOnFarthest = true, c.snr = 2.0; });
    add("spreading_snrfar10", [](Condition& c) { c.spreading = 1.5, c.snrOnFarthest = true; });
    add("int16_low_full_scale", [](Condition& c) {
        c.snr = 20.0, c.spreading = 1.5, c.snrOnFarthest = true, c.int16 = true, c.fullScale = 300.0;
    });
    add("int16_under_a_count", [](Condition& c) {
        c.snr = 20.0, c.spreading = 1.5, c.snrOnFarthest = true, c.int16 = true;
    });
    add("hum", [](Condition& c) { c.snr = 20.0, c.hum = 0.5; });
    // Hum off the mains frequencies (a generator's): the hum the picker takes
    // out is 50 or 60 Hz.
    add("hum_40hz", [](Condition& c) { c.snr = 20.0, c.hum = 0.5, c.humFrequency = 40.0; });
    add("dc", [](Condition& c) { c.dc = 3.0; });
    add("trigger_0ms", [](Condition& c) { c.snr = 20.0, c.trigger = 3.0; });
    add("trigger_2ms", [](Condition& c) { c.snr = 20.0, c.trigger = 3.0, c.triggerAt = 0.002; });
    add("clipped_near", [](Condition& c) { c.snr = 20.0, c.clipNear = true; });
    add("bad_traces", [](Condition& c) { c.badTraces = true; });
    add("ground_roll", [](Condition& c) { c.groundRoll = 10.0; });
    add("everything", [](Condition& c) {
        c.snr = 20.0, c.snrOnFarthest = true, c.noise = Noise::LowFrequency, c.spreading = 1.3;
        c.hum = 0.5, c.dc = 3.0, c.trigger = 3.0, c.clipNear = true, c.badTraces = true;
        c.groundRoll = 10.0, c.int16 = true;
    });
    return conditions.list;
}

}  // namespace layered

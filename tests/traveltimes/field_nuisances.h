#pragma once
// Synthetic shots with the nuisances of field records, one at a time or
// together: band-limited low-frequency noise, a trigger burst on every trace,
// zero-filled tails and zero first samples, integer samples whose noise is
// under one count, ground roll, 50 Hz hum, spreading loss, dead and noisy
// traces, minimum-phase and zero-phase (Ricker) wavelets of either polarity.
// The geometry and first arrivals are those of synthetic_arrivals.h (two
// shots of 48 receivers, 400 m/s direct and 1100 m/s refracted waves).

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "synthetic_arrivals.h"

namespace nuisance {

enum class Wavelet { MinimumPhase, Ricker };

struct Condition {
    std::string name;
    double snr = 20.0;              // first arrival's peak over the noise's RMS
    bool lowFrequencyNoise = false; // 5-60 Hz noise in place of white noise
    double burstAt = -1.0;          // s; a trigger burst on every trace when 0 or more
    bool zeroTail = false;          // the last 20 ms are zero
    bool zeroStart = false;         // the first samples (up to 20 ms, ending 5 ms before the arrival) are zero
    bool integerCounts = false;     // rounded to counts, noise RMS 0.4 count
    bool groundRoll = false;
    bool hum = false;               // 50 Hz, three times the noise's RMS
    bool spreading = false;         // amplitudes fall as 1 / offset, to the condition's signal/noise
    bool badTraces = false;         // two dead traces and two with 20 times the noise
    Wavelet wavelet = Wavelet::MinimumPhase;
    double polarity = 1.0;
};

constexpr double kTailSeconds = 0.020;
constexpr double kZeroStartSeconds = 0.020;
constexpr double kBurstFactor = 3.0;  // times the largest first arrival's peak
constexpr double kCountsPerNoise = 0.4;
const int kDeadTraces[] = {7, 30};
const int kNoisyTraces[] = {12, 41};

// A zero-phase wavelet placed so that it first reaches 5 % of its peak at the
// arrival: the onset a careful eye would pick at a good signal/noise.
inline double ricker(double t, double f)
{
    const double lead = 0.73 / f;  // s from 5 % of the peak to the peak
    const double u = M_PI * f * (t - lead);
    if (t < -0.5 * lead)
        return 0.0;
    return (1.0 - 2.0 * u * u) * std::exp(-u * u);
}

inline double firstWavelet(const Condition& c, double t, double f)
{
    return c.wavelet == Wavelet::Ricker ? ricker(t, f) : synthetic::wavelet(t, f);
}

// Second-order sections (bilinear transform) to make band-limited noise.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

inline Biquad lowPass(double f, double dt)
{
    const double w = 2.0 * M_PI * f * dt, alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w), a0 = 1.0 + alpha;
    return {(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

inline Biquad highPass(double f, double dt)
{
    const double w = 2.0 * M_PI * f * dt, alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w), a0 = 1.0 + alpha;
    return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

// x scaled to an RMS of 1.
inline void toUnitRms(std::vector<double>& x)
{
    double energy = 0.0;
    for (double v : x)
        energy += v * v;
    const double rms = std::sqrt(energy / static_cast<double>(x.size()));
    for (double& v : x)
        v /= rms;
}

// A list of conditions, each named and changed from the default one.
template <class C>
struct ConditionList {
    std::vector<C> list;
    template <class Change>
    void add(const std::string& name, Change change)
    {
        C c;
        c.name = name;
        change(c);
        list.push_back(c);
    }
};

// The sampling intervals every table of conditions is measured at.
inline std::vector<double> samplingIntervals() { return {0.0000625, 0.000125, 0.00025, 0.0005, 0.001}; }

// Unit-RMS noise: white, or band-passed 5-60 Hz (fourth order on each side),
// run in from well before the record so that it is stationary throughout.
inline std::vector<double> noise(std::size_t n, double dt, bool lowFrequency, std::mt19937& random)
{
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<double> out(n);
    if (!lowFrequency) {
        for (double& v : out)
            v = gauss(random);
        return out;
    }
    Biquad h1 = highPass(5.0, dt), h2 = highPass(5.0, dt), l1 = lowPass(60.0, dt), l2 = lowPass(60.0, dt);
    const std::size_t runIn = static_cast<std::size_t>(0.5 / dt);
    for (std::size_t k = 0; k < runIn + n; ++k) {
        const double v = l2(l1(h2(h1(gauss(random)))));
        if (k >= runIn)
            out[k - runIn] = v;
    }
    toUnitRms(out);
    return out;
}

// Amplitudes fall as 1 / offset from the farthest receiver of the line
// (188.4 m from the end shot), whose signal/noise is the condition's; nearer
// traces are stronger, at most ten times.
inline double spreadingFactor(const Condition& c, double offset)
{
    return c.spreading ? std::min(10.0, 188.4 / std::max(1.0, std::abs(offset))) : 1.0;
}

inline bool isDead(const Condition& c, int receiver)
{
    return c.badTraces && std::find(std::begin(kDeadTraces), std::end(kDeadTraces), receiver) != std::end(kDeadTraces);
}

inline std::vector<double> trace(const Condition& c, int receiver, double offset, double dt, double largestPeak,
                                 std::mt19937& random)
{
    const std::size_t n = static_cast<std::size_t>(std::lround(synthetic::kRecordSeconds / dt));
    const double first = synthetic::firstArrival(offset);
    const double f = synthetic::arrivalFrequency(offset);
    const bool directIsFirst = synthetic::directArrival(offset) <= synthetic::refractedArrival(offset);
    const double amplitude = c.polarity * c.snr * spreadingFactor(c, offset);
    const bool noisy = c.badTraces &&
                       std::find(std::begin(kNoisyTraces), std::end(kNoisyTraces), receiver) != std::end(kNoisyTraces);
    std::vector<double> s = noise(n, dt, c.lowFrequencyNoise, random);
    const double humPhase = std::uniform_real_distribution<double>(0.0, 2.0 * M_PI)(random);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) * dt;
        double v = amplitude * firstWavelet(c, t - first, f);
        if (!directIsFirst)
            v += 2.0 * amplitude * firstWavelet(c, t - synthetic::directArrival(offset), 0.8 * f);
        if (c.groundRoll)
            v += 4.0 * amplitude * synthetic::wavelet(t - std::abs(offset) / synthetic::kGroundRollVelocity, 25.0);
        if (c.hum)
            v += 3.0 * std::sin(2.0 * M_PI * 50.0 * t + humPhase);
        if (c.burstAt >= 0.0 && t >= c.burstAt) {
            const double b = t - c.burstAt;
            v += kBurstFactor * largestPeak * std::cos(2.0 * M_PI * 250.0 * b) * std::exp(-b / 0.0005);
        }
        s[k] = v + (noisy ? 20.0 : 1.0) * s[k];
    }
    if (isDead(c, receiver))
        std::fill(s.begin(), s.end(), 0.0);
    if (c.integerCounts)
        for (double& v : s)
            v = std::round(v * kCountsPerNoise);
    if (c.zeroTail)
        std::fill(s.end() - static_cast<std::ptrdiff_t>(std::min(n, std::size_t(std::lround(kTailSeconds / dt)))),
                  s.end(), 0.0);
    if (c.zeroStart) {
        const double until = std::min(kZeroStartSeconds, first - 0.005);
        for (std::size_t k = 0; k < n && static_cast<double>(k) * dt < until; ++k)
            s[k] = 0.0;
    }
    return s;
}

inline synthetic::Shot shot(const Condition& c, double shotX, double dt, unsigned int seed)
{
    std::mt19937 random(seed);
    double largestPeak = 0.0;
    for (int i = 0; i < synthetic::kReceivers; ++i) {
        const double offset = synthetic::kReceiverSpacing * i - shotX;
        largestPeak = std::max(largestPeak, c.snr * spreadingFactor(c, offset));
    }
    return synthetic::shotOf(shotX, dt, [&](int i, double offset) {
        return trace(c, i, offset, dt, largestPeak, random);
    });
}

}  // namespace nuisance

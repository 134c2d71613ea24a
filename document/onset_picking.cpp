#include "document/onset_picking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The detector's windows span a time, not a number of samples, so that it
// behaves alike from 0.0625 ms to 1 ms sampling; a floor in samples keeps
// coarse records from comparing single samples.
constexpr double kWindowSeconds = 0.005;
constexpr std::size_t kMinimumWindow = 8;  // samples
// The noise level is measured over longer windows: the quietest of many short
// ones lies well below the noise's mean energy.
constexpr double kNoiseWindowSeconds = 0.020;
constexpr std::size_t kMinimumNoiseWindow = 32;  // samples
constexpr std::size_t kMinimumSamples = 4;
// An onset is a rise of the energy ratio to 4, or to 5 % of the trace's
// highest ratio when that is more.
constexpr double kMinimumRatio = 4.0;
constexpr double kRelativeRatio = 0.05;
constexpr double kClearOfNoise = 2.0;  // standard deviations

struct Trace {
    std::vector<double> x;       // samples about the zero line
    std::vector<double> prefix;  // prefix sums of x squared
    std::size_t window = 0;      // detector window, samples
    double noise = 0.0;          // noise level, mean energy per sample
};

double meanEnergy(const std::vector<double>& prefix, std::size_t from, std::size_t to)
{
    return (prefix[to] - prefix[from]) / static_cast<double>(to - from);
}

std::size_t samplesIn(double seconds, double dt, std::size_t minimum, std::size_t n)
{
    const double wanted = std::round(seconds / dt);
    const std::size_t count = wanted < 1e9 ? static_cast<std::size_t>(wanted) : n;
    return std::min(std::max(minimum, count), std::max<std::size_t>(1, n / 4));
}

// The quietest window's mean energy: a noise level that needs no noise-only
// stretch at the start of the record.
double quietestLevel(const std::vector<double>& prefix, std::size_t window)
{
    const std::size_t n = prefix.size() - 1;
    double quietest = std::numeric_limits<double>::infinity();
    const std::size_t step = std::max<std::size_t>(1, window / 2);
    for (std::size_t from = 0; from + window <= n; from += step)
        quietest = std::min(quietest, meanEnergy(prefix, from, from + window));
    return quietest;
}

// The samples about their median, their energy and noise level; false for a
// trace without energy or with samples that are not numbers.
bool prepare(const std::vector<double>& samples, double dt, Trace& t)
{
    const std::size_t n = samples.size();
    for (double v : samples)
        if (!std::isfinite(v))
            return false;
    // The median as the zero line: the mean of a record carries the offset of
    // its strong later arrivals into the quiet part before the first.
    t.x = samples;
    std::nth_element(t.x.begin(), t.x.begin() + static_cast<std::ptrdiff_t>(n / 2), t.x.end());
    const double zero = t.x[n / 2];
    t.prefix.assign(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        t.x[k] = samples[k] - zero;
        t.prefix[k + 1] = t.prefix[k] + t.x[k] * t.x[k];
    }
    if (!(t.prefix[n] > 0.0) || !std::isfinite(t.prefix[n]))
        return false;
    t.window = samplesIn(kWindowSeconds, dt, kMinimumWindow, n);
    t.noise = quietestLevel(t.prefix, samplesIn(kNoiseWindowSeconds, dt, std::max(kMinimumNoiseWindow, t.window), n));
    if (!(t.noise > 0.0))  // a record with a silent stretch, such as a mute
        t.noise = t.prefix[n] / static_cast<double>(n) * 1e-6;
    return true;
}

// At every sample from start on: the mean energy of the window after it over
// the mean energy before it, the larger of the whole past and the recent past.
// The whole past keeps a strong later arrival from outshining the first one;
// the recent past keeps a gain that rises through the noise from passing for
// an arrival. Samples before start are noise (nothing arrives that early) and
// give the first samples of the search something to be compared with.
std::vector<double> energyRatios(const Trace& t, std::size_t start)
{
    const std::size_t n = t.x.size();
    const std::size_t reference = start > t.window ? start - t.window : 0;
    std::vector<double> ratio(n, 0.0);
    for (std::size_t j = start; j < n; ++j) {
        double before = j > reference ? meanEnergy(t.prefix, reference, j) : 0.0;
        const std::size_t recent = j > reference + t.window ? j - t.window : reference;
        if (j > recent)
            before = std::max(before, meanEnergy(t.prefix, recent, j));
        const double after = meanEnergy(t.prefix, j, std::min(n, j + t.window));
        ratio[j] = (after + t.noise) / (before + t.noise);
    }
    return ratio;
}

// Maeda's AIC change point of x[from, to): the split where the variance of
// each side best explains it. Variances are held above a fraction of the
// noise level so that two quiet samples cannot outweigh the rest.
std::size_t aicChangePoint(const std::vector<double>& x, std::size_t from, std::size_t to, double noise)
{
    const std::size_t m = to - from;
    std::vector<double> s1(m + 1, 0.0), s2(m + 1, 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        s1[k + 1] = s1[k] + x[from + k];
        s2[k + 1] = s2[k] + x[from + k] * x[from + k];
    }
    auto variance = [&](std::size_t a, std::size_t b) {
        const double count = static_cast<double>(b - a);
        const double mean = (s1[b] - s1[a]) / count;
        return std::max((s2[b] - s2[a]) / count - mean * mean, 0.25 * noise);
    };
    std::size_t best = from;
    double bestAic = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k + 1 < m; ++k) {
        const double aic = static_cast<double>(k) * std::log(variance(0, k)) +
                           static_cast<double>(m - k) * std::log(variance(k, m));
        if (aic < bestAic) {
            bestAic = aic;
            best = from + k;
        }
    }
    return best;
}

}  // namespace

int firstBreakSample(const std::vector<double>& samples, double dt, std::size_t earliest)
{
    const std::size_t n = samples.size();
    Trace t;
    if (n < kMinimumSamples || !(dt > 0.0) || !std::isfinite(dt) || !prepare(samples, dt, t))
        return -1;
    const std::size_t start = std::min(earliest, n - 1);
    const std::vector<double> ratio = energyRatios(t, start);

    // The earliest clear rise, not the highest: a strong later arrival (the
    // direct wave past the crossover, ground roll) may well stand out more.
    const double highest = *std::max_element(ratio.begin(), ratio.end());
    const double threshold = std::max(kMinimumRatio, kRelativeRatio * highest);
    std::size_t first = start;
    while (first < n && ratio[first] < threshold)
        ++first;
    if (first == n)
        return -1;
    std::size_t coarse = first;
    for (std::size_t j = first; j < std::min(n, first + t.window); ++j)
        if (ratio[j] > ratio[coarse])
            coarse = j;

    // The change point around the rise is the first sample the noise cannot
    // explain; samples just before it that already stand clear of the noise
    // belong to the arrival (at coarse sampling the first of them is a whole
    // sample early).
    const std::size_t from = coarse > t.window ? coarse - t.window : 0;
    const std::size_t to = std::min(n, coarse + t.window / 2 + 2);
    std::size_t onset = std::max(start, aicChangePoint(t.x, from, to, t.noise));
    const double clear = kClearOfNoise * kClearOfNoise * t.noise;
    while (onset > start && t.x[onset - 1] * t.x[onset - 1] > clear)
        --onset;
    return static_cast<int>(onset);
}

bool isGainOf(const std::vector<double>& processed, const std::vector<double>& samples)
{
    if (processed.size() != samples.size() || samples.empty())
        return false;
    double largest = 0.0;
    for (double v : samples)
        largest = std::max(largest, std::abs(v));
    // Samples near zero carry no sign worth comparing.
    const double small = largest * 1e-6;
    std::size_t compared = 0, opposite = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (!(std::abs(samples[k]) > small))
            continue;
        ++compared;
        opposite += (processed[k] > 0.0) != (samples[k] > 0.0) ? 1 : 0;
    }
    return compared > 0 && opposite * 100 <= compared;
}

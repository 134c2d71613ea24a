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
// A noise window of white noise holds many zero crossings; one with fewer
// than this holds noise of low frequencies.
constexpr std::size_t kNoiseCrossings = 8;
// Such noise is measured up to the first window this many times the
// quietest (arrivals begin there), and counts at most this many times it.
constexpr double kArrivalOverQuietest = 30.0;
constexpr double kUsualOverQuietest = 10.0;
// Silence: a run of zeros at least this long, and longer than chance gives
// one on the trace with this probability.
constexpr std::size_t kShortestSilence = 8;  // samples
constexpr double kChanceOfSilence = 0.01;
// A transient stands this many noise deviations clear, lasts at most this
// long, and leaves the ground at most this many times the noise's energy
// over the stretch that follows it after a short gap.
constexpr double kTransientOverNoise = 8.0;
constexpr double kTransientSeconds = 0.002;
constexpr double kAfterTransientGap = 0.001;
constexpr double kAfterTransientSeconds = 0.005;
constexpr double kQuietAfterTransient = 4.0;
constexpr std::size_t kMinimumSamples = 4;
// An onset is a rise of the energy ratio to 4, or to 5 % of the trace's
// highest ratio when that is more.
constexpr double kMinimumRatio = 4.0;
constexpr double kRelativeRatio = 0.05;
constexpr double kClearOfNoise = 2.0;  // standard deviations
// A weak first cycle ahead of a stronger one (far traces, narrow band
// passes) may stay under that threshold: the rise is followed back from it,
// at most this many windows, while the energy still grows by half from one
// window to the next, and begins at the earliest sample there that reached
// the lower bar.
constexpr double kWeakRiseRatio = 3.0;
constexpr double kStillRisingRatio = 1.5;
constexpr std::size_t kWeakRiseWindows = 2;

struct Trace {
    std::vector<double> x;       // samples about the zero line
    std::vector<double> prefix;  // prefix sums of x squared
    std::vector<char> silent;    // samples that carry nothing heard
    std::vector<double> heard;   // prefix counts of samples that are not silent
    std::size_t window = 0;      // detector window, samples
    double quiet = 0.0;          // the quietest noise, mean energy per sample
    double noise = 0.0;          // the noise's usual level, mean energy per sample
};

double meanEnergy(const std::vector<double>& prefix, std::size_t from, std::size_t to)
{
    return (prefix[to] - prefix[from]) / static_cast<double>(to - from);
}

// The mean energy of [from, to) with its silent samples counted at the noise's
// usual level: nothing was heard there, which says nothing about the noise.
double pastEnergy(const Trace& t, std::size_t from, std::size_t to)
{
    const double silent = static_cast<double>(to - from) - (t.heard[to] - t.heard[from]);
    return (t.prefix[to] - t.prefix[from] + silent * t.noise) / static_cast<double>(to - from);
}

std::size_t samplesIn(double seconds, double dt, std::size_t minimum, std::size_t n)
{
    const double wanted = std::round(seconds / dt);
    const std::size_t count = wanted < 1e9 ? static_cast<std::size_t>(wanted) : n;
    return std::min(std::max(minimum, count), std::max<std::size_t>(1, n / 4));
}

// Integer samples carry a rounding noise of a twelfth of their step squared,
// however quiet the ground was: the smallest step between two samples.
double roundingNoise(const std::vector<double>& samples)
{
    double step = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k < samples.size(); ++k) {
        const double d = std::abs(samples[k] - samples[k - 1]);
        if (d > 0.0)
            step = std::min(step, d);
    }
    return std::isfinite(step) ? step * step / 12.0 : 0.0;
}

struct QuietWindow {
    std::size_t from = 0;
    double level = 0.0;  // mean energy per sample; 0 when every window is silent
};

// The quietest window that is heard throughout and holds more than the
// rounding of the samples.
QuietWindow quietestWindow(const Trace& t, std::size_t window, double rounding)
{
    const std::vector<double>& prefix = t.prefix;
    const std::size_t n = prefix.size() - 1;
    QuietWindow quietest;
    quietest.level = std::numeric_limits<double>::infinity();
    const std::size_t step = std::max<std::size_t>(1, window / 2);
    for (std::size_t from = 0; from + window <= n; from += step) {
        if (t.heard[from + window] - t.heard[from] < static_cast<double>(window))
            continue;
        const double level = meanEnergy(prefix, from, from + window);
        if (level > 0.5 * rounding && level > 0.0 && level < quietest.level)
            quietest = {from, level};
    }
    if (!std::isfinite(quietest.level))
        quietest.level = 0.0;
    return quietest;
}

// The noise levels: the mean energy of the quietest window (a level that
// needs no noise-only stretch at the start of the record), and the noise's
// usual level. For noise of low frequencies, whose windows hold few zero
// crossings, the quietest window lies far below the usual level (the noise
// swells and ebbs), so that any swell would pass for an onset; its usual
// level is the median of the windows from the start of the record up to the
// first that stands far above the quietest (where arrivals begin), held to a
// few times the quietest.
void measureNoise(Trace& t, std::size_t window, double rounding)
{
    const std::size_t n = t.x.size();
    const QuietWindow quiet = quietestWindow(t, window, rounding);
    t.quiet = std::max(rounding, quiet.level);
    t.noise = t.quiet;
    if (!(quiet.level > 0.0))
        return;
    std::size_t crossings = 0;
    for (std::size_t k = quiet.from + 1; k < quiet.from + window; ++k)
        crossings += (t.x[k] > 0.0) != (t.x[k - 1] > 0.0) ? 1 : 0;
    if (crossings >= kNoiseCrossings)
        return;
    std::vector<double> levels;
    const std::size_t step = std::max<std::size_t>(1, window / 2);
    for (std::size_t from = 0; from + window <= n; from += step) {
        if (t.heard[from + window] - t.heard[from] < static_cast<double>(window))
            continue;
        const double level = meanEnergy(t.prefix, from, from + window);
        if (level > kArrivalOverQuietest * quiet.level)
            break;
        levels.push_back(level);
    }
    if (!levels.empty()) {
        auto middle = levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2);
        std::nth_element(levels.begin(), middle, levels.end());
        t.noise = std::max(t.quiet, std::min(*middle, kUsualOverQuietest * t.quiet));
    }
}

// Runs of zeros longer than chance gives them are silence (zero-filled
// tails, zeroed first samples, mutes), not quiet ground: they take no part in
// the zero line, the noise level or the energy before a sample, and count as
// lying on the zero line. In integer data whose noise is under one count a
// sample often repeats the one before it, and runs must be longer to count.
// (Clipped samples repeat too, but far from zero.)
std::vector<char> silentRuns(const std::vector<double>& samples)
{
    const std::size_t n = samples.size();
    std::size_t repeats = 0;
    for (std::size_t k = 1; k < n; ++k)
        repeats += samples[k] == samples[k - 1] ? 1 : 0;
    const double p = static_cast<double>(repeats) / static_cast<double>(n);
    std::size_t run = kShortestSilence;
    if (p > 0.0 && p < 1.0)
        run = std::max(run, static_cast<std::size_t>(std::ceil(std::log(kChanceOfSilence / n) / std::log(p))));
    std::vector<char> silent(n, 0);
    for (std::size_t k = 0; k < n;) {
        std::size_t end = k + 1;
        while (end < n && samples[end] == samples[k])
            ++end;
        if (samples[k] == 0.0 && end - k >= run)
            std::fill(silent.begin() + static_cast<std::ptrdiff_t>(k), silent.begin() + static_cast<std::ptrdiff_t>(end), 1);
        k = end;
    }
    return silent;
}

// The prefix sums of the energy and of the samples heard.
void sumEnergy(Trace& t)
{
    const std::size_t n = t.x.size();
    t.prefix.assign(n + 1, 0.0);
    t.heard.assign(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        t.prefix[k + 1] = t.prefix[k] + t.x[k] * t.x[k];
        t.heard[k + 1] = t.heard[k] + (t.silent[k] ? 0.0 : 1.0);
    }
}

// A transient: a burst far above the noise that dies within a couple of
// milliseconds, the ground quiet again after it (cross-feed from the trigger,
// a knock on the cable). A first arrival rings on and later ones follow it.
// Transients before the first arrival are silenced, so that they neither
// pass for it nor hide it as energy before it.
void silenceTransients(Trace& t, double dt)
{
    const std::size_t n = t.x.size();
    const double loud = kTransientOverNoise * kTransientOverNoise * t.noise;
    const std::size_t longest = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kTransientSeconds / dt)));
    const std::size_t gap = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kAfterTransientGap / dt)));
    const std::size_t after = std::max<std::size_t>(4, static_cast<std::size_t>(std::lround(kAfterTransientSeconds / dt)));
    bool changed = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (!(t.x[k] * t.x[k] > loud))
            continue;
        std::size_t end = k + 1;  // past the last loud sample within the longest transient
        for (std::size_t j = k + 1; j < std::min(n, k + longest); ++j)
            if (t.x[j] * t.x[j] > loud)
                end = j + 1;
        const std::size_t from = std::min(n, end + gap), to = std::min(n, end + gap + after);
        if (to - from < after || meanEnergy(t.prefix, from, to) > kQuietAfterTransient * t.noise)
            break;  // the first loud sample that rings on: an arrival
        const std::size_t first = k > 0 ? k - 1 : 0;
        for (std::size_t j = first; j < std::min(n, end + gap); ++j) {
            t.x[j] = 0.0;
            t.silent[j] = 1;
        }
        changed = true;
        k = end + gap - 1;
    }
    if (changed)
        sumEnergy(t);
}

// The samples about their median, their energy and noise level; false for a
// trace without energy or with samples that are not numbers.
bool prepare(const std::vector<double>& samples, double dt, Trace& t)
{
    const std::size_t n = samples.size();
    for (double v : samples)
        if (!std::isfinite(v))
            return false;
    t.window = samplesIn(kWindowSeconds, dt, kMinimumWindow, n);
    t.silent = silentRuns(samples);
    // The median as the zero line: the mean of a record carries the offset of
    // its strong later arrivals into the quiet part before the first.
    std::vector<double> heard;
    for (std::size_t k = 0; k < n; ++k)
        if (!t.silent[k])
            heard.push_back(samples[k]);
    if (heard.empty())
        return false;
    std::nth_element(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(heard.size() / 2), heard.end());
    const double zero = heard[heard.size() / 2];
    t.x.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k)
        if (!t.silent[k])
            t.x[k] = samples[k] - zero;
    sumEnergy(t);
    if (!(t.prefix[n] > 0.0) || !std::isfinite(t.prefix[n]))
        return false;
    const std::size_t noiseWindow = samplesIn(kNoiseWindowSeconds, dt, std::max(kMinimumNoiseWindow, t.window), n);
    measureNoise(t, noiseWindow, roundingNoise(samples));
    if (!(t.quiet > 0.0))
        t.quiet = t.noise = t.prefix[n] / static_cast<double>(n) * 1e-6;
    silenceTransients(t, dt);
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
        double before = j > reference ? pastEnergy(t, reference, j) : 0.0;
        const std::size_t recent = j > reference + t.window ? j - t.window : reference;
        if (j > recent)
            before = std::max(before, pastEnergy(t, recent, j));
        const double after = meanEnergy(t.prefix, j, std::min(n, j + t.window));
        ratio[j] = (after + t.noise) / (before + t.noise);
    }
    return ratio;
}

// The start of the rise whose ratio first reaches the threshold at first.
std::size_t earliestRise(const std::vector<double>& ratio, std::size_t first, std::size_t start, std::size_t window)
{
    const std::size_t span = kWeakRiseWindows * window;
    const std::size_t limit = first > start + span ? first - span : start;
    std::size_t earliest = first;
    for (std::size_t j = first; j > limit && ratio[j - 1] >= kStillRisingRatio; --j)
        if (ratio[j - 1] >= kWeakRiseRatio)
            earliest = j - 1;
    return earliest;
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
    first = earliestRise(ratio, first, start, t.window);
    std::size_t coarse = first;
    for (std::size_t j = first; j < std::min(n, first + t.window); ++j)
        if (ratio[j] > ratio[coarse])
            coarse = j;

    // The change point around the rise is the first sample the noise cannot
    // explain; samples just before it that already stand clear of the noise
    // belong to the arrival (at coarse sampling the first of them is a whole
    // sample early), up to half a window: a longer run of them is a swell of
    // low-frequency noise that the arrival rides on.
    const std::size_t from = coarse > t.window ? coarse - t.window : 0;
    const std::size_t to = std::min(n, coarse + t.window / 2 + 2);
    std::size_t onset = std::max(start, aicChangePoint(t.x, from, to, t.quiet));
    const double clear = kClearOfNoise * kClearOfNoise * t.noise;
    const std::size_t earliestOnset = onset > start + t.window / 2 ? onset - t.window / 2 : start;
    while (onset > earliestOnset && t.x[onset - 1] * t.x[onset - 1] > clear)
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

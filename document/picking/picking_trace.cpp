#include "document/picking/picking_trace.h"

#include <algorithm>
#include <cmath>

#include "document/picking/trace_silence.h"

namespace picking {

namespace {

constexpr double kWorkingSeconds = 0.00025;
// The detector's windows span a time, not a number of samples, so that it
// behaves alike at every sampling; a floor in samples keeps coarse records
// from comparing single samples.
constexpr std::size_t kMinimumWindow = 8;  // samples
// The noise's usual level is the median of at least this many detector
// windows before the earliest arrival; else it is told from the quietest
// stretch, found over longer windows (the quietest of many short ones lies
// well below the noise's mean energy).
constexpr std::size_t kNoiseWindows = 3;
constexpr double kQuietSeconds = 0.020;
constexpr std::size_t kMinimumQuietWindow = 32;  // samples
// A quiet stretch of white noise crosses zero at least this often; one of
// low-frequency noise less. Such noise is measured up to the first stretch
// this many times the quietest (arrivals begin there), and counts at most
// kUsualOverQuietest times it.
constexpr std::size_t kNoiseCrossings = 8;
constexpr double kArrivalOverQuietest = 30.0;
constexpr double kUsualOverQuietest = 10.0;
// Energy below this share of the trace's mean energy is nothing at all.
constexpr double kNothing = 1e-12;

std::size_t samplesIn(double seconds, double dt, std::size_t minimum, std::size_t n)
{
    const double wanted = std::round(seconds / dt);
    const std::size_t count = wanted < 1e9 ? static_cast<std::size_t>(wanted) : n;
    return std::min(std::max(minimum, count), std::max<std::size_t>(1, n / 4));
}

// Where the record holds too little before the earliest arrival: the level
// of its quietest stretch, heard throughout, when that stretch crosses zero
// often (white noise keeps one level); else (low-frequency noise, which
// swells and ebbs far above its quietest stretch) the median of the stretches
// from the start of the record up to the first that stands far above the
// quietest (arrivals begin there), held to a few times the quietest. Zero
// samples (integer data whose noise is under one count) cross nothing. The
// typical level is that median for either noise: the quietest stretch of
// white noise lies under most of it.
double quietOrUsualLevel(const Trace& t, std::size_t window, double& typical)
{
    typical = 0.0;
    const std::size_t n = t.x.size();
    const std::size_t step = std::max<std::size_t>(1, window / 2);
    std::vector<double> levels;
    double quietest = std::numeric_limits<double>::infinity();
    std::size_t quietFrom = 0;
    for (std::size_t from = 0; from + window <= n; from += step) {
        if (t.heard[from + window] - t.heard[from] < static_cast<double>(window))
            continue;
        const double level = meanEnergy(t.prefix, from, from + window);
        levels.push_back(level);
        if (level > 0.0 && level < quietest)
            quietest = level, quietFrom = from;
    }
    if (!std::isfinite(quietest))
        return 0.0;
    std::size_t crossings = 0;
    double last = 0.0;
    for (std::size_t k = quietFrom; k < quietFrom + window; ++k) {
        if (t.x[k] == 0.0)
            continue;
        crossings += last != 0.0 && (t.x[k] > 0.0) != (last > 0.0) ? 1 : 0;
        last = t.x[k];
    }
    std::vector<double> before;
    for (double level : levels) {
        if (level > kArrivalOverQuietest * quietest)
            break;
        before.push_back(level);
    }
    const double usual = crossings >= kNoiseCrossings || before.empty()
                             ? quietest
                             : std::clamp(median(before), quietest, kUsualOverQuietest * quietest);
    typical = before.empty() ? usual : std::clamp(median(before), usual, kUsualOverQuietest * quietest);
    return usual;
}

// A sample that is not a number, infinite or absurdly large beside the
// trace's others (absurdLevel: a dropout, a bad word in the file) is one bad
// sample, not a lost trace: it repeats the good sample before it (the first
// good one, at the record's start), so that it neither adds energy nor reads
// as a silence.
std::vector<double> withoutBadSamples(const std::vector<double>& samples, double absurd)
{
    auto good = [absurd](double v) { return std::isfinite(v) && std::abs(v) <= absurd; };
    std::vector<double> out = samples;
    const auto first = std::find_if(out.begin(), out.end(), good);
    double last = first != out.end() ? *first : 0.0;
    for (double& v : out) {
        if (!good(v))
            v = last;
        last = v;
    }
    return out;
}

// Integer samples carry a rounding noise of a twelfth of their step squared,
// however quiet the ground was.
double roundingNoise(const std::vector<double>& samples)
{
    const double step = smallestStep(samples);
    return step * step / 12.0;
}

}  // namespace

double median(std::vector<double> values) { return medianInPlace(values); }

double medianInPlace(std::vector<double>& values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double smallestStep(const std::vector<double>& samples)
{
    double step = 0.0;
    for (std::size_t k = 1; k < samples.size(); ++k) {
        const double d = std::abs(samples[k] - samples[k - 1]);
        if (d > 0.0 && (step == 0.0 || d < step))
            step = d;
    }
    return step;
}

double meanEnergy(const std::vector<double>& prefix, std::size_t from, std::size_t to)
{
    return (prefix[to] - prefix[from]) / static_cast<double>(to - from);
}

double pastLevel(const Trace& t, std::size_t from, std::size_t to)
{
    const double count = t.heard[to] - t.heard[from];
    return count > 0.0 ? (t.prefix[to] - t.prefix[from]) / count : 0.0;
}

void measure(Trace& t)
{
    const std::size_t n = t.x.size();
    t.prefix.assign(n + 1, 0.0);
    t.heard.assign(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        t.prefix[k + 1] = t.prefix[k] + t.x[k] * t.x[k];
        t.heard[k + 1] = t.heard[k] + (t.silent[k] ? 0.0 : 1.0);
    }
    t.window = samplesIn(kWindowSeconds, t.dt, kMinimumWindow, n);
    t.floor = kNothing * t.prefix[n] / static_cast<double>(n);
}

// Where the record holds a few detector windows before the earliest arrival,
// nothing but noise is heard there, and their median is the usual level
// unless the quietest stretch tells of more.
void measureNoise(Trace& t, std::size_t earliest)
{
    const std::size_t n = t.x.size();
    const std::size_t step = std::max<std::size_t>(1, t.window / 2);
    std::vector<double> levels;
    for (std::size_t from = 0; from + t.window <= std::min(n, earliest); from += step)
        if (t.heard[from + t.window] - t.heard[from] == static_cast<double>(t.window))
            levels.push_back(meanEnergy(t.prefix, from, from + t.window));
    t.usual = quietOrUsualLevel(t, samplesIn(kQuietSeconds, t.dt, std::max(kMinimumQuietWindow, t.window), n),
                                t.typical);
    if (levels.size() >= kNoiseWindows)
        t.usual = std::max(t.usual, median(levels));
    t.typical = std::max(t.typical, t.usual);
}

bool prepare(const std::vector<double>& recorded, double dt, const TraceContext& context, Trace& t)
{
    std::vector<double> repaired;
    const double absurd = absurdLevel(recorded);
    const bool bad = std::any_of(recorded.begin(), recorded.end(),
                                 [absurd](double v) { return !std::isfinite(v) || std::abs(v) > absurd; });
    const std::vector<double>& samples = bad ? (repaired = withoutBadSamples(recorded, absurd)) : recorded;
    const std::size_t n = samples.size();
    t.dt = dt;
    t.silent = silentRuns(samples, dt);
    for (std::size_t k = 0; k < n && k < context.noArrival.size(); ++k)
        t.silent[k] = t.silent[k] || context.noArrival[k];
    // In a shot without noise the zeros a trace starts with are silence,
    // however few: a near receiver's arrival comes within a few samples.
    for (std::size_t k = 0; context.shotNoise == ShotNoise::Absent && k < n && samples[k] == 0.0; ++k)
        t.silent[k] = 1;
    // The median as the zero line: the mean of a record carries the offset of
    // its strong later arrivals into the quiet part before the first.
    // Kept by the thread from one trace to the next, as the traces' storage is.
    thread_local std::vector<double> heard;
    heard.clear();
    for (std::size_t k = 0; k < n; ++k)
        if (!t.silent[k])
            heard.push_back(samples[k]);
    if (heard.empty())
        return false;
    // A trace of a shot without noise rests at zero until its arrival, and
    // what it then hears is the arrival, not its zero line.
    const bool restsAtZero = context.shotNoise == ShotNoise::Absent && t.silent[0];
    const double zero = restsAtZero ? 0.0 : medianInPlace(heard);
    t.x.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k)
        if (!t.silent[k])
            t.x[k] = samples[k] - zero;
    measure(t);
    t.rounding = roundingNoise(samples);
    return t.prefix[n] > 0.0 && std::isfinite(t.prefix[n]);
}

std::size_t workingFactor(double dt, std::size_t n)
{
    const double wanted = std::floor(kWorkingSeconds / dt + 1e-9);
    return std::clamp<std::size_t>(wanted < 1e6 ? static_cast<std::size_t>(wanted) : 1, 1,
                                   std::max<std::size_t>(1, n / kMinimumSamples));
}

Trace working(const Trace& t, std::size_t factor)
{
    if (factor <= 1)
        return t;
    Trace w;
    w.dt = t.dt * static_cast<double>(factor);
    // Neighbouring samples of slowly varying integer data round alike: their
    // mean keeps the rounding of one.
    w.rounding = t.rounding;
    for (std::size_t k = 0; k + factor <= t.x.size(); k += factor) {
        double sum = 0.0;
        bool silent = true;
        for (std::size_t j = k; j < k + factor; ++j) {
            sum += t.x[j];
            silent = silent && t.silent[j];
        }
        w.x.push_back(sum / static_cast<double>(factor));
        w.silent.push_back(silent ? 1 : 0);
    }
    measure(w);
    return w;
}

}  // namespace picking

#include "document/picking/picking_trace.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "document/picking/onset_detection.h"
#include "document/picking/trace_silence.h"

namespace picking {

namespace {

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
// White noise crosses its centre on about half its samples; noise whose
// quietest stretch crosses it on fewer than this share is not white. The
// noise's centre is the median of the samples within kNoiseBand standard
// deviations of the zero line, and it replaces the zero line when it stands
// kSignificance standard errors off it.
constexpr double kWhiteCrossingShare = 0.25;
constexpr double kNoiseBand = 3.0;
constexpr double kSignificance = 3.0;
// A change of level within white noise counts where splitting the stretch
// there explains its samples better, in log-likelihood, by more than this
// many times the log of their count: twice what the Bayesian information
// criterion asks of the split's two parameters, since the best of every
// place to split gains more than one chosen beforehand.
constexpr double kChangeEvidence = 4.0;
// The standard error of a median of white noise, in standard errors of a mean.
const double kMedianError = std::sqrt(std::acos(-1.0) / 2.0);
// The centre is read off a histogram of the band (bins of a few thousandths
// of the noise's deviation, far finer than its standard error): no sort.
constexpr std::size_t kCentreBins = 1024;

std::size_t samplesIn(double seconds, double dt, std::size_t minimum, std::size_t n)
{
    const double wanted = std::round(seconds / dt);
    const std::size_t count = wanted < 1e9 ? static_cast<std::size_t>(wanted) : n;
    return std::min(std::max(minimum, count), std::max<std::size_t>(1, n / 4));
}

// The quietest of the stretches of `window` heard samples, half a window
// apart: its mean energy (infinite when there is none) and where it starts;
// levels, when given, receives every stretch's level in turn.
struct Stretch {
    double level = std::numeric_limits<double>::infinity();
    std::size_t from = 0;
};
Stretch quietestStretch(const Trace& t, std::size_t window, std::vector<double>* levels = nullptr)
{
    const std::size_t step = std::max<std::size_t>(1, window / 2);
    Stretch quietest;
    for (std::size_t from = 0; from + window <= t.x.size(); from += step) {
        if (t.heard[from + window] - t.heard[from] < static_cast<double>(window))
            continue;
        const double level = meanEnergy(t.prefix, from, from + window);
        if (levels)
            levels->push_back(level);
        if (level > 0.0 && level < quietest.level)
            quietest = {level, from};
    }
    return quietest;
}

// How often x[from, to) crosses centre (samples on it cross nothing).
std::size_t crossings(const std::vector<double>& x, std::size_t from, std::size_t to, double centre)
{
    std::size_t count = 0;
    double last = 0.0;
    for (std::size_t k = from; k < to; ++k) {
        const double v = x[k] - centre;
        if (v == 0.0)
            continue;
        count += last != 0.0 && (v > 0.0) != (last > 0.0) ? 1 : 0;
        last = v;
    }
    return count;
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
    std::vector<double> levels;
    const Stretch quiet = quietestStretch(t, window, &levels);
    const double quietest = quiet.level;
    if (!std::isfinite(quietest))
        return 0.0;
    const std::size_t crossed = crossings(t.x, quiet.from, quiet.from + window, 0.0);
    std::vector<double> before;
    for (double level : levels) {
        if (level > kArrivalOverQuietest * quietest)
            break;
        before.push_back(level);
    }
    const double usual = crossed >= kNoiseCrossings || before.empty()
                             ? quietest
                             : std::clamp(median(before), quietest, kUsualOverQuietest * quietest);
    typical = before.empty() ? usual : std::clamp(median(before), usual, kUsualOverQuietest * quietest);
    return usual;
}

// A sample that is not a number, infinite or absurdly large beside the
// trace's others (absurdLevel: a dropout, a bad word in the file) is a bad
// sample, not a lost trace. A run of them is bridged by the straight line
// between the good samples on either side (the first or last good one at
// the record's ends), so that it neither adds energy nor reads as a
// silence, and noise that is smooth from sample to sample keeps its course
// through it.
std::vector<double> withoutBadSamples(const std::vector<double>& samples, double absurd)
{
    auto good = [absurd](double v) { return std::isfinite(v) && std::abs(v) <= absurd; };
    std::vector<double> out = samples;
    const std::size_t n = out.size();
    std::size_t before = kNone;  // the last good sample
    for (std::size_t k = 0; k < n;) {
        if (good(out[k])) {
            before = k++;
            continue;
        }
        std::size_t after = k;
        while (after < n && !good(out[after]))
            ++after;
        const double from = before != kNone ? out[before] : after < n ? out[after] : 0.0;
        const double to = after < n ? out[after] : from;
        const bool both = before != kNone && after < n;
        for (std::size_t j = k; j < after; ++j)
            out[j] = both ? from + (to - from) * static_cast<double>(j - before) / static_cast<double>(after - before)
                          : from;
        k = after;
    }
    return out;
}

std::size_t quietWindow(const Trace& t)
{
    return samplesIn(kQuietSeconds, t.dt, std::max(kMinimumQuietWindow, t.window), t.x.size());
}

// The median of the samples of x within band of zero, read off a histogram
// of `bins` (a buffer); sets count to their number.
double medianWithin(const Trace& t, double band, std::vector<std::size_t>& bins, std::size_t& count)
{
    bins.assign(kCentreBins, 0);
    const double perBin = static_cast<double>(kCentreBins) / (2.0 * band);
    count = 0;
    for (std::size_t k = 0; k < t.x.size(); ++k) {
        if (t.silent[k] || !(std::abs(t.x[k]) <= band))
            continue;
        ++bins[std::min(kCentreBins - 1, static_cast<std::size_t>((t.x[k] + band) * perBin))];
        ++count;
    }
    // The bin that holds the middle sample, and where in it the middle lies.
    const double middle = 0.5 * static_cast<double>(count);
    double below = 0.0;
    std::size_t bin = 0;
    while (bin + 1 < kCentreBins && below + static_cast<double>(bins[bin]) < middle)
        below += static_cast<double>(bins[bin++]);
    const double within = bins[bin] > 0 ? (middle - below) / static_cast<double>(bins[bin]) : 0.5;
    return (static_cast<double>(bin) + within) / perBin - band;
}

// The samples moved onto the centre of their white noise. The record's
// median stands where most of its samples lie, and where strong later
// arrivals fill most of the record (the long one-sided swing a wave leaves
// behind it) that can lie a whole standard deviation of the noise off the
// noise's centre: the noise before the first arrival then holds twice its
// energy, and a weak first arrival no longer stands out of it. The samples
// near the zero line (within kNoiseBand standard deviations of the quietest
// stretch) are mostly noise wherever the arrivals lie, and their median is
// its centre. Only white noise is centred so: its samples are independent
// and the median of the many near its level is steady, where low-frequency
// noise swings few of them about and the whole record's median, over many
// more swings, stands better. A centre within kSignificance standard errors
// of the zero line (counting as independent the share of samples the noise
// crosses on, of the half white noise does) tells nothing new, and the zero
// line stays.
void centreOnTheNoise(Trace& t)
{
    const std::size_t n = t.x.size();
    const std::size_t window = quietWindow(t);
    const Stretch quiet = quietestStretch(t, window);
    if (!std::isfinite(quiet.level))
        return;
    const auto from = t.x.begin() + static_cast<std::ptrdiff_t>(quiet.from);
    const double mean =
        std::accumulate(from, from + static_cast<std::ptrdiff_t>(window), 0.0) / static_cast<double>(window);
    const double crossed = static_cast<double>(crossings(t.x, quiet.from, quiet.from + window, mean));
    if (crossed < kWhiteCrossingShare * static_cast<double>(window))
        return;
    const double deviation = std::sqrt(quiet.level);
    thread_local std::vector<std::size_t> bins;
    std::size_t near = 0;
    const double centre = medianWithin(t, kNoiseBand * deviation, bins, near);
    if (near < window)
        return;
    const double independent =
        static_cast<double>(near) * std::min(1.0, crossed / (0.5 * static_cast<double>(window)));
    if (!(std::abs(centre) >= kSignificance * kMedianError * deviation / std::sqrt(independent)))
        return;
    for (std::size_t k = 0; k < n; ++k) {
        if (!t.silent[k])
            t.x[k] -= centre;
        t.prefix[k + 1] = t.prefix[k] + t.x[k] * t.x[k];
    }
    t.floor = kNothing * t.prefix[n] / static_cast<double>(n);
}

// The stretch of white noise a record starts with: up to the end of the
// last of its detector windows (half a window apart, about their own mean, so
// that an offset of the zero line does not hide the rise) before the first
// that stands far above the quietest of them, and its centre (its median);
// end 0 when nothing so rises after it (its first window may then hold the
// arrival), when its first window is not heard throughout or the stretch crosses
// its centre as seldom as low-frequency noise does (such noise ebbs and
// swells, and a few windows of it tell little of its level or centre).
struct Leading {
    std::size_t end = 0;
    double centre = 0.0;
};
Leading leadingWhiteNoise(const Trace& t)
{
    const std::size_t step = std::max<std::size_t>(1, t.window / 2);
    std::size_t end = 0;
    bool rose = false;
    double quietest = std::numeric_limits<double>::infinity(), first = 0.0;
    for (std::size_t from = 0; from + t.window <= t.x.size(); from += step) {
        if (t.heard[from + t.window] - t.heard[from] < static_cast<double>(t.window))
            break;
        const auto begin = t.x.begin() + static_cast<std::ptrdiff_t>(from);
        const double mean = std::accumulate(begin, begin + static_cast<std::ptrdiff_t>(t.window), 0.0) /
                            static_cast<double>(t.window);
        const double spread = std::max(0.0, meanEnergy(t.prefix, from, from + t.window) - mean * mean);
        if (spread > kArrivalOverQuietest * quietest) {
            rose = true;
            break;
        }
        if (spread > 0.0)
            quietest = std::min(quietest, spread);
        first = from == 0 ? spread : first;
        end = from + t.window;
    }
    // Noise keeps its level: a stretch whose first window stands well above
    // its quietest one started in an arrival (a near receiver's).
    if (!rose || first > kUsualOverQuietest * quietest)
        return {};
    thread_local std::vector<double> leading;
    leading.assign(t.x.begin(), t.x.begin() + static_cast<std::ptrdiff_t>(end));
    const double centre = medianInPlace(leading);
    const std::size_t crossed = crossings(t.x, 0, end, centre);
    if (crossed < kNoiseCrossings || static_cast<double>(crossed) < kWhiteCrossingShare * static_cast<double>(end))
        return {};
    return {end, centre};
}

// The samples moved onto the centre of the white noise the record starts
// with, where the record holds too little before its earliest arrival for
// the quietest stretch to be noise: strong later arrivals then fill the
// record, their one-sided swings draw its median off the noise's centre, and
// the first arrival itself may be the quietest stretch. That is so where
// the quietest stretch stands far above the leading noise (as far as an
// arrival does), and the centre is then moved to when it stands
// kSignificance standard errors off the zero line, as the quietest
// stretch's centre is.
void centreOnTheLeadingNoise(Trace& t)
{
    const Leading leading = leadingWhiteNoise(t);
    if (leading.end == 0)
        return;
    const double count = static_cast<double>(leading.end);
    const double crossed = static_cast<double>(crossings(t.x, 0, leading.end, leading.centre));
    const double spread = std::max(0.0, meanEnergy(t.prefix, 0, leading.end) - leading.centre * leading.centre);
    const double independent = count * std::min(1.0, crossed / (0.5 * count));
    if (!(kArrivalOverQuietest * spread < quietestStretch(t, quietWindow(t)).level) ||
        !(std::abs(leading.centre) >= kSignificance * kMedianError * std::sqrt(spread / independent)))
        return;
    for (std::size_t k = 0; k < t.x.size(); ++k) {
        if (!t.silent[k])
            t.x[k] -= leading.centre;
        t.prefix[k + 1] = t.prefix[k] + t.x[k] * t.x[k];
    }
}

// The levels of the detector windows, heard throughout, before earliest.
std::vector<double> noiseWindowLevels(const Trace& t, std::size_t earliest)
{
    const std::size_t step = std::max<std::size_t>(1, t.window / 2);
    std::vector<double> levels;
    for (std::size_t from = 0; from + t.window <= std::min(t.x.size(), earliest); from += step)
        if (t.heard[from + t.window] - t.heard[from] == static_cast<double>(t.window))
            levels.push_back(meanEnergy(t.prefix, from, from + t.window));
    return levels;
}

// Whether the detector windows (half a window apart, heard throughout)
// from `from` on, one at least, all stand kMinimumRatio over `level`.
bool neverFallsBackTo(const Trace& t, double level, std::size_t from)
{
    const std::size_t step = std::max<std::size_t>(1, t.window / 2);
    bool any = false;
    for (; from + t.window <= t.x.size(); from += step) {
        if (t.heard[from + t.window] - t.heard[from] < static_cast<double>(t.window))
            continue;
        if (!(meanEnergy(t.prefix, from, from + t.window) > kMinimumRatio * level))
            return false;
        any = true;
    }
    return any;
}

// The end of the quiet part of white noise's [0, end): the first change of
// its level, where it rises (kChangeEvidence) and each side holds at least
// kMinimumWindow samples, looked for again before each one found; end where
// none is. share counts the samples as independent (the share of them the
// noise crosses its centre on, of the half white noise does), as a noise
// that swells over a few samples tells less than its count.
std::size_t quietEnd(const Trace& t, std::size_t end, double share)
{
    auto misfit = [&t](std::size_t from, std::size_t to) {
        return static_cast<double>(to - from) * std::log(meanEnergy(t.prefix, from, to) + t.floor);
    };
    while (end >= 2 * kMinimumWindow) {
        double best = std::numeric_limits<double>::infinity();
        std::size_t at = 0;
        for (std::size_t k = kMinimumWindow; k + kMinimumWindow <= end; ++k) {
            const double split = misfit(0, k) + misfit(k, end);
            if (split < best)
                best = split, at = k;
        }
        const double gain = share * (misfit(0, end) - best);
        if (!(gain > kChangeEvidence * std::log(static_cast<double>(end))) ||
            !(meanEnergy(t.prefix, at, end) > meanEnergy(t.prefix, 0, at)))
            break;
        end = at;
    }
    return end;
}

// The noise a record starts with: its detector windows (half a window
// apart) up to the first that rises kMinimumRatio over the samples before
// it, where the first arrival begins however weak it is beside the later
// ones. Its level is the median of those windows (a window the arrival
// already reaches into lifts a mean); it tells that level when the stretch
// crosses its centre kNoiseCrossings times (a few swings of low-frequency
// noise tell little), or half as many where the record never falls back to
// that level (neverFallsBackTo: arrivals fill the rest, where slow noise
// would ebb again); it is white when it also crosses as often as white
// noise does. A slowly rising arrival rises less than kMinimumRatio from one
// window to the next and draws the stretch into itself; where the stretch
// is white, its level is then that of its quiet part before the rise
// (quietEnd), and the stretch holds a rise. Level 0 when the record starts
// with no whole window of heard samples.
struct LeadingNoise {
    double level = 0.0;
    bool crossesOften = false;
    bool white = false;
    bool holdsARise = false;
};
LeadingNoise leadingNoise(const Trace& t)
{
    const std::size_t step = std::max<std::size_t>(1, t.window / 2);
    std::size_t end = 0;
    thread_local std::vector<double> levels;
    levels.clear();
    for (std::size_t from = 0; from + t.window <= t.x.size(); from += step) {
        if (t.heard[from + t.window] - t.heard[from] < static_cast<double>(t.window))
            break;
        const double level = meanEnergy(t.prefix, from, from + t.window);
        if (end > 0 && level > kMinimumRatio * meanEnergy(t.prefix, 0, end))
            break;
        levels.push_back(level);
        end = from + t.window;
    }
    if (levels.empty())
        return {};
    const double level = medianInPlace(levels);
    thread_local std::vector<double> leading;
    leading.assign(t.x.begin(), t.x.begin() + static_cast<std::ptrdiff_t>(end));
    const std::size_t crossed = crossings(t.x, 0, end, medianInPlace(leading));
    const bool white =
        crossed >= kNoiseCrossings && static_cast<double>(crossed) >= kWhiteCrossingShare * static_cast<double>(end);
    const bool tells =
        crossed >= kNoiseCrossings || (2 * crossed >= kNoiseCrossings && neverFallsBackTo(t, level, end));
    const std::size_t quiet =
        white ? quietEnd(t, end, std::min(1.0, static_cast<double>(crossed) / (0.5 * static_cast<double>(end))))
              : end;
    if (quiet < end)
        return {std::min(level, meanEnergy(t.prefix, 0, quiet)), tells, white, true};
    return {level, tells, white, false};
}

// Whether the quietest stretch of the recorded trace crosses its zero line
// as often as white noise does. Swells of such noise over a detector window
// stay small; those of low-frequency noise or hum do not, and hum or
// low-frequency noise taken out leaves some of its swells.
double crossingShare(const Trace& t)
{
    const std::size_t window = quietWindow(t);
    const Stretch quiet = quietestStretch(t, window);
    return std::isfinite(quiet.level) ? static_cast<double>(crossings(t.x, quiet.from, quiet.from + window, 0.0)) /
                                            static_cast<double>(window)
                                      : 0.0;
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

bool noiseWhiteAllAlong(const Trace& t)
{
    return t.crossingShare >= (t.factor > 1 ? kPairedWhiteCrossingShare : kWhiteCrossingShare);
}

bool crossesAsWhiteNoise(const Trace& t, std::size_t from, std::size_t to)
{
    if (t.factor > 2 || to > t.x.size() || to <= from)
        return false;
    thread_local std::vector<double> part;
    part.assign(t.x.begin() + static_cast<std::ptrdiff_t>(from), t.x.begin() + static_cast<std::ptrdiff_t>(to));
    const std::size_t crossed = crossings(t.x, from, to, medianInPlace(part));
    return crossed >= kNoiseCrossings &&
           static_cast<double>(crossed) >= kWhiteCrossingShare * static_cast<double>(to - from);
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
// unless the quietest stretch tells of more. Where it holds fewer, the
// quietest stretch of the record may hold arrivals (a weak P's strong S and
// surface waves fill the rest of a near trace, and their coda never falls
// back to the noise), and the noise the record starts with, up to where it
// rises, is the noise when the quietest stretch stands kMinimumRatio over
// it (as much as the least arrival stands over noise), or stands over it at
// all where the white noise the record starts with is seen to rise out of
// its quiet part (a slow arrival then fills the quietest stretch too), and
// the stretch crosses its centre often enough to tell its level: a field's
// noise as well as white noise. Where that noise is white, as the quietest
// stretch then is not, the rise out of it is judged as one out of white noise;
// other noise swells over a window by more than white noise does, and the
// bar a strong later wave sets stays. What a hum or a prediction fitted to
// the noise before the first rise left (StartTells::WhiteOnly) holds the
// fit's error, whose ebbs, where it is not white, a few windows take for
// the noise's level; what a fit to the whole record left
// (StartTells::Nothing) holds at its start the fit's error, which swells
// and ebbs along the record, and tells no noise.
void measureNoise(Trace& t, std::size_t earliest, StartTells start)
{
    const std::vector<double> levels = noiseWindowLevels(t, earliest);
    t.usual = quietOrUsualLevel(t, quietWindow(t), t.typical);
    if (levels.size() >= kNoiseWindows) {
        t.usual = std::max(t.usual, median(levels));
    } else if (start != StartTells::Nothing) {
        const LeadingNoise leading = leadingNoise(t);
        const bool tells = start == StartTells::AnyNoise ? leading.crossesOften : leading.white;
        if (tells && (kMinimumRatio * leading.level < t.usual || (leading.holdsARise && leading.level < t.usual))) {
            t.usual = t.typical = leading.level;
            t.whiteNoise = t.whiteNoise || leading.white;
        }
    }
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
    t.factor = 1;
    t.silent = silentRuns(samples, dt, context.shotNoise == ShotNoise::Present);
    for (std::size_t k = 0; k < n && k < context.noArrival.size(); ++k)
        t.silent[k] = t.silent[k] || context.noArrival[k];
    // In a shot without noise the zeros a trace starts with are silence,
    // however few: a near receiver's arrival comes within a few samples.
    for (std::size_t k = 0; context.shotNoise == ShotNoise::Absent && k < n && samples[k] == 0.0; ++k)
        t.silent[k] = 1;
    // The median as the zero line, then the centre of the noise where it is
    // white: the mean of a record carries the offset of its strong later
    // arrivals into the quiet part before the first.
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
    if (!restsAtZero)
        centreOnTheNoise(t);
    if (!restsAtZero && noiseWindowLevels(t, context.earliest).size() < kNoiseWindows)
        centreOnTheLeadingNoise(t);
    t.crossingShare = crossingShare(t);
    t.whiteNoise = t.crossingShare >= kWhiteCrossingShare;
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
    w.whiteNoise = t.whiteNoise;
    w.crossingShare = t.crossingShare;
    w.factor = t.factor * factor;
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

#include "document/picking/onset_detection.h"

#include <algorithm>
#include <cmath>

#include "document/picking/noise_prediction.h"

namespace picking {

namespace {

// The relative threshold: 5 % of the highest ratio keeps the swells of
// noise that swells far over a window (low-frequency noise, hum, what is
// left once they are taken out) and of a trigger's burst in front of a
// short past from passing for an arrival, but never asks more than 16, so
// that a weak head wave ahead of a strong direct wave or ground roll still
// counts. White noise heard over a whole window before the rise swells too
// little over a window to rise to kMinimumRatio: there a P whose ratio lies
// under the bar a strong later wave (ground roll, an S wave) sets is heard.
constexpr double kRelativeRatio = 0.05;
constexpr double kMostRelativeRatio = 16.0;
// Under noise that swells but is not white (a field's), a P whose ratio over
// the detector window lies under the bar (the least one, or one a strong
// later wave lifted) still stands out over a shorter window, which its first
// cycles fill: 2 ms holds the first cycle of an emergent P with its S or the
// direct wave a few ms behind, 3 ms the first cycles of a weak head wave.
// Over a shorter window the noise swells more too: there the ratio counts
// where it stands kClearOfSwell times over the highest it reached on the
// noise searched before it, and, before two detector windows of noise have
// shown how high it swells, where it also stands kClearOfUnheardSwell times
// over the least ratio (a near trace's P comes within a few windows of the
// search's start).
constexpr double kShortestWindowSeconds = 0.002;
constexpr double kShorterWindowSeconds = 0.003;
constexpr double kClearOfSwell = 2.5;
constexpr double kClearOfUnheardSwell = 2.0;

// The noise's usual level, as much as [from, to) was heard: a short past tells
// little about the noise, and the usual level steadies the comparison; a
// silent past tells there is nothing to compare with. (The rounding of
// integer samples steadies it everywhere: no trace is quieter than that.)
double steadying(const Trace& t, std::size_t from, std::size_t to)
{
    const double usual =
        to == from ? t.usual : t.usual * (t.heard[to] - t.heard[from]) / static_cast<double>(to - from);
    return usual + t.rounding + t.floor;
}

// The record's first samples have less than a window of past to tell the
// noise by, and the noise's typical level stands in for it: the usual one
// (the quietest stretch's, where the noise is white) lies under most of the
// noise, and its first swell would pass for a rise.
bool withoutPast(const Trace& t, std::size_t reference, std::size_t j)
{
    return reference == 0 && j < t.window && !t.silent[0];
}

// Whether a whole window of heard samples lies between reference and j: a
// shorter past (or one the context silenced, a trigger's burst) is no judge.
bool heardPast(const Trace& t, std::size_t reference, std::size_t j)
{
    return t.heard[j] - t.heard[reference] >= static_cast<double>(t.window);
}

// At every sample from start on (to end): the mean energy of the `after`
// samples after it over the noise level before it, the larger of the whole
// past (from reference on) and the recent past (a window). The whole past
// keeps a strong later arrival from outshining the first one; the recent
// past keeps a gain that rises through the noise from passing for an arrival.
void energyRatiosInto(std::vector<double>& ratio, const Trace& t, std::size_t start, std::size_t reference,
                      std::size_t end, std::size_t after)
{
    const std::size_t n = t.x.size();
    ratio.assign(n, 0.0);
    for (std::size_t j = start; j < std::min(n, end); ++j) {
        const std::size_t recent = j > reference + t.window ? j - t.window : reference;
        const double before = std::max(pastLevel(t, reference, j), pastLevel(t, recent, j));
        const double energy = meanEnergy(t.prefix, j, std::min(n, j + after));
        const double steady =
            withoutPast(t, reference, j) ? t.typical + t.rounding + t.floor : steadying(t, reference, j);
        ratio[j] = (energy + steady) / (before + steady);
    }
}

// The ratios over the detector window, in a buffer of the thread kept from
// one trace to the next: valid until the thread's next call.
const std::vector<double>& energyRatios(const Trace& t, std::size_t start, std::size_t reference,
                                        std::size_t end = kNone)
{
    thread_local std::vector<double> ratio;
    energyRatiosInto(ratio, t, start, reference, end, t.window);
    return ratio;
}

std::size_t samplesOf(double seconds, const Trace& t)
{
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds / t.dt)));
}

// The earliest sample before `first` where the ratio over `shorter` samples
// (written to ratio, up to `shorter` samples past first) rises to
// minimumRatio and stands clear of its own swell on the noise searched before
// it; kNone when there is none. Before two detector windows of noise were
// heard (a shorter stretch of a field's noise need not show how high it
// swells), the ratio must also reach unheardBar, and is not looked at where
// that is 0. Noise predictable from sample to sample (low-frequency noise,
// hum) swells over a short window as an arrival rises, and is left to the
// detector window and the prediction.
std::size_t shorterWindowRise(const Trace& t, std::size_t start, std::size_t reference, std::size_t first,
                              double minimumRatio, std::size_t shorter, double unheardBar, std::vector<double>& ratio)
{
    energyRatiosInto(ratio, t, start, reference, std::min(t.x.size(), first + shorter), shorter);
    double swell = 0.0;
    for (std::size_t j = start; j < first; ++j) {
        if (j >= start + shorter)
            swell = std::max(swell, ratio[j - shorter]);
        const bool unheard = j < start + 2 * t.window;
        if ((unheard && !(unheardBar > 0.0)) || !heardPast(t, reference, j) ||
            ratio[j] < std::max(unheard ? unheardBar : minimumRatio, kClearOfSwell * swell))
            continue;
        return predictionGain(t.x, t.silent, 0, j, kPredictionOrder, t.rounding) >= kPredictable ? kNone : j;
    }
    return kNone;
}

// A weak arrival ahead of a far stronger one (a P ahead of its S, a head
// wave ahead of the direct wave past the crossover): the change point around
// the rise lies where the stronger one begins, whose change of level is the
// greater, and the window after the crossing may hold both. The samples
// before that onset, from `from` on, are split again at their own change
// point; where the part after the split stands kMinimumRatio over the noise
// (the largest of the noise before the split, the part before the split and,
// on samples coarser than the finest working ones, the usual level), an
// arrival began there, and it is looked for again before it. The noise
// before the split is `noise` (measured up to the crossing) where the split
// lies past the crossing, and the noise from `reference` up to the split
// where it lies before: a weak arrival that began before the crossing fills
// the rest. The part before the split is a whole detector window (a shorter
// one tells too little of the noise), the part after it kMinimumWindow
// samples; `stands` receives how far the last part kept stood over its noise.
// Only under white noise: its samples are independent, while a field's noise
// swells that much over a few samples. The noise is white all along
// (noiseWhiteAllAlong), or white where the record starts while the usual
// level (its quietest stretch's) stands kCodaOverNoise times over the noise
// before the rise: that stretch is then a stronger wave's coda (a near
// trace's S and surface waves), whose crossings tell nothing of the noise.
// Where the record starts with a few windows only, the stretch measureNoise
// judged it by may run on into a slowly rising arrival, and the first
// window before the split (`from` on) tells instead (crossesAsWhiteNoise);
// what a fit to the noise left crosses as its error does, and tells nothing.
constexpr double kCodaOverNoise = 2.0;
std::size_t aheadOfAStrongerArrival(const Trace& t, std::size_t reference, std::size_t from, std::size_t crossing,
                                    std::size_t onset, double noise, Samples samples, double& stands)
{
    const bool coda = t.usual >= kCodaOverNoise * noise;
    const bool whiteFromTheStart =
        coda && (t.whiteNoise || (samples == Samples::Recorded && crossesAsWhiteNoise(t, from, from + t.window)));
    if (!noiseWhiteAllAlong(t) && !whiteFromTheStart)
        return onset;
    // The noise's usual level, its quietest stretch's, holds arrivals where
    // the record is short behind the first one (a near trace's S and surface
    // wave fill it): the noise measured before the split and before the
    // crossing tell the level there. At a coarser sampling than the finest
    // working one a whole window before the split holds few samples, and the
    // usual level still steadies them.
    const double usual = t.dt <= kWorkingSeconds * (1.0 + 1e-9) ? 0.0 : t.usual;
    while (onset >= from + t.window + kMinimumWindow) {
        const std::size_t split =
            aicChangePoint(t.x, from, onset, noise + t.floor, from + t.window, onset - kMinimumWindow);
        if (split == kNone)
            break;
        const double before = split < crossing ? pastLevel(t, reference, split) : noise;
        const double quiet = std::max({before, usual, meanEnergy(t.prefix, from, split)}) + t.floor;
        const double after = meanEnergy(t.prefix, split, onset);
        if (!(after >= kMinimumRatio * quiet))
            break;
        stands = after / quiet;
        onset = split;
    }
    return onset;
}

// The onset of the rise that crossed at rise.crossing, on t whose energy
// ratios are `ratio`, over windows of `span` samples (the detector window's
// when 0); with `ahead`, moved back to a weak arrival ahead of a stronger one
// (aheadOfAStrongerArrival), looked for from a window before the crossing,
// and from two where that finds none at the finest working sampling (a
// whole window of a coarser one holds too few samples to tell a swell of
// noise) on samples that are not what a fit left: a near trace's emergent P
// under white noise stays under the bar until its S enters the window, so
// the crossing lies a window past the P's first samples.
Rise refinedAt(const Trace& t, const std::vector<double>& ratio, Rise rise, Refine refine, std::size_t span = 0,
               bool ahead = true, Samples samples = Samples::Recorded)
{
    const std::size_t n = t.x.size();
    const std::size_t first = rise.crossing, reference = rise.reference, start = rise.searchFrom;
    rise.noise = first > reference ? pastLevel(t, reference, first) : t.usual;
    const std::size_t windowEnd = std::min(n, first + t.window);
    if (refine == Refine::LargestSample) {
        rise.onset = first;
        for (std::size_t j = first; j < windowEnd; ++j)
            if (t.x[j] * t.x[j] > t.x[rise.onset] * t.x[rise.onset])
                rise.onset = j;
        return rise;
    }
    std::size_t coarse = first;
    for (std::size_t j = first; j < std::min(n, first + (span > 0 ? span : t.window)); ++j)
        if (ratio[j] > ratio[coarse])
            coarse = j;
    // The change point around the rise is the first sample the noise cannot
    // explain; samples just before it that already stand clear of the noise
    // belong to the arrival (at coarse sampling the first of them is a whole
    // sample early), up to half a window: a longer run of them is a swell of
    // noise that the arrival rides on. The quieter of the noise before the
    // rise and the noise's usual level judges both; a past shorter than a
    // window (a sample or two may lie far under the noise) is no judge.
    const double noise = withoutPast(t, reference, first) ? t.usual : std::min(rise.noise, t.usual);
    const std::size_t from = std::max(reference, coarse > t.window ? coarse - t.window : 0);
    const std::size_t to = std::min(n, coarse + t.window / 2 + 2);
    const std::size_t change = to > from + 2 ? aicChangePoint(t.x, from, to, noise + t.floor) : kNone;
    auto backOver = [&](std::size_t onset) {
        return backOverClearSamples(t, onset, std::max(start, onset > t.window / 2 ? onset - t.window / 2 : 0), noise);
    };
    rise.onset = backOver(std::max(start, change == kNone ? coarse : change));
    if (!ahead)
        return rise;
    const auto aheadFrom = [&](std::size_t windows) {
        return aheadOfAStrongerArrival(t, reference,
                                       std::max(reference, first > windows * t.window ? first - windows * t.window : 0),
                                       first, rise.onset, rise.noise, samples, rise.aheadStands);
    };
    std::size_t earlier = aheadFrom(1);
    const bool finest = t.dt <= kWorkingSeconds * (1.0 + 1e-9);
    if (earlier == rise.onset && finest && samples == Samples::Recorded)
        earlier = aheadFrom(2);
    if (earlier < rise.onset) {
        rise.onset = backOver(std::max(start, earlier));
        rise.aheadOfAStrongerOne = true;
    }
    return rise;
}

}  // namespace

std::size_t aicChangePoint(const std::vector<double>& x, std::size_t from, std::size_t to, double noise,
                           std::size_t first, std::size_t last)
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
    std::size_t best = kNone;
    double bestAic = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k + 1 < m; ++k) {
        if (from + k < first || from + k > last)
            continue;
        const double aic = static_cast<double>(k) * std::log(variance(0, k)) +
                           static_cast<double>(m - k) * std::log(variance(k, m));
        if (aic < bestAic) {
            bestAic = aic;
            best = from + k;
        }
    }
    return best;
}

std::size_t backOverClearSamples(const Trace& t, std::size_t onset, std::size_t earliest, double noise)
{
    constexpr double kClearOfNoise = 2.0;  // standard deviations
    const double clear = kClearOfNoise * kClearOfNoise * noise;
    while (onset > earliest && !t.silent[onset - 1] && t.x[onset - 1] * t.x[onset - 1] > clear)
        --onset;
    return onset;
}

// The earliest rise over either shorter window, each heard against the
// noise's own swell over that window; crossing kNone when neither rises.
// Under the least bar the detector window after such a rise holds the later,
// stronger wave, and its highest ratio lies there: the onset is found about
// the shorter window's own highest ratio.
Rise shorterWindowsRise(const Trace& t, Rise rise, std::size_t first, double minimumRatio, Refine refine)
{
    thread_local std::vector<double> ratios[2];
    const double seconds[2] = {kShortestWindowSeconds, kShorterWindowSeconds};
    std::size_t earliest = kNone, which = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        const std::size_t shorter = samplesOf(seconds[k], t);
        const std::size_t rose = shorterWindowRise(t, rise.searchFrom, rise.reference, first, minimumRatio, shorter,
                                                   kClearOfUnheardSwell * minimumRatio, ratios[k]);
        if (rose < earliest)
            earliest = rose, which = k;
    }
    rise.crossing = earliest;
    return earliest == kNone ? rise : refinedAt(t, ratios[which], rise, refine, samplesOf(seconds[which], t));
}

Rise detect(const Trace& t, std::size_t start, std::size_t reference, double minimumRatio, Refine refine,
            Samples samples)
{
    const std::size_t n = t.x.size();
    const std::vector<double>& ratio = energyRatios(t, start, reference);
    // The earliest clear rise, not the highest: a strong later arrival (the
    // direct wave past the crossover, ground roll) may well stand out more.
    const double highest = *std::max_element(ratio.begin(), ratio.end());
    const double relative = std::max(minimumRatio, std::min(kRelativeRatio * highest, kMostRelativeRatio));
    std::size_t first = start;
    while (first < n && ratio[first] < (t.whiteNoise && heardPast(t, reference, first) ? minimumRatio : relative))
        ++first;
    if (first == n)
        return {};
    Rise rise;
    rise.searchFrom = start;
    rise.reference = reference;
    // The bar may hide a weaker first arrival under noise that is not white;
    // what a prediction filter leaves (its kink) is no rise that a shorter
    // window would hear sooner. On a record sampled more coarsely than the
    // working interval, the shorter window holds a few samples only, too few
    // to tell a P's first cycles from a spike of the noise.
    if (!t.whiteNoise && refine == Refine::ChangePoint && t.dt <= kWorkingSeconds * (1.0 + 1e-9)) {
        if (samples == Samples::Recorded) {
            const Rise shorter = shorterWindowsRise(t, rise, first, minimumRatio, refine);
            if (shorter.crossing != kNone)
                return shorter;
        } else if (relative > minimumRatio) {
            // What a hum fitted to the noise left holds the fit's error,
            // whose ebbs set its usual level: only a bar a later wave lifted
            // is looked under, over the longer of the shorter windows, only
            // once its swell was heard over two detector windows, and the
            // onset is found about the detector window's highest ratio.
            thread_local std::vector<double> fitRatio;
            first = std::min(first, shorterWindowRise(t, start, reference, first, minimumRatio,
                                                      samplesOf(kShorterWindowSeconds, t), 0.0, fitRatio));
        }
    }
    rise.crossing = first;
    return refinedAt(t, ratio, rise, refine, 0, true, samples);
}

Rise refinedOn(const Trace& t, const Rise& rise)
{
    if (rise.crossing == kNone || rise.crossing >= t.x.size())
        return rise;
    // Only the window after the crossing is looked at.
    const std::vector<double>& ratio = energyRatios(t, rise.crossing, rise.reference, rise.crossing + t.window);
    // The recorded samples hold twice the averaged ones' white noise, and a
    // few of a strong arrival's first ones behind its change point lift a
    // stretch before it as much as a weak arrival does. A weak arrival that
    // stood twice kMinimumRatio over the averaged samples' noise stands
    // kMinimumRatio over the recorded ones' where the noise is white (twice
    // the energy): found there, it is kept though the recorded samples'
    // check falls short.
    Rise refined = refinedAt(t, ratio, rise, Refine::ChangePoint, 0, rise.aheadOfAStrongerOne);
    if (rise.aheadOfAStrongerOne && refined.onset > rise.onset && rise.aheadStands >= 2.0 * kMinimumRatio)
        refined.onset = rise.onset;
    return refined;
}

}  // namespace picking

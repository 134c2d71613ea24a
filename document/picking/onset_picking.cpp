// The first-break picker of one trace. It works on the trace at no more than
// 4000 samples a second (picking_trace.h), finds the earliest clear rise of
// energy over the noise before it (onset_detection.h), tells the first
// arrival of a trace without noise from the noise behind a mute
// (silence_end.h), looks again once hum is taken out and once what the noise
// predicts is taken out, and refines the onset on the recorded samples.

#include "document/picking/onset_picking.h"

#include <algorithm>
#include <cmath>

#include "document/picking/hum_removal.h"
#include "document/picking/noise_prediction.h"
#include "document/picking/onset_detection.h"
#include "document/picking/picking_trace.h"
#include "document/picking/silence_end.h"

namespace {

using picking::kNone;
using picking::Refine;
using picking::Rise;
using picking::Trace;

// Where the noise is predictable (noise_prediction.h), a rise in what the
// prediction leaves counts from kPredictedRatio on, and when its largest
// sample holds at least kKinkShare of the error in the window after it.
constexpr double kPredictedRatio = 10.0;
constexpr double kKinkShare = 0.45;
// The narrower band: the working trace's samples averaged in pairs, at most
// 2000 samples a second. It is listened to where that takes out at least
// kNarrowerNoiseShare of the noise's energy (white noise: a half).
constexpr std::size_t kNarrowerBy = 2;
constexpr double kNarrowerSeconds = 0.0005;
constexpr double kNarrowerNoiseShare = 0.7;
// Rounding to integers errs by at most half a step, a quarter of the step
// squared in energy; white rounding errs by a twelfth of it on average.
constexpr double kLargestOverMeanRounding = 3.0;

Rise firstRise(const Trace& t, std::size_t start, ShotNoise shotNoise, double minimumRatio = picking::kMinimumRatio)
{
    const std::size_t reference = start > t.window ? start - t.window : 0;
    const Rise rise = picking::detect(t, start, reference, minimumRatio);
    return rise.onset == kNone ? rise : picking::outOfSilence(t, rise, shotNoise);
}

// The stretch of noise before a rise: from the start of the record to a
// window before it.
std::size_t noiseEndBefore(const Trace& t, const Rise& rise)
{
    return std::max(rise.searchFrom, rise.onset > t.window ? rise.onset - t.window : 0);
}

// The rise looked for again from the same start, on w once its samples
// changed, its noise measured on the samples before noiseEnd; a rise out of
// silence is judged as the first one was.
Rise riseAgain(Trace& w, const Rise& before, std::size_t noiseEnd, double minimumRatio, Refine refine,
               ShotNoise shotNoise)
{
    picking::measure(w);
    picking::measureNoise(w, noiseEnd, picking::StartTells::WhiteOnly);
    Rise again =
        picking::detect(w, before.searchFrom, before.reference, minimumRatio, refine, picking::Samples::FitError);
    if (again.onset != kNone)
        again = picking::outOfSilence(w, again, shotNoise);
    return again.onset != kNone ? again : before;
}

// The noise before the first rise, once more: hum it holds is taken out of
// the whole trace and the rise looked for again; then, when what is left
// before it is mostly predictable from sample to sample (low-frequency
// noise), the rise is looked for in what the noise cannot predict.
// The working trace w is worked on in place: it holds what is left of the
// trace afterwards, and is not read again.
Rise riseAgainstTheNoise(Trace& w, const Rise& first, const TraceContext& context)
{
    const ShotNoise shotNoise = context.shotNoise;
    Rise rise = first;
    if (removeHum(w.x, w.silent, 0, noiseEndBefore(w, first), w.dt, context.shotHumHz)) {
        // Integer samples of a slowly varying signal (hum over low-frequency
        // noise of a few counts) form a staircase whose rounding error stays
        // on one side for as long as the signal stays within a step. Once
        // the hum is taken out, such a run of error after a quiet stretch
        // rises like an arrival, so what is left counts its rounding at the
        // largest, not at the mean of white rounding. Where the rounding is
        // white after all (the signal crossing several steps between
        // samples), an arrival under the hum that rises less than half a
        // step over the noise goes unseen.
        w.rounding *= kLargestOverMeanRounding;
        rise = riseAgain(w, first, first.searchFrom, picking::kMinimumRatio, Refine::ChangePoint, shotNoise);
    }
    std::vector<double> error;
    // The detector found no rise up to a window before this one: what the
    // prediction leaves of the samples there is the noise's error, and its
    // level over them is the bar for the kink. Where a faint arrival fills
    // more than half of that stretch (the median of its windows), the bar
    // stands too high and the rise on the unwhitened trace stays.
    const std::size_t noiseEnd = noiseEndBefore(w, rise);
    const double gain = predictionError(w.x, w.silent, 0, noiseEnd, kPredictionOrder, w.rounding, error);
    if (!(gain >= kPredictable))
        return rise;
    // An arrival breaking into predictable noise leaves its error where it
    // begins, in one sample (the kink of its first break): the rise is that
    // sample when it holds a good share of the window's error. An arrival in
    // the band of the noise (band-passed traces) is predicted as well as the
    // noise, and what the filter leaves of it is spread and tells nothing.
    w.x = std::move(error);
    const Rise whitened = riseAgain(w, rise, noiseEnd, kPredictedRatio, Refine::LargestSample, shotNoise);
    const std::size_t end = std::min(w.x.size(), whitened.onset + w.window);
    const double windowError = w.prefix[end] - w.prefix[whitened.onset];
    const double kink = w.x[whitened.onset] * w.x[whitened.onset];
    return windowError > 0.0 && kink >= kKinkShare * windowError ? whitened : rise;
}

// The working trace replaced by what a prediction-error filter fitted to the
// whole of it leaves, when the filter predicts most of it; false, the trace
// untouched, when it does not.
bool whitened(Trace& w)
{
    std::vector<double> error;
    if (!(predictionError(w.x, w.silent, 0, w.x.size(), kPredictionOrder, w.rounding, error) >= kPredictable))
        return false;
    w.x = std::move(error);
    return true;
}

// The onset found on the working trace (`factor` recorded samples to each),
// on the recorded samples: the change point within a working sample of it,
// and the recorded samples just before that stand clear of the noise.
std::size_t recordedOnset(const Trace& t, const Rise& rise, std::size_t factor, std::size_t start)
{
    const std::size_t n = t.x.size();
    const std::size_t centre = std::min(n - 1, rise.onset * factor);
    if (factor <= 1)
        return centre;
    const std::size_t reference = std::min(centre, rise.reference * factor);
    const double noise = centre > reference ? picking::pastLevel(t, reference, centre) : t.usual;
    const std::size_t from = std::max(reference, centre > t.window ? centre - t.window : 0);
    const std::size_t to = std::min(n, centre + factor + t.window / 2);
    const std::size_t first = centre > factor ? centre - factor : 0;
    std::size_t onset =
        to > from + 2 ? picking::aicChangePoint(t.x, from, to, noise + t.floor, first, centre + factor) : kNone;
    if (onset == kNone)
        onset = centre;
    onset = std::max(onset, std::min(start, n - 1));
    return picking::backOverClearSamples(t, onset, std::max(start, onset > factor ? onset - factor : 0), noise);
}

// The first rise, heard on the working trace or, when the narrower band
// hears one a whole window sooner, there. Broad noise spreads its energy over
// the whole working band (up to 2 kHz) while first arrivals hold theirs
// below a few hundred hertz: sample pairs averaged halve white noise and keep
// the arrival, so a weak head wave ahead of a strong direct wave can stand
// over the noise in the narrower band only. This assumes the noise is broad;
// where the pairs keep most of its energy (low-frequency noise, hum, a
// band-passed trace) the narrower band hears nothing more, only with half
// as many samples to a window, so more swells of the noise, and it is not
// listened to. Its search starts a window after the working trace's, so that
// a whole window of noise stands before any rise it hears: near the start of
// the record a shorter past tells little, and a trigger's burst sits there.
// A rise it hears within a window of the working trace's is the same
// arrival, and the working trace's finer onset stands.
Rise heardRise(const Trace& w, std::size_t start, std::size_t earliest, ShotNoise shotNoise)
{
    const Rise heard = firstRise(w, start, shotNoise);
    if (!(w.dt * kNarrowerBy <= kNarrowerSeconds + 1e-12) || w.x.size() < kNarrowerBy * picking::kMinimumSamples)
        return heard;
    Trace narrower = picking::working(w, kNarrowerBy);
    picking::measureNoise(narrower, earliest / kNarrowerBy);
    if (!(narrower.usual < kNarrowerNoiseShare * w.usual))
        return heard;
    const std::size_t from = std::min(start / kNarrowerBy + narrower.window, narrower.x.size() - 1);
    Rise rise = firstRise(narrower, from, shotNoise);
    if (rise.onset == kNone || (heard.onset != kNone && rise.crossing * kNarrowerBy + w.window >= heard.crossing))
        return heard;
    rise.onset = rise.noise > 0.0 ? recordedOnset(w, rise, kNarrowerBy, start) : rise.onset * kNarrowerBy;
    rise.crossing *= kNarrowerBy;
    rise.reference *= kNarrowerBy;
    rise.searchFrom = start;
    return rise;
}

// A rise out of silence on the recorded samples: the arrival left the
// silence after its last sample and by the first heard one, and the nearer
// of the two is the pick. A wavelet leaves zero with its full slope, so a
// line through the first two heard samples crosses the silence's level near
// where it left: past the midpoint when the second stands more than three
// times as far from that level as the first. Rounding and a first faint
// cycle make the first heard sample late, never early, and where the two
// samples do not rise that way the last silent sample is the pick (not the
// first sample of the record: a pick at time 0 reads as none).
std::size_t leavingSilence(const Trace& t, std::size_t from)
{
    const std::size_t n = t.x.size();
    std::size_t heardFrom = std::min(from, n - 1);
    while (heardFrom < n && t.silent[heardFrom])
        ++heardFrom;
    if (heardFrom <= 1)
        return heardFrom;
    if (heardFrom + 1 < n) {
        const double level = t.x[heardFrom - 1];
        const double first = t.x[heardFrom] - level, second = t.x[heardFrom + 1] - level;
        if (first * second > 0.0 && std::abs(second) > 3.0 * std::abs(first))
            return heardFrom;
    }
    return heardFrom - 1;
}

// The trace and its working trace, ready for the search; false when it
// holds nothing to pick. Where the working trace is the recorded one
// (factor 1), it is prepared once, into w, and t is left empty.
bool prepareBoth(const std::vector<double>& samples, double dt, const TraceContext& context, Trace& t, Trace& w,
                 std::size_t& factor)
{
    const std::size_t n = samples.size();
    if (n < picking::kMinimumSamples || !(dt > 0.0) || !std::isfinite(dt) || !picking::prepare(samples, dt, context, t))
        return false;
    t.usual = 0.0;  // measured on the working trace only
    factor = picking::workingFactor(dt, n);
    if (factor > 1)
        w = picking::working(t, factor);
    else
        std::swap(w, t);
    if (!(w.prefix.back() > 0.0))
        return false;
    picking::measureNoise(w, std::min(context.earliest, n - 1) / factor);
    if (context.shotNoise == ShotNoise::Absent)
        w.usual = w.typical = 0.0;
    return true;
}

// The working trace's own samples and noise, kept while it is averaged in
// pairs.
struct Recorded {
    std::vector<double> x, prefix;
    double floor = 0.0, usual = 0.0, typical = 0.0;
};

// The working trace's samples, where its noise is white, each averaged with
// the one before for the search, as a finer record's working samples are
// its recorded ones averaged in pairs: that halves white noise's energy and
// keeps a first arrival's, which lies far below the working band, so that a
// weak P is heard under white noise at every sampling alike. The noise,
// measured before (white noise averaged so crosses its centre less often,
// and a short stretch of it no longer reads as white), counts half. Where
// the working samples are already averages of recorded ones, their noise is
// still broad only where the recorded noise crosses zero more often than
// white noise averaged in pairs does; noise that swells over a few samples
// (a field's) keeps its energy, and halving its level makes its swells
// rise. False, w untouched, where it is not averaged.
bool averagedInPairs(Trace& w, std::size_t factor, Recorded& recorded)
{
    if (!w.whiteNoise || (factor > 1 && w.crossingShare < picking::kPairedWhiteCrossingShare) ||
        !(w.dt * kNarrowerBy <= kNarrowerSeconds + 1e-12))
        return false;
    recorded.x = w.x;
    recorded.prefix = w.prefix;
    recorded.floor = w.floor, recorded.usual = w.usual, recorded.typical = w.typical;
    for (std::size_t k = w.x.size() - 1; k > 0; --k)
        if (!w.silent[k] && !w.silent[k - 1])
            w.x[k] = 0.5 * (w.x[k] + w.x[k - 1]);
    picking::measure(w);
    w.usual = recorded.usual / kNarrowerBy;
    w.typical = recorded.typical / kNarrowerBy;
    return true;
}

// The working trace's own samples and noise put back where averagedInPairs
// took them.
void recordedAgain(Trace& w, Recorded& recorded)
{
    w.x.swap(recorded.x);
    w.prefix.swap(recorded.prefix);
    w.floor = recorded.floor;
    w.usual = recorded.usual;
    w.typical = recorded.typical;
}

// The traces a thread prepares, kept from one trace to the next so that
// their storage is not given back and asked for again for every trace.
struct Prepared {
    Trace t, w;
    std::size_t factor = 1;
    const Trace& recorded() const { return factor > 1 ? t : w; }
};

Prepared& threadPrepared()
{
    thread_local Prepared prepared;
    return prepared;
}

}  // namespace

int firstBreakSample(const std::vector<double>& samples, double dt, const TraceContext& context)
{
    Prepared& p = threadPrepared();
    Trace& w = p.w;
    std::size_t& factor = p.factor;
    factor = 1;
    if (!prepareBoth(samples, dt, context, p.t, w, factor))
        return -1;
    const Trace& t = p.recorded();
    const std::size_t start = std::min(context.earliest, samples.size() - 1);
    if (context.shotNoise == ShotNoise::Absent && t.silent[start]) {
        // In a shot without noise a trace that is silent where the search
        // starts hears nothing but arrivals once it leaves that silence, and
        // the first it hears is the first break, however faint: a far head
        // wave of a count or two of integer samples never rises far over
        // their rounding. This assumes the shot was rightly told to hold no
        // noise; a glitch on one trace before its arrival is then taken for
        // its first break, for the validation to reject.
        const std::size_t heard = leavingSilence(t, start);
        if (heard + 1 < samples.size())
            return static_cast<int>(std::max(start, heard));
    }
    // The rise is heard on the samples averaged in pairs, and its onset
    // found on the working trace's own: the averages smear a swell of noise
    // just before it into the arrival, and their noise is only half the
    // measured one where it is white throughout.
    thread_local Recorded recorded;
    const bool averaged = averagedInPairs(w, factor, recorded);
    Rise first = heardRise(w, std::min(start / factor, w.x.size() - 1), start / factor, context.shotNoise);
    if (averaged) {
        recordedAgain(w, recorded);
        if (first.onset != kNone && first.noise > 0.0)
            first = picking::refinedOn(w, first);
    }
    if (first.onset == kNone) {
        // Nothing rises: hum or low-frequency noise far louder than the
        // arrival may hide it. Then the whole record is the noise (an
        // arrival under it holds little of the record's energy): the hum
        // found on it is taken out, or else what the record predicts from
        // sample to sample, and the rise is looked for again.
        if (!removeHum(w.x, w.silent, 0, w.x.size(), w.dt, context.shotHumHz) && !whitened(w))
            return -1;
        picking::measure(w);
        picking::measureNoise(w, start / factor, picking::StartTells::Nothing);
        first = heardRise(w, std::min(start / factor, w.x.size() - 1), start / factor, context.shotNoise);
        if (first.onset == kNone)
            return -1;
    }
    if (!(first.noise > 0.0))
        return static_cast<int>(std::max(start, leavingSilence(t, first.onset * factor)));
    const Rise rise = riseAgainstTheNoise(w, first, context);
    // With factor 1 the recorded trace was w: its onset is the working one.
    return static_cast<int>(factor > 1 ? recordedOnset(t, rise, factor, start) : std::min(samples.size() - 1, rise.onset));
}

// A band-pass can take most of a first arrival out when its energy lies
// outside the band (a sharp first break through a low-pass), and then the
// filtered trace's first clear rise is a later, stronger arrival whose bar (a
// share of the highest rise) hides the weak one before it. When the filtered
// trace rises more than 5 ms (the detector window's length) after the
// recorded one, the rise is looked for again on the filtered samples from the
// recorded onset on, cut 10 ms after it, where the later arrival cannot raise the bar; the
// rise must still reach the detector's least ratio there. A causal filter
// never moves a first break earlier, so nothing before the recorded onset is
// looked at; where the filtered samples hold no rise there (the recorded one
// was noise the filter took out), the later rise stands.
int filteredFirstBreakSample(const std::vector<double>& filtered, const std::vector<double>& samples, double dt,
                             const TraceContext& context)
{
    const int picked = firstBreakSample(filtered, dt, context);
    if (picked < 0 || filtered.size() != samples.size())
        return picked;
    const int recorded = firstBreakSample(samples, dt, context);
    const int window = static_cast<int>(std::lround(picking::kWindowSeconds / dt));
    if (recorded < 0 || picked <= recorded + window)
        return picked;
    const std::size_t end = std::min(filtered.size(), static_cast<std::size_t>(recorded) + 2 * window);
    const std::vector<double> cut(filtered.begin(), filtered.begin() + static_cast<std::ptrdiff_t>(end));
    TraceContext fromRecorded = context;
    fromRecorded.earliest = std::max(context.earliest, static_cast<std::size_t>(recorded));
    if (fromRecorded.noArrival.size() > end)
        fromRecorded.noArrival.resize(end);
    const int again = firstBreakSample(cut, dt, fromRecorded);
    return again >= recorded && again < picked ? again : picked;
}

int firstBreakSample(const std::vector<double>& samples, double dt, std::size_t earliest)
{
    TraceContext context;
    context.earliest = earliest;
    return firstBreakSample(samples, dt, context);
}

BeforeFirstRise beforeFirstRise(const std::vector<double>& samples, double dt, std::size_t earliest, double periods)
{
    TraceContext context;
    context.earliest = earliest;
    Prepared& p = threadPrepared();
    p.factor = 1;
    const Trace& w = p.w;
    const std::size_t& factor = p.factor;
    BeforeFirstRise result;
    if (!prepareBoth(samples, dt, context, p.t, p.w, p.factor))
        return result;
    const std::size_t start = std::min(earliest / factor, w.x.size() - 1);
    const Rise rise = picking::detect(w, start, start > w.window ? start - w.window : 0);
    if (rise.onset != kNone && !(rise.noise > 0.0)) {
        std::size_t heardFrom = rise.crossing;
        while (heardFrom < w.x.size() && w.silent[heardFrom])
            ++heardFrom;
        // A silence of faint samples that are not zero (a modelling
        // program's precursors, trace_silence.h) rises into what is heard
        // after it: the wave was already leaving it. A mute's silence is
        // zeros up to its edge.
        const std::size_t recorded = heardFrom * factor;
        if (heardFrom < w.x.size() && recorded > 0 && recorded <= samples.size() && samples[recorded - 1] != 0.0)
            result.silenceEnd = SilenceEnd::Arrival;
        else if (heardFrom < w.x.size())
            result.silenceEnd = picking::silenceEndAt(w, heardFrom);
    }
    // Before the first rise only noise is heard; where nothing rises, hum
    // may hide the arrival, and the whole record is told on.
    const Rise first = rise.onset == kNone ? rise : picking::outOfSilence(w, rise, ShotNoise::Unknown);
    result.hum = machineHum(w.x, w.silent, 0, first.onset == kNone ? w.x.size() : noiseEndBefore(w, first), w.dt,
                            periods);
    return result;
}

bool isGainOf(const std::vector<double>& processed, const std::vector<double>& samples)
{
    if (processed.size() != samples.size() || samples.empty())
        return false;
    double largest = 0.0;
    for (double v : samples)
        if (std::isfinite(v))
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

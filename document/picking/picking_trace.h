#pragma once
// A trace as the first-break picker reads it: its samples about their zero
// line, what of it is silence, running sums of its energy, and the level of
// its noise. Used by the picker's own files only.

#include <cstddef>
#include <limits>
#include <vector>

#include "document/picking/onset_picking.h"

namespace picking {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMinimumSamples = 4;
constexpr double kWindowSeconds = 0.005;  // the detector window
constexpr double kWorkingSeconds = 0.00025;  // the working sampling interval at its finest (workingFactor)
// White noise averaged in pairs crosses its centre on a third of its
// samples (acos(1/2) / pi), where white noise crosses on half.
constexpr double kPairedWhiteCrossingShare = 1.0 / 3.0;
// The detector's windows span a time, not a number of samples, so that it
// behaves alike at every sampling; a floor in samples keeps coarse records
// from comparing single samples. No stretch whose level is told apart from
// another's is shorter.
constexpr std::size_t kMinimumWindow = 8;  // samples

struct Trace {
    std::vector<double> x;       // samples about the zero line, silent ones 0
    std::vector<char> silent;    // samples that carry nothing heard
    std::vector<double> prefix;  // prefix sums of x squared
    std::vector<double> heard;   // prefix counts of samples that are not silent
    double dt = 0.0;             // s
    std::size_t window = 0;      // detector window, samples
    double usual = 0.0;          // the noise's usual level, mean energy per sample
    double typical = 0.0;        // the level of most of the noise before the arrivals, at least the usual one
    double rounding = 0.0;       // energy a sample of rounding to integers adds
    double floor = 0.0;          // energy too small to tell from nothing
    bool whiteNoise = false;     // the recorded noise is white (its quietest stretch crosses zero as white noise does)
    double crossingShare = 0.0;  // the share of its quietest stretch's samples the recorded trace crosses zero on
    std::size_t factor = 1;      // recorded samples to each of its samples (working)
};

// The middle one of values (the upper middle one of an even count).
double median(std::vector<double> values);
// The same, reordering values.
double medianInPlace(std::vector<double>& values);

// The smallest step between two different samples, 0 when all are alike:
// integer data cannot show noise finer than that.
double smallestStep(const std::vector<double>& samples);

double meanEnergy(const std::vector<double>& prefix, std::size_t from, std::size_t to);

// The noise level of [from, to): the mean energy of its heard samples, 0 when
// none was heard.
double pastLevel(const Trace& t, std::size_t from, std::size_t to);

// The samples about their median, their silence (runs of zeros, samples the
// context knows to hold no arrival, and in a shot without noise the zeros a
// trace starts with) and energy, a sample that is not a number standing in
// for the one before it; false for a trace without energy.
bool prepare(const std::vector<double>& samples, double dt, const TraceContext& context, Trace& t);

// The recorded samples to each working sample: the picker looks at a trace
// as a record of at most 4000 samples a second, since first arrivals hold
// nothing above 2 kHz and finer sampling adds only noise to what it weighs.
std::size_t workingFactor(double dt, std::size_t n);

// The trace with `factor` recorded samples to each working sample: their
// mean, silent when all of them are.
Trace working(const Trace& t, std::size_t factor);

// The running sums, the detector window and the energy floor of t, after
// its samples changed.
void measure(Trace& t);

// What the noise a record starts with, up to its first rise, may tell of
// the noise's level (measureNoise).
enum class StartTells {
    AnyNoise,   // the recorded samples: white noise or a field's
    WhiteOnly,  // what a hum or prediction fitted to the noise before the first rise left
    Nothing,    // what a fit to the whole record left
};

// Whether the noise of t's samples is white all along the record, not only
// where the record starts (measureNoise may judge that alone): the quietest
// stretch of the recorded trace crosses its zero line as often as white
// noise does and, where t's samples are averages of recorded ones, more
// often than white noise averaged in pairs (kPairedWhiteCrossingShare);
// noise that swells over a few recorded samples keeps its swells in their
// averages.
bool noiseWhiteAllAlong(const Trace& t);

// Whether t's samples [from, to) cross their median as often as white noise
// does: what the noise a weak arrival is judged against is, where the
// record's own verdict came from a stretch arrivals fill. Never where t's
// samples average more than a pair of recorded ones: the averages of a
// field's noise keep its swells and yet cross their median as often over a
// window (the field line's, recorded every 0.0625 ms, averaged in fours).
bool crossesAsWhiteNoise(const Trace& t, std::size_t from, std::size_t to);

// The noise's usual level of t, whose first `earliest` samples no arrival can
// have reached, told by the record's start as far as `start` says.
void measureNoise(Trace& t, std::size_t earliest, StartTells start = StartTells::AnyNoise);

}  // namespace picking

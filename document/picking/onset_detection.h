#pragma once
// The rise of an arrival out of the noise before it, on a picking trace: the
// earliest sample where the energy after it stands clearly above the noise
// before it, and the first sample of that rise the noise cannot explain.

#include <cstddef>
#include <vector>

#include "document/picking/picking_trace.h"

namespace picking {

// An onset is a rise of the energy ratio to kMinimumRatio over white noise
// heard for a window before it; elsewhere to 5 % of the trace's highest
// ratio when that is more (up to 16), or, over noise that is neither white
// nor predictable, a rise to kMinimumRatio over a shorter window that stands
// clear of the noise's own swell over that window (onset_detection.cpp).
constexpr double kMinimumRatio = 4.0;

struct Rise {
    std::size_t onset = kNone;
    std::size_t crossing = kNone;  // where the energy ratio first crossed the threshold
    std::size_t searchFrom = 0;    // where the search began
    std::size_t reference = 0;     // where the noise before it is measured from
    double noise = 0.0;            // the noise level before it; 0 when nothing was heard
    bool aheadOfAStrongerOne = false;  // its onset was moved back to a weak arrival ahead of a stronger one
    double aheadStands = 0.0;          // how far that weak arrival stood over its noise, in energy
};

enum class Refine {
    ChangePoint,    // the change point around the rise, and the samples before it clear of the noise
    LargestSample,  // the largest sample of the window that rose (what a prediction filter leaves of an arrival)
};

// What the samples searched are.
enum class Samples {
    Recorded,  // the recorded trace (or its working version)
    FitError,  // what a hum or a prediction fitted to the noise before a first rise left of it
};

// The earliest clear rise from start on, against the noise from reference
// on; none (onset kNone) when nothing rises.
Rise detect(const Trace& t, std::size_t start, std::size_t reference, double minimumRatio = kMinimumRatio,
            Refine refine = Refine::ChangePoint, Samples samples = Samples::Recorded);

// A rise heard on another version of t (its samples averaged in pairs): its
// onset found again on t's own samples, against t's noise before where it
// crossed (and looked for ahead of a stronger arrival only where the other
// version found it there).
Rise refinedOn(const Trace& t, const Rise& rise);

// The onset moved back over the heard samples just before it that stand
// clear of the noise (two standard deviations of `noise`, an energy per
// sample), to earliest at most: they belong to the arrival.
std::size_t backOverClearSamples(const Trace& t, std::size_t onset, std::size_t earliest, double noise);

// Maeda's AIC change point of x[from, to), among the splits in [first,
// last]: the split where the variance of each side best explains it.
// Variances are held above a quarter of the noise level so that two quiet
// samples cannot outweigh the rest. kNone when no split is allowed.
std::size_t aicChangePoint(const std::vector<double>& x, std::size_t from, std::size_t to, double noise,
                           std::size_t first = 0, std::size_t last = kNone);

}  // namespace picking

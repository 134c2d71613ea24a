#include "document/picking/trace_silence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>

#include "document/picking/picking_trace.h"

namespace {

// A run of zeros at least this long, and longer than chance gives one on the
// trace with this probability.
constexpr std::size_t kShortestSilence = 8;  // samples
constexpr double kChanceOfSilence = 0.01;
// A 24-bit recorder's range, in counts.
constexpr double kRecorderRange = 16777216.0;  // 2^24
// A wavelet spans several samples near its peak, and a trace's arrivals
// many more; a bad word in the file or an overflow spans one to a few
// samples of a block. The level absurd samples are measured against is the
// magnitude that the loudest hundredth of the trace's samples that are not
// zero reach, and no fewer than kLoudestOfAWavelet of them: a run of bad
// samples shorter than that cannot lift it.
constexpr std::size_t kLoudestOfAWavelet = 4;
constexpr double kLoudShare = 0.01;
// A wavelet that leaves zero however smoothly (as t^3) reaches this share of
// its first peak within a fiftieth of its length: what lies that far under
// the arrival it leads to is not the arrival's beginning. The arrival is
// what the samples that are not silent hold over the detector's window.
constexpr double kAudibleUnderArrival = 1e-3;

// The samples a trace starts with that lie far under the arrival they lead
// to (kAudibleUnderArrival of the largest of the `window` samples from
// each on that are not zero: a lone faint sample far ahead is weighed
// against the arrival, not the zeros around it): a modelling program's
// precursors, a filter's tail. Each window reaches further into the rise
// until the sample at its start holds its share of what follows. Only a
// trace that starts at zero, as what a modelling program writes does,
// starts so (silentRuns is told when the shot holds noise).
std::size_t leadingFaintSamples(const std::vector<double>& samples, std::size_t window)
{
    auto quiet = [](double v) { return v == 0.0; };
    const std::size_t n = samples.size();
    if (n == 0 || samples[0] != 0.0)
        return 0;
    std::size_t c = 0;
    while (c < n) {
        double largest = 0.0;
        for (std::size_t k = c, heard = 0; k < n && heard < window; ++k)
            if (!quiet(samples[k]))
                largest = std::max(largest, std::abs(samples[k])), ++heard;
        const double audible = kAudibleUnderArrival * largest;
        std::size_t next = c;
        while (next < n && (quiet(samples[next]) || !(std::abs(samples[next]) >= audible)))
            ++next;
        if (next == c || next == n)
            return c;
        c = next;
    }
    return c;
}

}  // namespace

double absurdLevel(const std::vector<double>& samples)
{
    thread_local std::vector<double> magnitudes;
    magnitudes.clear();
    for (double v : samples)
        if (std::isfinite(v) && v != 0.0)
            magnitudes.push_back(std::abs(v));
    const std::size_t loud = std::max(kLoudestOfAWavelet, static_cast<std::size_t>(kLoudShare * magnitudes.size()));
    if (magnitudes.size() < loud)
        return std::numeric_limits<double>::infinity();
    const auto at = magnitudes.begin() + static_cast<std::ptrdiff_t>(loud - 1);
    std::nth_element(magnitudes.begin(), at, magnitudes.end(), std::greater<double>());
    return kRecorderRange * *at;
}

std::vector<char> silentRuns(const std::vector<double>& samples, double dt, bool noisyShot)
{
    const std::size_t n = samples.size();
    std::vector<char> silent(n, 0);
    if (n == 0)
        return silent;
    // The samples the trace starts with that are zeros or faint: silence
    // from the shortest length on.
    const double window = dt > 0.0 ? std::round(picking::kWindowSeconds / dt) : 0.0;
    const std::size_t lead = [&] {
        if (noisyShot)
            return std::size_t(0);
        const std::size_t faint = leadingFaintSamples(
            samples, static_cast<std::size_t>(std::clamp(window, double(kShortestSilence), double(n))));
        return faint >= kShortestSilence ? faint : 0;
    }();
    std::fill(silent.begin(), silent.begin() + static_cast<std::ptrdiff_t>(lead), 1);
    // How often a sample repeats the one before it, between the first and
    // the last sample that is not zero: the silence before the first arrival
    // and a zero-filled tail are what is looked for, not chance.
    std::size_t first = lead, last = n;
    while (first < n && samples[first] == 0.0)
        ++first;
    while (last > first && samples[last - 1] == 0.0)
        --last;
    std::size_t repeats = 0;
    for (std::size_t k = first + 1; k < last; ++k)
        repeats += samples[k] == samples[k - 1] ? 1 : 0;
    const double p = last > first + 1 ? static_cast<double>(repeats) / static_cast<double>(last - first - 1) : 0.0;
    std::size_t run = kShortestSilence;
    if (p > 0.0 && p < 1.0)
        run = std::max(run, static_cast<std::size_t>(std::ceil(std::log(kChanceOfSilence / n) / std::log(p))));
    for (std::size_t k = lead; k < n;) {
        std::size_t end = k + 1;
        while (end < n && samples[end] == samples[k])
            ++end;
        // A trace that starts or ends in zeros was zero-filled there, or is
        // a trace without noise waiting for its first arrival.
        const bool edge = k == 0 || end == n;
        if (samples[k] == 0.0 && end - k >= (edge ? kShortestSilence : run))
            std::fill(silent.begin() + static_cast<std::ptrdiff_t>(k), silent.begin() + static_cast<std::ptrdiff_t>(end), 1);
        k = end;
    }
    return silent;
}

HeardStretch longestHeardStretch(const std::vector<char>& silent, std::size_t from, std::size_t to)
{
    HeardStretch best;
    to = std::min(to, silent.size());
    for (std::size_t k = from; k < to;) {
        if (silent[k]) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < to && !silent[end])
            ++end;
        if (end - k > best.length)
            best = {k, end - k};
        k = end;
    }
    return best;
}

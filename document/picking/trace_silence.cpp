#include "document/picking/trace_silence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// A run of zeros at least this long, and longer than chance gives one on the
// trace with this probability.
constexpr std::size_t kShortestSilence = 8;  // samples
constexpr double kChanceOfSilence = 0.01;
// A 24-bit recorder's range, in counts.
constexpr double kRecorderRange = 16777216.0;  // 2^24
constexpr std::size_t kLoudestOfAWavelet = 4;
// A wavelet that leaves zero however smoothly (as t^3) reaches this share of
// its first peak within a fiftieth of its length: what lies that far under
// the arrival it leads to is not the arrival's beginning. The arrival is
// what the next kLeadWindow samples that are not silent hold.
constexpr double kAudibleUnderArrival = 1e-3;
constexpr std::size_t kLeadWindow = 32;  // samples

// The samples a trace starts with that lie far under the arrival they lead
// to (kAudibleUnderArrival of the largest of the kLeadWindow samples from
// each on that are not quiet: a lone faint sample far ahead is weighed
// against the arrival, not the silence around it): a modelling program's
// precursors, a filter's tail. Each window reaches further into the rise
// until the sample at its start holds its share of what follows. Noise
// never starts so: its samples stand near its level.
template <class Quiet>
std::size_t leadingFaintSamples(const std::vector<double>& samples, Quiet quiet)
{
    const std::size_t n = samples.size();
    std::size_t c = 0;
    while (c < n) {
        double largest = 0.0;
        for (std::size_t k = c, heard = 0; k < n && heard < kLeadWindow; ++k)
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
    // The kLoudestOfAWavelet largest finite magnitudes, largest first.
    double loudest[kLoudestOfAWavelet] = {};
    for (double v : samples) {
        const double m = std::abs(v);
        if (!(m > loudest[kLoudestOfAWavelet - 1]) || !std::isfinite(m))
            continue;
        std::size_t k = kLoudestOfAWavelet - 1;
        for (; k > 0 && m > loudest[k - 1]; --k)
            loudest[k] = loudest[k - 1];
        loudest[k] = m;
    }
    const double fourth = loudest[kLoudestOfAWavelet - 1];
    return fourth > 0.0 ? kRecorderRange * fourth : std::numeric_limits<double>::infinity();
}

double silenceLevel(const std::vector<double>& samples)
{
    const double absurd = absurdLevel(samples);
    double loudest = 0.0;
    for (double v : samples)
        if (std::abs(v) <= absurd)
            loudest = std::max(loudest, std::abs(v));
    return 0.5 * loudest / kRecorderRange;
}

std::vector<char> silentRuns(const std::vector<double>& samples)
{
    const std::size_t n = samples.size();
    std::vector<char> silent(n, 0);
    if (n == 0)
        return silent;
    const double level = silenceLevel(samples);
    const std::size_t faint = [&] {
        const std::size_t lead = leadingFaintSamples(samples, [level](double v) { return std::abs(v) <= level; });
        return lead >= kShortestSilence ? lead : 0;
    }();
    auto quiet = [level](double v) { return std::abs(v) <= level; };
    auto alike = [&](double a, double b) { return a == b || (quiet(a) && quiet(b)); };
    // How often a sample repeats the one before it, between the first and
    // the last sample that is not zero: the silence before the first arrival
    // and a zero-filled tail are what is looked for, not chance.
    std::size_t first = faint, last = n;
    while (first < n && quiet(samples[first]))
        ++first;
    while (last > first && quiet(samples[last - 1]))
        --last;
    std::size_t repeats = 0;
    for (std::size_t k = first + 1; k < last; ++k)
        repeats += alike(samples[k], samples[k - 1]) ? 1 : 0;
    const double p = last > first + 1 ? static_cast<double>(repeats) / static_cast<double>(last - first - 1) : 0.0;
    std::size_t run = kShortestSilence;
    if (p > 0.0 && p < 1.0)
        run = std::max(run, static_cast<std::size_t>(std::ceil(std::log(kChanceOfSilence / n) / std::log(p))));
    for (std::size_t k = 0; k < n;) {
        std::size_t end = k + 1;
        while (end < n && alike(samples[end], samples[k]))
            ++end;
        // A trace that starts or ends in zeros was zero-filled there, or is
        // a trace without noise waiting for its first arrival.
        const bool edge = k == 0 || end == n;
        if (quiet(samples[k]) && end - k >= (edge ? kShortestSilence : run))
            std::fill(silent.begin() + static_cast<std::ptrdiff_t>(k), silent.begin() + static_cast<std::ptrdiff_t>(end), 1);
        k = end;
    }
    std::fill(silent.begin(), silent.begin() + static_cast<std::ptrdiff_t>(faint), 1);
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

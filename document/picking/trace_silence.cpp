#include "document/picking/trace_silence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A run of zeros at least this long, and longer than chance gives one on the
// trace with this probability.
constexpr std::size_t kShortestSilence = 8;  // samples
constexpr double kChanceOfSilence = 0.01;

}  // namespace

std::vector<char> silentRuns(const std::vector<double>& samples)
{
    const std::size_t n = samples.size();
    std::vector<char> silent(n, 0);
    if (n == 0)
        return silent;
    // How often a sample repeats the one before it, between the first and
    // the last sample that is not zero: the silence before the first arrival
    // and a zero-filled tail are what is looked for, not chance.
    std::size_t first = 0, last = n;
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
    for (std::size_t k = 0; k < n;) {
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

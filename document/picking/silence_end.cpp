#include "document/picking/silence_end.h"

#include <algorithm>

namespace picking {

namespace {

// Behind a mute lies noise of at least kShortestNoise samples, whose first
// kFirstSamples hold at least kNoiseFromItsStart of its mean energy, that
// changes sides of its mean at least kNoiseSignChanges times, and whose
// halves hold their mean energy within kSteadyNoise of each other (a first
// arrival's ringing down is loudest in its first half), until the first
// arrival rises kMuteRise times above its mean energy. A stretch spanning fewer than
// kNoiseWindowsBehindMute detector windows tells nothing: a wavelet sampled
// coarsely changes sides too.
constexpr std::size_t kShortestNoise = 4;  // samples
constexpr std::size_t kFirstSamples = 4;
constexpr double kNoiseFromItsStart = 0.2;
constexpr std::size_t kNoiseSignChanges = 2;
constexpr double kSteadyNoise = 4.0;
constexpr double kMuteRise = 20.0;
constexpr std::size_t kNoiseWindowsBehindMute = 2;

// Whether x[from, to) looks like noise as it follows a mute: heard for the
// most part, changing sides of its mean, at its level from its first samples
// on, and as loud in its second half as in its first. The first arrival of a
// trace without noise rises out of nothing, on one side at first, and rings
// down.
bool looksLikeNoise(const Trace& t, std::size_t from, std::size_t to)
{
    if (to < from + kShortestNoise || 2.0 * (t.heard[to] - t.heard[from]) < static_cast<double>(to - from))
        return false;
    // Sides of the stretch's own mean: integer data whose noise is under one
    // count may keep to one side of the trace's zero line.
    double sum = 0.0, count = 0.0;
    for (std::size_t k = from; k < to; ++k)
        if (!t.silent[k])
            sum += t.x[k], count += 1.0;
    const double mean = sum / count;
    std::size_t sideChanges = 0;
    int lastSide = 0;
    for (std::size_t k = from; k < to; ++k) {
        if (t.silent[k] || t.x[k] == mean)
            continue;
        const int side = t.x[k] > mean ? 1 : -1;
        sideChanges += lastSide != 0 && side != lastSide ? 1 : 0;
        lastSide = side;
    }
    const std::size_t middle = from + (to - from) / 2;
    const double early = meanEnergy(t.prefix, from, middle), late = meanEnergy(t.prefix, middle, to);
    const double start = meanEnergy(t.prefix, from, from + kFirstSamples);
    return sideChanges >= kNoiseSignChanges && start >= kNoiseFromItsStart * meanEnergy(t.prefix, from, to) &&
           early <= kSteadyNoise * late && late <= kSteadyNoise * early;
}

}  // namespace

// The stretch ends a window before the first quarter window that rises
// kMuteRise times above it: an arrival takes a while to rise.
SilenceEnd silenceEndAt(const Trace& t, std::size_t heardFrom)
{
    const std::size_t n = t.x.size();
    const std::size_t step = std::max<std::size_t>(1, t.window / 4);
    for (std::size_t from = heardFrom + kShortestNoise + t.window; from + step <= n; from += step) {
        const std::size_t noiseEnd = from - t.window;
        if (!(meanEnergy(t.prefix, from, from + step) > kMuteRise * meanEnergy(t.prefix, heardFrom, noiseEnd)))
            continue;
        if (noiseEnd < heardFrom + kNoiseWindowsBehindMute * t.window)
            return SilenceEnd::Unknown;
        return looksLikeNoise(t, heardFrom, noiseEnd) ? SilenceEnd::Noise : SilenceEnd::Arrival;
    }
    return SilenceEnd::Arrival;
}

Rise outOfSilence(const Trace& t, Rise rise, ShotNoise shotNoise)
{
    const std::size_t n = t.x.size();
    if (rise.noise > 0.0)
        return rise;
    std::size_t heardFrom = rise.crossing;
    while (heardFrom < n && t.silent[heardFrom])
        ++heardFrom;
    if (heardFrom == n)
        return {};
    rise.onset = heardFrom;
    // The noise behind a mute is measured over half a window at least.
    const std::size_t noiseSamples = std::max(kShortestNoise, t.window / 2);
    if (shotNoise != ShotNoise::Present || heardFrom + noiseSamples >= n)
        return rise;
    const Rise behindMute = detect(t, heardFrom + noiseSamples, heardFrom);
    return behindMute.onset != kNone ? behindMute : rise;
}

}  // namespace picking

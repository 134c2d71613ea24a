/*
 * Implements the wiggle-layer cache. A key compares style, shot, settings and a content hash, and
 * the hash folds every trace's sample vectors and each pick's kind into one 64-bit value. The view
 * can test holds for an exact match or holdsShot for the same shot with other content, store a
 * freshly drawn layer, and take a blank image that reuses the last layer's pixels.
 */
#include "traces/tracelayercache.h"

#include <cstring>

#include "document/records.h"

bool TraceLayerKey::operator==(const TraceLayerKey& o) const
{
    return style == o.style && shotIndex == o.shotIndex && showIntensity == o.showIntensity
        && hasTraces == o.hasTraces && contentHash == o.contentHash;
}

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ULL;

std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * kPrime;
}

std::uint64_t hashSamples(std::uint64_t h, const std::vector<double>& samples)
{
    // The length goes in first, so the hash also depends on where one vector of a trace ends and
    // the next begins.
    h = mix(h, samples.size());
    // Four independent lanes keep the loop fast on long traces.
    std::uint64_t lanes[4] = {h, h ^ 1, h ^ 2, h ^ 3};
    const std::size_t n = samples.size();
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4)
        for (int l = 0; l < 4; ++l) {
            std::uint64_t bits;
            // memcpy reads the double's bit pattern, so 0.0 and -0.0 hash differently and a NaN
            // hashes by its bits.
            std::memcpy(&bits, &samples[k + l], sizeof bits);
            lanes[l] = (lanes[l] ^ bits) * kPrime;
        }
    // The last n mod 4 samples go into lane 0 alone.
    for (; k < n; ++k) {
        std::uint64_t bits;
        std::memcpy(&bits, &samples[k], sizeof bits);
        lanes[0] = (lanes[0] ^ bits) * kPrime;
    }
    for (std::uint64_t lane : lanes)
        h = mix(h, lane);
    return h;
}

}  // namespace

std::uint64_t hashWiggleContent(const TraceSet& traceSet, const std::vector<double>& picks)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    h = mix(h, traceSet.traceSet.size());
    for (const SeismicTrace& trace : traceSet.traceSet) {
        h = mix(h, static_cast<std::uint64_t>(trace.waveType));
        h = hashSamples(h, trace.samples);
        h = hashSamples(h, trace.filtered);
        h = hashSamples(h, trace.samplesSX);
        h = hashSamples(h, trace.samplesDX);
    }
    h = mix(h, picks.size());
    // Only a pick's kind enters the hash, not its time, so moving a pick keeps the cached layer
    // usable.
    for (double p : picks)
        h = mix(h, p == kRejectedPick ? 2u : (p <= -1.0 ? 1u : 0u));
    return h;
}

void TraceLayerCache::store(const TraceLayerKey& key, const QImage& image)
{
    storedKey = key;
    layer = image;
    valid = true;
}

bool TraceLayerCache::holdsShot(const TraceLayerKey& key) const
{
    if (!valid)
        return false;
    // Copying the stored hash into the key makes the comparison ignore the content alone.
    TraceLayerKey same = key;
    same.contentHash = storedKey.contentHash;
    return same == storedKey;
}

void TraceLayerCache::clear()
{
    valid = false;
}

QImage TraceLayerCache::blankImage(int width, int height)
{
    // The cache gives up its pixels below, so it can no longer claim to hold a layer.
    valid = false;
    QImage image;
    // Swapping moves the old pixels out of the cache without a copy; fill then writes in place
    // unless another QImage still shares them.
    image.swap(layer);
    if (image.size() != QSize(width, height) || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

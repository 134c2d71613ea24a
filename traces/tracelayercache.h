#pragma once
// Cache of the wiggle layer of a trace view: kept while nothing it is drawn
// from has changed, so a repaint after a mouse move redraws only the picks.

#include <QImage>

#include "traces/wiggle_drawing.h"

#include <cstdint>
#include <vector>

struct TraceSet;

struct TraceLayerKey {
    WiggleStyle style;
    int shotIndex = -1;
    bool showIntensity = false;
    bool hasTraces = false;
    std::uint64_t contentHash = 0;

    bool operator==(const TraceLayerKey& other) const;
    bool operator!=(const TraceLayerKey& other) const { return !(*this == other); }
};

// Hash of everything of a shot the wiggles depend on: the samples of every
// trace and the kind of each pick (rejected, no pick, other).
std::uint64_t hashWiggleContent(const TraceSet& traceSet, const std::vector<double>& picks);

class TraceLayerCache {
public:
    bool holds(const TraceLayerKey& key) const { return valid && key == storedKey; }
    // Holds a layer of the key's shot, size and settings, whatever its
    // samples and picks were.
    bool holdsShot(const TraceLayerKey& key) const;
    const QImage& image() const { return layer; }
    void store(const TraceLayerKey& key, const QImage& image);
    // Forgets the layer but keeps its pixels for the next one of that size.
    void clear();
    // A cleared transparent image of the size, reusing the kept pixels when
    // nothing else shares them: a new large image costs more than the drawing.
    QImage blankImage(int width, int height);

private:
    bool valid = false;
    TraceLayerKey storedKey;
    QImage layer;
};

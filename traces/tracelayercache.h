#pragma once
// Cache of the wiggle layer of a trace view: kept while nothing it is drawn
// from has changed, so a repaint after a mouse move redraws only the picks.

#include <QImage>

#include <cstdint>
#include <vector>

struct TraceSet;

struct TraceLayerKey {
    double width = 0.0;
    double height = 0.0;
    int shotIndex = -1;
    int waveType = 4;
    double zoom = 0.0;
    bool fillWiggle = false;
    bool cutWaveForm = false;
    bool showFiltered = false;
    bool showIntensity = false;
    bool darkMode = false;
    unsigned int textColor = 0;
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

#pragma once
// Makes a big shot's wiggle layer beside the window's event loop: a shot of
// 240 traces of 8000 samples took the window's thread a tenth of a second
// and more per paint. What the layer is drawn from is copied first, so the
// document may change (or go) while it is made; the layer is handed to the
// view on its own thread.

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

#include "traces/tracelayercache.h"
#include "traces/wiggle_drawing.h"

class QObject;
struct TraceSet;

class WiggleLayerWorker {
public:
    // A shot of this many samples or more is drawn beside the event loop.
    static constexpr std::size_t kBigShotSamples = 1'000'000;
    static bool isBig(const TraceSet& traceSet);

    using Made = std::function<void(const TraceLayerKey& key, const QImage& layer)>;
    // `made` is called on the receiver's thread while the receiver lives.
    WiggleLayerWorker(QObject* receiver, Made made);
    ~WiggleLayerWorker();
    WiggleLayerWorker(const WiggleLayerWorker&) = delete;
    WiggleLayerWorker& operator=(const WiggleLayerWorker&) = delete;

    // Starts making the layer of `key` (width x height pixels, in the key's
    // style) unless it is the one started last and not made yet.
    void start(const TraceLayerKey& key, int width, int height, const TraceSet& traceSet,
               const std::vector<double>& picks);
    bool making() const { return pending > 0; }
    // Waits until every layer started, by any view, is made (and posted).
    static void waitForLayers();

private:
    struct Mailbox;
    std::shared_ptr<Mailbox> mailbox;
    TraceLayerKey lastStarted;
    int pending = 0;  // layers started and not made yet
};

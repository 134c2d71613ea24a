#include "traces/wiggle_layer_worker.h"

#include <QMetaObject>
#include <QObject>

#include <mutex>
#include <numeric>

#include "document/records.h"
#include "platform/task_threads.h"
#include "traces/wiggle_shapes.h"

namespace {

// One thread of its own: not one of the global pool's, so that the layer's
// runs of traces and bands of rows still spread over the pool's workers.
// Without a thread to be had a layer is made when asked for.
TaskThreads& layerThread()
{
    static TaskThreads thread(1);
    return thread;
}

}  // namespace

// The view the layers go to; cleared when it goes, under the lock, so a
// layer is never posted to a view being destroyed.
struct WiggleLayerWorker::Mailbox {
    std::mutex lock;
    QObject* receiver = nullptr;
    WiggleLayerWorker* owner = nullptr;  // lives as long as the receiver
    Made made;
};

bool WiggleLayerWorker::isBig(const TraceSet& traceSet)
{
    const std::size_t samples = std::accumulate(
        traceSet.traceSet.begin(), traceSet.traceSet.end(), std::size_t(0), [](std::size_t sum, const SeismicTrace& t) {
            return sum + t.samples.size() + t.samplesSX.size() + t.samplesDX.size();
        });
    return samples >= kBigShotSamples;
}

void WiggleLayerWorker::waitForLayers()
{
    layerThread().waitForDone();
}

WiggleLayerWorker::WiggleLayerWorker(QObject* receiver, Made made) : mailbox(std::make_shared<Mailbox>())
{
    mailbox->receiver = receiver;
    mailbox->owner = this;
    mailbox->made = std::move(made);
}

WiggleLayerWorker::~WiggleLayerWorker()
{
    const std::lock_guard<std::mutex> guard(mailbox->lock);
    mailbox->receiver = nullptr;
    mailbox->owner = nullptr;
}

void WiggleLayerWorker::start(const TraceLayerKey& key, int width, int height, const TraceSet& traceSet,
                              const std::vector<double>& picks)
{
    if (pending > 0 && key == lastStarted)
        return;  // being made already
    lastStarted = key;
    ++pending;
    auto samples = std::make_shared<const TraceSet>(wiggleSamplesOf(traceSet, key.style));
    auto shotPicks = std::make_shared<const std::vector<double>>(picks);
    layerThread().start([box = mailbox, key, width, height, samples, shotPicks] {
        QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
        layer.fill(0);
        WiggleShapes shapes;
        wiggleShapes(shapes, *samples, *shotPicks, key.style);
        paintWiggleLayer(layer, shapes, nullptr);
        const std::lock_guard<std::mutex> guard(box->lock);
        if (box->receiver)
            QMetaObject::invokeMethod(
                box->receiver,
                [box, key, layer] {
                    if (!box->owner)
                        return;
                    --box->owner->pending;
                    box->made(key, layer);
                },
                Qt::QueuedConnection);
    });
}

#include "traces/serial_raster.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// How long a task the pool accepted may take to end, or at least begin,
// before this thread does its work itself: the pool may have failed to start the thread it meant to
// run it on (the system refused one), and then the task never begins.
constexpr int kBeginWithinMs = 200;

// A task handed to the pool: begun by whichever side claims it first. Held
// by both sides, so that a task the pool begins late finds it still there.
struct HandedTask {
    std::atomic<bool> claimed{false};
    QSemaphore done;
    std::exception_ptr failure;
    bool claim() { return !claimed.exchange(true); }
};

}  // namespace

void paintWithoutFanOut(const std::function<void()>& draw)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        draw();
        return;
    }
    const auto task = std::make_shared<HandedTask>();
    const bool started = pool->tryStart([task, &draw] {
        if (!task->claim())
            return;
        try {
            draw();
        } catch (...) {
            task->failure = std::current_exception();
        }
        task->done.release();
    });
    if (!started) {
        draw();
        return;
    }
    // Not ended in time and not begun either: the pool may never begin it,
    // and this thread draws instead (the task, begun late, does nothing).
    if (!task->done.tryAcquire(1, kBeginWithinMs)) {
        if (task->claim()) {
            draw();
            return;
        }
        task->done.acquire();
    }
    if (task->failure)
        std::rethrow_exception(task->failure);
}

namespace {

// Rows of a band: a few hundred per band at least, or the hand-offs cost
// more than they save.
constexpr int kMinBandRows = 96;

void paintBand(QImage& image, int top, int bottom, const std::function<void(QPainter&, int, int)>& draw)
{
    // The band's rows of the image, painted in place.
    QImage band(image.scanLine(top), image.width(), bottom - top, image.bytesPerLine(), image.format());
    QPainter painter(&band);
    painter.translate(0, -top);
    draw(painter, top, bottom);
}

}  // namespace

void runOnPoolWorkers(int count, const std::function<void(int)>& job)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    std::atomic<int> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    // Each taker runs the jobs no one has taken yet, until none is left.
    const auto take = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    // A helper the pool never begins (the system refused its thread) leaves
    // its jobs to the others: once this thread has taken the last job, it
    // claims every helper not yet begun, and waits for the begun ones only.
    std::vector<std::shared_ptr<HandedTask>> helpers;
    if (!pool->contains(QThread::currentThread()))
        while (static_cast<int>(helpers.size()) + 1 < count) {
            auto helper = std::make_shared<HandedTask>();
            if (!pool->tryStart([helper, &take] {
                    if (!helper->claim())
                        return;
                    take();
                    helper->done.release();
                }))
                break;
            helpers.push_back(std::move(helper));
        }
    // This thread takes jobs too, its fills kept off Qt's fan-out.
    paintWithoutFanOut(take);
    for (const auto& helper : helpers)
        if (!helper->claim())
            helper->done.acquire();
    if (failure)
        std::rethrow_exception(failure);
}

void paintInBands(QImage& image, const std::function<void(QPainter&, int, int)>& draw)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int rows = image.height();
    const int bands = std::clamp(std::min(pool->maxThreadCount(), rows / kMinBandRows), 1, 16);
    if (bands == 1 || pool->contains(QThread::currentThread())) {
        paintWithoutFanOut([&] {
            QPainter painter(&image);
            draw(painter, 0, rows);
        });
        return;
    }
    runOnPoolWorkers(bands, [&](int b) { paintBand(image, rows * b / bands, rows * (b + 1) / bands, draw); });
}

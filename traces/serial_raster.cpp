#include "traces/serial_raster.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

void paintWithoutFanOut(const std::function<void()>& draw)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        draw();
        return;
    }
    QSemaphore done;
    std::exception_ptr failure;
    const bool started = pool->tryStart([&] {
        try {
            draw();
        } catch (...) {
            failure = std::current_exception();
        }
        done.release();
    });
    if (!started) {
        draw();
        return;
    }
    done.acquire();
    if (failure)
        std::rethrow_exception(failure);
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
    QSemaphore done;
    int helpers = 0;
    if (!pool->contains(QThread::currentThread()))
        while (helpers + 1 < count && pool->tryStart([&] {
            take();
            done.release();
        }))
            ++helpers;
    // This thread takes jobs too, its fills kept off Qt's fan-out.
    paintWithoutFanOut(take);
    done.acquire(helpers);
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

#include "export/report_writer_beside.h"

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <mutex>
#include <utility>

#include "widgets/beside_event_loop.h"

namespace {

// The writer's latest step, handed from its thread to the window's.
class StepRelay {
public:
    explicit StepRelay(const ReportProgress& progress) : progress(progress) {}

    // On the writer's thread: notes the step and asks the window's thread to
    // show it; the answer is whether the user has stopped the report so far.
    bool post(int done, int total)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            latest = {done, total};
            fresh = true;
        }
        QMetaObject::invokeMethod(&receiver, [this] { show(); }, Qt::QueuedConnection);
        return !stopped;
    }

    // On the window's thread: shows the latest step not shown yet.
    void show()
    {
        std::pair<int, int> step;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!fresh)
                return;
            fresh = false;
            step = latest;
        }
        if (progress && !progress(step.first, step.second))
            stopped = true;
    }

    std::atomic<bool> stopped{false};

private:
    const ReportProgress& progress;
    std::mutex mutex;
    std::pair<int, int> latest{0, 0};
    bool fresh = false;
    // Steps still queued when the relay goes are dropped with it.
    QObject receiver;
};

}  // namespace

ReportStatus writeReportBesideTheEventLoop(const ReportWriter& write, const ReportProgress& progress)
{
    StepRelay relay(progress);
    ReportStatus status = ReportStatus::Failed;
    runBesideTheEventLoop([&] { status = write([&](int done, int total) { return relay.post(done, total); }); },
                          &relay.stopped);
    relay.show();
    return status;
}

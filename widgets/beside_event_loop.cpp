#include "widgets/beside_event_loop.h"

#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <memory>
#ifdef __linux__
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/thread_start.h"

namespace {

// How much nicer than the window's thread the work is: when the work's
// threads (and the OpenMP threads it starts, which inherit it) fill every
// core, the window's thread still gets its turn to paint.
constexpr int kNicerThanTheWindow = 5;

void yieldToTheWindow()
{
#ifdef __linux__
    const auto self = id_t(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        setpriority(PRIO_PROCESS, self, std::min(19, nice + kNicerThanTheWindow));
#endif
}

} // namespace

void runBesideTheEventLoop(const std::function<void()>& job, std::atomic<bool>* stop)
{
    std::unique_ptr<QThread> thread(QThread::create([&job] {
        yieldToTheWindow();
        job();
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!startQThread(*thread)) {
        job();
        return;
    }
    loop.exec();
    // The loop also ends when the application quits under it: the job is
    // then asked to stop before it is waited for.
    if (stop && !thread->isFinished())
        *stop = true;
    thread->wait();
}

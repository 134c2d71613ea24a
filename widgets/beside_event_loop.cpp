#include "widgets/beside_event_loop.h"

#include <QEventLoop>
#include <QThread>
#include <memory>

void runBesideTheEventLoop(const std::function<void()>& job, std::atomic<bool>* stop)
{
    std::unique_ptr<QThread> thread(QThread::create(job));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    if (!thread->isRunning() && !thread->isFinished()) {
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

#include "widgets/beside_event_loop.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "platform/thread_start.h"

namespace {

int niceOfThisThread()
{
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
}

} // namespace

// The window keeps turning while the job runs, and the job and the threads it
// starts yield the cores to the window's thread.
TEST(BesideTheEventLoop, TheJobRunsNicerThanTheWindowWhileTheLoopTurns)
{
    // Written by the window's timer, read on the job's thread.
    std::atomic<int> ticks{0};
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    const int windowNice = niceOfThisThread();
    int jobNice = windowNice, startedNice = windowNice;
    std::atomic<bool> ticked{false};
    runBesideTheEventLoop([&] {
        jobNice = niceOfThisThread();
        std::thread started([&] { startedNice = niceOfThisThread(); });
        started.join();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ticks < 3 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ticked = ticks >= 3;
    });
    EXPECT_TRUE(ticked);
    EXPECT_EQ(niceOfThisThread(), windowNice);
    EXPECT_GT(jobNice, windowNice);
    EXPECT_EQ(startedNice, jobNice);
}

// Without a thread to be had, the job runs on the caller, once.
TEST(BesideTheEventLoop, TheJobRunsHereWhenNoThreadIsGiven)
{
    RefusedThreads refusal(1);
    int runs = 0;
    std::thread::id where;
    runBesideTheEventLoop([&] {
        ++runs;
        where = std::this_thread::get_id();
    });
    EXPECT_EQ(refusal.refused(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
}

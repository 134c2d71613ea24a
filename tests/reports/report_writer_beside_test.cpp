// A report writer beside the event loop: it runs on a thread of its own,
// every step reaches the progress on the window's thread (the last one
// before the call returns), and a stop there reaches the writer.
#include "export/report_writer_beside.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

TEST(ReportWriterBeside, WritesOnItsOwnThreadWhileTheWindowTurns)
{
    QThread* const windowThread = QThread::currentThread();
    QThread* writerThread = nullptr;
    std::vector<std::pair<int, int>> shown;
    bool shownOnTheWindowThread = true;
    // Counts turns of the window's event loop while the writer runs; with a zero interval the
    // timer fires at each turn.
    int turns = 0;
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, [&] { ++turns; });
    ticks.start();

    const ReportStatus status = writeReportBesideTheEventLoop(
        [&](const ReportProgress& step) {
            // Set on the writer's own thread. Each step sleeps 20 ms so the window has time to
            // turn.
            writerThread = QThread::currentThread();
            for (int done = 1; done <= 5; ++done) {
                QThread::msleep(20);
                if (!step(done, 5))
                    return ReportStatus::Cancelled;
            }
            return ReportStatus::Written;
        },
        [&](int done, int total) {
            // Stays true only if every progress call arrives on the window's thread.
            shownOnTheWindowThread = shownOnTheWindowThread && QThread::currentThread() == windowThread;
            shown.emplace_back(done, total);
            return true;
        });
    ticks.stop();

    EXPECT_EQ(status, ReportStatus::Written);
    EXPECT_NE(writerThread, windowThread);
    EXPECT_TRUE(shownOnTheWindowThread);
    ASSERT_FALSE(shown.empty());
    // The steps come through in order, and the last one, (5, 5), arrives before the call returns.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), std::make_pair(5, 5));
    EXPECT_GT(turns, 0);
}

TEST(ReportWriterBeside, AStopAtTheWindowEndsTheWriterAtItsNextStep)
{
    constexpr int kSteps = 200;
    int written = 0;
    // The window answers stop from step 3 on, and the writer ends at the first step that sees that
    // answer.
    const ReportStatus status = writeReportBesideTheEventLoop(
        [&](const ReportProgress& step) {
            for (int done = 1; done <= kSteps; ++done) {
                ++written;
                QThread::msleep(10);
                if (!step(done, kSteps))
                    return ReportStatus::Cancelled;
            }
            return ReportStatus::Written;
        },
        [](int done, int) { return done < 3; });
    EXPECT_EQ(status, ReportStatus::Cancelled);
    // At least three steps ran; the bounds leave room for the stop to reach the writer a few steps
    // after the third, but well before all 200.
    EXPECT_GE(written, 3);
    EXPECT_LT(written, kSteps);
}

}  // namespace

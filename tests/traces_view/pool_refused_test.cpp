// Painting on Qt's global thread pool when the system refuses the pool a
// thread: the pool accepts the task, its thread never starts, and the task
// never begins. The painting ends all the same, on the calling thread.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "common/address_space.h"
#include "traces/serial_raster.h"

namespace {

// In a child process whose address space has no room for another thread's
// stack: every job and every band is done once, and the child exits 0.
[[noreturn]] void paintWithoutRoomForThreads()
{
    // A painting that waits for the task the pool never begins ends here.
    alarm(30);
    std::atomic<int> ran[8] = {};
    QImage image(64, 1024, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const std::size_t inUse = addressSpaceInUse();
    if (inUse == 0)
        std::_Exit(2);
    const rlimit limit{inUse + (4u << 20), inUse + (4u << 20)};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(3);
    runOnPoolWorkers(8, [&](int i) { ++ran[i]; });
    for (const auto& r : ran)
        if (r != 1)
            std::_Exit(4);
    paintInBands(image, [](QPainter& painter, int, int) { painter.fillRect(0, 0, 64, 1024, Qt::black); });
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(0, y) != qRgb(0, 0, 0))
            std::_Exit(5);
    std::_Exit(0);
}

}  // namespace

TEST(PoolRefusedDeathTest, PaintingEndsOnTheCallingThread)
{
    if (std::getenv("MORVELIAN_SANITIZED"))
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit of it can be set";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(paintWithoutRoomForThreads(), testing::ExitedWithCode(0), "");
}

// A thread the system refuses never ends the program: the work it would have
// done is done by the threads there are, once.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "common/thread_refusals.h"
#include "platform/beside_task.h"
#include "platform/task_threads.h"
#include "platform/thread_start.h"
#include "platform/threads.h"

TEST(RefusedThreads, RefusesTheCreationsItNamesAndNoOthers)
{
    std::vector<bool> started;
    {
        // With (2, 2) the five starts are expected to go started, refused, refused, started,
        // started, as checked below.
        RefusedThreads refusal(2, 2);
        for (int k = 0; k < 5; ++k) {
            std::thread thread = startThread([] {});
            // A refused start yields a thread that is not joinable, which is how the refusal is
            // seen here, and only joinable threads are joined.
            started.push_back(thread.joinable());
            if (thread.joinable())
                thread.join();
        }
        EXPECT_EQ(refusal.refused(), 2u);
    }
    EXPECT_EQ(started, std::vector<bool>({true, false, false, true, true}));
    // This start comes after the refusal's scope has ended, so it must succeed.
    std::thread after = startThread([] {});
    EXPECT_TRUE(after.joinable()) << "a refusal ends with its scope";
    after.join();
}

TEST(RefusedThreads, RunOnThreadsDoesEveryPieceOnce)
{
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        std::vector<std::atomic<int>> done(500);
        std::atomic<std::size_t> next{0};
        RefusedThreads refusal(c.first, c.count);
        runOnThreads(8, [&] {
            // Each worker takes the next index from the shared counter until all 500 are taken. A
            // piece done twice, or never, shows as a count other than 1.
            for (std::size_t k; (k = next++) < done.size();)
                ++done[k];
        });
        // Confirms the case really refused a thread, so the test is not passed merely because
        // every thread started.
        EXPECT_GT(refusal.refused(), 0u);
        for (std::size_t k = 0; k < done.size(); ++k)
            ASSERT_EQ(done[k].load(), 1) << "piece " << k;
    }
}

TEST(RefusedThreads, RunSlotsRunsARefusedSlotOnTheCaller)
{
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        std::vector<std::atomic<int>> runs(8);
        std::vector<std::thread::id> where(8);
        RefusedThreads refusal(c.first, c.count);
        runSlots(8, [&](std::size_t slot) {
            ++runs[slot];
            where[slot] = std::this_thread::get_id();
        });
        std::size_t onCaller = 0;
        for (std::size_t slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(runs[slot].load(), 1) << "slot " << slot;
            onCaller += where[slot] == std::this_thread::get_id();
        }
        EXPECT_GT(refusal.refused(), 0u);
        // The caller runs one slot itself plus one for each refused thread, so two refusals give
        // three slots on the caller.
        EXPECT_EQ(onCaller, 1 + refusal.refused());
    }
}

TEST(RefusedThreads, BesideTaskRunsWhenAskedWithoutAThread)
{
    // Both tasks' threads are expected to be refused, as the count of 2 below shows, so each runs
    // inside get(), which also passes the failing one's exception out.
    RefusedThreads refusal(1);
    BesideTask<int> answer([] { return 42; });
    BesideTask<void> failing([] { throw std::runtime_error("the work's own failure"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(refusal.refused(), 2u);
}

TEST(RefusedThreads, TaskThreadsRunEveryTaskOnce)
{
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        std::vector<std::atomic<int>> runs(200);
        RefusedThreads refusal(c.first, c.count);
        {
            // Runs are checked both before and after the pool's scope ends, so its destruction
            // must not run any task a second time.
            TaskThreads tasks(6);
            for (std::size_t k = 0; k < runs.size(); ++k)
                tasks.start([&runs, k] { ++runs[k]; });
            tasks.waitForDone();
            for (std::size_t k = 0; k < runs.size(); ++k)
                ASSERT_EQ(runs[k].load(), 1) << "task " << k;
        }
        for (std::size_t k = 0; k < runs.size(); ++k)
            ASSERT_EQ(runs[k].load(), 1) << "task " << k;
    }
}

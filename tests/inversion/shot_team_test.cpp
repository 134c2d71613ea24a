// The team that runs a batch of shots: every slot once a batch, slot 0 on
// the calling thread and each other on a thread of its own, batch after batch.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "common/thread_refusals.h"
#include "platform/thread_start.h"
#include "tomography/shot_team.h"

TEST(ShotTeam, EverySlotRunsOnceABatchEachOnAThreadOfItsOwn)
{
    for (std::size_t size : {1u, 3u, 8u}) {
        ShotTeam team(size);
        ASSERT_EQ(team.size(), size);
        std::vector<std::atomic<int>> runs(size);
        std::mutex mutex;
        std::map<std::size_t, std::set<std::thread::id>> threadsOfSlot;
        for (int batch = 0; batch < 300; ++batch) {
            const std::size_t count = 1 + std::size_t(batch) % size;
            std::atomic<std::size_t> doneInBatch{0};
            team.run(count, [&](std::size_t slot) {
                ++runs[slot];
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    threadsOfSlot[slot].insert(std::this_thread::get_id());
                }
                ++doneInBatch;
            });
            ASSERT_EQ(doneInBatch.load(), count) << "run returned before its batch was done";
        }
        std::set<std::thread::id> all;
        for (std::size_t slot = 0; slot < size; ++slot) {
            int asked = 0;
            for (int batch = 0; batch < 300; ++batch)
                asked += slot < 1 + std::size_t(batch) % size;
            EXPECT_EQ(runs[slot].load(), asked) << "slot " << slot;
            ASSERT_EQ(threadsOfSlot[slot].size(), 1u) << "slot " << slot << " ran on more than one thread";
            all.insert(*threadsOfSlot[slot].begin());
        }
        EXPECT_EQ(all.size(), size) << "two slots shared a thread";
        EXPECT_EQ(*threadsOfSlot[0].begin(), std::this_thread::get_id());
    }
}

// A slot whose thread the system refused is run by the caller, once a batch,
// as is every slot after it.
TEST(ShotTeam, EverySlotRunsOnceABatchWhenThreadsAreRefused)
{
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        const std::size_t size = 6;
        RefusedThreads refusal(c.first, c.count);
        ShotTeam team(size);
        EXPECT_EQ(refusal.refused(), 1u);
        for (int batch = 0; batch < 50; ++batch) {
            const std::size_t count = 1 + std::size_t(batch) % size;
            std::vector<std::atomic<int>> runs(size);
            team.run(count, [&](std::size_t slot) { ++runs[slot]; });
            for (std::size_t slot = 0; slot < size; ++slot)
                ASSERT_EQ(runs[slot].load(), slot < count ? 1 : 0) << "batch " << batch << ", slot " << slot;
        }
    }
}

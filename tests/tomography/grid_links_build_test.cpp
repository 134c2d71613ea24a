// A grid big enough to be linked on several threads, each link checked on
// its own against what its cell works out: threads that share out the rows
// leave no link unwritten and count every link round the ground once, and
// give the same links on the threads the system gives as on all asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "common/thread_refusals.h"
#include "platform/splines.h"
#include "platform/thread_start.h"
#include "tomography/tomogrid.h"

namespace {

constexpr unsigned kRows = 64, kCols = 100;

std::vector<double> slownessOf(std::size_t shift)
{
    std::vector<double> slowness(std::size_t(kRows) * kCols);
    for (std::size_t i = 0; i < slowness.size(); ++i)
        slowness[i] = 1.0 / (300.0 + 7.0 * double((i + shift) % 13) + 10.0 * double(i / kCols));
    return slowness;
}

// 1.9 million links, many rows for each thread, under a ridge every 3.7 m:
// links of the top row pass above its bends.
TomoGrid ridgeGrid(const std::vector<double>& slowness)
{
    std::vector<double> x, z;
    for (int k = 0; k <= 60; ++k) {
        x.push_back(3.7 * k);
        z.push_back(k % 2 ? 6.0 : 0.0);
    }
    Splines::LinearSpline ground;
    ground.build(x, z);
    return TomoGrid(kRows, kCols, 6, 0.5, slowness, ground);
}

void expectSameLinks(const TomoGrid& a, const TomoGrid& b)
{
    ASSERT_EQ(a.linkCount(), b.linkCount());
    EXPECT_EQ(std::memcmp(a.timedLinks.data(), b.timedLinks.data(), a.linkCount() * sizeof(TimedLink)), 0);
    EXPECT_EQ(a.minLinkTime, b.minLinkTime);
    EXPECT_EQ(a.maxLinkTime, b.maxLinkTime);
    EXPECT_EQ(a.bentLinks, b.bentLinks);
}

}  // namespace

TEST(GridLinksBuild, EveryLinkIsTheOneItsCellWorksOut)
{
    const std::vector<double> slowness = slownessOf(0);
    const TomoGrid g = ridgeGrid(slowness);
    ASSERT_EQ(g.linkCount(), slowness.size() * 296);

    std::size_t bent = 0;
    double fastest = std::numeric_limits<double>::infinity(), slowest = 0.0;
    for (std::size_t p = 0; p < g.nodes.size(); ++p) {
        const int from = g.nodeAtPosition[p];
        for (std::size_t i = g.linkStart[p]; i < g.linkStart[p + 1]; ++i) {
            const GridLink link = g.linkFrom(from, i);
            ASSERT_GE(link.cell, 0);
            ASSERT_EQ(link.time, link.length * g.cells[std::size_t(link.cell)].slowness) << "link " << i;
            fastest = std::min(fastest, link.time);
            slowest = std::max(slowest, link.time);
            bent += !g.groundBendsBetween(from, link.target).empty();
        }
    }
    EXPECT_GT(bent, 0u);
    EXPECT_EQ(g.bentLinks, bent);
    EXPECT_EQ(g.minLinkTime, fastest);
    EXPECT_EQ(g.maxLinkTime, slowest);
}

// A grid linked and given a new model while the system refuses threads.
TEST(GridLinksBuild, SameLinksAndNewModelWhenThreadsAreRefused)
{
    const TomoGrid reference = ridgeGrid(slownessOf(0));
    const TomoGrid retimedReference = reference.withSlowness(slownessOf(5));
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        {
            RefusedThreads refusal(c.first, c.count);
            const TomoGrid built = ridgeGrid(slownessOf(0));
            EXPECT_GT(refusal.refused(), 0u) << "linking";
            expectSameLinks(built, reference);
        }
        RefusedThreads refusal(c.first, c.count);
        const TomoGrid retimed = reference.withSlowness(slownessOf(5));
        EXPECT_GT(refusal.refused(), 0u) << "new model";
        expectSameLinks(retimed, retimedReference);
    }
}

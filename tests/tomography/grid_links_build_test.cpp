// A grid big enough to be linked on several threads, each link checked on
// its own against what its cell works out: threads that share out the rows
// leave no link unwritten and count every link round the ground once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/splines.h"
#include "tomography/tomogrid.h"

TEST(GridLinksBuild, EveryLinkIsTheOneItsCellWorksOut)
{
    // A ridge every 3.7 m: links of the top row pass above its bends.
    std::vector<double> x, z;
    for (int k = 0; k <= 60; ++k) {
        x.push_back(3.7 * k);
        z.push_back(k % 2 ? 6.0 : 0.0);
    }
    Splines::LinearSpline ground;
    ground.build(x, z);
    // 1.9 million links, many rows for each thread.
    const unsigned rows = 64, cols = 100, nodesPerSide = 6;
    std::vector<double> slowness(std::size_t(rows) * cols);
    for (std::size_t i = 0; i < slowness.size(); ++i)
        slowness[i] = 1.0 / (300.0 + 7.0 * double(i % 13) + 10.0 * double(i / cols));
    const TomoGrid g(rows, cols, nodesPerSide, 0.5, slowness, ground);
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

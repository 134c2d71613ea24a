// A grid given a new model keeps its ground and layout and scales its links'
// times: it must trace as a grid built anew from that model does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/splines.h"
#include "tomography/shortest_paths.h"
#include "tomography/tomogrid.h"

namespace {

struct Ground {
    const char* name;
    std::vector<double> x, elevation;
};

std::vector<double> randomSlowness(std::size_t cells, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> velocity(250.0, 3500.0);
    std::vector<double> slowness(cells);
    for (double& s : slowness)
        s = 1.0 / velocity(random);
    return slowness;
}

}  // namespace

TEST(GridRetime, AGridGivenANewModelTracesAsOneBuiltAnewFromIt)
{
    const Ground grounds[] = {{"flat", {-5.0, 60.0}, {0.0, 0.0}},
                              {"hill and valley", {-5.0, 12.0, 25.0, 40.0, 60.0}, {0.0, 4.0, -3.0, 2.5, 0.0}}};
    for (const Ground& ground : grounds) {
        SCOPED_TRACE(ground.name);
        Splines::LinearSpline topography;
        topography.build(ground.x, ground.elevation);
        const unsigned rows = 10, cols = 24, nV = 5;
        const double side = 2.0;
        const std::vector<double> first = randomSlowness(rows * cols, 1), second = randomSlowness(rows * cols, 2);
        const TomoGrid built(rows, cols, nV, side, first, topography);
        const std::vector<TimedLink> linksBefore(built.timedLinks.begin(), built.timedLinks.end());
        const TomoGrid anew(rows, cols, nV, side, second, topography);
        // Twice over, the second time on the memory of a grid let go of.
        TomoGrid spareSource = built.withSlowness(first);
        for (BigVector<TimedLink> spare : {BigVector<TimedLink>(), spareSource.timedLinks.release()}) {
            const TomoGrid retimed = built.withSlowness(second, std::move(spare));
            ASSERT_EQ(retimed.linkCount(), anew.linkCount());
            ASSERT_EQ(retimed.nodeCount(), anew.nodeCount());
            double worst = 0.0;
            for (std::size_t k = 0; k < anew.linkCount(); ++k) {
                ASSERT_EQ(retimed.timedLinks[k].target, anew.timedLinks[k].target) << "link " << k;
                const double a = retimed.timedLinks[k].time, b = anew.timedLinks[k].time;
                worst = std::max(worst, std::fabs(a - b) / b);
            }
            EXPECT_LT(worst, 1e-14);
            EXPECT_NEAR(retimed.minLinkTime, anew.minLinkTime, 1e-14 * anew.minLinkTime);
            EXPECT_NEAR(retimed.maxLinkTime, anew.maxLinkTime, 1e-14 * anew.maxLinkTime);
            for (std::size_t i = 0; i < anew.cells.size(); ++i)
                ASSERT_EQ(retimed.cells[i].slowness, anew.cells[i].slowness) << "cell " << i;

            // The times from a shot to every node, on both grids.
            for (double x : {0.0, 23.0, 48.0}) {
                ShortestPathSearch a, b;
                a.run(retimed, retimed.columnOfX(x));
                b.run(anew, anew.columnOfX(x));
                for (std::size_t v = 0; v < anew.nodeCount(); ++v)
                    ASSERT_NEAR(a.distance(int(v)), b.distance(int(v)), 1e-12 * b.distance(int(v)))
                        << "shot at " << x << " m, node " << v;
            }
        }
        // The grid it came from keeps its own times. A link's time sits
        // unaligned in its packed record: compared as copies, since binding a
        // reference to it there is undefined.
        for (std::size_t k = 0; k < linksBefore.size(); ++k) {
            const double now = built.timedLinks[k].time, before = linksBefore[k].time;
            ASSERT_EQ(now, before) << "link " << k;
        }
    }
}

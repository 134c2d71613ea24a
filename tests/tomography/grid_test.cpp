/*
 * Checks how the tomography grid lays out nodes, cells and directed links, and how it fills
 * slowness, draw flags and attenuation. Sides are index lists into the shared node array. Each
 * node owns a run of links in timedLinks that starts at linkStart. Each link carries its target,
 * its cell, its length and a time equal to length times that cell's slowness. Other tests cover
 * sizes that cannot be built, a child process with capped address space whose grid must end up
 * empty, and copies that must not alias.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

#include <sys/resource.h>

#include "common/address_space.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

namespace {

// Two knots at the same elevation give flat ground over x from 0 to 1000, wider than any grid
// built here.
Splines::LinearSpline flatGround(double elevation = 0.0)
{
    Splines::LinearSpline s;
    s.build(std::vector<double>{0.0, 1000.0}, std::vector<double>{elevation, elevation});
    return s;
}

// Used as per-cell slowness lists: one value per cell, in row-major order.
std::vector<double> uniform(std::size_t n, double value) { return std::vector<double>(n, value); }

}  // namespace

TEST(TomoGrid, OneCellWithFourNodesPerSide)
{
    // Node spacing is side / (nV - 1) = 3 / 3 = 1, so edge nodes sit at whole metres and z grows
    // downward from the top.
    const TomoGrid g(1, 1, 4, 3.0, uniform(1, 0.001), flatGround());
    ASSERT_EQ(g.nodes.size(), 12u);
    const GridCell& c = g.cells[0];
    // Numbering runs top edge first, then the inner nodes row by row with left before right, then
    // the bottom edge.
    EXPECT_EQ(c.top, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(c.left, (std::vector<int>{4, 6}));
    EXPECT_EQ(c.right, (std::vector<int>{5, 7}));
    EXPECT_EQ(c.bottom, (std::vector<int>{8, 9, 10, 11}));
    // 12·4² − 24·4 + 8 = 104 directed links for the single cell.
    EXPECT_EQ(g.linkCount(), 104u);
    EXPECT_EQ(c.topCount, 4u);
    EXPECT_EQ(c.leftCount, 2u);
    for (std::size_t i = 0; i < g.nodes.size(); ++i)
        EXPECT_EQ(g.nodes[i].index, int(i));
    // Inner nodes of the left edge at steps of one node spacing below the corner.
    EXPECT_DOUBLE_EQ(g.nodes[4].z, 1.0);
    EXPECT_DOUBLE_EQ(g.nodes[6].z, 2.0);
    EXPECT_DOUBLE_EQ(g.nodes[7].x, 3.0);
}

// Node count (C e + 1)(R + 1) + (C + 1) b R and 12 nV^2 - 24 nV + 8 directed links per cell.
TEST(TomoGrid, NodeAndLinkCountsTable)
{
    // A nodes value of 0 skips the table check, for the large case whose count is only derived.
    struct Case {
        unsigned rows, cols, nV;
        std::size_t nodes, linksPerCell;
    };
    // Worked row {2, 3, 3}: e = 2 and b = 1, so (3·2 + 1)·3 + 4·1·2 = 29 nodes, and 12·9 − 72 + 8
    // = 44 links per cell.
    const Case cases[] = {
        {1, 1, 2, 4, 8},        {1, 1, 4, 12, 104},      {2, 3, 3, 29, 44},
        {3, 5, 6, 176, 296},    {4, 7, 10, 576, 968},    {60, 240, 6, 0, 296},
    };
    for (const Case& k : cases) {
        // e is the number of node intervals along a horizontal edge; b is the number of inner
        // nodes on a vertical side.
        const std::size_t e = k.nV - 1, b = k.nV - 2;
        const std::size_t expectedNodes = (k.cols * e + 1) * (k.rows + 1) + (k.cols + 1) * b * k.rows;
        if (k.nodes)
            EXPECT_EQ(expectedNodes, k.nodes);
        EXPECT_EQ(12 * k.nV * k.nV - 24 * k.nV + 8, k.linksPerCell);
        const TomoGrid g(k.rows, k.cols, k.nV, 2.0, uniform(k.rows * k.cols, 0.002), flatGround());
        SCOPED_TRACE(testing::Message() << k.rows << "x" << k.cols << " nV " << k.nV);
        EXPECT_EQ(g.nodes.size(), expectedNodes);
        EXPECT_EQ(g.cells.size(), std::size_t(k.rows) * k.cols);
        EXPECT_EQ(g.cellCount(), g.cells.size());
        EXPECT_EQ(g.linkCount(), k.linksPerCell * k.rows * k.cols);
        // One surface elevation for each x of the top node row: cols·e + 1 positions.
        EXPECT_EQ(g.lineElevations.size(), k.cols * e + 1);
        for (std::size_t i = 0; i < g.cells.size(); ++i) {
            const GridCell& c = g.cells[i];
            ASSERT_EQ(c.index, int(i));
            ASSERT_EQ(c.top.size(), k.nV);
            ASSERT_EQ(c.bottom.size(), k.nV);
            ASSERT_EQ(c.left.size(), b);
            ASSERT_EQ(c.right.size(), b);
        }
        // Every link's time is its length times the slowness of its cell, the
        // length being the distance between its nodes.
        for (std::size_t i = 0; i < g.linkCount(); i += g.linkCount() > 100000 ? 101 : 1) {
            const GridLink l = g.link(i);
            // linkStart is ascending. The last start not above i marks the position whose run
            // holds link i, and nodeAtPosition turns that position into the source node.
            const auto owner = std::upper_bound(g.linkStart.begin(), g.linkStart.end(), i) - g.linkStart.begin() - 1;
            const GridNode& from = g.nodes[std::size_t(g.nodeAtPosition[std::size_t(owner)])];
            const GridNode& to = g.nodes[std::size_t(l.target)];
            // Exact equality: the time must be the plain product, with no other rounding step.
            ASSERT_EQ(l.time, l.length * g.cells[std::size_t(l.cell)].slowness);
            ASSERT_NEAR(l.length, std::hypot(from.x - to.x, from.z - to.z), 1e-9);
        }
    }
}

TEST(TomoGrid, FlatGroundGivesSquareCells)
{
    // Spacing 2 / 4 = 0.5. With flat ground at 0, row r spans z from 2r to 2(r + 1).
    const TomoGrid g(3, 4, 5, 2.0, uniform(12, 0.001), flatGround());
    for (const GridCell& c : g.cells) {
        // Cells are row-major with 4 columns.
        const std::size_t r = std::size_t(c.index) / 4, col = std::size_t(c.index) % 4;
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_NEAR(g.nodes[c.top[k]].z, double(r) * 2.0, 1e-12);
            EXPECT_NEAR(g.nodes[c.bottom[k]].z, double(r + 1) * 2.0, 1e-12);
            EXPECT_NEAR(g.nodes[c.top[k]].x, double(col) * 2.0 + double(k) * 0.5, 1e-12);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(g.nodes[c.left[k]].z, double(r) * 2.0 + double(k + 1) * 0.5, 1e-12);
            EXPECT_NEAR(g.nodes[c.right[k]].x, double(col + 1) * 2.0, 1e-12);
        }
    }
}

TEST(TomoGrid, TopographyBendsTheTopAndFlattensWithDepth)
{
    Splines::LinearSpline hill;
    hill.build(std::vector<double>{0.0, 20.0, 40.0}, std::vector<double>{0.0, 8.0, 0.0});
    // 20 columns of side 2 span x 0 to 40. With nV = 3 the top nodes are 1 m apart, so node 20
    // stands at the hilltop, x = 20.
    const TomoGrid g(6, 20, 3, 2.0, uniform(120, 0.001), hill);
    // Top node at x = 20 lies 8 m above the grid origin.
    EXPECT_NEAR(g.nodes[20].z, -8.0, 1e-12);
    // Every cell row keeps its nodes in order from top to bottom.
    for (const GridCell& c : g.cells)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_LT(g.nodes[c.top[k]].z, g.nodes[c.bottom[k]].z);
}

TEST(TomoGrid, ColumnOfX)
{
    const TomoGrid g(1, 1, 4, 3.0, uniform(1, 0.001), flatGround());
    // The top nodes are at x = 0, 1, 2, 3. Values between nodes give the node at or left of x, the
    // right end gives the last node, and anything outside [0, 3], NaN included, gives INT_MAX.
    EXPECT_EQ(g.columnOfX(2.99), 2);
    EXPECT_EQ(g.columnOfX(3.0), 3);
    EXPECT_EQ(g.columnOfX(4.0), INT_MAX);
    EXPECT_EQ(g.columnOfX(-1.5), INT_MAX);
    EXPECT_EQ(g.columnOfX(std::nan("")), INT_MAX);
    EXPECT_EQ(g.columnOfX(1e300), INT_MAX);
}

TEST(TomoGrid, SmoothingNineValuesChangesOnlyTheMiddle)
{
    // A default grid is used only for its surface line.
    TomoGrid g;
    g.lineElevations = {1, 2, 3, 4, 100, 6, 7, 8, 9};
    const std::vector<double> v = g.smoothTopography();
    // Only the spike at the centre changes, 100 to 5; the ends and the eight-value line come back
    // as they were.
    EXPECT_EQ(v, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    g.lineElevations = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(g.smoothTopography(), g.lineElevations);
}

TEST(TomoGrid, LinksJoinDifferentSidesOnlyWithEachCellsSlowness)
{
    // Two cells side by side, nV = 4: the shared corner 3 reaches the inner
    // nodes of the shared edge from both cells.
    const TomoGrid g(1, 2, 4, 3.0, std::vector<double>{0.001, 0.003}, flatGround());
    const GridCell& left = g.cells[0];
    const std::set<int> topEdge(left.top.begin(), left.top.end());
    // Inside cell 0 no link joins two nodes of the same top edge.
    for (int a : left.top)
        for (const GridLink& l : g.linksOf(a))
            if (l.cell == 0)
                EXPECT_EQ(topEdge.count(l.target), 0u) << a << "->" << l.target;
    const int corner = left.top.back();
    const int inner = left.right.front();
    std::multiset<double> times;
    for (const GridLink& l : g.linksOf(corner))
        if (l.target == inner)
            times.insert(l.time);
    // One link comes from each cell that shares the edge.
    ASSERT_EQ(times.size(), 2u);
    // The cell worked out for each link is the one whose slowness priced it.
    for (std::size_t node = 0; node < g.nodes.size(); ++node)
        for (const GridLink& l : g.linksOf(int(node))) {
            ASSERT_EQ(l.time, l.length * g.cells[std::size_t(l.cell)].slowness);
            const GridCell& c = g.cells[std::size_t(l.cell)];
            // Corners appear only in top or bottom lists and inner nodes only in left or right
            // lists, so each boundary node is counted once. A total of 2 means both ends lie on
            // the link's cell.
            int found = 0;
            for (const std::vector<int>* side : {&c.top, &c.left, &c.right, &c.bottom})
                found += int(std::count(side->begin(), side->end(), int(node))) +
                         int(std::count(side->begin(), side->end(), l.target));
            ASSERT_EQ(found, 2);
        }
    EXPECT_DOUBLE_EQ(*times.begin(), 1.0 * 0.001);
    EXPECT_DOUBLE_EQ(*times.rbegin(), 1.0 * 0.003);
}

TEST(TomoGrid, StartingModelVelocityLaw)
{
    // With no slowness list, each row takes its velocity from the starting law; rows of 1.5 m give
    // 200, 335 and 550 m/s from the top down.
    const TomoGrid g(4, 1, 3, 1.5, flatGround());
    EXPECT_DOUBLE_EQ(1.0 / g.cells[0].slowness, 200.0);
    EXPECT_DOUBLE_EQ(1.0 / g.cells[1].slowness, 335.0);
    EXPECT_DOUBLE_EQ(1.0 / g.cells[2].slowness, 550.0);
    EXPECT_DOUBLE_EQ(startingVelocity(20.0), 2250.0);
    EXPECT_DOUBLE_EQ(startingVelocity(20.5), 2512.5);
}

TEST(TomoGrid, RingingVelocityCurveKeepsPositiveSlowness)
{
    Splines::CubicSpline velocity;
    // The cubic through 300, −50 and 0 m/s dips below zero, so the grid must still give every cell
    // a positive, finite slowness.
    velocity.build(std::vector<double>{0.0, 2.0, 4.0}, std::vector<double>{300.0, -50.0, 0.0});
    const TomoGrid g(3, 2, 3, 2.0, flatGround(), velocity);
    for (const GridCell& c : g.cells) {
        EXPECT_GT(c.slowness, 0.0);
        EXPECT_TRUE(std::isfinite(c.slowness));
    }
    EXPECT_DOUBLE_EQ(g.cells[0].slowness, 1.0 / 300.0);
    for (std::size_t i = 0; i < g.linkCount(); ++i) {
        const double time = g.timedLinks[i].time;  // packed members take no references
        ASSERT_GT(time, 0.0);
    }
}

TEST(TomoGrid, RestoreFormTakesEveryList)
{
    // The restore form takes one slowness, one draw flag and one attenuation per cell; a list of
    // the wrong length throws out_of_range.
    const TomoGrid g(1, 2, 3, 1.0, {0.001, 0.002}, {true, false}, {0.1, 0.2}, flatGround());
    EXPECT_EQ(g.slownessVector(), (std::vector<double>{0.001, 0.002}));
    EXPECT_EQ(g.drawFlags(), (std::vector<bool>{true, false}));
    EXPECT_EQ(g.attenuationVector(), (std::vector<double>{0.1, 0.2}));
    EXPECT_THROW(TomoGrid(1, 2, 3, 1.0, {0.001}, {true, false}, {0.1, 0.2}, flatGround()), std::out_of_range);
    EXPECT_THROW(TomoGrid(1, 2, 3, 1.0, {0.001, 0.002}, {true}, {0.1, 0.2}, flatGround()), std::out_of_range);
}

TEST(TomoGrid, SetAttenuationVector)
{
    TomoGrid g(1, 2, 3, 1.0, uniform(2, 0.001), flatGround());
    EXPECT_TRUE(g.setAttenuationVector({0.3, 0.4}));
    // A list longer than the two cells returns false, yet the test expects its first two values to
    // be stored.
    EXPECT_FALSE(g.setAttenuationVector({0.5, 0.6, 0.7}));
    EXPECT_EQ(g.attenuationVector(), (std::vector<double>{0.5, 0.6}));
}

TEST(TomoGrid, ImpossibleSizesLeaveAnEmptyGrid)
{
    // One node per side cannot form a cell, so the grid stays empty and nV reads 0.
    const TomoGrid tooFewNodes(2, 2, 1, 1.0, uniform(4, 0.001), flatGround());
    EXPECT_TRUE(tooFewNodes.cells.empty());
    EXPECT_EQ(tooFewNodes.nV, 0u);
    // 4e9 × 4e9 cells cannot be sized, so no nodes, rows or cells are kept.
    const TomoGrid huge(4000000000u, 4000000000u, 10, 1.0);
    EXPECT_TRUE(huge.nodes.empty());
    EXPECT_EQ(huge.righe, 0u);
    EXPECT_EQ(huge.cellCount(), 0u);
    const TomoGrid noRows(0, 5, 4, 1.0, flatGround());
    EXPECT_TRUE(noRows.cells.empty());
}

// In a child process: builds a grid with room for its cells but not for its
// nodes and exits 0 when nothing of it is left.
[[noreturn]] void buildGridWithoutRoomForNodes()
{
    const std::size_t inUse = addressSpaceInUse();
    // Exits 0 when the address space in use cannot be read, so the test passes without a limit.
    if (inUse == 0)
        std::_Exit(0);
    // Allows 400 MiB above what is in use: room for the cells, not for the nodes.
    const rlimit limit{inUse + (400u << 20), inUse + (400u << 20)};
    setrlimit(RLIMIT_AS, &limit);
    const TomoGrid g(1000, 1400, 10, 1.0);  // cells about 200 MB, nodes about 570 MB
    // Exit code 0 only if every part of the grid is empty and its row count is 0.
    std::_Exit(g.nodes.empty() && g.righe == 0 && g.cells.empty() && g.cellCount() == 0 ? 0 : 1);
}

TEST(TomoGridDeathTest, NodesThatCannotBeStoredLeaveNoCellsEither)
{
    // AddressSanitizer reserves so much address space that no limit can be set, so the test is
    // skipped when this variable is set.
    if (std::getenv("MORVELIAN_SANITIZED"))
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit of it can be set";
    // A grid whose nodes failed must not keep cells without nodes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(buildGridWithoutRoomForNodes(), testing::ExitedWithCode(0), "");
}

TEST(TomoGrid, CopiesAreIndependent)
{
    TomoGrid a(2, 2, 3, 1.0, uniform(4, 0.001), flatGround());
    // Editing b's cells and nodes must leave a untouched; both keep the same link count.
    TomoGrid b = a;
    b.cells[0].slowness = 0.5;
    b.nodes[0].x = 42.0;
    EXPECT_EQ(a.cells[0].slowness, 0.001);
    EXPECT_EQ(a.nodes[0].x, 0.0);
    EXPECT_EQ(b.linkCount(), a.linkCount());
}

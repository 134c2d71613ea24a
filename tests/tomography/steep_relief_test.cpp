// Travel times under a steep gully or ridge against the shortest path through
// the ground, computed here without the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "ground_path.h"
#include "survey_fixture.h"

namespace {

using ground_path::Point;
using ground_path::groundPathLength;

struct Notch {
    double slope;
    bool ridge;  // else a gully
    unsigned nV;
    double tolerance;  // of the excess over the ground path, from 2 m on

    // Flat ground with a V-shaped gully (or ridge) 12 m deep (high) around x = 48 m.
    double elevation(double x) const
    {
        return (ridge ? 1.0 : -1.0) * std::max(0.0, 12.0 - slope * std::fabs(x - 48.0));
    }
};

void PrintTo(const Notch& n, std::ostream* out)
{
    *out << (n.ridge ? "ridge" : "gully") << " of slope " << n.slope << ", nV " << n.nV;
}

class SteepRelief : public testing::TestWithParam<Notch> {};

}  // namespace

// A homogeneous half-space of 1000 m/s: times in ms equal path lengths in m.
TEST_P(SteepRelief, NoTimeBeatsThePathThroughTheGround)
{
    const Notch notch = GetParam();
    const double cell = 0.5;
    const unsigned rows = 40;
    TomoDocument d(nullptr);
    GeophoneString spread;
    for (int j = 0; j < 48; ++j)
        spread.push_back({2.0 * j, notch.elevation(2.0 * j)});
    d.goephonesStringSet.push_back(spread);
    for (double x : {-1.0, 11.0, 23.0, 35.0, 47.0, 59.0, 71.0, 83.0, 95.0}) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {x, notch.elevation(x)};
        shot.ttMisurati.assign(spread.size(), 0.0);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        d.ttArray.push_back(shot);
    }
    testing::internal::CaptureStdout();
    const double length = d.prepareGridExtent();
    const unsigned cols = unsigned(length / cell);
    d.buildGrid(int(cols), int(rows), cell, int(notch.nV));
    ASSERT_NE(d.topography, nullptr);
    d.grid.reset(new TomoGrid(rows, cols, notch.nV, cell, std::vector<double>(rows * cols, 1.0e-3), *d.topography));
    d.traceRaysThreaded();
    testing::internal::GetCapturedStdout();

    std::vector<Point> knots;
    for (std::size_t i = 0; i < d.surveyX.size(); ++i)
        knots.push_back({d.surveyX[i], d.surveyElevation[i]});
    const TomoGrid& g = *d.grid;
    int faster = 0;
    double worstFaster = 0.0, worstFasterShare = 0.0, worstExcess = 0.0, worstExcessMs = 0.0;
    for (const TravelTimeRecord& shot : d.ttArray)
        for (std::size_t j = 0; j < spread.size(); ++j) {
            const GridNode& from = g.nodes[g.columnOfX(shot.shotPos2d.x + d.xOffset)];
            const GridNode& to = g.nodes[g.columnOfX(spread[j].x + d.xOffset)];
            const double path = groundPathLength({from.x, -from.z}, {to.x, -to.z}, knots);
            const double travelled = shot.ttCalcolati[j] * 1000.0;
            if (travelled < path * (1.0 - 1e-9)) {
                ++faster;
                worstFaster = std::max(worstFaster, path - travelled);
                worstFasterShare = std::max(worstFasterShare, 1.0 - travelled / path);
            }
            worstExcessMs = std::max(worstExcessMs, travelled - path);
            if (path >= 2.0)
                worstExcess = std::max(worstExcess, travelled / path - 1.0);
        }
    std::printf("%s slope %.1f, nV %u: %d times faster, by up to %.3f ms (%.2f %%); slower by up to %.3f ms, "
                "%.2f %% from 2 m on\n",
                notch.ridge ? "ridge" : "gully", notch.slope, notch.nV, faster, worstFaster, 100.0 * worstFasterShare,
                worstExcessMs, 100.0 * worstExcess);
    EXPECT_EQ(faster, 0);
    EXPECT_LE(worstExcess, notch.tolerance);
}

INSTANTIATE_TEST_SUITE_P(SlopesAndNodes, SteepRelief,
                         testing::Values(Notch{3.0, false, 3, 0.06}, Notch{3.0, false, 6, 0.01},
                                         Notch{1.5, false, 3, 0.06}, Notch{1.5, false, 6, 0.01},
                                         Notch{0.5, false, 3, 0.06}, Notch{0.5, false, 6, 0.01},
                                         Notch{0.0, false, 3, 0.06}, Notch{0.0, false, 6, 0.01},
                                         Notch{3.0, true, 3, 0.06}, Notch{3.0, true, 6, 0.03},
                                         Notch{1.5, true, 3, 0.06}, Notch{1.5, true, 6, 0.03}));

namespace {

// A V (gully or ridge) with one receiver at its tip, or a wall, on a line of
// receivers at the spacing the grid dialog's cell hint is made for. A shot
// left of the first receiver moves the grid so that the tip falls between
// cell corners and between nodes.
struct Bend {
    enum Shape { Gully, Ridge, Wall } shape;
    double spacing, cell;  // m; the cell is the dialog's hint for the spacing
    double slope;
    unsigned nV;

    ground_path::Line line() const
    {
        ground_path::Line l;
        l.cell = cell;
        l.nV = nV;
        const double height = slope * spacing;
        l.rows = unsigned(std::ceil((height + 12.0) / cell));
        for (int j = 0; j < 14; ++j) {
            const double rise = shape == Wall ? (j >= 7 ? height : 0.0) : (j == 7 ? height : 0.0);
            l.receivers.push_back({spacing * j, shape == Gully ? -rise : rise});
        }
        for (int j : {1, 5, 6, 7, 8, 9, 13})
            l.shots.push_back(l.receivers[std::size_t(j)]);
        l.shots.push_back({-0.37 * cell, 0.0});
        return l;
    }
};

void PrintTo(const Bend& b, std::ostream* out)
{
    const char* names[] = {"gully", "ridge", "wall"};
    *out << names[b.shape] << " of slope " << b.slope << ", receivers every " << b.spacing << " m, cell " << b.cell
         << ", nV " << b.nV;
}

std::vector<Bend> bends()
{
    std::vector<Bend> all;
    for (auto [spacing, cell] : {std::pair{2.0, 0.5}, {2.5, 0.63}, {3.0, 0.75}})
        for (Bend::Shape shape : {Bend::Gully, Bend::Ridge, Bend::Wall})
            for (double slope : {1.0, 1.5, 2.0, 3.0, 5.0, 10.0})
                for (unsigned nV : {6u, 10u})
                    if (shape != Bend::Wall || slope == 1.5 || slope == 3.0 || slope == 10.0)
                        all.push_back({shape, spacing, cell, slope, nV});
    return all;
}

class BendBetweenCellCorners : public testing::TestWithParam<Bend> {};

}  // namespace

// Inside a cell, links that would pass above a bend of the ground run round it.
TEST_P(BendBetweenCellCorners, NoTimeBeatsThePathThroughTheGround)
{
    const Bend bend = GetParam();
    const TomoDocument d = ground_path::traced(bend.line());
    ASSERT_NE(d.grid, nullptr);
    // The tip lies between cell corners and between nodes.
    const double tip = 7.0 * bend.spacing + d.xOffset, node = bend.cell / double(bend.nV - 1);
    ASSERT_GT(std::fabs(tip / node - std::round(tip / node)), 0.1);
    const ground_path::Errors e = ground_path::errorsOf(d);
    std::printf("%d of %d times faster, by up to %.2f %%; slower by up to %.2f %% from 2 m on\n", e.faster, e.pairs,
                100.0 * e.worstFasterShare, 100.0 * e.worstSlowerShare);
    EXPECT_EQ(e.faster, 0);
    EXPECT_LE(e.worstSlowerShare, 0.12);
}

INSTANTIATE_TEST_SUITE_P(SlopesSpacingsAndNodes, BendBetweenCellCorners, testing::ValuesIn(bends()));

// A shot 1.2 m left of a gully 3 m deep: the way to the receiver beyond it,
// down to the tip and up, is 6.73 m; links over the gully made it 5.84 ms.
TEST(SteepRelief, NoLinkCutsOverTheEdgeOfAGully)
{
    for (unsigned nV : {6u, 10u}) {
        ground_path::Line l;
        l.cell = 0.5;
        l.nV = nV;
        l.rows = 20;
        l.receivers = {{0, 0}, {2, 0}, {2.2, -3}, {4, 0}};
        l.shots = {{1, 0}};
        const TomoDocument d = ground_path::traced(l);
        ASSERT_NE(d.grid, nullptr);
        EXPECT_GT(d.grid->bentLinks, 0u);
        const double path = std::hypot(1.2, 3.0) + std::hypot(1.8, 3.0);  // straight to the tip and up
        EXPECT_GE(d.ttArray[0].ttCalcolati[3] * 1000.0, path * (1.0 - 1e-9)) << "nV " << nV;
        EXPECT_LE(d.ttArray[0].ttCalcolati[3] * 1000.0, path * 1.01) << "nV " << nV;
        EXPECT_EQ(ground_path::errorsOf(d).faster, 0) << "nV " << nV;
    }
}

// A ridge 10 m high on receivers every metre: the ray from its foot on one
// side to its foot on the other runs straight through it, 2 m. More nodes
// per cell side are not slower, and both are close.
TEST(SteepRelief, NarrowRidgeIsNotSlowerWithMoreNodes)
{
    for (double cell : {0.25, 0.5}) {
        double previous = 0.0;
        for (unsigned nV : {6u, 10u}) {
            ground_path::Line l;
            l.cell = cell;
            l.nV = nV;
            l.rows = unsigned(30.0 / cell);
            for (int x = 30; x <= 66; ++x)
                l.receivers.push_back({double(x), x == 48 ? 10.0 : 0.0});
            l.shots = {{47.0, 0.0}};
            const TomoDocument d = ground_path::traced(l);
            ASSERT_NE(d.grid, nullptr);
            const double time = d.ttArray[0].ttCalcolati[49 - 30] * 1000.0;
            std::printf("cell %.2f m, nV %u: %.3f ms\n", cell, nV, time);
            EXPECT_GE(time, 2.0 * (1.0 - 1e-9));
            EXPECT_LE(time, 2.0 * 1.05) << "cell " << cell << ", nV " << nV;
            if (previous > 0.0)
                EXPECT_LE(time, previous) << "cell " << cell << ", nV " << nV;
            previous = time;
        }
    }
}

// A link that runs round a bend of the ground is drawn round it: the way
// through the bends it names is as long as the link, so a ray drawn along
// it crosses no air.
TEST(SteepRelief, BentLinksNameTheBendsTheyRunRound)
{
    ground_path::Line l;
    l.cell = 0.5;
    l.nV = 6;
    l.rows = 20;
    l.receivers = {{0, 0}, {2, 0}, {2.2, -3}, {4, 0}};
    l.shots = {{1, 0}};
    const TomoDocument d = ground_path::traced(l);
    ASSERT_NE(d.grid, nullptr);
    const TomoGrid& g = *d.grid;
    std::size_t named = 0;
    for (std::size_t n = 0; n < g.nodeCount(); ++n)
        for (const GridLink& link : g.linksOf(int(n))) {
            if (link.cell < 0)
                continue;
            const std::vector<std::array<double, 2>> bends = g.groundBendsBetween(int(n), link.target);
            double x = g.nodes[n].x, elevation = -g.nodes[n].z, length = 0.0;
            for (const std::array<double, 2>& bend : bends) {
                EXPECT_TRUE(std::find(g.groundBendX.begin(), g.groundBendX.end(), bend[0]) != g.groundBendX.end());
                length += std::hypot(bend[0] - x, bend[1] - elevation);
                x = bend[0];
                elevation = bend[1];
            }
            const GridNode& to = g.nodes[std::size_t(link.target)];
            length += std::hypot(to.x - x, -to.z - elevation);
            ASSERT_NEAR(length, link.length, 1e-9 * (1.0 + link.length)) << "link " << n << " -> " << link.target;
            named += !bends.empty();
        }
    EXPECT_GT(named, 0u);
}

// Travel times under a steep gully or ridge against the shortest path through
// the ground, computed here without the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "survey_fixture.h"

namespace {

struct Point {
    double x, elevation;
};

// Length of the shortest path from a to b that never rises above the
// surface through `knots`: the lower convex hull of a, the knots between
// them and b (straight where the ground between them is higher, bending
// round the corners of a valley where it is not).
double groundPathLength(Point a, Point b, const std::vector<Point>& knots)
{
    if (a.x > b.x)
        std::swap(a, b);
    std::vector<Point> hull{a};
    auto add = [&](Point p) {
        while (hull.size() >= 2) {
            const Point& o = hull[hull.size() - 2];
            const Point& q = hull.back();
            // Drop q when it lies on or above the chord from o to p.
            if ((q.x - o.x) * (p.elevation - o.elevation) - (q.elevation - o.elevation) * (p.x - o.x) > 0.0)
                break;
            hull.pop_back();
        }
        hull.push_back(p);
    };
    for (const Point& k : knots)
        if (k.x > a.x && k.x < b.x)
            add(k);
    add(b);
    double length = 0.0;
    for (std::size_t i = 1; i < hull.size(); ++i)
        length += std::hypot(hull[i].x - hull[i - 1].x, hull[i].elevation - hull[i - 1].elevation);
    return length;
}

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

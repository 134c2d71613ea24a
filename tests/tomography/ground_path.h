#pragma once
// Travel times of a homogeneous half-space of 1000 m/s (times in ms equal
// path lengths in m) against the shortest path through the ground, worked
// out here without the grid: the oracle of the relief tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

namespace ground_path {

struct Point {
    double x, elevation;
};

// Length of the shortest path from a to b that never rises above the
// surface through `knots`: the lower convex hull of a, the knots between
// them and b (straight where the ground between them is higher, bending
// round the corners of a valley where it is not).
inline double groundPathLength(Point a, Point b, const std::vector<Point>& knots)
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

// One spread of receivers and shots along it, each at its own (x, elevation).
struct Line {
    std::vector<Point> receivers;
    std::vector<Point> shots;
    double cell = 0.5;
    unsigned nV = 6;
    unsigned rows = 40;
};

// The grid the program builds for the line, made homogeneous at 1000 m/s,
// with every shot's times traced through it.
inline TomoDocument traced(const Line& line)
{
    TomoDocument d(nullptr);
    GeophoneString spread;
    for (const Point& r : line.receivers)
        spread.push_back({r.x, r.elevation});
    d.goephonesStringSet.push_back(spread);
    for (const Point& s : line.shots) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {s.x, s.elevation};
        shot.ttMisurati.assign(spread.size(), 0.0);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        d.ttArray.push_back(shot);
    }
    testing::internal::CaptureStdout();
    const double length = d.prepareGridExtent();
    const unsigned cols = unsigned(length / line.cell);
    d.buildGrid(int(cols), int(line.rows), line.cell, int(line.nV));
    if (d.topography != nullptr) {
        d.grid.reset(new TomoGrid(line.rows, cols, line.nV, line.cell,
                                  std::vector<double>(std::size_t(line.rows) * cols, 1.0e-3), *d.topography));
        d.traceRaysThreaded();
    }
    testing::internal::GetCapturedStdout();
    return d;
}

// How the traced times compare with the paths through the ground below the
// line's own surface, between the nodes the shots and receivers stand on.
struct Errors {
    int pairs = 0;
    int faster = 0;
    double worstFasterShare = 0.0;  // (path - time) / path
    double worstSlowerShare = 0.0;  // (time - path) / path, paths of 2 m and more
};

inline Errors errorsOf(const TomoDocument& d)
{
    Errors e;
    if (d.grid == nullptr || d.topography == nullptr)
        return e;
    std::vector<Point> knots;
    const std::vector<double>& kx = d.topography->knotsX();
    const std::vector<double>& ky = d.topography->knotsY();
    for (std::size_t i = 0; i < kx.size() && i < ky.size(); ++i)
        knots.push_back({kx[i], ky[i]});
    const TomoGrid& g = *d.grid;
    const GeophoneString& spread = d.goephonesStringSet.front();
    for (const TravelTimeRecord& shot : d.ttArray)
        for (std::size_t j = 0; j < spread.size(); ++j) {
            const GridNode& from = g.nodes[std::size_t(g.columnOfX(shot.shotPos2d.x + d.xOffset))];
            const GridNode& to = g.nodes[std::size_t(g.columnOfX(spread[j].x + d.xOffset))];
            const double path = groundPathLength({from.x, -from.z}, {to.x, -to.z}, knots);
            const double travelled = shot.ttCalcolati[j] * 1000.0;
            ++e.pairs;
            if (travelled < path * (1.0 - 1e-9)) {
                ++e.faster;
                e.worstFasterShare = std::max(e.worstFasterShare, 1.0 - travelled / path);
            }
            if (path >= 2.0)
                e.worstSlowerShare = std::max(e.worstSlowerShare, travelled / path - 1.0);
        }
    return e;
}

}  // namespace ground_path

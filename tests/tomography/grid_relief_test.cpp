// The grid's node lines and edge nodes under relief of every steepness: in
// order from top to bottom whatever the ground, and placed as the plain
// moving mean with fixed steps places them where the ground is gentle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/splines.h"
#include "tomography/tomogrid.h"

namespace {

Splines::LinearSpline groundThrough(const std::vector<double>& x, const std::vector<double>& elevation)
{
    Splines::LinearSpline s;
    s.build(x, elevation);
    return s;
}

// Knots every 2 m from 0 to 40 m with the elevation `shape` gives.
Splines::LinearSpline ground(const std::function<double(double)>& shape)
{
    std::vector<double> x, e;
    for (double k = 0.0; k <= 40.0; k += 2.0) {
        x.push_back(k);
        e.push_back(shape(k));
    }
    return groundThrough(x, e);
}

struct Relief {
    std::string name;
    Splines::LinearSpline spline;
};

std::vector<Relief> steepReliefs()
{
    return {
        {"V of slope 3", ground([](double x) { return -std::max(0.0, 18.0 - 3.0 * std::fabs(x - 20.0)); })},
        {"V of slope 1.5", ground([](double x) { return 1.5 * std::fabs(x - 20.0); })},
        {"narrow pit 10 m deep", ground([](double x) { return x == 20.0 ? -10.0 : 0.0; })},
        {"cliff 8 m high", ground([](double x) { return x < 20.0 ? 0.0 : 8.0; })},
        {"sawtooth", ground([](double x) { return std::fmod(x, 4.0) == 0.0 ? 0.0 : 5.0; })},
    };
}

}  // namespace

TEST(GridUnderRelief, LinesStayInOrderAndEdgeNodesBetweenTheirCorners)
{
    for (const Relief& relief : steepReliefs())
        for (unsigned nV : {2u, 3u, 6u, 10u}) {
            const unsigned rows = 24, cols = 40;
            const TomoGrid g(rows, cols, nV, 1.0, std::vector<double>(rows * cols, 0.001), relief.spline);
            ASSERT_EQ(g.cells.size(), rows * cols);
            const double thinnest = g.minRowThickness();
            EXPECT_GT(thinnest, 0.0);
            int crossed = 0, outside = 0;
            for (const GridCell& c : g.cells) {
                for (unsigned k = 0; k < nV; ++k)
                    crossed += g.nodes[c.bottom[k]].z - g.nodes[c.top[k]].z < thinnest * (1.0 - 1e-9);
                const std::pair<const std::vector<int>*, int> edges[] = {{&c.left, c.top.front()},
                                                                         {&c.right, c.top.back()}};
                for (const auto& [inner, topCorner] : edges) {
                    const int bottomCorner = inner == &c.left ? c.bottom.front() : c.bottom.back();
                    double above = g.nodes[topCorner].z;
                    for (int node : *inner) {
                        outside += !(g.nodes[node].z > above);
                        above = g.nodes[node].z;
                    }
                    outside += !(g.nodes[bottomCorner].z > above);
                }
            }
            EXPECT_EQ(crossed, 0) << relief.name << ", nV " << nV;
            EXPECT_EQ(outside, 0) << relief.name << ", nV " << nV;
        }
}

// On gentle ground (slopes up to 0.3) every node lies where the moving mean
// of the line above and steps of one node spacing below the upper corner put
// it, worked out here on their own.
TEST(GridUnderRelief, GentleGroundKeepsThePlainMovingMeanAndSteps)
{
    const Splines::LinearSpline gentle =
        groundThrough({0, 6, 10, 16, 20, 30, 34, 40}, {100.0, 101.8, 100.6, 102.4, 101.2, 98.2, 99.4, 99.0});
    for (unsigned nV : {3u, 4u, 6u, 10u}) {
        const unsigned rows = 12, cols = 40;
        const double a = 1.0, s = a / double(nV - 1);
        const TomoGrid g(rows, cols, nV, a, std::vector<double>(rows * cols, 0.001), gentle);
        std::vector<std::vector<double>> lines(1);
        for (std::size_t i = 0; i <= std::size_t(nV - 1) * cols; ++i)
            lines[0].push_back(gentle(double(i) * a / double(nV - 1)));
        for (unsigned r = 0; r < rows; ++r) {
            const std::vector<double>& f = lines.back();
            std::vector<double> v = f;
            for (std::size_t k = 4; k + 4 < f.size(); ++k)
                v[k] = (f[k - 4] + f[k - 3] + f[k - 2] + f[k - 1] + f[k + 1] + f[k + 2] + f[k + 3] + f[k + 4]) * 0.125;
            lines.push_back(v);
        }
        int moved = 0;
        for (const GridCell& c : g.cells) {
            const std::size_t r = std::size_t(c.index) / cols, m0 = std::size_t(c.index) % cols * (nV - 1);
            for (unsigned k = 0; k < nV; ++k) {
                moved += g.nodes[c.top[k]].z != double(r) * a - lines[r][m0 + k];
                moved += g.nodes[c.bottom[k]].z != double(r + 1) * a - lines[r + 1][m0 + k];
            }
            for (unsigned k = 0; k + 2 < nV; ++k) {
                moved += g.nodes[c.left[k]].z != double(r) * a - lines[r][m0] + double(k + 1) * s;
                moved += g.nodes[c.right[k]].z != double(r) * a - lines[r][m0 + nV - 1] + double(k + 1) * s;
            }
        }
        EXPECT_EQ(moved, 0) << "nV " << nV;
        // The ground is not flat: the smoothing did move the deeper lines.
        EXPECT_NE(lines[rows][5 * (nV - 1)], lines[0][5 * (nV - 1)]);
    }
}

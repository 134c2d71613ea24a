/*
 * Checks the synthetic shots' first-arrival times against an outside oracle. It builds a list of
 * grounds on one 24-receiver spread and writes each as one text line for a Python script. It runs
 * the script through popen and reads back one line of times per ground, in the same order. Each
 * receiver's time must lie within 0.5 % plus 0.25 ms of the oracle's, and the worst difference per
 * ground is printed in ms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geology_shots.h"

namespace {

struct Case {
    std::string name;
    geology::Design design;
    std::string oracleGround;     // the oracle's name for the ground
    std::vector<double> params;   // the oracle's parameters of it
    double depth;                 // m of ground below elevation 0 the oracle grids
};

// 24 receivers 2 m apart from 0 to 46 m, with the line's ends on the first and last of them; a
// shotX of -1.0 puts the shot 1 m off the start.
geology::Design spread(geology::Ground ground, double shotX)
{
    geology::Design d;
    d.ground = ground;
    for (int i = 0; i < 24; ++i)
        d.receiverXs.push_back(2.0 * i);
    d.lineStart = 0.0, d.lineEnd = 46.0, d.shotX = shotX;
    return d;
}

std::vector<Case> cases()
{
    using geology::Ground;
    std::vector<Case> list;
    {
        geology::Design d = spread(Ground::Gradient, -1.0);
        d.v0 = 500.0, d.gradient = 40.0;
        list.push_back({"gradient", d, "gradient", {500.0, 40.0}, 14.0});
    }
    {
        geology::Design d = spread(Ground::Lateral, -1.0);
        // The line's ends and the Design's default end velocities: the velocity falls from 2800
        // m/s at 0 m to 1600 m/s at 46 m, away from the shot at -1 m.
        list.push_back({"lateral", d, "lateral", {0.0, 46.0, 2800.0, 1600.0}, 2.0});
    }
    // hill_middle puts the shot at 23 m, between the receivers at 22 and 24 m, so its arrivals
    // cross the hill on both sides.
    for (auto [name, ground, shotX] : {std::tuple{"rising", Ground::Rising, -1.0}, {"falling", Ground::Falling, -1.0},
                                       {"hill", Ground::Hill, -1.0}, {"hill_middle", Ground::Hill, 23.0}}) {
        geology::Design d = spread(ground, shotX);
        d.layers = {{400.0, 0.0}, {1800.0, 0.0}};
        d.refractorZ = 2.6;
        list.push_back({name, d, "topography", {400.0, 1800.0, 2.6}, 1.0});
    }
    {
        geology::Design d = spread(Ground::Bedrock, -1.0);
        d.layers = {{400.0, 2.0}, {1500.0, 4.0}, {5500.0, 0.0}};
        list.push_back({"bedrock", d, "layers", {400.0, 2.0, 1500.0, 4.0, 5500.0, 0.0}, 9.0});
    }
    {
        geology::Design d = spread(Ground::WeatheringOverGradient, -1.0);
        d.layers = {{350.0, 2.5}};
        d.v0 = 1200.0, d.gradient = 25.0;
        list.push_back({"weathering_over_gradient", d, "weathering", {350.0, 2.5, 1200.0, 25.0}, 6.0});
    }
    for (double dip : {6.0, -6.0}) {
        // Each sign of dip has its shot 1 m off the opposite end, so the perpendicular depth hr =
        // 3 + signedX·sin(dip) grows away from the shot in both cases. The farthest receiver, 47 m
        // away, gets 3 + 47·0.1045 ≈ 7.9 m, inside the 10 m the oracle grids.
        geology::Design d = spread(Ground::Dipping, dip > 0 ? -1.0 : 47.0);
        d.layers = {{500.0, 0.0}, {2500.0, 0.0}};
        d.dip = dip * M_PI / 180.0, d.depthAtShot = 3.0;
        list.push_back({dip > 0 ? "dipping_down" : "dipping_up", d, "dipping",
                        {500.0, 2500.0, d.dip, 3.0, d.shotX}, 10.0});
    }
    return list;
}

}  // namespace

// The generator's first arrivals (closed forms, or a ray parameter solved)
// against the shortest paths through a fine grid of each ground's
// velocities (tests/traveltimes/geology_oracle.py, scipy's Dijkstra): within
// 0.5 % and 0.25 ms, the grid's accuracy (0.1 m steps in 400 m/s ground).
TEST(GeologyShots, FirstArrivalsAreTheFastestPathsThroughTheGround)
{
    const std::vector<Case> list = cases();
    const std::string input = std::string(MORVELIAN_TEST_TMP) + "/geology_oracle_input.txt";
    {
        std::ofstream out(input);
        // The classic locale and 17 significant digits let the script read each double back as
        // written, with '.' as the decimal point.
        out.imbue(std::locale::classic());
        out.precision(17);
        for (const Case& c : list) {
            out << c.oracleGround << ' ' << c.design.shotX << ' ' << geology::elevation(c.design, c.design.shotX) << ' '
                << c.depth;
            for (double p : c.params)
                out << ' ' << p;
            out << " |";
            for (double x : c.design.receiverXs)
                out << ' ' << x << ' ' << geology::elevation(c.design, x);
            out << '\n';
        }
    }
    const std::string command =
        "/usr/bin/python3 " + std::string(MORVELIAN_TEST_SOURCE) + "/traveltimes/geology_oracle.py < " + input;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    // A nonzero exit status fails the test and shows whatever the script printed.
    ASSERT_EQ(pclose(pipe), 0) << text;
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    for (const Case& c : list) {
        SCOPED_TRACE(c.name);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        double worst = 0.0;
        for (double x : c.design.receiverXs) {
            double oracle = 0.0;
            ASSERT_TRUE(fields >> oracle);
            const double ours = geology::firstArrival(c.design, x);
            worst = std::max(worst, std::abs(ours - oracle) * 1000.0);
            // For an oracle time of 20 ms the bound is 0.1 + 0.25 = 0.35 ms.
            EXPECT_NEAR(ours, oracle, 0.005 * oracle + 0.00025) << "receiver at " << x << " m";
        }
        std::printf("%-26s worst difference %.3f ms\n", c.name.c_str(), worst);
    }
}

// Computed times against independent solutions: analytic times in simple
// media and scipy's Dijkstra on the same graph.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "survey_fixture.h"
#include "tomography/graph_export.h"
#include "tomography/shortest_paths.h"

namespace {

// Straight distance between the nodes the shot and a receiver are placed on.
double nodeDistance(const TomoGrid& g, double xa, double xb)
{
    // The survey x values go through columnOfX to node indices, so the straight distance is
    // measured between the very nodes the search starts and ends on, not between the survey
    // positions.
    const GridNode& a = g.nodes[g.columnOfX(xa)];
    const GridNode& b = g.nodes[g.columnOfX(xb)];
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// Each parameter pairs nV with the largest relative excess of the computed time over the straight
// distance that the test accepts for it.
class HomogeneousMedium : public testing::TestWithParam<std::pair<unsigned, double>> {};

TEST_P(HomogeneousMedium, TimesNeverBeatTheStraightRayAndStayClose)
{
    const unsigned nV = GetParam().first;
    const double tolerance = GetParam().second;
    FlatSurvey s;
    s.nV = nV;
    s.cols = 80;
    s.rows = 10;
    s.receivers = evenlySpaced(1.0, 1.0, 79);
    s.shots = {1.0, 40.0, 79.0};
    TomoDocument d = s.build();
    d.traceRaysThreaded();
    double worst = 0.0;
    for (const TravelTimeRecord& shot : d.ttArray)
        for (std::size_t j = 0; j < s.receivers.size(); ++j) {
            const double straight = nodeDistance(*d.grid, shot.shotPos2d.x, s.receivers[j]);
            // The time is scaled by 1000 to compare it with a length in metres, so the comparison
            // treats the fixture's uniform medium as 1000 m/s.
            const double travelled = shot.ttCalcolati[j] * 1000.0;
            // A path through the graph can never be shorter than the straight line, so every pair
            // must meet this bound; the 1e-12 share only absorbs rounding.
            EXPECT_GE(travelled, straight * (1.0 - 1e-12));
            // Pairs closer than 10 m still face the lower bound but are left out of the worst
            // excess that the tolerance checks.
            if (straight >= 10.0)
                worst = std::max(worst, travelled / straight - 1.0);
        }
    std::printf("homogeneous nV %u: worst excess %.5f\n", nV, worst);
    EXPECT_LE(worst, tolerance) << "nV " << nV;
}

// With 6 nodes per side the excess may reach 1 %, with 10 only 0.5 %.
INSTANTIATE_TEST_SUITE_P(NodesPerSide, HomogeneousMedium,
                         testing::Values(std::make_pair(6u, 0.010), std::make_pair(10u, 0.005)));

TEST(ConstantGradient, MatchesTheAnalyticTime)
{
    const double v0 = 500.0, g = 20.0;
    FlatSurvey s;
    s.nV = 6;
    s.cols = 100;
    s.rows = 40;
    // Each cell gets the mean slowness of v0 + g z over its depth range.
    s.slownessOfRow = [&](unsigned r) {
        const double top = v0 + g * r * s.side, bottom = v0 + g * (r + 1) * s.side;
        return std::log(bottom / top) / (g * s.side);
    };
    s.receivers = evenlySpaced(1.0, 1.0, 99);
    s.shots = {1.0, 50.0};
    TomoDocument d = s.build();
    d.traceRaysThreaded();
    double worst = 0.0;
    for (const TravelTimeRecord& shot : d.ttArray)
        for (std::size_t j = 0; j < s.receivers.size(); ++j) {
            const double r = std::fabs(s.receivers[j] - shot.shotPos2d.x);
            if (r < 10.0)
                continue;
            // For source and receiver at the surface of a linear gradient the time is acosh(1 +
            // g²r²/(2v0²))/g; for r = 50 m this is acosh(3)/20 ≈ 0.0881 s, against 0.1 s along the
            // straight line at v0.
            const double analytic = std::acosh(1.0 + g * g * r * r / (2.0 * v0 * v0)) / g;
            // The error is taken both ways, so a time too short or too long counts alike.
            worst = std::max(worst, std::fabs(shot.ttCalcolati[j] / analytic - 1.0));
        }
    std::printf("constant gradient: worst relative error %.5f\n", worst);
    EXPECT_LE(worst, 0.01);
}

TEST(TwoLayers, HeadWaveTime)
{
    const double v1 = 500.0, v2 = 2000.0, h = 5.0;
    FlatSurvey s;
    s.nV = 10;
    s.cols = 100;
    s.rows = 12;
    // The row index is compared with h, so rows 0 to 4 take v1 and the rest v2; with 1 m cells
    // this puts the interface at h metres.
    s.slownessOfRow = [&](unsigned r) { return r < h ? 1.0 / v1 : 1.0 / v2; };
    s.receivers = evenlySpaced(1.0, 1.0, 99);
    s.shots = {1.0};
    TomoDocument d = s.build();
    d.traceRaysThreaded();
    // sin of the critical angle is v1/v2 = 0.25, so its cosine is sqrt(0.9375) ≈ 0.968.
    const double cosCritical = std::sqrt(1.0 - (v1 / v2) * (v1 / v2));
    int compared = 0;
    double worst = 0.0;
    for (std::size_t j = 0; j < s.receivers.size(); ++j) {
        // The offset is measured from the only shot, at x = 1.
        const double x = s.receivers[j] - 1.0;
        // The intercept 2h·cosθc/v1 is 10·0.968/500 ≈ 0.0194 s, added to the time along the fast
        // layer.
        const double head = x / v2 + 2.0 * h * cosCritical / v1;
        // The head wave wins once 0.0015·x > 0.0194, that is from about x = 12.9 m, so offsets 13
        // to 98 m, 86 receivers, are compared.
        if (head >= x / v1)
            continue;  // the direct wave arrives first
        ++compared;
        worst = std::max(worst, std::fabs(d.ttArray[0].ttCalcolati[j] / head - 1.0));
    }
    std::printf("two layers: worst relative error %.5f over %d receivers\n", worst, compared);
    // At least 50 compared receivers keep the test from passing on a nearly empty set.
    EXPECT_GT(compared, 50);
    EXPECT_LE(worst, 0.003);
}

TEST(ScipyDijkstra, SameGraphSameTimes)
{
    const std::string python = "/usr/bin/python3";
    const std::string script = std::string(MORVELIAN_TEST_SOURCE) + "/../bench/scipy_dijkstra.py";
    // The command returns nonzero when the interpreter or scipy's csgraph module is absent, and
    // then the test is skipped rather than failed.
    if (std::system((python + " -c 'import scipy.sparse.csgraph' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "scipy is not available to " << python;
    FlatSurvey s;
    s.nV = 5;
    s.cols = 30;
    s.rows = 12;
    s.slownessOfRow = [](unsigned r) { return 1.0 / (400.0 + 150.0 * r); };
    TomoDocument d = s.build();
    // Uneven cells so that ties are rare and every link matters.
    for (std::size_t i = 0; i < d.grid->cells.size(); ++i)
        d.grid->cells[i].slowness *= 1.0 + 0.3 * std::sin(double(i) * 0.7);
    // Rebuilding the grid from the edited slowness vector makes the links it exports carry times
    // taken from the new values.
    std::vector<double> slowness = d.grid->slownessVector();
    d.grid.reset(new TomoGrid(s.rows, s.cols, s.nV, s.side, slowness, *d.topography));

    const std::string dir = MORVELIAN_TEST_TMP;
    std::system(("mkdir -p '" + dir + "'").c_str());
    const std::string graph = dir + "/graph.bin", result = dir + "/scipy_distances.bin";
    // The exported graph is what the script reads, so both searches run on exactly the same links
    // and times.
    ASSERT_TRUE(writeGraphFile(*d.grid, graph));
    const int source = 17;
    // The script gets the graph file, the source node and the result file, and must exit with
    // status 0.
    ASSERT_EQ(std::system((python + " '" + script + "' '" + graph + "' " + std::to_string(source) + " '" + result +
                           "'").c_str()),
              0);
    std::ifstream in(result, std::ios::binary);
    std::vector<double> expected(d.grid->nodes.size());
    // The result is read as raw doubles, one per node; a file shorter than that leaves the stream
    // failed and the next assertion stops the test.
    in.read(reinterpret_cast<char*>(expected.data()), std::streamsize(expected.size() * sizeof(double)));
    ASSERT_TRUE(bool(in));

    ShortestPathSearch search;
    search.run(*d.grid, source);
    for (std::size_t v = 0; v < expected.size(); ++v) {
        // Every node must be reachable from the source in the scipy result.
        ASSERT_TRUE(std::isfinite(expected[v])) << v;
        // The tolerance is relative, 1e-9 of the expected distance; the floor of 1e-300 keeps it
        // positive for the source, whose distance is 0.
        ASSERT_NEAR(search.distance(int(v)), expected[v], 1e-9 * std::max(expected[v], 1e-300)) << "node " << v;
    }
}

// Workers, batches and the guards of the ray tracer.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "survey_fixture.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/shortest_paths.h"

namespace {

// A 12 by 40 grid with 5 nodes per side and velocity rising 100 m/s per row from 300 m/s, shared
// by most tests below.
FlatSurvey layeredSurvey()
{
    FlatSurvey s;
    s.rows = 12;
    s.cols = 40;
    s.nV = 5;
    s.slownessOfRow = [](unsigned r) { return 1.0 / (300.0 + 100.0 * r); };
    s.receivers = evenlySpaced(1.0, 2.0, 20);
    s.shots = evenlySpaced(0.5, 3.7, 11);  // more shots than one batch holds
    return s;
}

// Bit patterns are compared, which is stricter than ==: it tells 0.0 from -0.0 and fails on any
// last-bit difference.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(RayTracing, OneThreadAndManyThreadsGiveIdenticalResults)
{
    const FlatSurvey s = layeredSurvey();
    TomoDocument one = s.build(), many = s.build(), three = s.build();
    // The same survey traced with 1, 8 and 3 threads must give identical rays and bit-identical
    // times, so the result cannot depend on how shots are shared among workers.
    one.traceRaysThreaded(1);
    many.traceRaysThreaded(8);
    three.traceRaysThreaded(3);
    // Rays are stored shot by shot, one per receiver, at index shot × receivers + receiver.
    ASSERT_EQ(one.rays.size(), s.shots.size() * s.receivers.size());
    EXPECT_EQ(one.rays, many.rays);
    EXPECT_EQ(one.rays, three.rays);
    for (std::size_t i = 0; i < one.ttArray.size(); ++i)
        for (std::size_t j = 0; j < s.receivers.size(); ++j) {
            EXPECT_TRUE(sameBits(one.ttArray[i].ttCalcolati[j], many.ttArray[i].ttCalcolati[j]));
            EXPECT_TRUE(sameBits(one.ttArray[i].ttCalcolati[j], three.ttArray[i].ttCalcolati[j]));
            // A ray of a single node has shot and receiver on one node and may take zero time; any
            // longer ray must take positive time.
            if (one.rays[i * s.receivers.size() + j].size() > 1)
                EXPECT_GT(one.ttArray[i].ttCalcolati[j], 0.0);
        }
}

TEST(RayTracing, RaysStartAtTheShotAndEndAtTheReceiver)
{
    const FlatSurvey s = layeredSurvey();
    TomoDocument d = s.build();
    d.traceRaysThreaded();
    const TomoGrid& g = *d.grid;
    for (std::size_t i = 0; i < s.shots.size(); ++i)
        for (std::size_t j = 0; j < s.receivers.size(); ++j) {
            const std::vector<int>& ray = d.rays[i * s.receivers.size() + j];
            ASSERT_FALSE(ray.empty());
            // Each ray runs from the shot's node to the receiver's node, both found by columnOfX.
            EXPECT_EQ(ray.front(), g.columnOfX(s.shots[i]));
            EXPECT_EQ(ray.back(), g.columnOfX(s.receivers[j]));
        }
    // Ray hits and coverage hold one value per grid cell.
    EXPECT_EQ(d.rayHits.size(), g.cells.size());
    EXPECT_EQ(d.coverage.size(), g.cells.size());
}

TEST(RayTracing, SearchDistancesEqualTheTimesSummedAlongThePath)
{
    const FlatSurvey s = layeredSurvey();
    TomoDocument d = s.build();
    std::vector<int> predecessors;
    std::vector<GridLink> via;
    const int source = d.grid->columnOfX(4.0);
    // The search fills one predecessor and one via link per node; the source gets a via link with
    // cell -1 and target INT_MAX.
    TomoDocument::shortestPathsFromSource(source, *d.grid, predecessors, via);
    ShortestPathSearch search;
    search.run(*d.grid, source);
    EXPECT_EQ(via[source].cell, -1);
    EXPECT_EQ(via[source].target, INT_MAX);
    // For each target the via-link times are summed from the source outward, and the sum must
    // match the search's distance bit for bit; links with a negative cell, such as the source's,
    // are skipped.
    for (int target : {0, 17, 40, 150}) {
        const std::vector<int> path = TomoDocument::pathToNode(target, predecessors);
        ASSERT_EQ(path.front(), source);
        double t = 0.0;
        for (int v : path)
            if (via[v].cell >= 0)
                t += via[v].time;
        EXPECT_TRUE(sameBits(t, search.distance(target)));
    }
    // A walk from the source, or from a node whose predecessor is -1, yields that node alone.
    EXPECT_EQ(TomoDocument::pathToNode(source, predecessors), std::vector<int>{source});
    EXPECT_EQ(TomoDocument::pathToNode(5, std::vector<int>(10, -1)), std::vector<int>{5});
}

TEST(RayTracing, ReceiverAtTheShotHasZeroTimeAndAddsNothing)
{
    FlatSurvey s = layeredSurvey();
    s.receivers = {5.0, 9.0};
    s.shots = {5.0};
    TomoDocument d = s.build();
    d.ttArray[0].ttMisurati = {0.004, 0.01};
    const std::size_t cells = d.grid->cells.size();
    std::vector<double> residual(cells), length(cells), attRes(cells), attLen(cells);
    // The worker gets the document, shot index 0 and four per-cell accumulators that tracing adds
    // into.
    DijkstraComputePathsThread worker(&d, 0, {&residual, &length, &attRes, &attLen}, false);
    worker.trace();
    // The receiver on the shot's node gets a one-node ray and a zero time.
    EXPECT_EQ(worker.paths[0], std::vector<int>{d.grid->columnOfX(5.0)});
    EXPECT_EQ(d.ttArray[0].ttCalcolati[0], 0.0);
    // Only the second receiver contributes: its residual times length sums to T - t.
    double r = 0.0, l = 0.0;
    // Only the second receiver, 4 m from the shot, can add to the per-cell sums.
    for (std::size_t c = 0; c < cells; ++c) {
        r += residual[c];
        l += length[c];
    }
    EXPECT_NEAR(r, d.ttArray[0].ttCalcolati[1] - 0.01, 1e-15);
    // The second ray spans at least the straight 4 m between x = 5 and x = 9.
    EXPECT_GT(l, 4.0);
}

TEST(RayTracing, UnpickedReceiversStoreTimesButAddNothing)
{
    FlatSurvey s = layeredSurvey();
    s.shots = {3.0};
    TomoDocument d = s.build();
    // Measured times of 0 and below are left unpicked here, including the negative entries at
    // receivers 3 and 4.
    d.ttArray[0].ttMisurati.assign(s.receivers.size(), 0.0);
    d.ttArray[0].ttMisurati[3] = -2.0;
    d.ttArray[0].ttMisurati[4] = -99.0;
    const std::size_t cells = d.grid->cells.size();
    std::vector<double> residual(cells), length(cells);
    // Null pointers for the two attenuation accumulators are accepted.
    DijkstraComputePathsThread worker(&d, 0, {&residual, &length, nullptr, nullptr}, false);
    worker.trace();
    // Unpicked receivers still receive a computed time, yet the length accumulator must stay all
    // zero.
    EXPECT_GT(d.ttArray[0].ttCalcolati[10], 0.0);
    for (std::size_t c = 0; c < cells; ++c)
        ASSERT_EQ(length[c], 0.0);
}

TEST(RayTracing, UpdatePathTimesRepricesTheStoredPaths)
{
    FlatSurvey s = layeredSurvey();
    s.shots = {3.0};
    TomoDocument d = s.build();
    // The worker is built with true and its pathLinks are read after tracing below.
    DijkstraComputePathsThread worker(&d, 0, {}, true);
    worker.trace();
    for (GridCell& c : d.grid->cells)
        c.slowness *= 2.0;
    // Repricing receiver 6 sets each link's time to its length times the current, doubled,
    // slowness of its cell.
    worker.updatePathTimes(6);
    for (const GridLink& l : worker.pathLinks[6])
        if (l.cell >= 0)
            EXPECT_DOUBLE_EQ(l.time, l.length * d.grid->cells[l.cell].slowness);
    // A re-run keeps the paths and prices them with the new slowness.
    const double before = d.ttArray[0].ttCalcolati[6];
    const std::vector<std::vector<int>> paths = worker.paths;
    // Tracing again reuses the stored paths, so only their prices change and the time doubles
    // exactly.
    worker.trace();
    EXPECT_EQ(worker.paths, paths);
    EXPECT_DOUBLE_EQ(d.ttArray[0].ttCalcolati[6], 2.0 * before);
    // clearPaths empties the paths and detaches the worker from its document; a later trace then
    // has nothing to work on.
    worker.clearPaths();
    EXPECT_TRUE(worker.paths.empty());
    EXPECT_EQ(worker.document, nullptr);
    worker.trace();  // nothing to do, no crash
}

// The grid can be narrower than the survey: such a shot and such receivers
// get no ray, no computed time and no contribution, and nothing crashes.
TEST(RayTracing, ShotsAndReceiversOutsideTheGrid)
{
    FlatSurvey s = layeredSurvey();
    // With 20 columns, receivers at 20.5, 35 and -3 and the shot at 30 lie outside the grid.
    s.cols = 20;  // grid ends at x = 20
    s.receivers = {2.0, 10.0, 19.0, 20.5, 35.0, -3.0};
    s.shots = {4.0, 30.0};
    TomoDocument d = s.build();
    for (TravelTimeRecord& shot : d.ttArray) {
        shot.ttMisurati.assign(s.receivers.size(), 0.02);
        shot.ttCalcolati.assign(s.receivers.size(), 0.0);
    }
    d.traceRaysThreaded();
    // Two shots by six receivers give 12 ray entries, empty ones included.
    ASSERT_EQ(d.rays.size(), 12u);
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_GT(d.ttArray[0].ttCalcolati[j], 0.0);
    for (std::size_t j = 3; j < 6; ++j) {
        EXPECT_TRUE(d.rays[j].empty());
        EXPECT_EQ(d.ttArray[0].ttCalcolati[j], 0.0);
        EXPECT_FALSE(d.hasComputedTime(0, unsigned(j)));
    }
    EXPECT_TRUE(d.hasComputedTime(0, 1));
    EXPECT_FALSE(d.hasComputedTime(1, 1));
    // Shot 1 lies outside the grid, and shot index 5 does not exist; both return false.
    EXPECT_FALSE(d.hasComputedTime(5, 0));
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_TRUE(d.rays[6 + j].empty());
        EXPECT_EQ(d.ttArray[1].ttCalcolati[j], 0.0);
    }
    const std::size_t cells = d.grid->cells.size();
    std::vector<double> residual(cells), length(cells);
    // A worker for the outside shot reports no failure and adds no length.
    DijkstraComputePathsThread outside(&d, 1, {&residual, &length, nullptr, nullptr}, false);
    outside.trace();
    EXPECT_TRUE(outside.failure.empty());
    for (std::size_t c = 0; c < cells; ++c)
        ASSERT_EQ(length[c], 0.0);
}

// Short or missing per-receiver lists are read with a guard, never past their end.
TEST(RayTracing, ShortAndMissingRecordsAreGuarded)
{
    FlatSurvey s = layeredSurvey();
    s.shots = {3.0, 11.0, 20.0};
    TomoDocument d = s.build();
    d.has_attenuation = true;
    // Shot 0 gets 4 measured and 2 computed times for a longer spread, and shot 2 names a spread
    // that does not exist.
    d.ttArray[0].ttMisurati.resize(4, 0.03);  // shorter than the spread
    d.ttArray[0].ttCalcolati.resize(2);
    d.ttArray[2].indexStesa = 7;  // no such spread
    AttenuationRecord shortRecord(5, nullptr);
    shortRecord.attenuation.assign(5, 3.0);
    d.att_array = {shortRecord};  // one record for three shots
    const std::size_t cells = d.grid->cells.size();
    for (unsigned shot = 0; shot < 3; ++shot) {
        std::vector<double> a(cells), b(cells), c(cells), e(cells);
        DijkstraComputePathsThread worker(&d, shot, {&a, &b, &c, &e}, false);
        // start and wait run the worker on its own thread; failure must hold no message for any of
        // the three shots.
        worker.start();
        worker.wait();
        EXPECT_TRUE(worker.failure.empty()) << worker.failure;
    }
    EXPECT_GT(d.ttArray[0].ttCalcolati[0], 0.0);
    // A worker run directly leaves the short computed list at its two entries.
    EXPECT_EQ(d.ttArray[0].ttCalcolati.size(), 2u);
    d.traceRaysThreaded();
    // The tracer sizes the computed times to the spread before its workers run.
    EXPECT_EQ(d.ttArray[0].ttCalcolati.size(), s.receivers.size());
    EXPECT_GT(d.ttArray[0].ttCalcolati.back(), 0.0);
    // Only two shots yield rays, so the shot whose spread does not exist contributes no entries at
    // all.
    EXPECT_EQ(d.rays.size(), 2 * s.receivers.size());
}

TEST(RayTracing, NoGridMeansNoRays)
{
    FlatSurvey s = layeredSurvey();
    TomoDocument d = s.build();
    // Stale rays must be cleared when there is no grid to trace on.
    d.rays = {{1, 2}};
    d.grid.reset();
    d.traceRaysThreaded();
    EXPECT_TRUE(d.rays.empty());
    DijkstraComputePathsThread worker(&d, 0, {}, false);
    worker.trace();
    // Without a grid a worker produces no paths.
    EXPECT_TRUE(worker.paths.empty());
}

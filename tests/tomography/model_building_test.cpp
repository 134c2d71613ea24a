// Grid extent, topography, starting model, reference model and envelopes.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/logger.h"
#include "ground_path.h"
#include "tomography/grid_build.h"
#include "tomography/shared_array.h"
#include "tomography/tomogrid.h"
#include "survey_fixture.h"

namespace {

TomoDocument surveyWith(std::vector<Pos2d> receivers, std::vector<Pos2d> shots)
{
    TomoDocument d(nullptr);
    d.goephonesStringSet.push_back(receivers);
    for (const Pos2d& p : shots) {
        TravelTimeRecord r;
        r.indexStesa = 0;
        r.shotPos2d = p;
        r.ttMisurati.assign(receivers.size(), 0.0);
        r.ttCalcolati.assign(receivers.size(), 0.0);
        d.ttArray.push_back(r);
    }
    return d;
}

}  // namespace

TEST(ModelBuilding, GridExtentOffsetAndCellHint)
{
    TomoDocument d = surveyWith({{10, 100}, {12, 101}, {14, 102}}, {{9, 99}, {12, 555}});
    // Without a log the engine writes nothing; with one, receivers appended
    // beyond the last x are logged.
    TomoDocument silent = surveyWith({{10, 100}, {12, 101}, {14, 102}}, {{9, 99}, {12, 555}});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_DOUBLE_EQ(silent.prepareGridExtent(), 7.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string logPath = std::string(MORVELIAN_TEST_TMP) + "/model_building.log";
    Logger logger(logPath);
    d.logger = &logger;
    testing::internal::CaptureStdout();
    EXPECT_DOUBLE_EQ(d.prepareGridExtent(), 7.0);
    testing::internal::GetCapturedStdout();
    logger.stream.close();
    std::ifstream logged(logPath);
    const std::string out((std::istreambuf_iterator<char>(logged)), std::istreambuf_iterator<char>());
    EXPECT_EQ(d.xOffset, -8.0);
    EXPECT_EQ(d.cellSizeHints, std::vector<double>{0.5});
    EXPECT_EQ(d.surveyX, (std::vector<double>{9, 10, 12, 14}));
    EXPECT_EQ(d.surveyElevation, (std::vector<double>{99, 100, 101, 102}));
    EXPECT_NE(out.find("12 insert"), std::string::npos);
    EXPECT_NE(out.find("14 insert"), std::string::npos);
    EXPECT_EQ(out.find("10 insert"), std::string::npos);
    EXPECT_EQ(out.find("9 insert"), std::string::npos);
}

TEST(ModelBuilding, CellHintsRoundHalvesAwayFromZero)
{
    const std::pair<double, double> cases[] = {{1.3, 0.33}, {0.7, 0.18}, {2.0, 0.5}, {4.0, 1.0}, {0.1, 0.03}};
    for (const auto& [spacing, hint] : cases) {
        TomoDocument d = surveyWith({{0, 0}, {spacing, 0}}, {});
        d.prepareGridExtent();
        EXPECT_DOUBLE_EQ(d.cellSizeHints.at(0), hint) << spacing;
    }
}

TEST(ModelBuilding, BuildGridShiftsToGridXAndHoldsTheStartingModel)
{
    TomoDocument d = surveyWith({{10, 5}, {12, 6}, {14, 7}}, {{9, 4}});
    d.clearGrid();
    const double length = d.prepareGridExtent();
    d.buildGrid(int(length / 1.5), 4, 1.5, 4);
    ASSERT_NE(d.grid, nullptr);
    ASSERT_NE(d.topography, nullptr);
    EXPECT_EQ(d.surveyX.front(), 1.0);
    EXPECT_DOUBLE_EQ((*d.topography)(1.0), 4.0);
    const TomoGrid& g = *d.grid;
    EXPECT_EQ(g.righe, 4u);
    EXPECT_EQ(g.col, 4u);
    EXPECT_DOUBLE_EQ(1.0 / g.cells[0].slowness, 200.0);
    EXPECT_DOUBLE_EQ(1.0 / g.cells[4].slowness, 335.0);
    EXPECT_DOUBLE_EQ(1.0 / g.cells[8].slowness, 550.0);
    // The surface line again after the build.
    EXPECT_DOUBLE_EQ(g.lineElevations.front(), (*d.topography)(0.0));
    EXPECT_DOUBLE_EQ(g.nodes[3].z, -(*d.topography)(1.5));
    d.resizeInfoDensity();
    EXPECT_EQ(d.info_density, std::vector<double>(16, -1.0));
}

// The grid built in steps beside the document (as the window builds it) is
// the one buildGrid makes, and the document changes only when it is put in;
// a build asked to stop gives no grid.
TEST(ModelBuilding, GridBuiltBesideTheDocumentIsBuildGridsAndCanBeStopped)
{
    TomoDocument d = surveyWith({{10, 5}, {12, 6}, {14, 7}, {16, 6}}, {{9, 4}, {13, 2}});
    testing::internal::CaptureStdout();
    TomoDocument expected = d;
    const double length = expected.prepareGridExtent();
    expected.buildGrid(int(length / 0.5), 6, 0.5, 5);
    ASSERT_NE(expected.grid, nullptr);

    const GridExtent extent = gridExtentOf(d);
    EXPECT_EQ(extent.length, length);
    EXPECT_EQ(extent.xOffset, expected.xOffset);
    EXPECT_EQ(extent.cellSizeHint, expected.cellSizeHints.front());
    GridGround ground = gridGroundOf(d);
    ASSERT_NE(ground.topography, nullptr);
    const std::atomic<bool> stop{true};
    EXPECT_EQ(gridOnTopography(int(length / 0.5), 6, 0.5, 5, *ground.topography, &stop), nullptr);
    std::unique_ptr<TomoGrid> cells = gridOnTopography(int(length / 0.5), 6, 0.5, 5, *ground.topography);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(d.surveyX.empty());
    EXPECT_EQ(d.topography, nullptr);
    EXPECT_EQ(d.xOffset, 0.0);

    installGrid(d, std::move(ground), std::move(cells));
    ASSERT_NE(d.grid, nullptr);
    EXPECT_EQ(d.surveyX, expected.surveyX);
    EXPECT_EQ(d.surveyElevation, expected.surveyElevation);
    EXPECT_EQ(d.xOffset, expected.xOffset);
    EXPECT_EQ(d.shotsOffSurface, expected.shotsOffSurface);
    EXPECT_FALSE(d.shotsOffSurface.empty());
    EXPECT_EQ(d.topography->knotsY(), expected.topography->knotsY());
    ASSERT_EQ(d.grid->nodes.size(), expected.grid->nodes.size());
    for (std::size_t n = 0; n < d.grid->nodes.size(); ++n) {
        ASSERT_EQ(d.grid->nodes[n].x, expected.grid->nodes[n].x) << n;
        ASSERT_EQ(d.grid->nodes[n].z, expected.grid->nodes[n].z) << n;
    }
    EXPECT_EQ(d.grid->slownessVector(), expected.grid->slownessVector());
    EXPECT_EQ(d.grid->linkCount(), expected.grid->linkCount());
    EXPECT_EQ(d.grid->lineElevations, expected.grid->lineElevations);
}

// The surface takes the first elevation met at an x, and follows the
// receivers where a shot between them lies below their line: each shot the
// grid starts on the surface instead is named with its depth or height.
TEST(ModelBuilding, ShotsOffTheSurfaceAreNamedWithTheirDepth)
{
    TomoDocument d = surveyWith({{10, 5}, {12, 6}, {14, 7}},
                                {{12, 4.5}, {11, 3.0}, {14, 7.004}, {10, 6.0}, {13, 6.8}, {9, 1.0}});
    auto build = [&d] {
        testing::internal::CaptureStdout();
        d.clearGrid();
        const double length = d.prepareGridExtent();
        d.buildGrid(int(length / 0.5), 4, 0.5, 4);
        testing::internal::GetCapturedStdout();
    };
    build();
    ASSERT_NE(d.grid, nullptr);
    // Beside a receiver, in a hole between two, and above one; a shot above
    // the receivers' line (13 m) and one beyond them (9 m) shape the surface.
    const std::vector<std::pair<std::size_t, double>> expected = {{0, 1.5}, {1, 2.5}, {3, -1.0}};
    ASSERT_EQ(d.shotsOffSurface.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(d.shotsOffSurface[i].shot, expected[i].first);
        EXPECT_EQ(d.shotsOffSurface[i].x, d.ttArray[expected[i].first].shotPos2d.x);
        EXPECT_NEAR(d.shotsOffSurface[i].depth, expected[i].second, 1e-12);
    }
    EXPECT_EQ(d.surveyX, (std::vector<double>{1, 2, 4, 5, 6}));
    EXPECT_DOUBLE_EQ((*d.topography)(5.0), 6.8);

    d.ttArray[0].shotPos2d.z = 6.0;
    d.ttArray[1].shotPos2d.z = 5.5;
    d.ttArray[3].shotPos2d.z = 5.0;
    build();
    EXPECT_TRUE(d.shotsOffSurface.empty());
}

// A shot 2 m down a hole between receivers on flat ground is named, and the
// other shots' rays do not pass under a notch where it lies.
TEST(ModelBuilding, ShotInAHoleBetweenReceiversLeavesTheOtherShotsTimes)
{
    std::vector<std::vector<double>> times;
    for (bool hole : {false, true}) {
        ground_path::Line l;
        l.cell = 0.5;
        l.rows = 30;
        for (int j = 0; j < 48; ++j)
            l.receivers.push_back({2.0 * j, 0.0});
        for (double x : {-1.0, 11.0, 23.0, 35.0, 59.0, 71.0, 83.0, 95.0})
            l.shots.push_back({x, 0.0});
        if (hole)
            l.shots.push_back({47.0, -2.0});
        const TomoDocument d = ground_path::traced(l);
        ASSERT_NE(d.grid, nullptr);
        if (hole) {
            ASSERT_EQ(d.shotsOffSurface.size(), 1u);
            EXPECT_EQ(d.shotsOffSurface[0].shot, 8u);
            EXPECT_NEAR(d.shotsOffSurface[0].depth, 2.0, 1e-12);
        } else {
            EXPECT_TRUE(d.shotsOffSurface.empty());
        }
        times.emplace_back();
        for (std::size_t s = 0; s < 8; ++s)
            times.back().insert(times.back().end(), d.ttArray[s].ttCalcolati.begin(), d.ttArray[s].ttCalcolati.end());
    }
    ASSERT_EQ(times[0].size(), times[1].size());
    double worst = 0.0;
    for (std::size_t i = 0; i < times[0].size(); ++i)
        if (times[0][i] > 0.0)
            worst = std::max(worst, std::fabs(times[1][i] / times[0][i] - 1.0));
    EXPECT_LE(worst, 0.001);
}

// A grid matches the dimensions it was built with on the line it stands on;
// other dimensions, a moved receiver or a new elevation do not match.
TEST(ModelBuilding, GridMatchesItsOwnDimensionsOnItsOwnLine)
{
    TomoDocument d = surveyWith({{10, 5}, {12, 6}, {14, 7}}, {{9, 4}});
    EXPECT_FALSE(d.gridMatches(4, 4, 1.5, 4)) << "no grid yet";
    d.clearGrid();
    const double length = d.prepareGridExtent();
    d.buildGrid(int(length / 1.5), 4, 1.5, 4);
    ASSERT_NE(d.grid, nullptr);
    EXPECT_TRUE(d.gridMatches(4, 4, 1.5, 4));
    // The extent prepared again (as the grid set-up does before its dialog) changes nothing.
    d.prepareGridExtent();
    EXPECT_TRUE(d.gridMatches(4, 4, 1.5, 4));

    struct Case {
        const char* what;
        int cols, rows;
        double cell;
        int nodes;
    };
    const Case cases[] = {{"columns", 5, 4, 1.5, 4}, {"rows", 4, 5, 1.5, 4}, {"cell", 4, 4, 1.0, 4},
                          {"nodes", 4, 4, 1.5, 5}};
    for (const Case& c : cases)
        EXPECT_FALSE(d.gridMatches(c.cols, c.rows, c.cell, c.nodes)) << c.what;

    TomoDocument moved = d;
    moved.goephonesStringSet[0][1].x = 12.5;
    EXPECT_FALSE(moved.gridMatches(4, 4, 1.5, 4)) << "a receiver moved";
    TomoDocument raised = d;
    raised.ttArray[0].shotPos2d.z = 4.5;
    EXPECT_FALSE(raised.gridMatches(4, 4, 1.5, 4)) << "the shot's elevation changed";
    TomoDocument shifted = d;
    for (Pos2d& p : shifted.goephonesStringSet[0])
        p.x += 100;
    shifted.ttArray[0].shotPos2d.x += 100;
    EXPECT_TRUE(shifted.gridMatches(4, 4, 1.5, 4)) << "the whole line shifted stands on the same grid";
}

TEST(ModelBuilding, TopographySplineFromAProject)
{
    TomoDocument d = surveyWith({{10, 5}, {12, 6}}, {{8, 3}});
    d.buildTopographySpline();
    EXPECT_EQ(d.xOffset, -7.0);
    EXPECT_EQ(d.surveyX, (std::vector<double>{1, 3, 5}));
    ASSERT_NE(d.topography, nullptr);
    EXPECT_DOUBLE_EQ((*d.topography)(4.0), 5.5);
}

TEST(ModelBuilding, DegenerateLineBuildsNoGrid)
{
    TomoDocument d = surveyWith({{10, 5}}, {});
    d.prepareGridExtent();
    d.buildGrid(3, 3, 1.0, 4);
    EXPECT_EQ(d.grid, nullptr);
    EXPECT_EQ(d.topography, nullptr);
}

TEST(ModelBuilding, RestorePreviousModelRetracesOnceWithComputedTimes)
{
    FlatSurvey s;
    s.rows = 6;
    s.cols = 20;
    s.nV = 4;
    s.receivers = evenlySpaced(1.0, 2.0, 9);
    s.shots = {2.0, 15.0};
    TomoDocument d = s.build();
    d.traceRaysThreaded();
    const std::vector<TravelTimeRecord> original = d.ttArray;
    d.grid->cells[3].to_be_draw = false;
    d.grid->cells[5].attenuationCoef = 0.2;
    d.saveModelAsReference();
    ASSERT_NE(d.referenceGrid, nullptr);
    EXPECT_TRUE(d.resetFromReference);
    EXPECT_FALSE(d.referenceGrid->cells[3].to_be_draw);
    EXPECT_EQ(d.referenceGrid->cells[5].attenuationCoef, 0.2);

    // An "inverted" model with other times.
    d.grid.reset(new TomoGrid(s.rows, s.cols, s.nV, s.side, std::vector<double>(120, 0.002), *d.topography));
    d.traceRaysThreaded();
    ASSERT_NE(d.ttArray[0].ttCalcolati[5], original[0].ttCalcolati[5]);

    d.rebuildFromReferenceModel();
    EXPECT_FALSE(d.resetFromReference);
    EXPECT_EQ(d.grid->slownessVector(), d.referenceGrid->slownessVector());
    EXPECT_FALSE(d.grid->cells[3].to_be_draw);
    EXPECT_EQ(d.grid->cells[5].attenuationCoef, 0.2);
    for (std::size_t i = 0; i < d.ttArray.size(); ++i)
        EXPECT_EQ(d.ttArray[i].ttCalcolati, original[i].ttCalcolati);
    EXPECT_EQ(d.rays.size(), 18u);

    const TomoGrid* restored = d.grid.get();
    d.rebuildFromReferenceModel();  // the flag is cleared: nothing happens
    EXPECT_EQ(d.grid.get(), restored);
    EXPECT_NE(d.referenceGrid, nullptr);
}

TEST(ModelBuilding, CoverageEnvelopeAndDrawFlags)
{
    FlatSurvey s;
    s.rows = 8;
    s.cols = 5;
    s.nV = 3;
    TomoDocument d = s.build();
    d.rayHits.assign(40, 0);
    // Column 0: deepest covered cell in row 5; column 2: in row 7; column 4: only row 0.
    d.rayHits[5 * 5 + 0] = 2;
    d.rayHits[2 * 5 + 0] = 1;
    d.rayHits[7 * 5 + 2] = 1;
    d.rayHits[0 * 5 + 4] = 3;
    d.grid->cells[0].to_be_draw = false;
    d.buildCoverageEnvelope();
    const TomoGrid& g = *d.grid;
    for (unsigned r = 1; r < 8; ++r) {
        EXPECT_EQ(g.cells[r * 5 + 0].to_be_draw, r <= 5) << r;
        EXPECT_TRUE(g.cells[r * 5 + 2].to_be_draw);
        EXPECT_FALSE(g.cells[r * 5 + 4].to_be_draw);
    }
    EXPECT_FALSE(g.cells[0].to_be_draw);  // row 0 keeps its flag
    EXPECT_TRUE(g.cells[4].to_be_draw);
    ASSERT_NE(d.coverageEnvelope, nullptr);
    EXPECT_DOUBLE_EQ((*d.coverageEnvelope)(0.5), 5.5);
    EXPECT_DOUBLE_EQ((*d.coverageEnvelope)(2.5), 7.5);

    // Drawn-area envelope in survey x.
    d.xOffset = 2.0;
    testing::internal::CaptureStdout();
    d.rebuildCoverageEnvelope();
    testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ((*d.coverageEnvelope)(0.5 - 2.0), 5.5);
    EXPECT_DOUBLE_EQ((*d.coverageEnvelope)(2.5 - 2.0), 7.5);
}

TEST(ModelBuilding, OneRowGridKeepsFlagsAndEnvelope)
{
    FlatSurvey s;
    s.rows = 1;
    s.cols = 4;
    s.nV = 3;
    TomoDocument d = s.build();
    d.rayHits.assign(4, 1);
    d.grid->cells[1].to_be_draw = false;
    d.buildCoverageEnvelope();
    d.buildVerticalProfiles();
    EXPECT_FALSE(d.grid->cells[1].to_be_draw);
    EXPECT_TRUE(d.grid->cells[0].to_be_draw);
    EXPECT_EQ(d.coverageEnvelope, nullptr);
}

namespace {

// A grid of 3 x 6 cells with 4 nodes per side.
FlatSurvey threeRowsOfSix()
{
    FlatSurvey s;
    s.rows = 3;
    s.cols = 6;
    s.nV = 4;
    return s;
}

}  // namespace

// A run copies the document's grid and keeps its model for Restore: on a big
// survey the links run to gigabytes, so the copy shares them and the
// reference keeps none (Restore builds them again, as the test above shows).
TEST(DocumentOwnershipOfGrids, CopiesShareTheLinksAndTheReferenceKeepsNone)
{
    FlatSurvey s = threeRowsOfSix();
    TomoDocument d = s.build();
    ASSERT_GT(d.grid->linkCount(), 0u);
    const TomoDocument copy(d);
    EXPECT_TRUE(copy.grid->timedLinks.sharedWith(d.grid->timedLinks));
    EXPECT_TRUE(copy.grid->linkStart.sharedWith(d.grid->linkStart));
    d.saveModelAsReference();
    EXPECT_EQ(d.referenceGrid->linkCount(), 0u);
    EXPECT_EQ(d.referenceGrid->slownessVector(), d.grid->slownessVector());
    EXPECT_EQ(d.grid->linkCount(), copy.grid->linkCount());
}

// An inversion step builds the grid of its result beside the one it replaces
// and gives up that build on the run's stop, keeping the old grid.
TEST(ModelBuilding, GridOfAnInvertedModelIsGivenUpOnAStop)
{
    FlatSurvey s = threeRowsOfSix();
    const TomoDocument d = s.build();
    const std::vector<double> slowness(18, 0.001);
    const std::atomic<bool> stop{true};
    testing::internal::CaptureStdout();
    const TomoGrid givenUp(s.rows, s.cols, s.nV, s.side, slowness, *d.topography, &stop);
    const TomoGrid built(s.rows, s.cols, s.nV, s.side, slowness, *d.topography);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(givenUp.cellCount(), 0u);
    EXPECT_EQ(givenUp.linkCount(), 0u);
    EXPECT_EQ(built.cellCount(), 18u);
    EXPECT_EQ(built.linkCount(), d.grid->linkCount());
}

TEST(SharedLinks, WritingToASharedArrayGivesTheWriterItsOwn)
{
    SharedArray<int> first;
    first.edit() = {1, 2, 3};
    SharedArray<int> second = first;
    ASSERT_TRUE(second.sharedWith(first));
    second.edit()[0] = 9;
    EXPECT_FALSE(second.sharedWith(first));
    EXPECT_EQ(std::vector<int>(first.begin(), first.end()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(second.begin(), second.end()), (std::vector<int>{9, 2, 3}));
    second.clear();
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(first.size(), 3u);
}

// A document that owns grids and splines survives copy, assignment and reset
// (run under valgrind too).
TEST(DocumentOwnershipOfGrids, CopyAssignAndReset)
{
    FlatSurvey s = threeRowsOfSix();
    s.receivers = {1.0, 3.0, 5.0};
    s.shots = {2.0};
    TomoDocument d = s.build();
    d.saveModelAsReference();
    d.rayHits.assign(18, 1);
    d.buildCoverageEnvelope();
    ASSERT_NE(d.coverageEnvelope, nullptr);
    {
        TomoDocument copy(d);
        ASSERT_NE(copy.grid.get(), d.grid.get());
        EXPECT_EQ(copy.grid->linkCount(), d.grid->linkCount());
        copy.grid->cells[0].slowness = 1.0;
        EXPECT_NE(d.grid->cells[0].slowness, 1.0);
        copy.traceRaysThreaded(2);
        EXPECT_EQ(copy.rays.size(), 3u);
        TomoDocument assigned(nullptr);
        assigned = copy;
        assigned = d;
        EXPECT_NE(assigned.referenceGrid.get(), d.referenceGrid.get());
        assigned.resetDocument();
        assigned = TomoDocument(nullptr);
        EXPECT_EQ(assigned.grid, nullptr);
    }
    d.traceRaysThreaded(1);
    d.clearGrid();
    EXPECT_EQ(d.grid, nullptr);
    EXPECT_EQ(d.topography, nullptr);
    d.resetDocument();
    EXPECT_EQ(d.referenceGrid, nullptr);
    d = TomoDocument(nullptr);
}

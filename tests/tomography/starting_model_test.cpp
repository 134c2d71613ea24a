// The layered starting model's knots and build, and the grid size estimate
// the grid set-up checks before it builds.
#include <gtest/gtest.h>

#include "survey_fixture.h"
#include "tomography/grid_memory.h"
#include "tomography/starting_model.h"

namespace {

// Ten rows by eight columns of 0.5 m cells, 6 nodes per side.
FlatSurvey smallGrid()
{
    FlatSurvey s;
    s.rows = 10;
    s.cols = 8;
    s.nV = 6;
    s.side = 0.5;
    return s;
}

double rowVelocity(const TomoGrid& grid, unsigned row)
{
    // The row's velocity is read from its first cell, at index row × columns.
    return 1.0 / grid.cells[std::size_t(row) * grid.col].slowness;
}

}  // namespace

TEST(StartingModel, KnotsOfLayersDropDepthsThatDoNotIncrease)
{
    struct Case {
        const char* what;
        std::vector<VelocityLayer> layers;
        std::vector<double> depths;
    };
    // A layer reads as top depth, top velocity, bottom depth, bottom velocity; its knots sit at
    // the top, the middle and 1 cm above the bottom, and any knot not deeper than the one before
    // is dropped: for the 1.5 cm layer the bottom knot at 5.005 lies above the middle one at
    // 5.0075.
    const Case cases[] = {
        {"one layer", {{0, 300, 20, 2500}}, {0, 10, 19.99}},
        {"two layers", {{0, 300, 10, 1400}, {10, 1400, 20, 2500}}, {0, 5, 9.99, 10, 15, 19.99}},
        // 1.5 cm thick: the bottom knot (zb - 1 cm) lies above the middle one.
        {"thin layer", {{5, 300, 5.015, 400}}, {5, 5.0075}},
        {"1 cm thick", {{5, 300, 5.01, 400}}, {5, 5.005}},
        {"overlap", {{0, 300, 10, 1400}, {9, 1300, 20, 2500}}, {0, 5, 9.99, 14.5, 19.99}},
    };
    for (const Case& c : cases) {
        const std::vector<VelocityKnot> knots = velocityKnots(c.layers);
        std::vector<double> depths;
        for (const VelocityKnot& k : knots)
            depths.push_back(k.depth);
        ASSERT_EQ(depths.size(), c.depths.size()) << c.what;
        for (std::size_t i = 0; i < depths.size(); ++i)
            EXPECT_NEAR(depths[i], c.depths[i], 1e-12) << c.what << " knot " << i;
    }
    const std::vector<VelocityKnot> one = velocityKnots({{0, 300, 20, 2500}});
    // The middle knot takes the mean of the top and bottom velocities, (300 + 2500)/2 = 1400.
    EXPECT_EQ(one[1].velocity, 1400.0);
    EXPECT_EQ(one[2].velocity, 2500.0);
}

TEST(StartingModel, OnlyLayersWithTheirTopAboveTheirBottomCount)
{
    const std::vector<VelocityLayer> rows = {{0, 300, 0, 2500}, {5, 500, 3, 600}, {-1, 300, 4, 500},
                                             {2, 400, 8, 900}};
    // A zero-thick, a reversed and a negative-top layer are all rejected; only 2 to 8 m is kept.
    const std::vector<VelocityLayer> valid = validVelocityLayers(rows);
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid[0].topDepth, 2.0);
    EXPECT_EQ(valid[0].bottomDepth, 8.0);
}

TEST(StartingModel, FailuresLeaveTheDocumentAsItWas)
{
    TomoDocument d = smallGrid().build();
    const TomoGrid* before = d.grid.get();
    d.velocityLayers = {{0, 111, 5, 222}};
    d.has_tomographic_info = true;

    // An empty or all-invalid list gives NoValidLayer, and a NaN velocity gives CurveFailed; in
    // each case the grid, the stored layers and both flags stay unchanged.
    EXPECT_EQ(buildLayeredStartingModel(d, {{0, 300, 0, 2500}}), StartingModelResult::NoValidLayer);
    EXPECT_EQ(buildLayeredStartingModel(d, {}), StartingModelResult::NoValidLayer);
    EXPECT_EQ(buildLayeredStartingModel(d, {{0, 300, 5, std::nan("")}}), StartingModelResult::CurveFailed);
    EXPECT_EQ(d.grid.get(), before);
    ASSERT_EQ(d.velocityLayers.size(), 1u);
    EXPECT_EQ(d.velocityLayers[0].topVelocity, 111.0);
    EXPECT_TRUE(d.has_tomographic_info);
    EXPECT_FALSE(d.modified);

    TomoDocument noGrid;
    // Without a grid the result is NoGrid and no layers are stored.
    EXPECT_EQ(buildLayeredStartingModel(noGrid, {{0, 300, 5, 2500}}), StartingModelResult::NoGrid);
    EXPECT_EQ(noGrid.grid, nullptr);
    EXPECT_TRUE(noGrid.velocityLayers.empty());
}

TEST(StartingModel, ThinLayerKeepsTheCurveWithinItsVelocities)
{
    // Sorted in, the bottom knot of the 1.5 cm layer would lie between its top
    // and middle ones and the curve would swing to about 1200 m/s below it.
    TomoDocument d = smallGrid().build();
    ASSERT_EQ(buildLayeredStartingModel(d, {{0, 300, 0.015, 310}, {0.015, 310, 5, 1000}}),
              StartingModelResult::Built);
    for (unsigned r = 0; r < d.grid->righe; ++r) {
        EXPECT_GE(rowVelocity(*d.grid, r), 300.0 - 1e-9) << r;
        EXPECT_LE(rowVelocity(*d.grid, r), 1000.0) << r;
    }
    // A build marks the document modified, clears its tomographic info and stores the layers.
    EXPECT_TRUE(d.modified);
    EXPECT_FALSE(d.has_tomographic_info);
    EXPECT_EQ(d.velocityLayers.size(), 2u);

    // Alone, the thin layer keeps two knots: the curve is their straight line.
    TomoDocument alone = smallGrid().build();
    ASSERT_EQ(buildLayeredStartingModel(alone, {{0, 300, 0.015, 310}}), StartingModelResult::Built);
    for (unsigned r = 0; r < alone.grid->righe; ++r) {
        // The knots are 300 m/s at depth 0 and 305 m/s at 0.0075 m, so the slope is 5/0.0075 m/s
        // per metre, continued down to depth r × 0.5 m: row 9 gives 3300 m/s.
        const double line = 300.0 + 5.0 / 0.0075 * (r * 0.5);
        EXPECT_NEAR(rowVelocity(*alone.grid, r), line, 1e-8 * line) << r;
    }
}

TEST(GridSizeEstimate, CountsMatchBuiltGrids)
{
    struct Size {
        unsigned rows, cols, nV;
    };
    for (const Size& s : {Size{1, 1, 6}, Size{3, 7, 6}, Size{10, 8, 8}, Size{4, 5, 2}, Size{2, 3, 16}}) {
        FlatSurvey survey;
        survey.rows = s.rows;
        survey.cols = s.cols;
        survey.nV = s.nV;
        const TomoDocument d = survey.build();
        const TomoGrid& g = *d.grid;
        const GridSizeEstimate e = estimateGridSize(s.rows, s.cols, int(s.nV));
        // The estimated counts of cells, nodes and links must equal those of a grid actually
        // built.
        EXPECT_EQ(e.cells, double(g.cells.size())) << s.rows << "x" << s.cols << " nV " << s.nV;
        EXPECT_EQ(e.nodes, double(g.nodeCount())) << s.rows << "x" << s.cols << " nV " << s.nV;
        EXPECT_EQ(e.links, double(g.linkCount())) << s.rows << "x" << s.cols << " nV " << s.nV;
        // Bytes must lie between the raw size of links, nodes and cells and 1.5 times that.
        const double floor = double(g.linkCount() * sizeof(TimedLink) + g.nodeCount() * sizeof(GridNode) +
                                    g.cells.size() * sizeof(GridCell));
        EXPECT_GE(e.bytes, floor);
        EXPECT_LE(e.bytes, 1.5 * floor);
    }
}

TEST(GridSizeEstimate, FarBeyondAnyMachineStillCounts)
{
    // The default offer on a 128 m line, 0.10 m cells half the line deep.
    const GridSizeEstimate offered = estimateGridSize(640, 1280, 6);
    // 640 rows by 1280 columns give 819200 cells.
    EXPECT_EQ(offered.cells, 819200.0);
    EXPECT_GT(offered.bytes, 2.5e9);
    const GridSizeEstimate huge = estimateGridSize(1e6, 1e7, 99);
    // Far oversized inputs still give a count instead of failing.
    EXPECT_GT(huge.bytes, 1e18);
    // Zero rows give no bytes, and so does a single node per side.
    EXPECT_EQ(estimateGridSize(0, 100, 6).bytes, 0.0);
    EXPECT_EQ(estimateGridSize(10, 100, 1).bytes, 0.0);
    EXPECT_GT(physicalMemoryBytes(), 0u);
}

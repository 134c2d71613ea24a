// The grid's columns cover every receiver and shot at any cell size, and a
// station on a node is on that node.
#include <gtest/gtest.h>

#include <vector>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/grid_build.h"
#include "tomography/tomogrid.h"

namespace {

// Receivers every `spacing` m from 0 to `length`, shots at both ends.
TomoDocument lineOf(double length, double spacing)
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k * spacing <= length + 1e-9; ++k)
        spread.push_back({k * spacing, 0.0});
    doc.goephonesStringSet.push_back(spread);
    for (double x : {0.0, length}) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {x, 0.0};
        shot.ttMisurati.assign(spread.size(), 0.01);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
    return doc;
}

}  // namespace

TEST(GridColumns, CoverEveryReceiverAndShotAtAnyCellSize)
{
    const struct {
        double length, spacing, cell;
    } cases[] = {{10.0, 2.5, 2.5}, {117.5, 2.5, 2.5}, {117.5, 2.5, 0.625}, {69.0, 3.0, 0.75}, {10.0, 2.5, 0.1}};
    for (const auto& c : cases) {
        TomoDocument doc = lineOf(c.length, c.spacing);
        const double extent = doc.prepareGridExtent();
        doc.buildGrid(int(gridColumnsFor(extent, c.cell)), 4, c.cell, 3);
        ASSERT_TRUE(doc.grid) << c.length << " " << c.cell;
        EXPECT_GE(doc.grid->col * c.cell, c.length + doc.xOffset - 1e-9) << c.length << " " << c.cell;
        doc.traceRaysThreaded(1);
        // Every receiver but the one at the shot has a time: none lies off the grid.
        for (const TravelTimeRecord& shot : doc.ttArray)
            for (std::size_t j = 0; j < shot.ttCalcolati.size(); ++j)
                if (doc.goephonesStringSet[0][j].x != shot.shotPos2d.x)
                    EXPECT_GT(shot.ttCalcolati[j], 0.0)
                        << "line " << c.length << " m, cell " << c.cell << ", receiver " << j;
    }
    EXPECT_EQ(gridColumnsFor(12.0, 2.5), 5.0);
    EXPECT_EQ(gridColumnsFor(12.5, 2.5), 5.0) << "a whole number of cells adds none";
    EXPECT_EQ(gridColumnsFor(0.3, 0.1), 3.0) << "0.3 / 0.1 = 2.9999999999999996";
}

TEST(GridColumns, AStationOnANodeIsOnThatNode)
{
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{0.0, 100.0}, std::vector<double>{0.0, 0.0});
    const TomoGrid grid(2, 40, 6, 1.0, std::vector<double>(80, 0.002), ground);  // nodes 0.2 m apart
    EXPECT_EQ(grid.columnOfX(2.4), 12) << "2.4 / 0.2 = 11.999...";
    for (int k = 0; k <= 200; ++k)
        EXPECT_EQ(grid.columnOfX(k * 0.2), k) << k * 0.2;
    EXPECT_EQ(grid.columnOfX(2.45), 12) << "between nodes: the node at its left";
}

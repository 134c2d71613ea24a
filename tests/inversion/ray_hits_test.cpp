// rayHits counts the rays that cross a cell, and the information density
// smoothed from it follows how many rays go there, not only where.
#include <gtest/gtest.h>

#include <algorithm>

#include "inversion/synthetic_survey.h"
#include "tomography/inversion_run.h"
#include "tomography/tomogrid.h"

namespace {

// A shot at x = 0 and ten picked receivers at x = 10 .. 19 m over a
// homogeneous ground: every ray runs along the surface through the top row.
TomoDocument surfaceRays()
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 10; k < 20; ++k)
        spread.push_back({double(k), 0.0});
    doc.goephonesStringSet.push_back(spread);
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.shotPos2d = {0.0, 0.0};
    for (const Pos2d& receiver : spread)
        shot.ttMisurati.push_back(receiver.x / 800.0);
    shot.ttCalcolati.assign(spread.size(), 0.0);
    doc.ttArray.push_back(shot);
    synthetic::buildStartingGrid(doc, 1.0, 4, 3);
    const TomoGrid& g = *doc.grid;
    doc.grid.reset(new TomoGrid(g.righe, g.col, g.nV, g.aLato, std::vector<double>(g.cells.size(), 1.0 / 800.0),
                                *doc.topography));
    return doc;
}

// The top-row cell between survey x and x + 1 m (the grid starts 1 m left of the shot).
unsigned int hitsOfTopCellAt(const TomoDocument& doc, double x)
{
    return doc.rayHits.at(std::size_t(x + doc.xOffset));
}

}  // namespace

TEST(RayHits, ACellCountsTheRaysThatCrossIt)
{
    TomoDocument doc = surfaceRays();
    doc.traceRaysThreaded(1);
    EXPECT_EQ(hitsOfTopCellAt(doc, 2.0), 10u) << "all ten rays pass";
    EXPECT_EQ(hitsOfTopCellAt(doc, 14.0), 5u) << "the rays to 15 .. 19 m";
    EXPECT_EQ(hitsOfTopCellAt(doc, 18.0), 1u) << "the ray to 19 m";
    EXPECT_EQ(hitsOfTopCellAt(doc, 19.0), 0u);

    // A receiver without a pick brings no information: its ray is not counted.
    doc.ttArray[0].ttMisurati[9] = 0.0;
    doc.traceRaysThreaded(1);
    EXPECT_EQ(hitsOfTopCellAt(doc, 2.0), 9u);
}

TEST(RayHits, TheRunCountsTheRaysOfTheModelItReachedAndTheDensityFollowsThem)
{
    TomoDocument doc = surfaceRays();
    InversionSettings settings;
    settings.externalIterations = 2;
    settings.solverIterations = 3;
    settings.smoothing = 1;
    settings.smoothingType = 0;
    settings.threads = 2;
    InversionRun run(doc, settings);
    ASSERT_TRUE(run.start());
    while (!run.done() && run.step()) {
    }
    run.finish();
    TomoDocument again = doc;
    again.traceRaysThreaded(1);
    EXPECT_EQ(doc.rayHits, again.rayHits);
    EXPECT_EQ(hitsOfTopCellAt(doc, 2.0), 10u);

    // Along the top row the density falls with the rays from 10 to 1.
    const double nearShot = doc.info_density.at(std::size_t(4.0 + doc.xOffset));
    const double farEnd = doc.info_density.at(std::size_t(17.0 + doc.xOffset));
    EXPECT_GT(nearShot, 2.0 * farEnd);
}

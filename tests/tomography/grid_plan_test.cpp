// A grid weighed before it is built, as the window's grid set-up and
// morvelian-invert weigh it: cells that are no size, no rows, more cells or
// nodes than an int counts, more memory than the computer has.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <regex>

#include "platform/system_memory.h"
#include "tomography/grid_memory.h"

TEST(GridPlan, FaultsAreFoundBeforeTheGridAndNamedWithSaneFigures)
{
    // Links alone of a 99-node cell side, 12 bytes each: a depth of 1 m cells
    // on a 122 m line whose links take twice the memory.
    const double installed = double(physicalMemoryBytes());
    const double n = 99, linksPerCell = 2.0 * (4.0 * n * (n - 2.0) + n * n + (n - 2.0) * (n - 2.0));
    const double beyondMemory = std::ceil(2.0 * installed / (12.0 * linksPerCell * 122.0));
    struct Case {
        const char* what;
        double cell, depth;
        int nodes;
        GridPlan::Fault fault;
        const char* words;
    };
    const Case cases[] = {
        {"a fair grid", 1.0, 61.0, 6, GridPlan::Fault::None, ""},
        {"cells of 0 m", 0.0, 61.0, 6, GridPlan::Fault::CellSize, "the cell side 0 m is not a size"},
        {"cells not a number", NAN, 61.0, 6, GridPlan::Fault::CellSize, "the cell side nan m is not a size"},
        {"infinite cells", INFINITY, 61.0, 6, GridPlan::Fault::CellSize, "the cell side inf m is not a size"},
        {"negative cells", -2.0, 61.0, 6, GridPlan::Fault::CellSize, "the cell side -2 m"},
        {"cells deeper than twice the grid", 100.0, 10.0, 6, GridPlan::Fault::NoCells,
         "a grid of 0 x 2 cells holds no cell: cells of 100 m are more than twice its depth of 10 m"},
        {"cells of 1e-300 m", 1e-300, 61.0, 6, GridPlan::Fault::TooManyCells,
         "a grid of 6.1e+301 x 1.2e+302 cells of 1e-300 m is more than the program can count"},
        // 3e8 cells, under an int, with about nine nodes each.
        {"nodes beyond an int", 0.005, 61.0, 6, GridPlan::Fault::TooManyCells,
         "a grid of 12200 x 24400 cells of 0.005 m is more than the program can count"},
        {"links beyond the memory", 1.0, beyondMemory, 99, GridPlan::Fault::Memory, "more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GridPlan plan = planGrid(122.0, c.cell, c.depth, c.nodes);
        EXPECT_EQ(plan.fault, c.fault);
        const std::string refusal = gridPlanRefusal(plan);
        EXPECT_NE(refusal.find(c.words), std::string::npos) << refusal;
        EXPECT_EQ(refusal.empty(), c.fault == GridPlan::Fault::None);
        EXPECT_FALSE(std::regex_search(refusal, std::regex("[0-9]{16}"))) << refusal;
    }
    const GridPlan fair = planGrid(122.0, 1.0, 61.0, 6);
    EXPECT_EQ(fair.rows, 61.0);
    EXPECT_EQ(fair.columns, 122.0);
    const GridPlan huge = planGrid(122.0, 1.0, beyondMemory, 99);
    EXPECT_GE(huge.memory.needed, 12.0 * linksPerCell * 122.0 * beyondMemory);
    EXPECT_EQ(huge.memory.installed, installed);
}

TEST(GridPlan, CountsAreWholeUpToWhatADoubleHoldsExactly)
{
    EXPECT_EQ(cellCountText(128.0), "128");
    EXPECT_EQ(cellCountText(999999999999999.0), "999999999999999");
    EXPECT_EQ(cellCountText(1.2e302), "1.2e+302");
    EXPECT_EQ(cellCountText(INFINITY), "inf");
}

#pragma once
// What a grid of a given size will hold, worked out before it is built, so a
// grid that cannot fit in the machine's memory is refused instead of built.

#include <cstdint>
#include <string>

#include "platform/system_memory.h"

struct GridSizeEstimate {
    double cells = 0.0;
    double nodes = 0.0;
    double links = 0.0;
    double bytes = 0.0;  // heap memory of the built grid
};

// Counts for rows x columns cells with nodesPerSide nodes on every cell side.
// Doubles, so sizes far beyond what any machine holds are still counted.
GridSizeEstimate estimateGridSize(double rows, double columns, int nodesPerSide);

// The one check the grid set-up and the project reader make before a grid is
// built: its estimated memory against the installed memory (a machine that
// does not tell its memory builds any grid).
struct GridMemoryCheck {
    double needed = 0.0;     // bytes
    double installed = 0.0;  // bytes, 0 when unknown
    bool fits() const { return installed <= 0.0 || needed <= installed; }
};
GridMemoryCheck checkGridMemory(double rows, double columns, int nodesPerSide);

// "a grid of R x C cells with N nodes per cell side needs about X GB of
// memory, more than the Y GB of this computer"
std::string gridMemoryRefusal(double rows, double columns, int nodesPerSide, const GridMemoryCheck& check);

// A count of cells as words can carry it: the whole number up to 1e15,
// beyond that three digits and an exponent ("1.2e+302").
std::string cellCountText(double count);

// The grid asked for (a line `length` m long, cells of `cellSide` m, `depth`
// m deep, nodes on every cell side) sized before anything is built, and
// why it cannot be built when it cannot. The grid set-up of the window and
// morvelian-invert both weigh a grid with it.
struct GridPlan {
    enum class Fault { None, CellSize, NoCells, TooManyCells, Memory };
    double rows = 0.0, columns = 0.0;
    int nodesPerSide = 0;
    double cellSide = 0.0, depth = 0.0;
    GridMemoryCheck memory;
    Fault fault = Fault::None;
};
GridPlan planGrid(double length, double cellSide, double depth, int nodesPerSide);

// Why the plan's grid cannot be built, in words that name its figures
// (empty when it can be).
std::string gridPlanRefusal(const GridPlan& plan);

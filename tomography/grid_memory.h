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

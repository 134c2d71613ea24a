#pragma once
// What a grid of a given size will hold, worked out before it is built, so a
// grid that cannot fit in the machine's memory is refused instead of built.

#include <cstdint>

struct GridSizeEstimate {
    double cells = 0.0;
    double nodes = 0.0;
    double links = 0.0;
    double bytes = 0.0;  // heap memory of the built grid
};

// Counts for rows x columns cells with nodesPerSide nodes on every cell side.
// Doubles, so sizes far beyond what any machine holds are still counted.
GridSizeEstimate estimateGridSize(double rows, double columns, int nodesPerSide);

// Installed physical memory in bytes; 0 when the system does not tell.
std::uint64_t physicalMemoryBytes();

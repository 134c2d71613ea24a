#include "tomography/grid_memory.h"

#include <algorithm>
#include <cstdio>

#include "tomography/tomogrid.h"

namespace {

// A heap block as the C library hands it out: 8 bytes of header, 16-byte
// granules, 32 bytes at least.
double heapBlock(double bytes)
{
    if (bytes <= 0.0)
        return 0.0;
    const double granules = (bytes + 8.0 + 15.0) / 16.0;
    return std::max(32.0, 16.0 * double(std::int64_t(granules)));
}

}  // namespace

GridSizeEstimate estimateGridSize(double rows, double columns, int nodesPerSide)
{
    GridSizeEstimate e;
    if (!(rows > 0.0) || !(columns > 0.0) || nodesPerSide < 2)
        return e;
    const double n = nodesPerSide, b = n - 2.0, R = rows, C = columns;
    e.cells = R * C;
    // Corner and top-side nodes of every node line, inner side nodes of every row.
    e.nodes = (C * (n - 1.0) + 1.0) * (R + 1.0) + (C + 1.0) * b * R;
    // Each node of one side links to each node of the five other pairs' sides, both ways.
    e.links = e.cells * 2.0 * (4.0 * n * b + n * n + b * b);

    const double sideLists = 2.0 * heapBlock(n * sizeof(int)) + 2.0 * heapBlock(b * sizeof(int));
    const double perCell = sizeof(GridCell) + sideLists;
    // Position, reverse position and link start of every node besides the node itself.
    const double perNode = sizeof(GridNode) + 2.0 * sizeof(int) + sizeof(std::size_t);
    const double nodeLines = (R + 1.0) * heapBlock((C * (n - 1.0) + 1.0) * sizeof(double));
    e.bytes = e.cells * perCell + e.nodes * perNode + e.links * sizeof(TimedLink) + nodeLines;
    return e;
}

GridMemoryCheck checkGridMemory(double rows, double columns, int nodesPerSide)
{
    GridMemoryCheck check;
    check.needed = estimateGridSize(rows, columns, nodesPerSide).bytes;
    check.installed = double(physicalMemoryBytes());
    return check;
}

std::string gridMemoryRefusal(double rows, double columns, int nodesPerSide, const GridMemoryCheck& check)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "a grid of %.0f x %.0f cells with %d nodes per cell side needs about %.1f GB of memory, "
                  "more than the %.1f GB of this computer",
                  rows, columns, nodesPerSide, check.needed / 1073741824.0, check.installed / 1073741824.0);
    return text;
}

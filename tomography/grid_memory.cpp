/*
 * Estimates what a grid of a given size will take in cells, nodes, links and heap bytes, weighs
 * that against the installed memory, and turns the outcome into a plan or a refusal sentence.
 * planGrid is the entry point: it derives rows and columns from the line length, depth and cell
 * side. It then checks, stopping at the first fault, that the counts fit in an int and that the
 * estimate fits in memory. gridPlanRefusal and gridMemoryRefusal render a plan's fault as words
 * whose figures are printed in the classic locale.
 */
#include "tomography/grid_memory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "tomography/grid_build.h"
#include "tomography/tomogrid.h"

namespace {

// A heap block as the C library hands it out: 8 bytes of header, 16-byte
// granules, 32 bytes at least.
double heapBlock(double bytes)
{
    if (bytes <= 0.0)
        return 0.0;
    // Adding 15 before the cast truncates toward zero turns it into a round-up. For example, 16
    // bytes give (16+8+15)/16 = 2.44, so 2 granules and 32 bytes; 25 bytes give 3.0, so 3 granules
    // and 48 bytes.
    const double granules = (bytes + 8.0 + 15.0) / 16.0;
    return std::max(32.0, 16.0 * double(std::int64_t(granules)));
}

}  // namespace

GridSizeEstimate estimateGridSize(double rows, double columns, int nodesPerSide)
{
    GridSizeEstimate e;
    // The negated comparisons also send NaN rows or columns here, returning an all-zero estimate;
    // fewer than 2 nodes per side is refused the same way.
    if (!(rows > 0.0) || !(columns > 0.0) || nodesPerSide < 2)
        return e;
    // b is the nodes of one side besides its two corners. For n=3 on one cell, (1*2+1)*2 + 2*1*1 =
    // 8 nodes: the 4 corners and 4 midpoints.
    const double n = nodesPerSide, b = n - 2.0, R = rows, C = columns;
    e.cells = R * C;
    // Corner and top-side nodes of every node line, inner side nodes of every row.
    e.nodes = (C * (n - 1.0) + 1.0) * (R + 1.0) + (C + 1.0) * b * R;
    // Each node of one side links to each node of the five other pairs' sides, both ways.
    e.links = e.cells * 2.0 * (4.0 * n * b + n * n + b * b);

    // Each cell is counted with two side lists of n ints and two of b ints, each rounded up to a
    // heap block.
    const double sideLists = 2.0 * heapBlock(n * sizeof(int)) + 2.0 * heapBlock(b * sizeof(int));
    const double perCell = sizeof(GridCell) + sideLists;
    // Position, reverse position and link start of every node besides the node itself.
    const double perNode = sizeof(GridNode) + 2.0 * sizeof(int) + sizeof(std::size_t);
    // Each of the R+1 node lines is one heap block holding a double for every node along it.
    const double nodeLines = (R + 1.0) * heapBlock((C * (n - 1.0) + 1.0) * sizeof(double));
    e.bytes = e.cells * perCell + e.nodes * perNode + e.links * sizeof(TimedLink) + nodeLines;
    return e;
}

GridMemoryCheck checkGridMemory(double rows, double columns, int nodesPerSide)
{
    GridMemoryCheck check;
    check.needed = estimateGridSize(rows, columns, nodesPerSide).bytes;
    // An installed size of 0 makes fits() pass whatever is needed.
    check.installed = double(physicalMemoryBytes());
    return check;
}

namespace {

// Figures in words, the same whatever the user's locale.
std::string fixed(double value, int decimals)
{
    std::ostringstream out;
    // The classic locale keeps digits free of grouping separators and a comma decimal point.
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

std::string metres(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << value << " m";
    return out.str();
}

}  // namespace

std::string cellCountText(double count)
{
    // Below 1e15 the count is printed whole. Above it, setprecision(2) without fixed gives two
    // significant digits and an exponent, so a count near DBL_MAX does not print hundreds of
    // digits.
    if (std::fabs(count) < 1e15)
        return fixed(count, 0);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(2) << count;
    return out.str();
}

std::string gridMemoryRefusal(double rows, double columns, int nodesPerSide, const GridMemoryCheck& check)
{
    const double gigabyte = 1024.0 * 1024.0 * 1024.0;
    const double needed = check.needed / gigabyte;
    // A need beyond 1e15 GB takes the exponent form for the same reason.
    return "a grid of " + cellCountText(rows) + " x " + cellCountText(columns) + " cells with " +
           std::to_string(nodesPerSide) + " nodes per cell side needs about " +
           (needed < 1e15 ? fixed(needed, 1) : cellCountText(needed)) +
           " GB of memory, more than the " + fixed(check.installed / gigabyte, 1) + " GB of this computer";
}

GridPlan planGrid(double length, double cellSide, double depth, int nodesPerSide)
{
    GridPlan plan;
    plan.cellSide = cellSide;
    plan.depth = depth;
    plan.nodesPerSide = nodesPerSide;
    // NaN, infinite, zero and negative sides stop here, before anything is divided by them.
    if (!std::isfinite(cellSide) || !(cellSide > 0.0)) {
        plan.fault = GridPlan::Fault::CellSize;
        return plan;
    }
    // An infinite or NaN length or depth becomes HUGE_VAL, which the int range check below refuses
    // as too many cells.
    plan.columns = std::isfinite(length) ? gridColumnsFor(length, cellSide) : HUGE_VAL;
    // Rounding means depth 10 m with 4 m cells gives 3 rows, while depth 1.9 m gives round(0.475)
    // = 0 rows and the NoCells fault.
    plan.rows = std::isfinite(depth) ? std::round(depth / cellSide) : HUGE_VAL;
    if (!(plan.rows >= 1.0) || !(plan.columns >= 1.0)) {
        plan.fault = GridPlan::Fault::NoCells;
        return plan;
    }
    // Cells and nodes are counted in ints.
    const GridSizeEstimate size = estimateGridSize(plan.rows, plan.columns, nodesPerSide);
    // The counts are still doubles here, so the int range is checked before anything converts
    // them; the negated form also catches NaN.
    if (plan.rows > INT_MAX || plan.columns > INT_MAX || !(size.cells <= INT_MAX) || !(size.nodes <= INT_MAX)) {
        plan.fault = GridPlan::Fault::TooManyCells;
        return plan;
    }
    plan.memory = checkGridMemory(plan.rows, plan.columns, nodesPerSide);
    // Memory is weighed only for a grid whose counts fit in an int.
    if (!plan.memory.fits())
        plan.fault = GridPlan::Fault::Memory;
    return plan;
}

std::string gridPlanRefusal(const GridPlan& plan)
{
    // For a CellSize fault, rows and columns are still 0; that case does not use this text.
    const std::string grid = "a grid of " + cellCountText(plan.rows) + " x " + cellCountText(plan.columns) + " cells";
    switch (plan.fault) {
    case GridPlan::Fault::None:
        return std::string();
    case GridPlan::Fault::CellSize:
        return "the cell side " + metres(plan.cellSide) + " is not a size: a grid needs cells larger than 0 m";
    case GridPlan::Fault::NoCells:
        return grid + " holds no cell: cells of " + metres(plan.cellSide) + " are more than twice its depth of " +
               metres(plan.depth);
    case GridPlan::Fault::TooManyCells:
        return grid + " of " + metres(plan.cellSide) + " is more than the program can count (" +
               cellCountText(INT_MAX) + " cells or nodes at most)";
    case GridPlan::Fault::Memory:
        return gridMemoryRefusal(plan.rows, plan.columns, plan.nodesPerSide, plan.memory);
    }
    // Reached only for a fault value outside the named ones.
    return std::string();
}

#pragma once
// The tomography grid: rows x columns of square cells under the topography,
// nodes on the cell edges and, inside every cell, links from each node of one
// side to each node of every other side. It is both the velocity model and the
// graph in which rays are traced.

#include <array>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "tomography/default_init_allocator.h"
#include "tomography/shared_array.h"

namespace Splines {
class LinearSpline;
class CubicSpline;
}  // namespace Splines

struct GridLink {
    int target = INT_MAX;  // node the link leads to
    double time = 0.0;     // s, length x slowness of the crossed cell
    double length = 0.0;   // m
    int cell = -1;         // crossed cell; -1 = none
};

struct GridNode {
    double x = std::numeric_limits<double>::max();  // grid x, m
    double z = std::numeric_limits<double>::max();  // grid z (down), m
    int index = -1;                                 // position in TomoGrid::nodes
};

// The side lists hold node indices into TomoGrid::nodes.
struct GridCell {
    bool to_be_draw = true;
    int index = -1;
    std::uint32_t topCount = 0;
    std::uint32_t bottomCount = 0;
    std::uint32_t leftCount = 0;
    std::uint32_t rightCount = 0;
    double side = 1.0;
    double slowness = 0.0;  // s/m
    double attenuationCoef = 0.05;
    std::vector<int> top;     // nV nodes, left to right, corners included
    std::vector<int> left;    // nV - 2 inner nodes, top to bottom
    std::vector<int> right;   // nV - 2 inner nodes, top to bottom
    std::vector<int> bottom;  // nV nodes, left to right, corners included
};

// What the shortest-path search reads of a link, packed into 12 bytes: the
// search is bound by how fast it can read the links.
#pragma pack(push, 1)
struct TimedLink {
    double time;  // s
    std::int32_t target;
};
#pragma pack(pop)

// The steepest slope of a node line below the surface (rise over run): rows
// sheared up to this slope trace as well as flat ones.
constexpr double kSteepestNodeLine = 3.0;

// Cell velocities are kept in this range so that every link time is positive
// and finite (a velocity-depth spline may ring below zero).
constexpr double kMinCellVelocity = 1.0;    // m/s
constexpr double kMaxCellVelocity = 1.0e5;  // m/s
double boundedSlowness(double slowness);

// How far a build has gone: `done` of `total` units, a row of cells placed
// counting one and a row linked four (linking costs about four times the
// placing). Called from the build's threads, not always in order of `done`.
using GridBuildProgress = std::function<void(std::size_t done, std::size_t total)>;

class TomoGrid {
public:
    TomoGrid();
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide);
    // An inversion result: cell i gets slowness[i]. Given up as below once `stop` is set.
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             const std::vector<double>& slowness, const Splines::LinearSpline& topography,
             const std::atomic<bool>* stop = nullptr);
    // The starting model: the velocity law by the depth of the top of each row.
    // Once `stop` (when given) is set the build is given up between rows or
    // cells and the grid is left empty, as a grid whose construction failed.
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             const Splines::LinearSpline& topography, const std::atomic<bool>* stop = nullptr);
    // A reference model: row r gets slowness 1 / velocity(r x cellSide).
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             const Splines::LinearSpline& topography, const Splines::CubicSpline& velocity);
    // A saved or copied model. The lists are taken over; each needs one entry
    // per cell (std::out_of_range otherwise). Given up as above once `stop`
    // is set; `progress` is told as the rows are built.
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             std::vector<double> slowness, std::vector<bool> drawFlags, std::vector<double> attenuation,
             const Splines::LinearSpline& topography, const std::atomic<bool>* stop = nullptr,
             const GridBuildProgress& progress = {});

    void applyTopography(const Splines::LinearSpline& topography);
    std::vector<double> smoothTopography() const;
    // `lower` with every elevation lowered where needed so that its node line
    // lies at least minRowThickness() below the line of `upper` (the moving
    // mean rises at the bottom of a steep valley and would cross that line)
    // and rises nowhere more steeply than kSteepestNodeLine.
    std::vector<double> keptBelow(const std::vector<double>& upper, std::vector<double> lower) const;
    double minRowThickness() const;

    // Places the nodes of cell (row, column) between the two elevation lines
    // and fills its side lists.
    void setupCellNodes(GridCell& cell, const std::vector<double>& upperLine, const std::vector<double>& lowerLine);

    // Node index on the top line at or left of grid x; INT_MAX outside the grid.
    int columnOfX(double x) const;
    static bool isInside(int row, int column, int rows, int columns);

    // The same ground and layout with cell i's slowness slowness[i] (bounded
    // as built; cells past its end keep theirs). The nodes and the links'
    // layout are this grid's, shared; a link's time is this grid's scaled by
    // its cell's change of slowness: the time a grid built anew gives it, to
    // within a few units in the last place. `spare`, an array no grid holds
    // any more, lends its memory to the new grid's links.
    TomoGrid withSlowness(const std::vector<double>& slowness, BigVector<TimedLink> spare = {}) const;

    std::vector<double> slownessVector() const;
    std::vector<double> attenuationVector() const;
    std::vector<bool> drawFlags() const;
    bool setAttenuationVector(const std::vector<double>& values);

    // Rows x columns; 0 for a grid whose construction failed.
    std::size_t cellCount() const { return std::size_t(righe) * col; }
    std::size_t nodeCount() const { return nodes.size(); }
    std::size_t linkCount() const { return timedLinks.size(); }
    // Link i of timedLinks in full, its target as a node index. The length and
    // the cell are not stored (they would double the grid's memory) but worked
    // out again exactly as the link was built.
    GridLink link(std::size_t i) const;
    // The same for a link known to leave node from (no search for its source).
    GridLink linkFrom(int from, std::size_t i) const;
    std::vector<GridLink> linksOf(int node) const;
    // The bends of the ground that the straight segment between two nodes of
    // one cell passes above, in order from a to b (grid x and elevation): a
    // link between them runs round these, so a ray drawn along it does too.
    // Empty where the segment stays in the ground.
    std::vector<std::array<double, 2>> groundBendsBetween(int a, int b) const;

    unsigned int righe = 0;
    unsigned int col = 0;
    unsigned int nV = 0;
    double aLato = 0.0;
    std::vector<GridCell> cells;
    std::vector<double> lineElevations;
    std::vector<GridNode> nodes;

    // All links in one contiguous block, grouped by their source node; each
    // node's links keep the order they were built in (cell by cell), which
    // settles ties in the shortest-path search. The blocks, and the targets
    // in timedLinks, use a node order in which the nodes of a cell lie close
    // together (the search's memory traffic): the links of node n are
    // linkStart[p] .. linkStart[p + 1] - 1 with p = nodePosition[n].
    std::vector<int> nodePosition;
    std::vector<int> nodeAtPosition;
    // Built once with the grid and never changed: a copy of the grid shares them.
    SharedArray<std::size_t> linkStart;
    SharedArray<TimedLink> timedLinks;
    // The elevation line of every horizontal node line, top to bottom, as the
    // cells were placed between them.
    std::vector<std::vector<double>> nodeLines;
    // The bends of the ground (the topography's knots, grid x and elevation):
    // between them the ground is straight.
    std::vector<double> groundBendX, groundBendElevation;
    // Links whose straight segment would rise above the ground: they run round
    // the ground's bends instead, their length that of the way through the ground.
    std::size_t bentLinks = 0;
    // Extremes of the link times, as built (the links keep their times).
    double minLinkTime = 0.0;
    double maxLinkTime = 0.0;

private:
    template <class SlownessOf>
    void build(const Splines::LinearSpline& topography, SlownessOf slownessOf,
               const std::atomic<bool>* stop = nullptr, const GridBuildProgress& progress = {});
    // False when `stop` was set before every cell was linked. `progress` is
    // told of each row linked, after the `placed` units of the placing.
    bool linkAllCells(const std::atomic<bool>* stop, const GridBuildProgress& progress = {},
                      std::size_t placed = 0);
    void orderNodesForSearch();
    int cellOfLink(int node, std::size_t offset) const;
    std::size_t nodesPerBand() const;
};

// The starting velocity (m/s) of a row whose top lies at depth z (m).
double startingVelocity(double z);

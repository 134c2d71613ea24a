#pragma once
// The tomography grid: rows x columns of square cells under the topography,
// nodes on the cell edges and, inside every cell, links from each node of one
// side to each node of every other side. It is both the velocity model and the
// graph in which rays are traced.

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "tomography/huge_page_allocator.h"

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

// The sides of a cell. Inside a cell, the links of a node on one side go to
// the other three sides in the order sideLinkOrder()[its side].
enum GridSide : std::uint8_t { SideTop, SideLeft, SideRight, SideBottom };
const std::array<std::array<GridSide, 3>, 4>& sideLinkOrder();

// Cell velocities are kept in this range so that every link time is positive
// and finite (a velocity-depth spline may ring below zero).
constexpr double kMinCellVelocity = 1.0;    // m/s
constexpr double kMaxCellVelocity = 1.0e5;  // m/s
double boundedSlowness(double slowness);

class TomoGrid {
public:
    TomoGrid();
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide);
    // An inversion result: cell i gets slowness[i].
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             const std::vector<double>& slowness, const Splines::LinearSpline& topography);
    // The starting model: the velocity law by the depth of the top of each row.
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             const Splines::LinearSpline& topography);
    // A reference model: row r gets slowness 1 / velocity(r x cellSide).
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             const Splines::LinearSpline& topography, const Splines::CubicSpline& velocity);
    // A saved or copied model. The lists are taken over; each needs one entry
    // per cell (std::out_of_range otherwise).
    TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
             std::vector<double> slowness, std::vector<bool> drawFlags, std::vector<double> attenuation,
             const Splines::LinearSpline& topography);

    void applyTopography(const Splines::LinearSpline& topography);
    std::vector<double> smoothTopography() const;

    // Places the nodes of cell (row, column) between the two elevation lines
    // and fills its side lists.
    void setupCellNodes(GridCell& cell, const std::vector<double>& upperLine, const std::vector<double>& lowerLine);

    // Node index on the top line at or left of grid x; INT_MAX outside the grid.
    int columnOfX(double x) const;
    static bool isInside(int row, int column, int rows, int columns);

    std::vector<double> slownessVector() const;
    std::vector<double> attenuationVector() const;
    std::vector<bool> drawFlags() const;
    bool setAttenuationVector(const std::vector<double>& values);

    std::size_t nodeCount() const { return nodes.size(); }
    std::size_t linkCount() const { return linkTarget.size(); }
    // Links leaving a node are linkStart[node] .. linkStart[node + 1] - 1.
    GridLink link(std::size_t i) const { return {linkTarget[i], linkTime[i], linkLength[i], linkCell[i]}; }
    std::vector<GridLink> linksOf(int node) const;

    unsigned int righe = 0;
    unsigned int col = 0;
    unsigned int nV = 0;
    double aLato = 0.0;
    std::vector<GridCell> cells;
    std::vector<double> lineElevations;
    std::vector<GridNode> nodes;

    // All links in one contiguous block, grouped by their source node in the
    // order they were built (cell by cell): this order settles ties in the
    // shortest-path search.
    HugeVector<std::size_t> linkStart;
    HugeVector<int> linkTarget;
    HugeVector<double> linkTime;
    HugeVector<double> linkLength;
    HugeVector<int> linkCell;
    // The links of a node form one run per cell the node belongs to: runs
    // nodeRunStart[node] .. nodeRunStart[node + 1] - 1, run k starting at link
    // runLinkStart[k], in cell runCell[k], where the node lies on side runSide[k].
    std::vector<std::size_t> nodeRunStart;
    std::vector<int> runCell;
    std::vector<GridSide> runSide;
    std::vector<std::size_t> runLinkStart;
    // Extremes of linkTime, as built (the links keep their times).
    double minLinkTime = 0.0;
    double maxLinkTime = 0.0;

private:
    template <class SlownessOf>
    void build(const Splines::LinearSpline& topography, SlownessOf slownessOf);
    void linkAllCells(const std::vector<std::vector<double>>& lines);
    std::size_t nodesPerBand() const;
};

// The starting velocity (m/s) of a row whose top lies at depth z (m).
double startingVelocity(double z);

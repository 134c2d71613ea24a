#pragma once
// The per-cell quantities the profile view shows, computed from the grid and
// the document without any VTK: one value per cell in cell order
// (index = row x columns + column, rows from the top). In a namespace of
// their own: the exports have helpers of the same names.

#include <vector>

class TomoGrid;
struct GridCell;

namespace profile {

// A layer's value range over the cells that are drawn. The reset pair
// (largest float, minus the largest float) means no drawn cell. Non-finite
// values stay in the layers but never in the ranges, so palette ranges and
// colour bars stay finite.
struct LayerRange {
    double min = 3.4028234663852886e38;
    double max = -3.4028234663852886e38;

    void widen(double value);
    bool isEmpty() const { return min > max; }
};

// 1 / slowness; the largest double for a slowness of exactly 0.
double cellVelocity(const GridCell& cell);
std::vector<double> cellVelocities(const TomoGrid& grid);

// v(r+1, c) - v(r, c); with normalized, that difference / v(r+1, c) x the
// depth of the top of row r (r x cell side). 0 in the last row.
std::vector<double> verticalGradientValues(const TomoGrid& grid, const std::vector<double>& velocity, bool normalized);
// n x v - the sum of v over the n neighbours inside the grid (up to eight).
std::vector<double> laplacianValues(const TomoGrid& grid, const std::vector<double>& velocity);
// The document's ray density per cell; -1 for cells it does not reach.
std::vector<double> informationDensityValues(const std::vector<double>& density, std::size_t cellCount);
// v x alpha / 50, alpha being the cell's attenuation coefficient.
std::vector<double> attenuationValues(const TomoGrid& grid, const std::vector<double>& velocity);
// pi / (v x alpha / frequency); +inf where alpha is 0.
std::vector<double> qFactorValues(const TomoGrid& grid, const std::vector<double>& velocity, double frequency);

// The range over the cells whose flag is set (cells without a flag are not drawn).
LayerRange rangeOverFlagged(const std::vector<double>& values, const std::vector<bool>& drawn);
// The range over the cells whose own draw flag is set.
LayerRange rangeOverDrawnCells(const std::vector<double>& values, const TomoGrid& grid);

// The centre of a cell in view coordinates: x along the survey line (grid x
// minus xOffset), y the elevation (minus grid z), from the corners of its
// top side and the last node of its bottom side.
struct ProfilePoint {
    double x = 0.0;
    double y = 0.0;
};
ProfilePoint cellCentre(const TomoGrid& grid, const GridCell& cell, double xOffset);

} // namespace profile

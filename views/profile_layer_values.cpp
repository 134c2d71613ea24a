/*
 * Computes each profile layer's values per grid cell, in cell order, from the tomography grid and
 * a velocity vector, along with each layer's value range over the drawn cells and the view
 * position of a cell's centre. cellVelocities feeds the other computations: the gradient,
 * Laplacian, attenuation and Q-factor functions index its output alongside grid.cells, so it must
 * hold one value per cell. Ranges start from the empty LayerRange pair and are widened only by
 * flagged cells, using either a separate flag vector or each cell's own flag.
 */
#include "views/profile_layer_values.h"

#include "document/quality_factor.h"
#include "tomography/tomogrid.h"

#include <cmath>
#include <limits>

namespace profile {

// The two tests are separate ifs, not else-if, because the first value must set both ends: from
// the reset pair, widen(3) makes min and max both 3. NaN and infinities return early and leave the
// range unchanged.
void LayerRange::widen(double value)
{
    if (!std::isfinite(value))
        return;
    if (value < min)
        min = value;
    if (value > max)
        max = value;
}

double cellVelocity(const GridCell& cell)
{
    // A slowness of exactly 0 yields the largest double rather than the infinity that 1/0 would
    // give; that value is finite, so widen does count it.
    return cell.slowness == 0.0 ? std::numeric_limits<double>::max() : 1.0 / cell.slowness;
}

std::vector<double> cellVelocities(const TomoGrid& grid)
{
    std::vector<double> velocity;
    velocity.reserve(grid.cells.size());
    for (const GridCell& cell : grid.cells)
        velocity.push_back(cellVelocity(cell));
    return velocity;
}

// The cell below k is k + columns, one row down in the same column. With 4 columns and 12 cells, k
// = 1 is compared with cell 5, and cells 8 to 11 have no row below, so they keep 0. For the
// normalized value, k = 5 lies in row 1 and gets a depth of aLato, while every row-0 value is 0.
// With 0 columns the function returns all zeros before k / columns could divide by zero.
std::vector<double> verticalGradientValues(const TomoGrid& grid, const std::vector<double>& velocity, bool normalized)
{
    const std::size_t count = velocity.size();
    const std::size_t columns = grid.col;
    std::vector<double> values(count, 0.0);
    if (columns == 0)
        return values;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t below = k + columns;
        if (below >= count)
            continue;
        const double difference = velocity[below] - velocity[k];
        if (normalized) {
            const double depth = double(k / columns) * grid.aLato;
            values[k] = difference / velocity[below] * depth;
        } else {
            values[k] = difference;
        }
    }
    return values;
}

// When rows x columns does not equal the number of velocities, every value is 0, so no index can
// go past the vector. The dr and dc bounds drop neighbours outside the grid, so n is 3 at a
// corner, 5 on an edge and 8 inside. For example, an inner cell of 10 with eight neighbours of 8
// gives 8 x 10 - 64 = 16.
std::vector<double> laplacianValues(const TomoGrid& grid, const std::vector<double>& velocity)
{
    const long rows = grid.righe, columns = grid.col;
    std::vector<double> values(velocity.size(), 0.0);
    if (std::size_t(rows * columns) != velocity.size())
        return values;
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < columns; ++c) {
            double sum = 0.0;
            int n = 0;
            for (long dr = r > 0 ? -1 : 0; dr <= (r < rows - 1 ? 1 : 0); ++dr)
                for (long dc = c > 0 ? -1 : 0; dc <= (c < columns - 1 ? 1 : 0); ++dc) {
                    if (dr == 0 && dc == 0)
                        continue;
                    sum += velocity[std::size_t((r + dr) * columns + c + dc)];
                    ++n;
                }
            values[std::size_t(r * columns + c)] = n * velocity[std::size_t(r * columns + c)] - sum;
        }
    return values;
}

// Cells past the end of the density list stay -1, and density entries past cellCount are ignored.
std::vector<double> informationDensityValues(const std::vector<double>& density, std::size_t cellCount)
{
    std::vector<double> values(cellCount, -1.0);
    for (std::size_t k = 0; k < cellCount && k < density.size(); ++k)
        values[k] = density[k];
    return values;
}

// The loop runs over the velocity indices and reads grid.cells[k], so velocity must not be longer
// than the cell list. For example, v = 2000 and alpha = 0.01 give 0.4.
std::vector<double> attenuationValues(const TomoGrid& grid, const std::vector<double>& velocity)
{
    std::vector<double> values(velocity.size());
    for (std::size_t k = 0; k < velocity.size(); ++k)
        values[k] = velocity[k] * grid.cells[k].attenuationCoef / 50.0;
    return values;
}

std::vector<double> qFactorValues(const TomoGrid& grid, const std::vector<double>& velocity, double frequency)
{
    std::vector<double> values(velocity.size());
    for (std::size_t k = 0; k < velocity.size(); ++k)
        values[k] = qualityFactor(grid.cells[k].attenuationCoef, velocity[k], frequency);
    return values;
}

// The loop stops at the shorter of the two vectors. When no cell is flagged, the range stays at
// the reset pair and isEmpty() is true.
LayerRange rangeOverFlagged(const std::vector<double>& values, const std::vector<bool>& drawn)
{
    LayerRange range;
    for (std::size_t k = 0; k < values.size() && k < drawn.size(); ++k)
        if (drawn[k])
            range.widen(values[k]);
    return range;
}

LayerRange rangeOverDrawnCells(const std::vector<double>& values, const TomoGrid& grid)
{
    LayerRange range;
    for (std::size_t k = 0; k < values.size() && k < grid.cells.size(); ++k)
        if (grid.cells[k].to_be_draw)
            range.widen(values[k]);
    return range;
}

// The node lambda returns null for an index outside nodes. A missing side or a bad index therefore
// gives (0, 0) instead of an out-of-range read. For example, top nodes at x 10 and 12 with xOffset
// 10 give x = 1, and top-left z 0 with bottom-right z 2 give y = -1, since grid z grows downwards.
ProfilePoint cellCentre(const TomoGrid& grid, const GridCell& cell, double xOffset)
{
    auto node = [&grid](int index) -> const GridNode* {
        return index >= 0 && std::size_t(index) < grid.nodes.size() ? &grid.nodes[std::size_t(index)] : nullptr;
    };
    if (cell.top.empty() || cell.bottom.empty())
        return {};
    const GridNode* topLeft = node(cell.top.front());
    const GridNode* topRight = node(cell.top.back());
    const GridNode* bottomRight = node(cell.bottom.back());
    if (!topLeft || !topRight || !bottomRight)
        return {};
    return {(topLeft->x + topRight->x) / 2.0 - xOffset, -(topLeft->z + bottomRight->z) / 2.0};
}

} // namespace profile

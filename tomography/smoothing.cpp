// Smoothing of the model (slowness, attenuation) and of the ray density over
// neighbouring cells: uniform, inverse-distance, Gaussian and ray-based.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "document/logger.h"
#include "document/tomodocument.h"
#include "tomography/smoothing.h"
#include "tomography/tomogrid.h"

namespace {

// Per-cell centre coordinates, indexed like grid.cells.
struct CellCentres {
    std::vector<double> x, z;
};

// x is the midpoint of the top edge's end nodes, z the mean of the top-left and bottom-right node
// depths.
CellCentres cellCentres(const TomoGrid& grid)
{
    CellCentres c;
    c.x.resize(grid.cells.size());
    c.z.resize(grid.cells.size());
    const unsigned int last = grid.nV - 1;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const GridCell& cell = grid.cells[i];
        const GridNode& topLeft = grid.nodes[static_cast<std::size_t>(cell.top[0])];
        const GridNode& topRight = grid.nodes[static_cast<std::size_t>(cell.top[last])];
        const GridNode& bottomRight = grid.nodes[static_cast<std::size_t>(cell.bottom[last])];
        c.x[i] = (topLeft.x + topRight.x) / 2.0;
        c.z[i] = (topLeft.z + bottomRight.z) / 2.0;
    }
    return c;
}

double squaredDistance(const CellCentres& c, std::size_t a, std::size_t b)
{
    const double dx = c.x[a] - c.x[b];
    const double dz = c.z[a] - c.z[b];
    return dx * dx + dz * dz;
}

// The window of a cell: N columns and floor(N x ratio) rows on each side,
// at least one row when the ratio lets rows in at all (N = 1 at 0.7 would
// otherwise smooth along the row only).
struct Window {
    int halfColumns;
    int halfRows;
};

// Negative N counts as 0. N = 3 at 0.7 gives floor(2.1) = 2 rows; a ratio of 0 gives 0 rows, a
// window along the row only.
Window smoothingWindow(int N, double rowRatio)
{
    const int n = std::max(N, 0);
    int rows = static_cast<int>(std::floor(n * rowRatio));
    if (rows == 0 && n > 0 && rowRatio > 0.0)
        rows = 1;
    return {n, rows};
}

// Calls visit(k) for every cell k of the window of cell (r, c) inside the grid.
template <class Visit>
void forWindow(const TomoGrid& grid, int r, int c, Window w, Visit visit)
{
    const int R = static_cast<int>(grid.righe), C = static_cast<int>(grid.col);
    // A window wider than the grid visits the same cells as the whole grid.
    const int H = std::min(w.halfRows, R), N = std::min(w.halfColumns, C);
    // Cells are numbered row by row, index r x C + c.
    for (int i = -H; i <= H; ++i)
        for (int k = -N; k <= N; ++k)
            if (TomoGrid::isInside(r + i, c + k, R, C))
                visit(static_cast<std::size_t>((r + i) * C + (c + k)));
}

std::vector<double> windowMean(const TomoGrid& grid, const std::vector<double>& f, Window w)
{
    std::vector<double> out(f.size(), 0.0);
    const int R = static_cast<int>(grid.righe), C = static_cast<int>(grid.col);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            double sum = 0.0;
            int count = 0;
            forWindow(grid, r, c, w, [&](std::size_t k) {
                sum += f[k];
                ++count;
            });
            // The mean is unweighted and divides by the cells actually visited, so windows at the
            // grid's edges average fewer cells.
            out[static_cast<std::size_t>(r * C + c)] = sum / count;
        }
    return out;
}

// Weighted window mean; a cell whose weights sum to 0 takes fallback[cell].
// With `only`, the window's cells whose flag is 0 weigh nothing.
template <class WeightOfSquaredDistance>
std::vector<double> weightedWindowMean(const TomoGrid& grid, const CellCentres& centres, const std::vector<double>& f,
                                       Window w, WeightOfSquaredDistance weight, const std::vector<double>& fallback,
                                       const std::vector<char>* only = nullptr)
{
    std::vector<double> out(f.size(), 0.0);
    const int R = static_cast<int>(grid.righe), C = static_cast<int>(grid.col);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const std::size_t j = static_cast<std::size_t>(r * C + c);
            double weighted = 0.0, weights = 0.0;
            forWindow(grid, r, c, w, [&](std::size_t k) {
                if (only && !(*only)[k])
                    return;
                // The weight receives the squared distance in metres between the two cell centres.
                const double b = weight(squaredDistance(centres, j, k));
                weighted += b * f[k];
                weights += b;
            });
            const double value = weighted / weights;
            // A zero weight sum or a non-finite quotient takes the fallback value instead.
            out[j] = weights > 0.0 && std::isfinite(value) ? value : fallback[j];
        }
    return out;
}

// Distances are counted in cells, as the run dialog shows the smoothing
// (N x cell size): the same N smooths alike whatever the cell size.
struct InverseDistanceWeight {
    double cellSide;
    // One cell away weighs 1, two cells 0.5, a diagonal neighbour about 0.71; the cell itself
    // weighs 1, the same as its nearest neighbours.
    double operator()(double d2) const { return d2 == 0.0 ? 1.0 : cellSide / std::sqrt(d2); }
};

// sigma = N / 1.4 cells.
struct GaussianWeight {
    double sigma;  // m
    double operator()(double d2) const
    {
        // The constant factor is the same for every weight and cancels in the weighted mean's
        // quotient.
        return std::exp(-d2 / (2.0 * sigma * sigma)) * 1.0 / (6.283 * sigma * sigma);
    }
};

GaussianWeight gaussianOfWidth(int N, double cellSide)
{
    // N = 3 with 2 m cells gives sigma = 3 x 2 / 1.4, about 4.29 m.
    return GaussianWeight{N * cellSide / 1.4};
}

// A squared distance in cells.
double inCells2(double d2, double cellSide)
{
    return d2 / (cellSide * cellSide);
}

double velocityOf(double slowness)
{
    // A zero slowness stands for the largest velocity a double holds, so its logarithm stays
    // finite.
    return slowness == 0.0 ? std::numeric_limits<double>::max() : 1.0 / slowness;
}

// The ray cells whose centre lies within reach of cell j, in cell order. The
// column range only prunes: columns are aLato apart, so a column farther than
// the reach allows cannot hold a cell within it.
template <class Visit>
void forRayCellsNear(const TomoGrid& grid, const CellCentres& centres, const std::vector<char>& isRayCell,
                     std::size_t j, double reach, Visit visit)
{
    const int C = static_cast<int>(grid.col), R = static_cast<int>(grid.righe);
    const int cj = static_cast<int>(j % grid.col);
    // reach of 3 cells gives 4 columns each side of j; rows are not pruned, every row of those
    // columns is scanned.
    const int columns = static_cast<int>(std::ceil(reach / grid.aLato)) + 1;
    const int from = std::max(0, cj - columns), to = std::min(C - 1, cj + columns);
    for (int r = 0; r < R; ++r)
        for (int c = from; c <= to; ++c) {
            const std::size_t k = static_cast<std::size_t>(r * C + c);
            if (isRayCell[k])
                visit(k, squaredDistance(centres, j, k));
        }
}

std::vector<char> rayCellFlags(const std::vector<unsigned int>& rayHits, std::size_t cells)
{
    std::vector<char> flags(cells, 0);
    // Cells beyond rayHits' length count as cells no ray crosses.
    for (std::size_t i = 0; i < cells && i < rayHits.size(); ++i)
        flags[i] = rayHits[i] > 0;
    return flags;
}

std::vector<double> hitCounts(const std::vector<unsigned int>& rayHits, std::size_t cells)
{
    std::vector<double> hits(cells, 0.0);
    for (std::size_t i = 0; i < cells && i < rayHits.size(); ++i)
        hits[i] = rayHits[i];
    return hits;
}

void logLine(Logger* logger, const std::string& message)
{
    if (logger)
        logger->log(message, 0);
}

}  // namespace

std::vector<double> TomoDocument::uniformSmoothing(int N, double rowRatio)
{
    logLine(logger, "Uniform Smoothing...");
    if (grid == nullptr || grid->cells.empty())
        return {};
    const Window w = smoothingWindow(N, rowRatio);
    // Besides returning smoothed slowness for the caller, this method also writes smoothed
    // attenuation into the grid; the linear and Gaussian methods leave the attenuation as it is.
    const std::vector<double> slowness = grid->slownessVector();
    const std::vector<double> coefficients = windowMean(*grid, grid->attenuationVector(), w);
    grid->setAttenuationVector(coefficients);
    return windowMean(*grid, slowness, w);
}

std::vector<double> TomoDocument::linearSmoothing(int N, double rowRatio)
{
    logLine(logger, "Linear Smoothing...");
    if (grid == nullptr || grid->cells.empty())
        return {};
    const std::vector<double> slowness = grid->slownessVector();
    // The fallback is the slowness itself, so a cell whose weights sum to 0 keeps its own value.
    return weightedWindowMean(*grid, cellCentres(*grid), slowness, smoothingWindow(N, rowRatio),
                              InverseDistanceWeight{grid->aLato}, slowness);
}

std::vector<double> TomoDocument::gaussianSmoothing(int N, double rowRatio)
{
    logLine(logger, "Gaussian Smoothing...");
    if (grid == nullptr || grid->cells.empty())
        return {};
    const std::vector<double> slowness = grid->slownessVector();
    // A zero width would make every weight 0/0: the cell keeps its value.
    if (N <= 0)
        return slowness;
    return weightedWindowMean(*grid, cellCentres(*grid), slowness, smoothingWindow(N, rowRatio),
                              gaussianOfWidth(N, grid->aLato), slowness);
}

// Two stages: each cell no ray crosses takes velocity and attenuation from the ray cells within
// reach, then slowness and attenuation alike get the plain window mean.
std::vector<double> TomoDocument::rayBasedSmoothing(int N, double rowRatio)
{
    if (grid == nullptr || grid->cells.empty())
        return {};
    const std::size_t n = grid->cells.size();
    const CellCentres centres = cellCentres(*grid);
    const std::vector<char> isRayCell = rayCellFlags(rayHits, n);
    std::vector<double> S = grid->slownessVector();
    std::vector<double> A = grid->attenuationVector();
    // With N = 0 the reach is 0, no ray cell passes the strict test below, and every cell without
    // rays keeps its values before the window mean.
    const double reach = std::max(N, 0) * grid->aLato;

    for (std::size_t j = 0; j < n; ++j) {
        if (isRayCell[j])
            continue;
        // The weights' width comes from the cell's own velocity: at 1000 m/s ln v is about 6.91
        // and lambda about 47.7.
        const double lambda = std::pow(std::log(velocityOf(grid->cells[j].slowness)), 2.0);
        double weights = 0.0, weightedVelocity = 0.0, weightedCoef = 0.0;
        forRayCellsNear(*grid, centres, isRayCell, j, reach, [&](std::size_t k, double d2) {
            if (!(std::sqrt(d2) < reach))
                return;
            const double c2 = inCells2(d2, grid->aLato);
            // The exponent takes the distance in cells to the fourth power: 2 cells away at lambda
            // 47.7 gives exp(-16 / 95.4), about 0.85.
            const double b = std::exp(-(c2 * c2) / (2.0 * lambda));
            weights += b;
            weightedVelocity += b * velocityOf(grid->cells[k].slowness);
            weightedCoef += b * grid->cells[k].attenuationCoef;
        });
        // Far ray cells get weights that underflow to 0: with nothing left the
        // cell is treated as having no ray cells near it.
        if (!(weights > 0.0))
            continue;
        // Velocities are averaged and the mean is inverted, rather than slowness being averaged.
        const double slowness = 1.0 / (weightedVelocity / weights);
        const double coef = weightedCoef / weights;
        // Only a positive, finite slowness with a finite coefficient replaces the cell's values.
        if (slowness > 0.0 && std::isfinite(slowness) && std::isfinite(coef)) {
            S[j] = slowness;
            A[j] = coef;
        }
    }

    const Window w = smoothingWindow(N, rowRatio);
    // The grid's attenuation is replaced before the smoothed slowness is returned.
    grid->setAttenuationVector(windowMean(*grid, A, w));
    return windowMean(*grid, S, w);
}

std::vector<double> TomoDocument::uniformRayDensitySmoothing(int N, double rowRatio)
{
    logLine(logger, "Uniform RayDensity Smoothing");
    logLine(logger, std::to_string(N));
    if (grid == nullptr || grid->cells.empty())
        return {};
    // The density smoothed is the plain hit count per cell.
    return windowMean(*grid, hitCounts(rayHits, grid->cells.size()), smoothingWindow(N, rowRatio));
}

std::vector<double> TomoDocument::linearRayDensitySmoothing(int N, double rowRatio)
{
    logLine(logger, "Linear RayDensity Smoothing");
    logLine(logger, std::to_string(N));
    if (grid == nullptr || grid->cells.empty())
        return {};
    const std::vector<double> hits = hitCounts(rayHits, grid->cells.size());
    return weightedWindowMean(*grid, cellCentres(*grid), hits, smoothingWindow(N, rowRatio),
                              InverseDistanceWeight{grid->aLato}, std::vector<double>(hits.size(), 0.0));
}

std::vector<double> TomoDocument::gaussianRayDensitySmoothing(int N, double rowRatio)
{
    logLine(logger, "Gaussian RayDensity Smoothing");
    logLine(logger, std::to_string(N));
    if (grid == nullptr || grid->cells.empty())
        return {};
    const std::vector<double> hits = hitCounts(rayHits, grid->cells.size());
    if (N <= 0)
        return hits;
    return weightedWindowMean(*grid, cellCentres(*grid), hits, smoothingWindow(N, rowRatio),
                              gaussianOfWidth(N, grid->aLato), std::vector<double>(hits.size(), 0.0));
}

std::vector<double> TomoDocument::rayBasedRayDensitySmoothing(int N, double rowRatio)
{
    if (grid == nullptr || grid->cells.empty())
        return {};
    const std::size_t n = grid->cells.size();
    const CellCentres centres = cellCentres(*grid);
    const std::vector<char> isRayCell = rayCellFlags(rayHits, n);
    const std::vector<double> hits = hitCounts(rayHits, n);
    std::vector<double> D(n, 0.0);
    const double side = std::max(N, 0) * grid->aLato;
    // Twice the square of N cells: N = 2 with 1 m cells gives reach2 = 8, a radius of about 2.83
    // m, reaching the window square's corners.
    const double reach2 = 2.0 * side * side;

    for (std::size_t j = 0; j < n; ++j) {
        if (isRayCell[j]) {
            D[j] = hits[j];
            continue;
        }
        const double lambda = std::pow(std::log(velocityOf(grid->cells[j].slowness)), 2.0);
        double weights = 0.0, weightedHits = 0.0;
        forRayCellsNear(*grid, centres, isRayCell, j, std::sqrt(reach2), [&](std::size_t k, double d2) {
            if (!(d2 < reach2))
                return;
            // Unlike the ray-based slowness, the exponent here uses the squared distance in cells,
            // not its square.
            const double b = std::exp(-inCells2(d2, grid->aLato) / (2.0 * lambda));
            weights += b;
            weightedHits += b * hits[k];
        });
        // A cell without rays takes the reciprocal of the weighted mean hit count of its ray
        // neighbours, or 0 when none are within reach.
        const double value = 1.0 / (weightedHits / weights);
        D[j] = weights > 0.0 && std::isfinite(value) ? value : 0.0;
    }
    return windowMean(*grid, D, smoothingWindow(N, rowRatio));
}

void TomoDocument::smoothInfoDensity(bool symmetric, int type, int N, bool horizontal)
{
    // Horizontal smoothing uses 0 rows, symmetric as many rows as columns, otherwise 0.7 x N rows.
    const double rowRatio = horizontal ? 0.0 : (symmetric ? 1.0 : 0.7);
    // 1 is inverse-distance, 2 Gaussian, 3 ray-based; any other type falls to the uniform mean.
    switch (type) {
    case 1:
        info_density = linearRayDensitySmoothing(N, rowRatio);
        break;
    case 2:
        info_density = gaussianRayDensitySmoothing(N, rowRatio);
        break;
    case 3:
        info_density = rayBasedRayDensitySmoothing(N, rowRatio);
        break;
    default:
        info_density = uniformRayDensitySmoothing(N, rowRatio);
        break;
    }
}

namespace {

// The weighted window mean over the cells rays cross alone: a change known
// only along the rays is spread over the window, not diluted by the zeros of
// the cells without rays. A window without ray cells gives 0.
template <class WeightOfSquaredDistance>
std::vector<double> rayCellWindowMean(const TomoGrid& grid, const std::vector<double>& f,
                                      const std::vector<char>& isRayCell, Window w,
                                      WeightOfSquaredDistance weight)
{
    // Passing isRayCell as the filter makes every cell without rays weigh nothing.
    return weightedWindowMean(grid, cellCentres(grid), f, w, weight, std::vector<double>(f.size(), 0.0),
                              &isRayCell);
}

}  // namespace

std::vector<double> smoothedField(const TomoGrid& grid, const std::vector<unsigned int>& rayHits,
                                  const std::vector<double>& field, int type, int N, double rowRatio)
{
    // A grid without cells or a field of another length gives the field back unchanged.
    if (grid.cells.empty() || field.size() != grid.cells.size())
        return field;
    const Window w = smoothingWindow(N, rowRatio);
    const std::size_t n = grid.cells.size();
    const std::vector<char> isRayCell = rayCellFlags(rayHits, n);
    // Types as in smoothInfoDensity, but the window means here count ray cells only; only type 3
    // ends with the plain mean over all cells.
    switch (type) {
    case 1:
        return rayCellWindowMean(grid, field, isRayCell, w, InverseDistanceWeight{grid.aLato});
    case 2:
        if (N <= 0)
            return field;
        return rayCellWindowMean(grid, field, isRayCell, w, gaussianOfWidth(N, grid.aLato));
    case 3: {
        const CellCentres centres = cellCentres(grid);
        const double reach = std::max(N, 0) * grid.aLato;
        std::vector<double> filled = field;
        for (std::size_t j = 0; j < n; ++j) {
            if (isRayCell[j])
                continue;
            const double lambda = std::pow(std::log(velocityOf(grid.cells[j].slowness)), 2.0);
            double weights = 0.0, weighted = 0.0;
            // Same fourth-power weights as rayBasedSmoothing, here averaging the field itself.
            forRayCellsNear(grid, centres, isRayCell, j, reach, [&](std::size_t k, double d2) {
                if (!(std::sqrt(d2) < reach))
                    return;
                const double c2 = inCells2(d2, grid.aLato);
                const double b = std::exp(-(c2 * c2) / (2.0 * lambda));
                weights += b;
                weighted += b * field[k];
            });
            // A cell with no ray cell in reach keeps its own value.
            if (weights > 0.0 && std::isfinite(weighted / weights))
                filled[j] = weighted / weights;
        }
        return windowMean(grid, filled, w);
    }
    default:
        // Every ray cell of the window weighs the same.
        return rayCellWindowMean(grid, field, isRayCell, w, [](double) { return 1.0; });
    }
}

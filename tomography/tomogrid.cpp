#include "tomogrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <new>
#include <stdexcept>

#include "document/records.h"
#include "platform/splines.h"
#include "platform/threads.h"

namespace {

// Positions of the nodes of one cell, in side-list order.
struct CellNodes {
    std::vector<double> x, z;  // top, left, right, bottom concatenated
};

// The four sides of a cell as ranges of its concatenated node list.
struct CellLayout {
    unsigned int nV, b;
    unsigned int topBegin() const { return 0; }
    unsigned int leftBegin() const { return nV; }
    unsigned int rightBegin() const { return nV + b; }
    unsigned int bottomBegin() const { return nV + 2 * b; }
    unsigned int size() const { return 2 * nV + 2 * b; }
};

enum Side { Top, Left, Right, Bottom };

// The six pairs of sides, each linked first forward, then back.
constexpr Side kLinkedPairs[6][2] = {{Top, Left}, {Top, Right}, {Top, Bottom},
                                     {Bottom, Left}, {Right, Left}, {Right, Bottom}};

}  // namespace

double boundedSlowness(double slowness)
{
    if (!(slowness > 1.0 / kMaxCellVelocity))  // also NaN and non-positive
        return slowness > 0.0 ? 1.0 / kMaxCellVelocity : 1.0 / kMinCellVelocity;
    return std::min(slowness, 1.0 / kMinCellVelocity);
}

double startingVelocity(double z)
{
    if (z < 3.0)
        return 200.0 + 90.0 * z;
    if (z <= 20.0)
        return 550.0 + 100.0 * (z - 3.0);
    return 2500.0 + 25.0 * (z - 20.0);
}

TomoGrid::TomoGrid() = default;

TomoGrid::TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide)
{
    try {
        if (nodesPerSide < 2 || !(cellSide > 0.0) || !std::isfinite(cellSide))
            throw std::invalid_argument("invalid grid size");
        righe = rows;
        col = cols;
        nV = nodesPerSide;
        aLato = cellSide;
        const std::size_t e = nV - 1, b = nV - 2, C = col, R = righe;
        if ((double(C) * double(e) + double(C + 1)) * double(R + 1) * double(nV) > double(INT_MAX))
            throw std::length_error("too many nodes");
        cells.resize(R * C);
        const std::size_t total = (C * e + 1) * (R + 1) + (C + 1) * b * R;
        nodes.resize(total);
        for (std::size_t i = 0; i < total; ++i)
            nodes[i].index = static_cast<int>(i);
    } catch (const std::exception& error) {
        // Cells without nodes would pass for a usable grid: none are kept.
        righe = col = nV = 0;
        std::vector<GridCell>().swap(cells);
        std::vector<GridNode>().swap(nodes);
    } catch (...) {
        righe = col = nV = 0;
        std::vector<GridCell>().swap(cells);
        std::vector<GridNode>().swap(nodes);
    }
}

TomoGrid::TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
                   const std::vector<double>& slowness, const Splines::LinearSpline& topography,
                   const std::atomic<bool>* stop)
    : TomoGrid(rows, cols, nodesPerSide, cellSide)
{
    build(topography, [&](std::size_t i) { return checkedAt(slowness, i); }, stop);
}

TomoGrid::TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
                   const Splines::LinearSpline& topography, const std::atomic<bool>* stop)
    : TomoGrid(rows, cols, nodesPerSide, cellSide)
{
    const unsigned int C = col;
    build(topography, [&](std::size_t i) { return 1.0 / startingVelocity(double(i / C) * cellSide); }, stop);
}

TomoGrid::TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
                   const Splines::LinearSpline& topography, const Splines::CubicSpline& velocity)
    : TomoGrid(rows, cols, nodesPerSide, cellSide)
{
    const unsigned int C = col;
    build(topography, [&](std::size_t i) { return 1.0 / velocity(double(i / C) * cellSide); });
}

TomoGrid::TomoGrid(unsigned int rows, unsigned int cols, unsigned int nodesPerSide, double cellSide,
                   std::vector<double> slowness, std::vector<bool> drawFlags, std::vector<double> attenuation,
                   const Splines::LinearSpline& topography, const std::atomic<bool>* stop,
                   const GridBuildProgress& progress)
    : TomoGrid(rows, cols, nodesPerSide, cellSide)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i >= drawFlags.size())
            throw std::out_of_range("invalid vector subscript");
        cells[i].to_be_draw = drawFlags[i];
        cells[i].attenuationCoef = checkedAt(attenuation, i);
    }
    build(topography, [&](std::size_t i) { return checkedAt(slowness, i); }, stop, progress);
}

std::size_t TomoGrid::nodesPerBand() const
{
    const std::size_t e = nV - 1, b = nV - 2, C = col;
    return C * e + 1 + (C + 1) * b;
}

namespace {

// What a row of cells costs to link, in rows placed (GridBuildProgress).
constexpr std::size_t kUnitsPerLinkedRow = 4;
constexpr std::size_t kUnitsPerBuildRow = 1 + kUnitsPerLinkedRow;

bool stopSet(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

}  // namespace

template <class SlownessOf>
void TomoGrid::build(const Splines::LinearSpline& topography, SlownessOf slownessOf, const std::atomic<bool>* stop,
                     const GridBuildProgress& progress)
{
    if (nV < 2)
        return;  // the base form failed: nothing to set up
    // A build given up leaves the grid of a failed construction.
    auto givenUp = [&] {
        if (!stopSet(stop))
            return false;
        *this = TomoGrid();
        return true;
    };
    applyTopography(topography);
    groundBendX = topography.knotsX();
    groundBendElevation = topography.knotsY();
    groundBendElevation.resize(std::min(groundBendX.size(), groundBendElevation.size()));
    groundBendX.resize(groundBendElevation.size());

    // Every row lies between its upper line and the smoothed copy below it.
    std::vector<std::vector<double>>& lines = nodeLines;
    lines.clear();
    lines.reserve(righe + 1);
    lines.push_back(lineElevations);
    for (unsigned int r = 0; r < righe; ++r) {
        if (givenUp())
            return;
        lineElevations = lines.back();
        lines.push_back(keptBelow(lines.back(), smoothTopography()));
    }
    lineElevations = lines.back();

    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i % col == 0 && givenUp())
            return;
        if (progress && i % col == 0 && i > 0)
            progress(i / col, kUnitsPerBuildRow * righe);
        GridCell& cell = cells[i];
        cell.index = static_cast<int>(i);
        cell.side = aLato;
        cell.slowness = boundedSlowness(slownessOf(i));
        const std::size_t r = i / col;
        setupCellNodes(cell, lines[r], lines[r + 1]);
    }
    try {
        if (!linkAllCells(stop, progress, righe))
            givenUp();
    } catch (const std::bad_alloc&) {
        // No room for the links: the empty grid tells the caller.
        *this = TomoGrid();
    }
}

void TomoGrid::applyTopography(const Splines::LinearSpline& topography)
{
    lineElevations.clear();
    if (nV < 2)
        return;
    const std::size_t n = std::size_t(nV - 1) * col;
    lineElevations.reserve(n + 1);
    for (std::size_t i = 0; i <= n; ++i)
        lineElevations.push_back(topography(double(i) * aLato / double(nV - 1)));
}

std::vector<double> TomoGrid::smoothTopography() const
{
    const std::vector<double>& f = lineElevations;
    std::vector<double> v = f;
    const std::size_t n = f.size();
    if (n <= 8)
        return v;
    for (std::size_t k = 4; k + 5 <= n; ++k)
        v[k] = (f[k - 4] + f[k - 3] + f[k - 2] + f[k - 1] + f[k + 1] + f[k + 2] + f[k + 3] + f[k + 4]) * 0.125;
    return v;
}

std::vector<double> TomoGrid::keptBelow(const std::vector<double>& upper, std::vector<double> lower) const
{
    // A line lies one cell side deeper than the line above it: its elevation
    // may rise above that line's by less than a cell side.
    const double highest = aLato - minRowThickness();
    for (std::size_t m = 0; m < lower.size() && m < upper.size(); ++m)
        lower[m] = std::min(lower[m], upper[m] + highest);
    // Where the mean keeps a steeper rise (a narrow ridge keeps its flanks
    // for many rows), the line is cut down to the steepest slope allowed:
    // rows sheared more steeply leave a ray crossing them only nodes far
    // above or below its way. Gentler lines are left as they are.
    const double rise = kSteepestNodeLine * aLato / double(nV - 1);
    for (std::size_t m = 1; m < lower.size(); ++m)
        lower[m] = std::min(lower[m], lower[m - 1] + rise);
    for (std::size_t m = lower.size(); m-- > 1;)
        lower[m - 1] = std::min(lower[m - 1], lower[m] + rise);
    return lower;
}

// A twentieth of a cell side: where the mean must give way it stays close to
// the mean. Thicker floors bent the lines more at the foot of steep ridges
// and made the times there less accurate.
double TomoGrid::minRowThickness() const { return aLato / 20.0; }

namespace {

// Node coordinates of cell (r, c) as the cell itself places them.
void placeCellNodes(const TomoGrid& g, std::size_t r, std::size_t c, const std::vector<double>& U,
                    const std::vector<double>& L, CellNodes& out)
{
    const unsigned int nV = g.nV, b = nV - 2;
    const double s = g.aLato / double(nV - 1);
    const std::size_t m0 = c * (nV - 1);
    const double a = g.aLato;
    const double cx = double(c) * a;
    out.x.resize(2 * nV + 2 * b);
    out.z.resize(2 * nV + 2 * b);
    std::size_t p = 0;
    for (unsigned int k = 0; k < nV; ++k, ++p) {
        out.x[p] = double(k) * s + cx;
        out.z[p] = double(r) * a - U[m0 + k];
    }
    for (std::size_t m : {m0, m0 + nV - 1}) {
        const double top = double(r) * a - U[m], bottom = double(r + 1) * a - L[m];
        // Steps of one node spacing where the edge is long enough for them,
        // else even steps, so that no inner node falls below the lower corner.
        const double step = top + double(b) * s < bottom ? s : (bottom - top) / double(nV - 1);
        for (unsigned int k = 0; k < b; ++k, ++p) {
            out.x[p] = m == m0 ? cx : cx + a;
            out.z[p] = top + double(k + 1) * step;
        }
    }
    for (unsigned int k = 0; k < nV; ++k, ++p) {
        out.x[p] = double(k) * s + cx;
        out.z[p] = double(r + 1) * a - L[m0 + k];
    }
}

}  // namespace

void TomoGrid::setupCellNodes(GridCell& cell, const std::vector<double>& upperLine,
                              const std::vector<double>& lowerLine)
{
    const std::size_t C = col, e = nV - 1, b = nV - 2, f = nodesPerBand();
    const std::size_t r = std::size_t(cell.index) / C, c = std::size_t(cell.index) % C;
    cell.top.resize(nV);
    cell.bottom.resize(nV);
    cell.left.resize(b);
    cell.right.resize(b);
    cell.topCount = cell.bottomCount = nV;
    cell.leftCount = cell.rightCount = nV - 2;
    for (std::size_t k = 0; k < nV; ++k) {
        cell.top[k] = int(r * f + c * e + k);
        cell.bottom[k] = int((r + 1) * f + c * e + k);
    }
    for (std::size_t k = 0; k < b; ++k) {
        cell.left[k] = int(r * f + (C * e + 1) + k * (C + 1) + c);
        cell.right[k] = int(r * f + (C * e + 1) + k * (C + 1) + c + 1);
    }
    CellNodes placed;
    placeCellNodes(*this, r, c, upperLine, lowerLine, placed);
    std::size_t p = 0;
    for (const std::vector<int>* sideList : {&cell.top, &cell.left, &cell.right, &cell.bottom})
        for (int node : *sideList) {
            nodes[node].x = placed.x[p];
            nodes[node].z = placed.z[p];
            ++p;
        }
}

namespace {

// The ground's bends that lie strictly inside one cell's stretch of x. Between
// bends the ground is straight, and every node lies on or below it, so only a
// segment that spans a bend can rise above the ground, and only there. No wave
// takes such a segment: between its nodes it runs round the bends, along the
// shortest way that stays in the ground.
struct BendsInCell {
    struct Point {
        double x, elevation;
    };
    const double* x = nullptr;
    const double* elevation = nullptr;
    std::size_t count = 0;
    mutable std::vector<Point> hull;

    // Fills `hull` with the way through the ground from a to b (grid x and
    // z), by increasing x: the lower convex hull of the two ends and every
    // bend the straight segment between them passes above, and only those.
    // False, and the hull left unused, when the segment stays in the ground.
    bool wayRound(double xa, double za, double xb, double zb) const
    {
        if (count == 0 || xa == xb)
            return false;
        if (xa > xb) {
            std::swap(xa, xb);
            std::swap(za, zb);
        }
        hull.clear();
        bool bent = false;
        auto add = [&](Point p) {
            while (hull.size() >= 2) {
                const Point& o = hull[hull.size() - 2];
                const Point& q = hull.back();
                if ((q.x - o.x) * (p.elevation - o.elevation) - (q.elevation - o.elevation) * (p.x - o.x) > 0.0)
                    break;
                hull.pop_back();
            }
            hull.push_back(p);
        };
        add({xa, -za});
        for (std::size_t k = 0; k < count; ++k) {
            if (!(x[k] > xa && x[k] < xb))
                continue;
            const double onSegment = -(za + (zb - za) * (x[k] - xa) / (xb - xa));
            // Rounding of the node positions is no rise.
            if (onSegment > elevation[k] + 1e-9 * (1.0 + std::fabs(elevation[k]))) {
                bent = true;
                add({x[k], elevation[k]});
            }
        }
        if (bent)
            add({xb, -zb});
        return bent;
    }

    // The length of the way through the ground from a to b (grid x and z),
    // `straight` when the segment between them stays in the ground.
    double pathLength(double xa, double za, double xb, double zb, double straight) const
    {
        if (!wayRound(xa, za, xb, zb))
            return straight;
        double length = 0.0;
        for (std::size_t i = 1; i < hull.size(); ++i)
            length += std::hypot(hull[i].x - hull[i - 1].x, hull[i].elevation - hull[i - 1].elevation);
        return length;
    }
};

// The bends over the cell from grid x `left` to `right`, whose nodes lie at
// depths nodeZ; none where the ground there is straight or every node lies
// below its lowest point.
BendsInCell groundBendsUnder(const TomoGrid& g, double left, double right, double groundLeft, double groundRight,
                             const std::vector<double>& nodeZ)
{
    BendsInCell bends;
    const auto first = std::upper_bound(g.groundBendX.begin(), g.groundBendX.end(), left);
    const auto last = std::lower_bound(first, g.groundBendX.end(), right);
    if (first == last)
        return bends;
    const std::size_t begin = std::size_t(first - g.groundBendX.begin());
    double lowestGround = std::min(groundLeft, groundRight);
    for (auto k = first; k != last; ++k)
        lowestGround = std::min(lowestGround, g.groundBendElevation[std::size_t(k - g.groundBendX.begin())]);
    if (-*std::min_element(nodeZ.begin(), nodeZ.end()) < lowestGround)
        return bends;
    bends.x = g.groundBendX.data() + begin;
    bends.elevation = g.groundBendElevation.data() + begin;
    bends.count = std::size_t(last - first);
    return bends;
}

}  // namespace

bool TomoGrid::linkAllCells(const std::atomic<bool>* stop, const GridBuildProgress& progress, std::size_t placed)
{
    const std::vector<std::vector<double>>& lines = nodeLines;
    const CellLayout layout{nV, nV - 2};
    const unsigned int sideBegin[4] = {layout.topBegin(), layout.leftBegin(), layout.rightBegin(),
                                       layout.bottomBegin()};
    const unsigned int sideSize[4] = {nV, nV - 2, nV - 2, nV};
    // Links one node of each side gets inside its cell.
    unsigned int perNode[4] = {0, 0, 0, 0};
    for (const auto& pair : kLinkedPairs) {
        perNode[pair[0]] += sideSize[pair[1]];
        perNode[pair[1]] += sideSize[pair[0]];
    }
    const std::size_t slots = layout.size();
    auto cellNode = [&](const GridCell& cell, unsigned int slot) {
        if (slot < layout.leftBegin())
            return cell.top[slot];
        if (slot < layout.rightBegin())
            return cell.left[slot - layout.leftBegin()];
        if (slot < layout.bottomBegin())
            return cell.right[slot - layout.rightBegin()];
        return cell.bottom[slot - layout.bottomBegin()];
    };
    auto sideOfSlot = [&](unsigned int slot) {
        return slot < layout.leftBegin() ? Top
               : slot < layout.rightBegin() ? Left
               : slot < layout.bottomBegin() ? Right
                                             : Bottom;
    };

    // Where each node's links start, then where each cell's share of them starts.
    orderNodesForSearch();
    const int* position = nodePosition.data();
    BigVector<std::size_t>& starts = linkStart.edit();
    starts.assign(nodes.size() + 1, 0);
    for (const GridCell& cell : cells)
        for (unsigned int slot = 0; slot < slots; ++slot)
            starts[std::size_t(position[cellNode(cell, slot)]) + 1] += perNode[sideOfSlot(slot)];
    for (std::size_t i = 0; i < nodes.size(); ++i)
        starts[i + 1] += starts[i];
    std::vector<std::size_t> cursor(starts.begin(), starts.end() - 1);
    std::vector<std::size_t> segmentStart(cells.size() * slots);
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (unsigned int slot = 0; slot < slots; ++slot) {
            std::size_t& at = cursor[std::size_t(position[cellNode(cells[i], slot)])];
            segmentStart[i * slots + slot] = at;
            at += perNode[sideOfSlot(slot)];
        }

    const std::size_t total = starts.back();
    BigVector<TimedLink>& links = timedLinks.edit();
    links.resize(total);

    // Cells write disjoint ranges, and each uses the node positions it places
    // itself, so they can be linked in parallel with the serial result.
    const std::size_t hardware = machineThreads();
    const std::size_t workers = std::min<std::size_t>(hardware, std::max<std::size_t>(1, total / 200000));
    std::vector<double> fastest(workers, std::numeric_limits<double>::infinity()), slowest(workers, 0.0);
    std::vector<std::size_t> bentInWorker(workers, 0);
    const std::vector<double>& ground = lines.front();
    auto linkRange = [&](std::size_t first, std::size_t last, std::size_t worker) {
        double tMin = fastest[worker], tMax = slowest[worker];
        std::size_t bent = 0;
        CellNodes placed;
        std::vector<std::size_t> at(slots);
        std::vector<int> id(slots);
        for (std::size_t i = first; i < last; ++i) {
            if ((i - first) % 256 == 0 && stopSet(stop))
                return;
            const GridCell& cell = cells[i];
            const std::size_t r = i / col, c = i % col;
            placeCellNodes(*this, r, c, lines[r], lines[r + 1], placed);
            for (unsigned int slot = 0; slot < slots; ++slot) {
                at[slot] = segmentStart[i * slots + slot];
                id[slot] = position[cellNode(cell, slot)];
            }
            const BendsInCell bends = groundBendsUnder(*this, placed.x.front(), placed.x[nV - 1], ground[c * (nV - 1)],
                                                       ground[(c + 1) * (nV - 1)], placed.z);
            auto linkSides = [&](Side from, Side to) {
                for (unsigned int a = sideBegin[from]; a < sideBegin[from] + sideSize[from]; ++a)
                    for (unsigned int t = sideBegin[to]; t < sideBegin[to] + sideSize[to]; ++t) {
                        const double dz = placed.z[a] - placed.z[t];
                        const double dx = placed.x[a] - placed.x[t];
                        const double straight = std::sqrt(dz * dz + dx * dx);
                        const double length =
                            bends.pathLength(placed.x[a], placed.z[a], placed.x[t], placed.z[t], straight);
                        bent += length != straight;
                        const std::size_t k = at[a]++;
                        links[k].target = id[t];
                        const double time = length * cell.slowness;
                        links[k].time = time;
                        tMin = std::min(tMin, time);
                        tMax = std::max(tMax, time);
                    }
            };
            for (const auto& pair : kLinkedPairs) {
                linkSides(pair[0], pair[1]);
                linkSides(pair[1], pair[0]);
            }
        }
        fastest[worker] = tMin;
        slowest[worker] = tMax;
        bentInWorker[worker] += bent;
    };

    // Rows of cells are handed out one by one: on a busy machine a thread
    // that gets less time than the others then links fewer rows, instead of
    // holding up the end with a fixed share.
    std::atomic<std::size_t> nextRow{0}, rowsLinked{0};
    const std::size_t units = placed + kUnitsPerLinkedRow * righe;
    auto linkRows = [&](std::size_t worker) {
        for (std::size_t r = nextRow++; r < righe && !stopSet(stop); r = nextRow++) {
            linkRange(r * col, (r + 1) * col, worker);
            if (progress)
                progress(placed + kUnitsPerLinkedRow * ++rowsLinked, units);
        }
    };
    runSlots(workers, linkRows);
    if (stopSet(stop))
        return false;
    minLinkTime = *std::min_element(fastest.begin(), fastest.end());
    maxLinkTime = *std::max_element(slowest.begin(), slowest.end());
    bentLinks = 0;
    for (std::size_t n : bentInWorker)
        bentLinks += n;
    return true;
}

void TomoGrid::orderNodesForSearch()
{
    // Band by band, vertical edge by vertical edge: the top-line corner, the
    // inner nodes of the edge, then the top-line nodes up to the next corner.
    const std::size_t C = col, e = nV - 1, b = nV - 2, f = nodesPerBand(), R = righe;
    nodePosition.assign(nodes.size(), -1);
    nodeAtPosition.assign(nodes.size(), -1);
    int next = 0;
    auto place = [&](std::size_t node) {
        nodePosition[node] = next;
        nodeAtPosition[std::size_t(next)] = int(node);
        ++next;
    };
    for (std::size_t r = 0; r <= R; ++r)
        for (std::size_t v = 0; v <= C; ++v) {
            place(r * f + v * e);
            for (std::size_t k = 0; r < R && k < b; ++k)
                place(r * f + (C * e + 1) + k * (C + 1) + v);
            for (std::size_t m = v * e + 1; v < C && m < v * e + e; ++m)
                place(r * f + m);
        }
}

int TomoGrid::columnOfX(double x) const
{
    if (nV < 2 || !std::isfinite(x))
        return INT_MAX;
    // A station on a node is on that node, also where the division lands a
    // hair below the whole number (2.4 / 0.2 = 11.999...).
    const double position = x / (aLato / double(nV - 1));
    double n = std::floor(position + 1e-9 * std::max(1.0, std::fabs(position)));
    if (n < 0.0 && position > -1.0)
        n = 0.0;  // within a node spacing left of the first node, as before
    const double lastNode = double(nV - 1) * double(col);
    if (n < 0.0 || n > lastNode)
        return INT_MAX;
    return static_cast<int>(n);
}

bool TomoGrid::isInside(int row, int column, int rows, int columns)
{
    return !(row < 0 || column < 0 || row >= rows || column >= columns);
}

std::vector<double> TomoGrid::slownessVector() const
{
    std::vector<double> v;
    v.reserve(cells.size());
    for (const GridCell& c : cells)
        v.push_back(c.slowness);
    return v;
}

std::vector<double> TomoGrid::attenuationVector() const
{
    std::vector<double> v;
    v.reserve(cells.size());
    for (const GridCell& c : cells)
        v.push_back(c.attenuationCoef);
    return v;
}

std::vector<bool> TomoGrid::drawFlags() const
{
    std::vector<bool> v;
    v.reserve(cells.size());
    for (const GridCell& c : cells)
        v.push_back(c.to_be_draw);
    return v;
}

bool TomoGrid::setAttenuationVector(const std::vector<double>& values)
{
    const std::size_t n = std::min(values.size(), cells.size());
    for (std::size_t i = 0; i < n; ++i)
        cells[i].attenuationCoef = values[i];
    return values.size() <= cells.size();
}

int TomoGrid::cellOfLink(int node, std::size_t offset) const
{
    // A node's links form one equal-sized share per cell it belongs to, in
    // cell order: 2 (nV - 2) + nV for a node of a horizontal line, whose cells
    // see it on their top or bottom side, 2 nV + nV - 2 for an inner node of a
    // vertical edge, on the right of one cell and the left of the next.
    const std::size_t C = col, e = nV - 1, b = nV - 2, f = nodesPerBand();
    const std::size_t r = std::size_t(node) / f, m = std::size_t(node) % f;
    int cells[4];
    int count = 0;
    std::size_t share;
    if (m <= C * e) {
        share = 2 * b + nV;
        const std::size_t column = m / e;
        auto addRow = [&](std::size_t row) {
            if (m % e == 0 && column >= 1)
                cells[count++] = int(row * C + column - 1);
            if (column < C)
                cells[count++] = int(row * C + column);
        };
        if (r >= 1)
            addRow(r - 1);  // the node is on the bottom side of the row above
        if (r < righe)
            addRow(r);
    } else {
        share = 2 * nV + b;
        const std::size_t edge = (m - (C * e + 1)) % (C + 1);
        if (edge >= 1)
            cells[count++] = int(r * C + edge - 1);
        if (edge < C)
            cells[count++] = int(r * C + edge);
    }
    const std::size_t which = offset / share;
    return which < std::size_t(count) ? cells[which] : -1;
}

GridLink TomoGrid::link(std::size_t i) const
{
    if (i >= timedLinks.size())
        return GridLink();
    const std::size_t p = std::size_t(std::upper_bound(linkStart.begin(), linkStart.end(), i) - linkStart.begin()) - 1;
    return linkFrom(nodeAtPosition[p], i);
}

GridLink TomoGrid::linkFrom(int from, std::size_t i) const
{
    GridLink out;
    if (i >= timedLinks.size() || from < 0 || std::size_t(from) >= nodePosition.size())
        return out;
    const std::size_t p = std::size_t(nodePosition[std::size_t(from)]);
    if (i < linkStart[p] || i >= linkStart[p + 1])
        return out;
    out.target = nodeAtPosition[std::size_t(timedLinks[i].target)];
    out.time = timedLinks[i].time;
    out.cell = cellOfLink(from, i - linkStart[p]);
    if (out.cell < 0)
        return out;
    // The length as the cell computed it, from the node positions it placed.
    const GridCell& cell = cells[std::size_t(out.cell)];
    const std::size_t r = std::size_t(out.cell) / col, c = std::size_t(out.cell) % col;
    thread_local CellNodes placed;
    placeCellNodes(*this, r, c, nodeLines[r], nodeLines[r + 1], placed);
    std::size_t a = 0, t = 0, slot = 0;
    for (const std::vector<int>* sideList : {&cell.top, &cell.left, &cell.right, &cell.bottom})
        for (int node : *sideList) {
            if (node == from)
                a = slot;
            if (node == out.target)
                t = slot;
            ++slot;
        }
    const double dz = placed.z[a] - placed.z[t];
    const double dx = placed.x[a] - placed.x[t];
    const std::vector<double>& ground = nodeLines.front();
    const BendsInCell bends = groundBendsUnder(*this, placed.x.front(), placed.x[nV - 1], ground[c * (nV - 1)],
                                               ground[(c + 1) * (nV - 1)], placed.z);
    out.length = bends.pathLength(placed.x[a], placed.z[a], placed.x[t], placed.z[t], std::sqrt(dz * dz + dx * dx));
    return out;
}

std::vector<std::array<double, 2>> TomoGrid::groundBendsBetween(int a, int b) const
{
    std::vector<std::array<double, 2>> out;
    if (a < 0 || b < 0 || std::size_t(a) >= nodes.size() || std::size_t(b) >= nodes.size())
        return out;
    const GridNode& na = nodes[std::size_t(a)];
    const GridNode& nb = nodes[std::size_t(b)];
    const auto first = std::upper_bound(groundBendX.begin(), groundBendX.end(), std::min(na.x, nb.x));
    const auto last = std::lower_bound(first, groundBendX.end(), std::max(na.x, nb.x));
    BendsInCell bends;
    const std::size_t begin = std::size_t(first - groundBendX.begin());
    bends.x = groundBendX.data() + begin;
    bends.elevation = groundBendElevation.data() + begin;
    bends.count = std::size_t(last - first);
    if (!bends.wayRound(na.x, na.z, nb.x, nb.z))
        return out;
    for (std::size_t i = 1; i + 1 < bends.hull.size(); ++i)
        out.push_back({bends.hull[i].x, bends.hull[i].elevation});
    if (na.x > nb.x)
        std::reverse(out.begin(), out.end());
    return out;
}

std::vector<GridLink> TomoGrid::linksOf(int node) const
{
    std::vector<GridLink> out;
    if (node < 0 || std::size_t(node) >= nodePosition.size() || linkStart.size() != nodes.size() + 1)
        return out;
    const std::size_t p = std::size_t(nodePosition[std::size_t(node)]);
    for (std::size_t i = linkStart[p]; i < linkStart[p + 1]; ++i)
        out.push_back(link(i));
    return out;
}

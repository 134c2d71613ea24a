/*
 * Checks TomoDocument's smoothing members (uniform, linear, Gaussian and ray-based, each on
 * slowness and on ray density) on small flat grids whose expected results are worked out by hand
 * in each test. The window's width is counted in cells and its height is the width times a ratio.
 * Ray-based smoothing is checked against plainRayFill followed by rowMean: first the cells without
 * rays are filled from ray cells within reach, then each row is averaged along itself. Further
 * cases cover attenuation, an empty grid, a window wider than the grid and ground that is not
 * flat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

namespace {

Splines::LinearSpline flatGround()
{
    Splines::LinearSpline topography;
    topography.build(std::vector<double>{0.0, 1000.0}, std::vector<double>{0.0, 0.0});
    return topography;
}

// A flat grid whose cell i has slowness slowness[i].
TomoDocument documentWithGrid(unsigned int rows, unsigned int cols, double side, const std::vector<double>& slowness)
{
    TomoDocument doc;
    doc.grid.reset(new TomoGrid(rows, cols, 3, side, slowness, flatGround()));
    // All zero, so the ray-based members find no ray cell unless a test sets some hits.
    doc.rayHits.assign(slowness.size(), 0);
    return doc;
}

// Each cell gets a different value, so an average taken over the wrong window gives a different
// number.
std::vector<double> ramp(std::size_t n, double start, double step)
{
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = start + step * double(i);
    return v;
}

double mean(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

void expectFinite(const std::vector<double>& v)
{
    // ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failure.
    for (double x : v)
        ASSERT_TRUE(std::isfinite(x)) << x;
}

}  // namespace

TEST(Smoothing, UniformWindowShapes)
{
    const unsigned int R = 9, C = 12;
    const std::vector<double> s = ramp(R * C, 0.001, 1e-5);
    const struct {
        int N;
        double ratio;
        int row, col, rowsUsed, colsUsed;
    } cases[] = {
        {4, 0.0, 4, 6, 1, 9},  // along the row only
        {4, 0.7, 4, 6, 5, 9},  // floor(2.8) = 2 rows each side
        {4, 1.0, 0, 0, 5, 5},  // a corner averages the 5 x 5 cells inside the grid
        {0, 1.0, 3, 3, 1, 1},
        {1, 0.7, 4, 6, 3, 3},  // floor(0.7) = 0, but a ratio above 0 takes a row each side
    };
    // Each case gets a fresh document, so no case starts from a field an earlier one already
    // smoothed.
    for (const auto& c : cases) {
        TomoDocument doc = documentWithGrid(R, C, 2.0, s);
        const std::vector<double> out = doc.uniformSmoothing(c.N, c.ratio);
        ASSERT_EQ(out.size(), s.size());
        // H is the number of rows taken on each side. With N = 1 and ratio 0.7, floor gives 0,
        // which is raised to 1, so the window is 3 x 3. With N = 0, H stays 0 and the window is
        // the cell alone.
        const int H = std::max(int(std::floor(c.N * c.ratio)), c.N > 0 && c.ratio > 0.0 ? 1 : 0);
        double sum = 0.0;
        int count = 0;
        // The window is clipped at the grid's edges, and the mean is taken over the cells left
        // inside it.
        for (int r = c.row - H; r <= c.row + H; ++r)
            for (int k = c.col - c.N; k <= c.col + c.N; ++k)
                if (r >= 0 && k >= 0 && r < int(R) && k < int(C)) {
                    sum += s[r * C + k];
                    ++count;
                }
        EXPECT_EQ(count, c.rowsUsed * c.colsUsed);
        EXPECT_NEAR(out[c.row * C + c.col], sum / count, 1e-15) << c.N << " " << c.ratio;
    }
}

TEST(Smoothing, UniformAlsoAveragesAttenuationFromUnchangedValues)
{
    TomoDocument doc = documentWithGrid(1, 3, 1.0, {0.002, 0.002, 0.002});
    doc.grid->setAttenuationVector({0.03, 0.06, 0.09});
    // The return value is not used: the test reads the attenuation this call rewrites in the
    // grid's cells.
    doc.uniformSmoothing(1, 0.0);
    // Each cell averages the original coefficients. If cell 1 had used cell 0's new 0.045, it
    // would get 0.065 instead of 0.06.
    EXPECT_NEAR(doc.grid->cells[0].attenuationCoef, 0.045, 1e-15);
    EXPECT_NEAR(doc.grid->cells[1].attenuationCoef, 0.06, 1e-15);
    EXPECT_NEAR(doc.grid->cells[2].attenuationCoef, 0.075, 1e-15);
}

TEST(Smoothing, LinearWeightsByInverseDistanceInCells)
{
    // 2 m cells: the neighbour is one cell away (weight 1), the next two (weight 0.5).
    TomoDocument doc = documentWithGrid(1, 3, 2.0, {0.002, 0.001, 0.004});
    const std::vector<double> out = doc.linearSmoothing(2, 0.0);
    // The cell itself weighs 1, the same as its neighbour, so the weights add up to 2.5.
    EXPECT_NEAR(out[0], (0.002 + 0.001 + 0.5 * 0.004) / 2.5, 1e-15);
    // From the middle cell both ends are one cell away, so all three cells weigh 1.
    EXPECT_NEAR(out[1], (0.001 + 0.002 + 0.004) / 3.0, 1e-15);
}

TEST(Smoothing, GaussianWidthInCells)
{
    // sigma = 4 / 1.4 cells, 3 m each; the constant cancels.
    TomoDocument doc = documentWithGrid(1, 3, 3.0, {0.001, 0.002, 0.004});
    const std::vector<double> out = doc.gaussianSmoothing(4, 0.0);
    // The same sigma in metres, 12 / 1.4, about 8.57; the neighbours are 3 m and 6 m away, so
    // their squared distances are 9 and 36.
    const double sigma = 4.0 * 3.0 / 1.4;
    const double w3 = std::exp(-9.0 / (2 * sigma * sigma)), w6 = std::exp(-36.0 / (2 * sigma * sigma));
    EXPECT_NEAR(out[0], (0.001 + w3 * 0.002 + w6 * 0.004) / (1 + w3 + w6), 1e-15);
    EXPECT_NEAR(out[1], (0.002 + w3 * 0.001 + w3 * 0.004) / (1 + 2 * w3), 1e-15);

    const std::vector<double> same = doc.gaussianSmoothing(0, 1.0);  // zero width: no 0/0
    EXPECT_EQ(same, (std::vector<double>{0.001, 0.002, 0.004}));
}

TEST(Smoothing, RayBasedFillsTheCellsWithinReachCountedInCells)
{
    // One ray cell at the left end of a row of 10 m cells. The cells 1, 2
    // and 3 cells from it take its velocity (its weight, counted in cells,
    // does not vanish as it would in metres); 4 cells is outside the reach
    // of N cells and keeps its own.
    const std::vector<double> s{0.002, 0.0021, 0.0022, 0.0023, 0.0024};
    TomoDocument doc = documentWithGrid(1, 5, 10.0, s);
    doc.grid->setAttenuationVector({0.1, 0.02, 0.03, 0.04, 0.05});
    doc.rayHits = {1, 0, 0, 0, 0};
    // Ratio 0 with N = 4: each cell's row window reaches across all 5 cells, so every output is
    // the mean of the filled row.
    const std::vector<double> out = doc.rayBasedSmoothing(4, 0.0);
    expectFinite(out);
    const std::vector<double> filled{0.002, 0.002, 0.002, 0.002, 0.0024};
    for (double v : out)
        EXPECT_NEAR(v, mean(filled), 1e-15);
    // Attenuation is filled the same way: the three cells within reach take the ray cell's 0.1,
    // and the cell at 40 m keeps its own 0.05.
    const double coefMean = mean({0.1, 0.1, 0.1, 0.1, 0.05});
    for (const GridCell& cell : doc.grid->cells)
        EXPECT_NEAR(cell.attenuationCoef, coefMean, 1e-15);
}

TEST(Smoothing, RayBasedOnLargeGridStaysFinite)
{
    const unsigned int R = 20, C = 40;
    std::vector<double> s(R * C);
    for (unsigned int r = 0; r < R; ++r)
        for (unsigned int c = 0; c < C; ++c)
            s[r * C + c] = 1.0 / (300.0 + 50.0 * r);
    TomoDocument doc = documentWithGrid(R, C, 1.0, s);
    for (unsigned int c = 0; c < C; ++c)
        doc.rayHits[3 * C + c] = 2;  // one covered row
    // The same document serves all three N. Attenuation is rewritten in place each time, so each
    // later N starts from the one before it.
    for (int N : {1, 4, 8}) {
        expectFinite(doc.rayBasedSmoothing(N, 1.0));
        expectFinite(doc.rayBasedRayDensitySmoothing(N, 1.0));
        expectFinite(doc.grid->attenuationVector());
    }
}

TEST(Smoothing, RayBasedDensityInvertsNeighbourHits)
{
    TomoDocument doc = documentWithGrid(1, 3, 1.0, {0.002, 0.002, 0.002});
    doc.rayHits = {100, 0, 100};
    const std::vector<double> out = doc.rayBasedRayDensitySmoothing(1, 0.0);
    // The middle cell is filled with 1 / 100 = 0.01, the inverse of the hit counts it averages.
    // The ray cells keep their 100, and the row mean follows.
    EXPECT_NEAR(out[1], (100.0 + 0.01 + 100.0) / 3.0, 1e-12);
    EXPECT_NEAR(out[0], (100.0 + 0.01) / 2.0, 1e-12);
}

TEST(Smoothing, InfoDensityChoosesOperatorAndRatio)
{
    const unsigned int R = 6, C = 8;
    TomoDocument doc = documentWithGrid(R, C, 1.0, std::vector<double>(R * C, 0.002));
    // Hit counts from 0 to 4, in a pattern that shifts from row to row, so some cells have no
    // rays.
    for (unsigned int i = 0; i < R * C; ++i)
        doc.rayHits[i] = (i * 7) % 5;
    const std::vector<double> horizontalUniform = doc.uniformRayDensitySmoothing(2, 0.0);
    // With the last flag set, the type (7 here) does not matter: the result is the horizontal
    // uniform one.
    doc.smoothInfoDensity(true, 7, 2, true);
    EXPECT_EQ(doc.info_density, horizontalUniform);
    // A false first flag gives the ratio 0.7 and a true one gives 1.0. Types 1, 2 and 3 pick the
    // linear, Gaussian and ray-based members.
    doc.smoothInfoDensity(false, 1, 2, false);
    EXPECT_EQ(doc.info_density, doc.linearRayDensitySmoothing(2, 0.7));
    doc.smoothInfoDensity(true, 2, 2, false);
    EXPECT_EQ(doc.info_density, doc.gaussianRayDensitySmoothing(2, 1.0));
    doc.smoothInfoDensity(true, 3, 2, false);
    EXPECT_EQ(doc.info_density, doc.rayBasedRayDensitySmoothing(2, 1.0));
}

TEST(Smoothing, GridWithoutCellsGivesEmptyLists)
{
    TomoDocument doc;
    doc.grid.reset(new TomoGrid());
    EXPECT_TRUE(doc.uniformSmoothing(4, 1.0).empty());
    EXPECT_TRUE(doc.rayBasedSmoothing(4, 1.0).empty());
    EXPECT_TRUE(doc.gaussianRayDensitySmoothing(4, 1.0).empty());
}

TEST(Smoothing, WindowWiderThanTheGrid)
{
    TomoDocument doc = documentWithGrid(2, 3, 1.0, {0.001, 0.002, 0.003, 0.004, 0.005, 0.006});
    // The window covers all six cells from every cell, so every output is their mean, 0.021 / 6.
    for (double v : doc.uniformSmoothing(1000000, 1.0))
        EXPECT_DOUBLE_EQ(v, 0.0035);
}

namespace {

// The ray-based filling step written plainly: every cell against every ray
// cell. model selects the slowness fill (fourth-power weights), otherwise the
// hit-count fill; reach2 is the squared radius.
std::vector<double> plainRayFill(const TomoDocument& doc, bool model, double reach2)
{
    const TomoGrid& g = *doc.grid;
    const std::size_t n = g.cells.size();
    std::vector<double> cx(n), cz(n);
    for (std::size_t i = 0; i < n; ++i) {
        const GridCell& c = g.cells[i];
        // The centre's x lies midway between the first and last top nodes; its z lies midway
        // between the top-left and bottom-right nodes.
        cx[i] = (g.nodes[c.top[0]].x + g.nodes[c.top[g.nV - 1]].x) / 2;
        cz[i] = (g.nodes[c.top[0]].z + g.nodes[c.bottom[g.nV - 1]].z) / 2;
    }
    std::vector<double> out(n);
    for (std::size_t j = 0; j < n; ++j) {
        // A ray cell keeps its own value: its slowness, or its hit count.
        if (doc.rayHits[j] > 0) {
            out[j] = model ? g.cells[j].slowness : double(doc.rayHits[j]);
            continue;
        }
        // λ is the squared log of this cell's own velocity. For slowness 0.002 the velocity is
        // 500, ln 500 ≈ 6.21, and λ ≈ 38.6.
        const double lambda = std::pow(std::log(1.0 / g.cells[j].slowness), 2.0);
        double weights = 0, weighted = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (doc.rayHits[k] == 0)
                continue;
            const double d2 = (cx[j] - cx[k]) * (cx[j] - cx[k]) + (cz[j] - cz[k]) * (cz[j] - cz[k]);
            // The check is strict, so a ray cell exactly at the reach is left out. In the 10 m row
            // test, 40 m is not below 40, so that cell keeps its value.
            if (model ? !(std::sqrt(d2) < std::sqrt(reach2)) : !(d2 < reach2))
                continue;
            const double b = std::exp(-(model ? d2 * d2 : d2) / (2 * lambda));
            weights += b;
            // The model fill averages velocities and the density fill averages hit counts. Either
            // average is inverted on the next line.
            weighted += b * (model ? 1.0 / g.cells[k].slowness : double(doc.rayHits[k]));
        }
        const double v = 1.0 / (weighted / weights);
        // With no ray cell in reach, v would be a division by zero. The cell keeps its slowness
        // instead, or gets 0 for density.
        out[j] = weights > 0 ? v : (model ? g.cells[j].slowness : 0.0);
    }
    return out;
}

// The row-only window mean, the same as uniform smoothing with ratio 0, clipped at both ends of
// each row.
std::vector<double> rowMean(const TomoGrid& g, const std::vector<double>& f, int N)
{
    std::vector<double> out(f.size());
    for (unsigned r = 0; r < g.righe; ++r)
        for (int c = 0; c < int(g.col); ++c) {
            double sum = 0;
            int count = 0;
            for (int k = std::max(0, c - N); k <= std::min(int(g.col) - 1, c + N); ++k) {
                sum += f[r * g.col + k];
                ++count;
            }
            out[r * g.col + c] = sum / count;
        }
    return out;
}

}  // namespace

TEST(Smoothing, RayBasedSearchMissesNoRayCellUnderRoughGround)
{
    // Hilly ground bends the cells; the result must equal a plain search over
    // all ray cells.
    Splines::LinearSpline hills;
    hills.build(std::vector<double>{0, 5, 9, 14, 20, 31}, std::vector<double>{0, 3.5, -1, 4, 0.5, 2});
    const unsigned int R = 8, C = 30;
    std::vector<double> s(R * C);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 1.0 / (300.0 + 40.0 * double(i / C) + 3.0 * double(i % 7));
    TomoDocument doc;
    doc.grid.reset(new TomoGrid(R, C, 4, 1.0, s, hills));
    doc.rayHits.assign(R * C, 0);
    // Since 37 and 11 share no factor, the ray cells are exactly those whose index is a multiple
    // of 11, with 1 to 4 hits each.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((i * 37) % 11 == 0)
            doc.rayHits[i] = unsigned(1 + i % 4);
    for (int N : {1, 2, 3}) {
        // The model fill reaches side and the density fill reaches side times √2, given as squared
        // radii.
        const double side = N * doc.grid->aLato;
        const std::vector<double> model = doc.rayBasedSmoothing(N, 0.0);
        const std::vector<double> density = doc.rayBasedRayDensitySmoothing(N, 0.0);
        const std::vector<double> expectedModel = rowMean(*doc.grid, plainRayFill(doc, true, side * side), N);
        const std::vector<double> expectedDensity = rowMean(*doc.grid, plainRayFill(doc, false, 2 * side * side), N);
        // The results must match exactly, bit for bit.
        EXPECT_EQ(model, expectedModel) << N;
        EXPECT_EQ(density, expectedDensity) << N;
    }
}

// The seven layers of the profile view against numpy, and their edge cases.
#include "profile_fixture.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkStructuredGrid.h>

namespace {

// Checks the seven layer arrays that vtkViewer builds from a TomoDocument. A sloping grid is
// compared with a reference file for positions, visibility, values and ranges. Table-driven edge
// cases each change a default 2 x 3 document, build, and check. Finally, builders are called with
// no document or no grid. kResetPair is the (FLT_MAX, -FLT_MAX) range a layer reports when no
// drawn cell updates it.
const std::pair<double, double> kResetPair{FLT_MAX, -FLT_MAX};

// 1e-9 relative, absolute below 1 (the Laplacian and gradients of nearly equal
// velocities cancel to small numbers).
void expectClose(double actual, double expected, const std::string& what)
{
    // An infinite expected value must match exactly, since no tolerance around infinity would mean
    // anything; a Q with zero attenuation is one example.
    if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected) << what;
        return;
    }
    // The tolerance is 1e-9 times the larger of 1 and the expected magnitude: 1e-6 at 1000 m/s,
    // and 1e-9 for values near 0.
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// Dimensions are cols x rows x 1 and point k is cell k, so positions, visibility and every layer
// value are compared index by index with the reference.
TEST(ProfileLayers, MatchNumpyOnASlopingGrid)
{
    LayersReference ref;
    ASSERT_TRUE(ref.read(referencePath())) << referencePath();
    TomoDocument doc;
    // Hands the reference's grid to the document.
    doc.grid.reset(ref.grid());
    doc.xOffset = ref.xOffset;
    doc.Q_freq = ref.qFrequency;
    doc.has_attenuation = true;
    doc.info_density = ref.density;
    vtkViewer view;
    view.setTomoDocument(&doc);
    buildAllLayers(view);

    ASSERT_TRUE(view.grid);
    int dims[3];
    view.grid->GetDimensions(dims);
    EXPECT_EQ(dims[0], int(ref.cols));
    EXPECT_EQ(dims[1], int(ref.rows));
    EXPECT_EQ(dims[2], 1);
    const std::size_t cells = std::size_t(ref.rows) * ref.cols;
    ASSERT_EQ(view.grid->GetNumberOfPoints(), vtkIdType(cells));
    EXPECT_EQ(view.drawnCells, ref.drawn);
    for (std::size_t k = 0; k < cells; ++k) {
        double p[3];
        view.grid->GetPoint(vtkIdType(k), p);
        expectClose(p[0], ref.x[k], "x of cell " + std::to_string(k));
        expectClose(p[1], ref.y[k], "y of cell " + std::to_string(k));
        EXPECT_EQ(p[2], 0.0);
        EXPECT_EQ(bool(view.grid->IsPointVisible(vtkIdType(k))), bool(ref.drawn[k])) << k;
    }
    for (std::size_t l = 0; l < 7; ++l) {
        const std::string name = LayersReference::layerNames[l];
        vtkDoubleArray* array = view.layerArray(referenceLayer(l));
        ASSERT_NE(array, nullptr) << name;
        ASSERT_EQ(array->GetNumberOfTuples(), vtkIdType(cells)) << name;
        EXPECT_EQ(array->GetNumberOfComponents(), 1) << name;
        for (std::size_t k = 0; k < cells; ++k)
            expectClose(array->GetValue(vtkIdType(k)), ref.layers[l][k], name + " of cell " + std::to_string(k));
        // Each layer's minimum and maximum are compared with the reference as well.
        const auto range = view.layerRange(referenceLayer(l));
        expectClose(range.first, ref.ranges[name].first, name + " minimum");
        expectClose(range.second, ref.ranges[name].second, name + " maximum");
    }
    const char* arrayNames[] = {"Isovalues", "VerticalGradientIsovalues", "NormalizedVerticalGradientIsovalues",
                                "LaplacianIsovalues", "information_density", "Attenuation", "Q factor"};
    for (std::size_t l = 0; l < 7; ++l)
        EXPECT_STREQ(view.layerArray(referenceLayer(l))->GetName(), arrayNames[l]);
    // The velocity layer is the active scalars after its build.
    EXPECT_EQ(view.grid->GetPointData()->GetScalars(), view.velocityArray.Get());
}

// Each case gives a change to the default document, the builder to run and the checks. check also
// gets the document, so it can change it after the build.
struct EdgeCase {
    const char* name;
    std::function<void(TomoDocument&)> prepare;  // after a 2 x 3 grid of 500..1000 m/s is set
    std::function<void(vtkViewer&)> build;
    std::function<void(vtkViewer&, TomoDocument&)> check;
};

// Wrappers give buildAllLayers and the member updateAllLayers the single signature the build field
// takes.
void buildAll(vtkViewer& view)
{
    buildAllLayers(view);
}

void updateAll(vtkViewer& view)
{
    view.updateAllLayers();
}

std::vector<double> valuesOf(vtkDoubleArray* array)
{
    std::vector<double> values;
    // A null array yields an empty list, so checks on layers that were not built still compare.
    for (vtkIdType k = 0; array && k < array->GetNumberOfTuples(); ++k)
        values.push_back(array->GetValue(k));
    return values;
}

TEST(ProfileLayers, EdgeCases)
{
    const double biggest = std::numeric_limits<double>::max();
    const EdgeCase cases[] = {
        {"one row: no vertical gradients, Laplacian from left and right only",
         [](TomoDocument& doc) { doc.grid.reset(flatGrid(1, 4, {500.0, 700.0, 400.0, 1000.0})); }, buildAll,
         [](vtkViewer& view, TomoDocument&) {
             EXPECT_EQ(valuesOf(view.verticalGradientArray), std::vector<double>(4, 0.0));
             EXPECT_EQ(valuesOf(view.normalizedGradientArray), std::vector<double>(4, 0.0));
             // With one row there is no row below, so both gradients are 0. The Laplacian is 2v
             // minus both side neighbours inside the row, and v minus the one neighbour at each
             // end: 2 x 700 - (500 + 400) = 500.
             EXPECT_EQ(valuesOf(view.laplacianArray),
                       (std::vector<double>{500.0 - 700.0, 1400.0 - 900.0, 800.0 - 1700.0, 1000.0 - 400.0}));
         }},
        {"row 0 of the normalized gradient is 0 (depth 0)",
         [](TomoDocument& doc) { doc.grid.reset(flatGrid(3, 2, {500.0, 600.0, 1000.0, 1200.0, 1500.0, 1500.0})); },
         buildAll,
         [](vtkViewer& view, TomoDocument&) {
             // Row 1 of 1 m cells lies 1 m deep: (1500 - 1000) / 1500 x 1.
             const std::vector<double> expected{0.0, 0.0, 500.0 / 1500.0, 300.0 / 1500.0, 0.0, 0.0};
             // The vertical gradient is the next row's velocity minus this row's, and 0 on the
             // last row: 1000 - 500 = 500 for cell 0. The normalized value divides by the velocity
             // below, 1500, and is 0 in row 0.
             EXPECT_EQ(valuesOf(view.normalizedGradientArray), expected);
             EXPECT_EQ(valuesOf(view.verticalGradientArray),
                       (std::vector<double>{500.0, 600.0, 500.0, 300.0, 0.0, 0.0}));
         }},
        {"Q frequency unset (-2): the Q layer uses 50 Hz, as the exported files",
         [](TomoDocument& doc) { doc.Q_freq = -2.0; }, buildAll,
         [](vtkViewer& view, TomoDocument&) {
             ASSERT_NE(view.qFactorArray, nullptr);
             // The expected Q is pi f / (v x 0.05). At 500 m/s and 50 Hz, 500 x 0.05 / 50 = 0.5,
             // so Q is about 6.28. The minimum comes from the fastest cell, 1000 m/s, giving pi.
             EXPECT_DOUBLE_EQ(view.qFactorArray->GetValue(0), M_PI / (500.0 * 0.05 / 50.0));
             EXPECT_DOUBLE_EQ(view.layerRange(ProfileLayer::QFactor).first, M_PI / (1000.0 * 0.05 / 50.0));
             // Showing type 22 must make the Q array the grid's active scalars.
             view.showProfile(22);
             EXPECT_EQ(view.grid->GetPointData()->GetScalars(), view.qFactorArray.Get());
         }},
        {"Q frequency 0 (an empty frequency field): 50 Hz too",
         [](TomoDocument& doc) { doc.Q_freq = 0.0; }, buildAll,
         [](vtkViewer& view, TomoDocument&) {
             ASSERT_NE(view.qFactorArray, nullptr);
             EXPECT_DOUBLE_EQ(view.qFactorArray->GetValue(5), M_PI / (1000.0 * 0.05 / 50.0));
         }},
        {"no drawn cell: every range keeps the reset pair",
         [](TomoDocument& doc) {
             // All six cells are undrawn, so no value updates any range.
             doc.grid.reset(flatGrid(2, 3, {500, 600, 700, 800, 900, 1000}, std::vector<bool>(6, false)));
         },
         buildAll,
         [](vtkViewer& view, TomoDocument&) {
             for (std::size_t l = 0; l < 7; ++l)
                 EXPECT_EQ(view.layerRange(ProfileLayer(l)), kResetPair) << l;
             EXPECT_EQ(view.drawnCells, std::vector<bool>(6, false));
             view.showProfile(5);  // a scene of nothing but axes and texts
             // The rendering is checked only when a display exists; the range checks hold either
             // way.
             if (std::getenv("DISPLAY"))
                 EXPECT_FALSE(view.renderToImage(160, 120).isNull());
         }},
        {"a grid without cells: no profile",
         [](TomoDocument& doc) {
             auto* empty = new TomoGrid();
             empty->col = 4;
             doc.grid.reset(empty);
         },
         buildAll,
         [](vtkViewer& view, TomoDocument&) {
             EXPECT_EQ(view.grid, nullptr);
             view.showProfile(7);
             EXPECT_EQ(view.showType, 5);
         }},
        {"a cell list that does not fill rows x columns: no profile",
         [](TomoDocument& doc) {
             TomoGrid* grid = flatGrid(2, 3, {500, 600, 700, 800, 900, 1000});
             grid->col = 4;  // 8 points for 6 cells
             doc.grid.reset(grid);
         },
         buildAll,
         [](vtkViewer& view, TomoDocument&) {
             EXPECT_EQ(view.grid, nullptr);
             view.showProfile(5);
         }},
        {"no amplitude data: no attenuation layer",
         [](TomoDocument& doc) { doc.has_attenuation = false; }, buildAll,
         [](vtkViewer& view, TomoDocument&) {
             EXPECT_EQ(view.attenuationArray, nullptr);
             EXPECT_EQ(view.layerRange(ProfileLayer::Attenuation), kResetPair);
         }},
        {"density shorter than the grid: -1 for the cells it does not reach",
         [](TomoDocument& doc) { doc.info_density = {3.0, 4.0}; }, buildAll,
         [](vtkViewer& view, TomoDocument&) {
             // Cells beyond the density list get -1, and that -1 becomes the range's minimum.
             EXPECT_EQ(valuesOf(view.densityArray), (std::vector<double>{3.0, 4.0, -1.0, -1.0, -1.0, -1.0}));
             EXPECT_EQ(view.layerRange(ProfileLayer::InformationDensity), std::make_pair(-1.0, 4.0));
         }},
        {"zero slowness and zero attenuation: kept in the layers, out of the ranges",
         [](TomoDocument& doc) {
             doc.grid.reset(flatGrid(2, 3, {500, 0.0, 700, 800, 900, 1000}, {}, {0.05, 0.05, 0.0, 0.05, 0.05, 0.05}));
         },
         buildAll,
         [biggest](vtkViewer& view, TomoDocument&) {
             // Cell 1's 0.0 becomes the largest double, which stays in the velocity array and as
             // its finite maximum. Cell 2's zero attenuation gives an infinite Q, and the
             // Laplacian at cell 1 is infinite; both are kept out of the ranges.
             EXPECT_EQ(view.velocityArray->GetValue(1), biggest);
             EXPECT_EQ(view.qFactorArray->GetValue(2), std::numeric_limits<double>::infinity());
             EXPECT_EQ(view.laplacianArray->GetValue(1), std::numeric_limits<double>::infinity());
             for (std::size_t l = 0; l < 7; ++l) {
                 const auto range = view.layerRange(ProfileLayer(l));
                 EXPECT_TRUE(std::isfinite(range.first) && std::isfinite(range.second)) << l;
                 EXPECT_LE(range.first, range.second) << l;
             }
             EXPECT_EQ(view.layerRange(ProfileLayer::Velocity).second, biggest);
             // The largest finite Q comes from the slowest attenuating cell at 500 m/s and 40 Hz:
             // 500 x 0.05 / 40 = 0.625, and pi / 0.625 is about 5.03.
             EXPECT_EQ(view.layerRange(ProfileLayer::QFactor).second, M_PI / (500.0 * 0.05 / 40.0));
         }},
        {"updateAllLayers builds the Q layer when the frequency is set",
         [](TomoDocument& doc) { doc.Q_freq = 25.0; }, updateAll,
         [](vtkViewer& view, TomoDocument&) {
             ASSERT_NE(view.qFactorArray, nullptr);
             // At 25 Hz, 500 x 0.05 / 25 = 1, so Q = pi, and velocity stays the active scalars
             // after updateAllLayers.
             EXPECT_DOUBLE_EQ(view.qFactorArray->GetValue(0), M_PI / (500.0 * 0.05 / 25.0));
             EXPECT_EQ(view.grid->GetPointData()->GetScalars(), view.velocityArray.Get());
         }},
        {"layers of another grid are dropped or never attached",
         [](TomoDocument&) {}, buildAll,
         [](vtkViewer& view, TomoDocument& doc) {
             // A smaller grid; only the velocity layer is rebuilt, as after an
             // inversion run before the other builders.
             doc.grid.reset(flatGrid(1, 2, {800.0, 900.0}));
             // Only the velocity array now fits the 2-point grid; the other arrays still hold 6
             // values. Each type that would show one of them must leave no active scalars rather
             // than attach an array of the wrong length.
             view.buildVelocityLayer();
             for (int type : {7, 10, 13, 16, 19, 22}) {
                 view.showProfile(type);
                 EXPECT_EQ(view.grid->GetPointData()->GetScalars(), nullptr) << type;
             }
             view.showProfile(5);
             EXPECT_EQ(view.grid->GetPointData()->GetScalars(), view.velocityArray.Get());
             // A builder that stops drops its old array.
             doc.has_attenuation = false;
             view.buildAttenuationLayer();
             EXPECT_EQ(view.attenuationArray, nullptr);
         }},
    };
    // Each case gets a fresh document and viewer, so no case sees another's layers. prepare runs
    // before setTomoDocument and the build.
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc;
        doc.grid.reset(flatGrid(2, 3, {500, 600, 700, 800, 900, 1000}));
        doc.has_attenuation = true;
        doc.Q_freq = 40.0;
        doc.info_density = {1, 2, 3, 4, 5, 6};
        c.prepare(doc);
        vtkViewer view;
        view.setTomoDocument(&doc);
        c.build(view);
        c.check(view, doc);
    }
}

// With no document, and then with a document but no grid, the builders leave the grid and the
// velocity array null and the height at 0. Once a grid exists, buildVelocityLayer alone sets the
// height.
TEST(ProfileLayers, BuildersWithoutAGridChangeNothing)
{
    TomoDocument doc;
    vtkViewer view;
    view.buildVelocityLayer();  // no document
    view.setTomoDocument(&doc);
    buildAllLayers(view);       // no grid
    EXPECT_EQ(view.grid, nullptr);
    EXPECT_EQ(view.velocityArray, nullptr);
    EXPECT_EQ(view.getGridHeight(), 0.0);
    doc.grid.reset(flatGrid(3, 2, {500, 600, 700, 800, 900, 1000}));
    view.buildVelocityLayer();
    EXPECT_DOUBLE_EQ(view.getGridHeight(), 2.0);  // centres from y -0.5 to -2.5
}

} // namespace

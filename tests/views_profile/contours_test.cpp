// Isolines on a section whose velocity grows linearly with depth, so every
// isoline lies at an analytic depth: the contour values, the line positions,
// the labels, the line colours by show type and the filled bands by pixels.
#include "profile_fixture.h"
#include "render_fixture.h"
#include "scene_inspection.h"

#include "views/contour_filter.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkLabeledDataMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkStructuredGrid.h>

namespace {

// Builds a 12 by 30 section of 1 m cells whose velocity grows by 100 m/s per metre of depth, so
// each isovalue has a known depth. It then checks the contour values createContourFilter picks,
// where the filter's lines fall, the labels addContourActor places, and rendered pixels for line
// colours and filled bands. LinearSection holds the document and the viewer that points to it. doc
// is declared first, so it is destroyed after view. Rendering tests skip when there is no X
// display. They render at kWidth by kHeight, and pixelOf maps metres into that image.
constexpr int kWidth = 600, kHeight = 400;
// Row r has velocity 550 + 100 r, so the rows run from 550 m/s at a depth of 0.5 m to 1650 m/s at
// a depth of 11.5 m.
constexpr unsigned kRows = 12, kCols = 30;

// v = 500 + 100 x depth (m/s) at every cell centre (depth r + 0.5 in 1 m cells).
double depthOf(double velocity) { return (velocity - 500.0) / 100.0; }

// Each row has one velocity, so every isoline runs level across all 30 columns. For example, 840
// m/s falls between row 2 (750) and row 3 (850), at a depth of 3.4 m.
struct LinearSection {
    TomoDocument doc;
    vtkViewer view;
    // drawn, when given, holds one flag per cell in row order, with row r and column c at index r
    // x 30 + c. An empty vector is passed to flatGrid as it is.
    explicit LinearSection(std::vector<bool> drawn = {})
    {
        std::vector<double> velocity;
        for (unsigned r = 0; r < kRows; ++r)
            for (unsigned c = 0; c < kCols; ++c)
                velocity.push_back(500.0 + 100.0 * (r + 0.5));
        // The document is filled in completely before setTomoDocument and buildAllLayers run on
        // it.
        doc.grid.reset(flatGrid(kRows, kCols, velocity, std::move(drawn)));
        doc.info_density = velocity;  // the density's isolines lie where the velocity's do
        // has_attenuation is set so the attenuation layer is built too. The no-amplitude case in
        // the layers tests shows that the layer stays null without it.
        doc.has_attenuation = true;
        view.setTomoDocument(&doc);
        buildAllLayers(view);
        // Title, scalar bar and markers are switched off so they cannot cover the pixels the
        // rendering tests probe.
        view.showTitle = false;
        view.showScalarBar = false;
        view.showMarkers = false;
    }

    // Gives a new filter over the viewer's grid for one layer's array. With count 0 only the given
    // values are used, as the custom-only cases show.
    vtkSmartPointer<vtkContourFilter> filter(ProfileLayer layer, std::set<double> values, int count = 0)
    {
        return createContourFilter(view.grid, view.layerArray(layer), std::move(values), count);
    }

    // The labels addContourActor places for the show type: (point, value) pairs.
    std::vector<std::pair<std::array<double, 3>, double>> labels(int type)
    {
        // A fresh renderer holds only what addContourActor adds, so the first 2D actor found is
        // the label actor, if there is one.
        auto target = vtkSmartPointer<vtkRenderer>::New();
        view.showType = type;
        view.addContourActor(target, type, nullptr);
        vtkActor2D* actor = find2D<vtkActor2D>(target);
        auto* mapper = actor ? vtkLabeledDataMapper::SafeDownCast(actor->GetMapper()) : nullptr;
        // A missing actor, or a mapper of another class, is recorded as a failure and yields no
        // labels, so the caller's comparisons still run.
        if (!mapper) {
            ADD_FAILURE() << "no label mapper for type " << type;
            return {};
        }
        // Type 20 uses two decimals and every other type uses none. For example, 1060 prints as
        // 1060 with %3.0f.
        EXPECT_EQ(std::string(mapper->GetLabelFormat()), type == 20 ? "%3.2f" : "%3.0f");
        vtkDataSet* data = mapper->GetInput();
        // Each label point carries its isovalue in the Isovalues point array, which is read back
        // together with the point's position.
        vtkDataArray* values = data->GetPointData()->GetArray("Isovalues");
        std::vector<std::pair<std::array<double, 3>, double>> result;
        for (vtkIdType k = 0; k < data->GetNumberOfPoints(); ++k) {
            std::array<double, 3> p;
            data->GetPoint(k, p.data());
            result.push_back({p, values->GetTuple1(k)});
        }
        return result;
    }
};

// Lists the contour values in the filter's own order. The tests compare them index by index
// against ascending lists.
std::vector<double> valuesOf(vtkContourFilter* filter)
{
    std::vector<double> values;
    for (int i = 0; i < filter->GetNumberOfContours(); ++i)
        values.push_back(filter->GetValue(i));
    return values;
}

// Blanking row 11 drops 1650 from the maximum but not the minimum, so the range is 550 to 1550.
// The 10-value case steps by 100, and the single value is the middle, (550 + 1550) / 2 = 1050.
TEST(ContourFilter, ValuesFromTheLayerRangeAndTheCustomValues)
{
    // The bottom row is blanked: the maximum is the largest visible value,
    // 1650 - 100; the minimum covers every point, 550.
    std::vector<bool> drawn(kRows * kCols, true);
    // Row 11 holds indices 330 to 359 in row order.
    for (unsigned c = 0; c < kCols; ++c)
        drawn[(kRows - 1) * kCols + c] = false;
    LinearSection f(drawn);
    const double lo = 550.0, hi = 1550.0;
    // Custom values join the computed ones and duplicates collapse: 1050 given with count 1 yields
    // one 1050. Count 0 uses only the custom set, which may be empty.
    struct Case {
        const char* what;
        int count;
        std::set<double> custom;
        std::vector<double> expected;
    } cases[] = {
        {"10 equally spaced", 10, {}, {550, 650, 750, 850, 950, 1050, 1150, 1250, 1350, 1450, 1550}},
        {"5 with two custom", 5, {1000, 1500}, {lo, 800, 1000, 1050, 1300, 1500, hi}},
        {"1 is the middle", 1, {}, {1050}},
        {"custom only", 0, {600, 1200}, {600, 1200}},
        {"custom only, none given", 0, {}, {}},
        {"1 with a custom value at the middle", 1, {1050}, {1050}},
    };
    for (const Case& c : cases) {
        // Each case builds a new filter, so values from an earlier case cannot carry over.
        const std::vector<double> values = valuesOf(f.filter(ProfileLayer::Velocity, c.custom, c.count));
        // The ASSERT ends the test on a size mismatch before the loop indexes past either vector.
        ASSERT_EQ(values.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-9) << c.what << " value " << i;
    }
}

// An array whose length differs from the grid's point count (359 against 360) gives no contour
// values. A null array gives none either, even with a custom value.
TEST(ContourFilter, AnArrayOfAnotherGridOrWithInfiniteValues)
{
    LinearSection f;
    auto shorter = vtkSmartPointer<vtkDoubleArray>::New();
    shorter->SetNumberOfValues(kRows * kCols - 1);
    shorter->Fill(700.0);
    EXPECT_TRUE(valuesOf(createContourFilter(f.view.grid, shorter, {}, 10)).empty());
    // The grid keeps its own scalars: a drawn contour cannot read past the array.
    EXPECT_EQ(f.view.grid->GetPointData()->GetScalars()->GetNumberOfTuples(), vtkIdType(kRows * kCols));
    EXPECT_TRUE(valuesOf(createContourFilter(f.view.grid, nullptr, {1000}, 0)).empty());

    // A Q factor is infinite where a cell does not attenuate: such values are
    // no end of the range (the lines would be at infinity).
    auto q = vtkSmartPointer<vtkDoubleArray>::New();
    // Values cycle through 10 to 20 by k mod 11, so both ends occur. Cell 5 would hold 15 but is
    // then made infinite.
    q->SetNumberOfValues(kRows * kCols);
    for (vtkIdType k = 0; k < q->GetNumberOfValues(); ++k)
        q->SetValue(k, 10.0 + double(k % 11));
    q->SetValue(5, std::numeric_limits<double>::infinity());
    // With the infinity left out, the range is 10 to 20, and count 2 gives its ends and its
    // middle: 10, 15 and 20.
    const std::vector<double> values = valuesOf(createContourFilter(f.view.grid, q, {}, 2));
    EXPECT_EQ(values, (std::vector<double>{10.0, 15.0, 20.0}));
}

// Linear interpolation between cell centres at depths r + 0.5 puts each isovalue exactly at
// depthOf. For example, 620 m/s lies between 550 and 650 at a depth of 1.2 m, that is y = -1.2.
TEST(ContourLines, EveryIsolinePointLiesAtItsAnalyticDepth)
{
    LinearSection f;
    const std::set<double> values{620, 840, 1060, 1280, 1500};
    auto filter = f.filter(ProfileLayer::Velocity, values);
    filter->Update();
    vtkPolyData* lines = filter->GetOutput();
    vtkDataArray* scalars = lines->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    std::map<double, int> pointsPerValue;
    for (vtkIdType k = 0; k < lines->GetNumberOfPoints(); ++k) {
        const double value = scalars->GetTuple1(k);
        // Every output point must carry one of the requested values exactly; the ASSERT stops the
        // test at any stray value.
        ASSERT_EQ(values.count(value), 1u) << value;
        ++pointsPerValue[value];
        EXPECT_NEAR(lines->GetPoint(k)[1], -depthOf(value), 1e-6) << value;
        // x stays between the first and last column centres, 0.5 m and 29.5 m, because the grid
        // has no points beyond them.
        EXPECT_GE(lines->GetPoint(k)[0], 0.5 - 1e-9);
        EXPECT_LE(lines->GetPoint(k)[0], kCols - 0.5 + 1e-9);
    }
    // Each line must have at least one point per column of centres, which is 30 points.
    for (double value : values)
        EXPECT_GE(pointsPerValue[value], int(kCols)) << value;
}

// A line qualifies when it has at least minLabelPoints points, and every N-th qualifying line,
// counted from the lowest value, gets one label. N = 2 labels the 1st, 3rd and 5th lines (620,
// 1060, 1500), N = 3 the 1st and 4th (620, 1280), and N = 0 labels none.
TEST(ContourLines, LabelsOnEveryNthQualifyingLine)
{
    LinearSection f;
    // The filter is stored on the view; addContourActor draws its labels from it.
    f.view.contourFilter = f.filter(ProfileLayer::Velocity, {620, 840, 1060, 1280, 1500});
    // Each line crosses the 30 columns of cell centres: 30 points.
    struct Case {
        int minPoints, everyN;
        std::set<double> labelled;
    } cases[] = {
        {25, 2, {620, 1060, 1500}},
        {30, 2, {620, 1060, 1500}},  // exactly the minimum qualifies
        {31, 2, {}},                 // one point short
        {25, 0, {}},
        {25, 1, {620, 840, 1060, 1280, 1500}},
        {25, 3, {620, 1280}},
    };
    for (const Case& c : cases) {
        f.view.minLabelPoints = c.minPoints;
        f.view.labelEveryNLines = c.everyN;
        std::set<double> labelled;
        // Each label must lie at the depth of its own line.
        for (const auto& [point, value] : f.labels(2)) {
            labelled.insert(value);
            EXPECT_NEAR(point[1], -depthOf(value), 1e-6) << "a label off its line";
        }
        EXPECT_EQ(labelled, c.labelled) << "min " << c.minPoints << " every " << c.everyN;
        // Comparing the count as well catches two labels on one line, which the set would merge
        // into one.
        EXPECT_EQ(f.labels(2).size(), c.labelled.size());
    }
    f.labels(20);  // attenuation labels carry two decimals
}

// The colours found in a band of rows around the isoline depths, at x = 15 m.
struct LineColours {
    // Each flag is set once any probed pixel matches. Black is checked with near's default
    // tolerance. Grey is checked within 2 of 127 or 128, because 0.5 x 255 = 127.5 may round
    // either way.
    bool black = false, grey = false;
};

// Probes nine pixels, from 4 above to 4 below the pixel of each depth at x = 15 m. A line a few
// pixels thick, or one pixel off through rounding, is still found.
LineColours coloursAlongColumn(LinearSection& f, const QImage& image, const std::vector<double>& depths)
{
    LineColours found;
    for (double depth : depths) {
        const QPoint centre = pixelOf(f.view, 15.0, -depth, kHeight);
        for (int dy = -4; dy <= 4; ++dy) {
            const QColor c = image.pixelColor(centre + QPoint(0, dy));
            found.black = found.black || near(c, 0, 0, 0);
            found.grey = found.grey || near(c, 127, 127, 127, 2) || near(c, 128, 128, 128, 2);
        }
    }
    return found;
}

// builtInPalettes is iterated by value, so the limits set here go only to the copy passed to
// setPalette. If no palette has that name, the view keeps its current palette.
void useBlueToRed(vtkViewer& view, double lo, double hi)
{
    for (ColorPalette palette : builtInPalettes())
        if (palette.name == "Blue to red") {
            palette.min_db = lo;
            palette.max_db = hi;
            view.setPalette(palette);
        }
}

// Renders twice with grey as the contour colour. With type 8 on the velocity filter, every probed
// line must be black and none grey; with type 17 on the density filter, the reverse must hold.
TEST(ContourLines, VerticalGradientGetsBlackLinesOnlyDensityGreyOnly)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    LinearSection f;
    // No labels are drawn, so label text cannot add black pixels near the probes.
    f.view.labelEveryNLines = 0;
    f.view.contourColor = {0.5, 0.5, 0.5};
    ASSERT_TRUE(showExposed(f.view, kWidth, kHeight));
    // The probe depths are 3.4 m and 7.8 m.
    const std::vector<double> depths{depthOf(840), depthOf(1280)};

    useBlueToRed(f.view, 0.0, 100.0);
    f.view.contourFilter = f.filter(ProfileLayer::Velocity, {840, 1280});
    f.view.showProfile(8);
    const LineColours gradient = coloursAlongColumn(f, f.view.renderToImage(kWidth, kHeight), depths);
    EXPECT_TRUE(gradient.black);
    EXPECT_FALSE(gradient.grey);

    // The density array copies the velocities, so its 840 and 1280 lines fall at the same depths.
    // The palette here spans the same 550 to 1650 range.
    useBlueToRed(f.view, 550.0, 1650.0);
    f.view.contourFilter = f.filter(ProfileLayer::InformationDensity, {840, 1280});
    f.view.showProfile(17);
    const LineColours density = coloursAlongColumn(f, f.view.renderToImage(kWidth, kHeight), depths);
    EXPECT_FALSE(density.black);
    EXPECT_TRUE(density.grey);
}

// Each band between consecutive contour values takes the palette colour of its lower bound. The
// palette spans 550 to 1650, so the 840 to 1280 band shows the colour at (840 - 550) / 1100, about
// 0.264.
TEST(ContourLines, FilledBandsInThePaletteColourOfTheirLowerValue)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    LinearSection f;
    f.view.labelEveryNLines = 0;
    ASSERT_TRUE(showExposed(f.view, kWidth, kHeight));
    // front() takes the first built-in palette, whatever its name. bandColour reads this same
    // copy, so the expected colours and the drawn colours come from one gradient.
    ColorPalette rgb = builtInPalettes().front();
    rgb.min_db = 550.0;
    rgb.max_db = 1650.0;
    f.view.setPalette(rgb);
    f.view.contourFilter = f.filter(ProfileLayer::Velocity, {840, 1280});
    auto bandColour = [&](double lower) { return rgb.color_gradient.getColorAt((lower - 550.0) / 1100.0); };

    // Bands 550-840, 840-1280, 1280-1650, probed at their centres and at
    // two more depths inside each.
    f.view.showProfile(3);
    QImage image = f.view.renderToImage(kWidth, kHeight);
    const double limits[] = {550, 840, 1280, 1650};
    for (int band = 0; band < 3; ++band) {
        const QColor expected = bandColour(limits[band]);
        const double top = depthOf(limits[band]), bottom = depthOf(limits[band + 1]);
        // Probes at 30, 50 and 70 percent of each band's depth span, away from the lines at its
        // edges. For example, 840 to 1280 spans 3.4 m to 7.8 m, with its centre at 5.6 m.
        for (double where : {0.5, 0.3, 0.7}) {
            const double depth = top + (bottom - top) * where;
            const QColor seen = image.pixelColor(pixelOf(f.view, 9.0, -depth, kHeight));
            EXPECT_TRUE(near(seen, expected.red(), expected.green(), expected.blue()))
                << "band " << band << " at " << depth << " m: " << describe(seen) << " instead of "
                << describe(expected);
        }
    }

    // No line long enough: one band over the whole range, in the colour at 0.
    f.view.minLabelPoints = 1000;
    f.view.showProfile(3);
    image = f.view.renderToImage(kWidth, kHeight);
    const QColor first = bandColour(550.0);
    // These depths span the section and include points on either side of where the 3.4 m and 7.8 m
    // lines would lie, so any band left over would show.
    for (double depth : {1.0, 2.0, 5.0, 6.0, 9.5, 11.0}) {
        const QColor seen = image.pixelColor(pixelOf(f.view, 20.0, -depth, kHeight));
        EXPECT_TRUE(near(seen, first.red(), first.green(), first.blue())) << depth << " m: " << describe(seen);
    }
}

} // namespace

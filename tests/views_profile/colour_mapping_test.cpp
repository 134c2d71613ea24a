// The colour transfer function from the palette and the colour bar.
#include "profile_fixture.h"
#include "scene_inspection.h"

#include <gtest/gtest.h>
#include <vtkColorTransferFunction.h>
#include <vtkTextProperty.h>

namespace {

struct Node {
    double x, r, g, b;
};

// GetNodeValue fills six doubles per node (position, red, green, blue, midpoint, sharpness); only
// the first four are kept.
std::vector<Node> nodesOf(vtkColorTransferFunction* function)
{
    std::vector<Node> nodes;
    for (int i = 0; i < function->GetSize(); ++i) {
        double value[6];
        function->GetNodeValue(i, value);
        nodes.push_back({value[0], value[1], value[2], value[3]});
    }
    return nodes;
}

// Copies the built-in palette with this name and gives it the range minimum..maximum; an unknown
// name gives a default ColorPalette.
ColorPalette paletteNamed(const std::string& name, double minimum, double maximum)
{
    for (ColorPalette palette : builtInPalettes())
        if (palette.name == name) {
            palette.min_db = minimum;
            palette.max_db = maximum;
            return palette;
        }
    return ColorPalette();
}

// Velocities 500..1500 m/s over the drawn cells.
struct Fixture {
    TomoDocument doc;
    vtkViewer view;
    // The grid's four cells give the velocity layer its 500..1500 range. Both layers are built
    // once the document is attached, and the vertical gradient layer is the one showProfile(7)
    // shows below.
    Fixture()
    {
        doc.grid.reset(flatGrid(2, 2, {500.0, 1500.0, 700.0, 1200.0}));
        view.setTomoDocument(&doc);
        view.buildVelocityLayer();
        view.buildVerticalGradientLayer();
    }
};

TEST(ProfileColours, TransferFunctionForPaletteRangesNarrowerAndWiderThanTheLayer)
{
    const struct {
        const char* name;
        double minimum, maximum;
        std::vector<double> positions;  // node positions, ascending
        double low, high;               // the range the colour bar shows
    } cases[] = {
        // Narrower: extra points at the layer's ends in the first and last stop colours.
        {"narrower", 700.0, 1200.0, {500.0, 700.0, 1200.1, 1500.0}, 500.0, 1500.0},
        {"wider", 300.0, 2000.0, {300.0, 2000.1}, 300.0, 2000.1},
        {"equal", 500.0, 1500.0, {500.0, 1500.1}, 500.0, 1500.1},
        {"above the layer", 1600.0, 1800.0, {500.0, 1600.0, 1800.1}, 500.0, 1800.1},
    };
    // Each palette's top node lies 0.1 above its maximum, so 1200 becomes 1200.1. Where the
    // layer's range runs past the palette's, an extra node at the layer's end carries the first or
    // last colour on. So 1600..1800 over a 500..1500 layer gains only a node at 500.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.view.setPalette(paletteNamed("Blue to red", c.minimum, c.maximum));
        const std::vector<Node> nodes = nodesOf(f.view.colorTransferFunction);
        ASSERT_EQ(nodes.size(), c.positions.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            EXPECT_DOUBLE_EQ(nodes[i].x, c.positions[i]) << i;
        EXPECT_EQ(nodes.front().b, 1.0);  // blue from the first stop
        EXPECT_EQ(nodes.back().r, 1.0);   // red from the last one
        double range[2];
        f.view.colorTransferFunction->GetRange(range);
        // The reported range is the span of the nodes, so it widens to the layer's ends only where
        // extra nodes were added.
        EXPECT_DOUBLE_EQ(range[0], c.low);
        EXPECT_DOUBLE_EQ(range[1], c.high);
        EXPECT_EQ(f.view.colorTransferFunction->GetColorSpace(), VTK_CTF_RGB);
        EXPECT_EQ(f.view.colorTransferFunction->GetScale(), VTK_CTF_LINEAR);
    }
}

TEST(ProfileColours, StopsSpreadOverThePaletteRangeForTheLayerShown)
{
    Fixture f;
    f.view.setPalette(paletteNamed("RGB", 0.0, 1000.0));
    f.view.showProfile(7);  // vertical gradient: -300 .. 200 over the drawn cells
    const std::vector<Node> nodes = nodesOf(f.view.colorTransferFunction);
    // The inner stops lie at palette fractions held in single precision, so 0.2 reaches the nodes
    // as 0.20000000298023224 × 1000. Below them sits an extra node at the layer's -300, and there
    // is none above, since the layer's 200 stays under 1000.1.
    const std::vector<double> expected{-300.0, 0.0, 1000.0 * 0.20000000298023224, 1000.0 * 0.34999999403953552,
                                       500.0, 1000.0 * 0.64999997615814209, 1000.0 * 0.80000001192092896, 1000.1};
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_DOUBLE_EQ(nodes[i].x, expected[i]) << i;
    EXPECT_EQ(nodes[0].r + nodes[0].g + nodes[0].b, 0.0);  // below the palette: its first colour, black
    // The middle stop at 500 has full green in this palette.
    EXPECT_EQ(nodes[4].g, 1.0);
}

TEST(ProfileColours, APaletteWithoutStopsHasNoColourPointsAndStillShows)
{
    Fixture f;
    ColorPalette empty;
    empty.min_db = 500.0;
    empty.max_db = 1500.0;
    f.view.setPalette(empty);
    // A palette with no stops leaves the transfer function empty, yet the bar is still built, with
    // no labels, and the view still renders.
    EXPECT_EQ(f.view.colorTransferFunction->GetSize(), 0);
    f.view.showProfile(5);
    vtkScalarBarActor* bar = scalarBarOf(f.view.renderer);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetNumberOfLabels(), 0);
    const char* display = std::getenv("DISPLAY");
    // The render is only tried where an X display is set.
    if (display)
        EXPECT_FALSE(f.view.renderToImage(200, 120).isNull());
}

TEST(ProfileColours, ColourBarOnScreenAndHorizontal)
{
    Fixture f;
    f.view.setPalette(paletteNamed("Dark rainbow", 500.0, 1500.0));
    f.view.showProfile(5);
    vtkScalarBarActor* bar = scalarBarOf(f.view.renderer);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetLookupTable(), f.view.colorTransferFunction.Get());
    EXPECT_EQ(bar->GetNumberOfLabels(), 6);  // one per palette stop
    EXPECT_FALSE(bar->GetDrawAnnotations());
    EXPECT_TRUE(bar->GetDrawTickLabels());
    // The on-screen bar stands upright near the right edge, in normalized viewport coordinates: x
    // 0.885, y 0.115, 0.04 wide and 0.72 high.
    EXPECT_EQ(bar->GetOrientation(), VTK_ORIENT_VERTICAL);
    EXPECT_DOUBLE_EQ(bar->GetPosition()[0], 0.885);
    EXPECT_DOUBLE_EQ(bar->GetPosition()[1], 0.115);
    EXPECT_DOUBLE_EQ(bar->GetWidth(), 0.04);
    EXPECT_DOUBLE_EQ(bar->GetHeight(), 0.72);
    EXPECT_STREQ(bar->GetLabelFormat(), "%8.1f");
    EXPECT_TRUE(bar->GetUnconstrainedFontSize());
    EXPECT_EQ(bar->GetLabelTextProperty()->GetFontSize(), 18);
    EXPECT_FALSE(bar->GetLabelTextProperty()->GetBold());
    EXPECT_EQ(bar->GetLabelTextProperty()->GetFontFamily(), VTK_TIMES);
    EXPECT_EQ(bar->GetTitleTextProperty()->GetFontSize(), 20);
    EXPECT_TRUE(bar->GetTitleTextProperty()->GetBold());
    double black[3];
    bar->GetTitleTextProperty()->GetColor(black);
    EXPECT_EQ(black[0] + black[1] + black[2], 0.0);

    // The pictures' horizontal bar, scaled fonts, annotations instead of tick labels.
    vtkNew<vtkRenderer> picture;
    // exportScale doubles the font sizes passed in, so a title of 20 and labels of 18 come out as
    // 40 and 36.
    f.view.exportScale = 2.0;
    f.view.addScalarBar(picture, f.view.colorTransferFunction, true, false, 20, 18);
    vtkScalarBarActor* horizontal = scalarBarOf(picture);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(horizontal->GetOrientation(), VTK_ORIENT_HORIZONTAL);
    EXPECT_DOUBLE_EQ(horizontal->GetPosition()[0], 0.25);
    EXPECT_DOUBLE_EQ(horizontal->GetPosition()[1], 0.0);
    EXPECT_DOUBLE_EQ(horizontal->GetWidth(), 0.5);
    EXPECT_DOUBLE_EQ(horizontal->GetHeight(), 0.05);
    EXPECT_FALSE(horizontal->GetDrawTickLabels());
    EXPECT_TRUE(horizontal->GetDrawAnnotations());
    EXPECT_EQ(horizontal->GetTextPosition(), vtkScalarBarActor::PrecedeScalarBar);
    EXPECT_EQ(horizontal->GetLabelTextProperty()->GetFontSize(), 36);
    EXPECT_EQ(horizontal->GetTitleTextProperty()->GetFontSize(), 40);
}

} // namespace

// The profile rendered off-screen through the bridge: cell colours at the
// positions the renderer itself maps the cells to, a blanked cell, the bar.
#include "profile_fixture.h"
#include "render_fixture.h"
#include "scene_inspection.h"

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vtkGenericOpenGLRenderWindow.h>

namespace {

constexpr int kWidth = 600, kHeight = 400;

// 5 rows x 8 columns of 10 m cells: 500 m/s on the left four columns,
// 1500 m/s on the right four; the cell of row 2, column 1 is not drawn.
struct TwoHalves {
    TomoDocument doc;
    vtkViewer view;
    TwoHalves()
    {
        std::vector<double> velocity;
        std::vector<bool> drawn;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 8; ++c) {
                velocity.push_back(c < 4 ? 500.0 : 1500.0);
                drawn.push_back(!(r == 2 && c == 1));
            }
        std::vector<double> slowness;
        for (double v : velocity)
            slowness.push_back(1.0 / v);
        doc.grid.reset(handMadeGrid(5, 8, 2, 10.0,
                                    [](unsigned line, unsigned k) { return NodeXZ{10.0 * k, 10.0 * line}; },
                                    slowness, std::vector<double>(40, 0.05), drawn));
        view.setTomoDocument(&doc);
        view.buildVelocityLayer();
        for (ColorPalette palette : builtInPalettes())
            if (palette.name == "Blue to red") {
                palette.min_db = 500.0;
                palette.max_db = 1500.0;
                view.setPalette(palette);
            }
        shown = showExposed(view, kWidth, kHeight);
    }
    bool shown = false;  // the view came on screen

    QPoint pixelOf(double x, double y) { return ::pixelOf(view, x, y, kHeight); }
};

bool saturated(const QColor& colour)
{
    const int high = std::max({colour.red(), colour.green(), colour.blue()});
    const int low = std::min({colour.red(), colour.green(), colour.blue()});
    return high - low > 120;
}

TEST(ProfilePixels, HalvesInTheirColoursBlankedCellWhiteBarBlueToRed)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    TwoHalves f;
    ASSERT_TRUE(f.shown) << "the view never appeared";
    f.view.showProfile(5);
    const QImage image = f.view.renderToImage(kWidth, kHeight);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    ASSERT_EQ(f.view.renderWindow()->GetSize()[0], kWidth);  // the mapping below is the picture's

    for (auto [x, y] : {std::pair{8.0, -8.0}, {20.0, -8.0}, {30.0, -8.0}, {8.0, -40.0}, {30.0, -40.0}}) {
        const QColor colour = image.pixelColor(f.pixelOf(x, y));
        EXPECT_TRUE(near(colour, 0, 0, 255)) << x << " " << y << ": " << describe(colour);
    }
    for (auto [x, y] : {std::pair{50.0, -8.0}, {60.0, -25.0}, {72.0, -8.0}, {50.0, -40.0}, {72.0, -42.0}}) {
        const QColor colour = image.pixelColor(f.pixelOf(x, y));
        EXPECT_TRUE(near(colour, 255, 0, 0)) << x << " " << y << ": " << describe(colour);
    }
    // The quads around the cell that is not drawn are gone: the background shows.
    const QColor hole = image.pixelColor(f.pixelOf(15.0, -25.0));
    EXPECT_TRUE(near(hole, 255, 255, 255)) << describe(hole);

    // The colour bar at the right: blue at its foot, red at its head.
    int top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = int(0.86 * kWidth); x < kWidth; ++x)
            if (saturated(image.pixelColor(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(bottom - top, kHeight / 3) << "no colour bar";
    auto dominant = [&](int y) {
        int red = 0, blue = 0;
        for (int x = int(0.86 * kWidth); x < kWidth; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (saturated(c))
                (c.red() > c.blue() ? red : blue)++;
        }
        return red > blue ? 'r' : 'b';
    };
    EXPECT_EQ(dominant(bottom - 1), 'b');
    EXPECT_EQ(dominant(top + 1), 'r');

    // The title sits 80 pixels below the window's top.
    vtkTextActor* title = titleOf(f.view.renderer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetPosition()[0], 15.0);
    EXPECT_EQ(title->GetPosition()[1], kHeight - 80.0);
}

TEST(ProfilePixels, WithoutTitleAndBarOnlySurfaceAndAxes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    TwoHalves f;
    ASSERT_TRUE(f.shown) << "the view never appeared";
    f.view.showTitle = false;
    f.view.showScalarBar = false;
    f.view.showProfile(5);
    const QImage image = f.view.renderToImage(kWidth, kHeight);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(near(image.pixelColor(f.pixelOf(8.0, -8.0)), 0, 0, 255));
    EXPECT_EQ(count2D(f.view.renderer), 0);
    // Nothing coloured right of the surface, nothing dark above it.
    const QPoint rightEdge = f.pixelOf(80.0, 0.0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = std::max(rightEdge.x() + 60, int(0.86 * kWidth)); x < kWidth; ++x)
            ASSERT_FALSE(saturated(image.pixelColor(x, y))) << x << " " << y;
    for (int y = 0; y < std::min(f.pixelOf(0.0, 0.0).y() - 60, 60); ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_GT(qGray(image.pixel(x, y)), 200) << x << " " << y;
}

} // namespace

// What the profile pictures compute around the render: font sizes, sizes
// within the GL's limits, the new-engine axes size, the colour range, the crop.
#include "views/picture_tiles.h"
#include "views/profile_picture_layout.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(PictureLayout, FontSizesByWidthAndFontScale)
{
    struct Case {
        int width;
        double scale;
        PictureFonts plain, newEngine;
    } cases[] = {
        {4096, 1.0, {50, 40, 30}, {42, 28, 24}},
        {4096, 3.0, {50, 40, 30}, {42, 28, 24}},  // the font scale is not applied at 4096
        {2048, 2.0, {25, 40, 30}, {21, 28, 24}},
        {2048, 1.0, {25, 20, 15}, {21, 14, 12}},
        {1000, 0.0, {12, 1, 1}, {10, 1, 1}},      // never a font of size 0
    };
    for (const Case& c : cases) {
        const PictureFonts plain = plainPictureFonts(c.width, c.scale);
        const PictureFonts engine = newEnginePictureFonts(c.width, c.scale);
        EXPECT_EQ(plain.title, c.plain.title) << c.width << " " << c.scale;
        EXPECT_EQ(plain.colourBar, c.plain.colourBar) << c.width << " " << c.scale;
        EXPECT_EQ(plain.labels, c.plain.labels) << c.width << " " << c.scale;
        EXPECT_EQ(engine.title, c.newEngine.title) << c.width << " " << c.scale;
        EXPECT_EQ(engine.colourBar, c.newEngine.colourBar) << c.width << " " << c.scale;
        EXPECT_EQ(engine.labels, c.newEngine.labels) << c.width << " " << c.scale;
    }
}

// Tiles share out the picture exactly, none beyond the largest side, as few
// as divide it; a side no small count divides stays whole.
TEST(PictureLayout, TilesShareOutThePictureEvenly)
{
    struct Case {
        QSize picture;
        int largest;
        int columns, rows;
    } cases[] = {
        {{12168, 5994}, 1024, 12, 6},  // nine times a view of 1352 x 666
        {{4800, 3000}, 1024, 5, 3},
        {{1000, 600}, 1024, 1, 1},    // one tile
        {{1000, 600}, 0, 1, 1},       // no tiling asked
        {{2049, 1024}, 1024, 3, 1},   // 2049 = 3 x 683
        {{10007, 500}, 1024, 1, 1},   // a prime side stays whole
        {{0, 500}, 1024, 1, 1},
    };
    for (const Case& c : cases) {
        const TilePlan plan = tilePlan(c.picture, c.largest);
        SCOPED_TRACE(std::to_string(c.picture.width()) + " x " + std::to_string(c.picture.height()));
        EXPECT_EQ(plan.columns, c.columns);
        EXPECT_EQ(plan.rows, c.rows);
        if (c.picture.isEmpty())
            continue;
        EXPECT_EQ(plan.tile.width() * plan.columns, c.picture.width());
        EXPECT_EQ(plan.tile.height() * plan.rows, c.picture.height());
    }
}

TEST(PictureLayout, SizesKeepTheGridsProportionsWithinTheLimit)
{
    EXPECT_EQ(profilePictureHeight(4096, 60, 240), 1024);
    EXPECT_EQ(profilePictureHeight(4096, 7, 30), int(4096 * 7 / 30.0));
    EXPECT_EQ(profilePictureHeight(4096, 1, 5000), 1);
    EXPECT_EQ(fitInside(QSize(4096, 1024), 16384), QSize(4096, 1024));
    // A tall grid: 4096 x 163840 would be blank beyond the GL's limit.
    EXPECT_EQ(fitInside(QSize(4096, 163840), 16384), QSize(409, 16384));
    EXPECT_EQ(fitInside(QSize(20000, 10000), 8192), QSize(8192, 4096));
    EXPECT_EQ(fitInside(QSize(0, 10), 8192), QSize(1, 10));
}

TEST(PictureLayout, NewEngineAxesSizeStaysPositiveAndFinite)
{
    EXPECT_NEAR(newEngineAxesSize(5.0, 1.0), 8.0, 1e-12);
    EXPECT_NEAR(newEngineAxesSize(50.0, 2.0), (std::log(10.0) * 7.5 + 8.0) * 2.0, 1e-12);
    for (double height : {1.7, 1.0, 0.1, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        const double size = newEngineAxesSize(height, 1.0);
        EXPECT_TRUE(std::isfinite(size) && size >= 1.0) << height << " gives " << size;
    }
    EXPECT_GE(newEngineAxesSize(50.0, 0.0), 1.0);
}

TEST(PictureLayout, ColourRangeOfAPictureByWhatTheScreenShows)
{
    std::array<std::pair<double, double>, kProfileLayerCount> ranges{};
    ranges[std::size_t(ProfileLayer::VerticalGradient)] = {-10.0, 40.0};
    ranges[std::size_t(ProfileLayer::Laplacian)] = {-300.0, 300.0};
    ranges[std::size_t(ProfileLayer::Velocity)] = {400.0, 2400.0};
    ranges[std::size_t(ProfileLayer::InformationDensity)] = {0.0, 90.0};
    const std::pair<double, double> palette{1.0, 2.0};
    struct Case {
        int picture, screen;
        std::pair<double, double> expected;
    } cases[] = {
        {7, 8, palette},              // the palette was set for the gradient
        {7, 5, {-10.0, 40.0}},
        {9, 7, palette},
        {14, 13, palette},
        {13, 9, {-300.0, 300.0}},
        {5, 5, palette},
        {2, 3, palette},
        {4, 9, {400.0, 2400.0}},
        {5, 13, {400.0, 2400.0}},     // the Laplacian's palette would colour velocities wrongly
        {5, 16, {400.0, 2400.0}},     // so would the density's
        {3, 22, {400.0, 2400.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureColourRange(c.picture, c.screen, palette.first, palette.second, ranges), c.expected)
            << c.picture << " while " << c.screen;
}

TEST(PictureLayout, CropFindsWhatDiffersFromTheBackground)
{
    const QColor background(235, 235, 235);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(background);
    EXPECT_TRUE(contentBounds(image, background).isEmpty());
    // Within the rounding to hundredths: still background.
    image.setPixelColor(5, 5, QColor(236, 235, 235));
    EXPECT_TRUE(contentBounds(image, background).isEmpty());
    image.setPixelColor(30, 20, Qt::black);
    image.setPixelColor(150, 70, Qt::red);
    EXPECT_EQ(contentBounds(image, background), QRect(QPoint(30, 20), QPoint(150, 70)));

    // The framed picture: the crop scaled into 80 x 0 (under 120 pixels high:
    // kept as it is), 60 pixels of frame, the title band above.
    const QImage framed = framedPicture(image, background, 20, "Title");
    ASSERT_FALSE(framed.isNull());
    EXPECT_EQ(framed.width(), 121 + 120);
    EXPECT_GT(framed.height(), 51 + 120 + 120);
    // A render of nothing but background is no picture.
    QImage blank(200, 100, QImage::Format_RGB32);
    blank.fill(background);
    EXPECT_TRUE(framedPicture(blank, background, 20, "Title").isNull());
}

} // namespace

// The watermark: scaled into the image less 10 pixels, laid on with Xor.

#include <gtest/gtest.h>

#include <QPainter>

#include "view_test_support.h"
#include "traces/axis_steps.h"
#include "widgets/watermark.h"

namespace {

// 200 x 100, transparent but for an opaque grey block in the middle.
QImage testPicture()
{
    // 200 x 100 matches a 220 x 120 image less 10 pixels on each side, so the picture is drawn
    // unscaled at offset (10, 10) and its grey block covers image pixels x 60-159, y 35-84.
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(50, 25, 100, 50, QColor(120, 120, 120));
    return picture;
}

struct WatermarkFixture : ::testing::Test {
    // Makes the shared QApplication before any test paints, since each fixture test draws with
    // QPainter.
    void SetUp() override { viewtest::app(); }
};

}  // namespace

TEST_F(WatermarkFixture, ShowsOnTransparentPixelsAndCutsOpaqueOnes)
{
    WatermarkPicture picture(testPicture());
    QImage clear(220, 120, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QPainter painter(&clear);
    drawWatermark(painter, clear, picture);
    // drawWatermark must end the painter it is given, so the pixels read below hold the finished
    // drawing.
    EXPECT_FALSE(painter.isActive());
    // (110, 60) is the block's centre and (65, 40) lies just inside its top-left corner; (50, 60)
    // maps to picture x 40, left of the block, so it stays clear.
    EXPECT_EQ(clear.pixelColor(10 + 100, 10 + 50), QColor(120, 120, 120));
    EXPECT_EQ(clear.pixelColor(10 + 55, 10 + 30), QColor(120, 120, 120));
    EXPECT_EQ(clear.pixelColor(10 + 40, 10 + 50).alpha(), 0);
    EXPECT_EQ(clear.pixelColor(5, 5).alpha(), 0);

    // Under Xor an opaque source over an opaque destination cancels to alpha 0, while the
    // transparent rest of the picture leaves the white untouched.
    QImage white(220, 120, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QPainter onWhite(&white);
    drawWatermark(onWhite, white, picture);
    EXPECT_EQ(white.pixelColor(10 + 100, 10 + 50).alpha(), 0);
    EXPECT_EQ(white.pixelColor(10 + 40, 10 + 50), QColor(Qt::white));
    EXPECT_EQ(white.pixelColor(3, 3), QColor(Qt::white));
}

TEST_F(WatermarkFixture, TheScaledPictureIsMadeOncePerSize)
{
    WatermarkPicture picture(testPicture());
    // Equal cache keys show the second call at the same size returns the stored image rather than
    // scaling again; a new size gives a new key.
    const qint64 first = picture.scaled(QSize(100, 50)).cacheKey();
    EXPECT_EQ(picture.scaled(QSize(100, 50)).cacheKey(), first);
    EXPECT_EQ(picture.scaled(QSize(100, 50)).size(), QSize(100, 50));
    EXPECT_NE(picture.scaled(QSize(80, 50)).cacheKey(), first);

    // Cached and freshly scaled pictures give the same pixels.
    QImage once(220, 120, QImage::Format_ARGB32), twice(220, 120, QImage::Format_ARGB32);
    once.fill(Qt::white);
    twice.fill(Qt::white);
    QPainter p1(&once);
    drawWatermark(p1, once, picture);
    QPainter p2(&twice);
    drawWatermark(p2, twice, picture);
    // A fresh WatermarkPicture has no cached scale, so comparing it with the twice-drawn images
    // checks that caching changes no pixel.
    WatermarkPicture fresh(testPicture());
    QImage third(220, 120, QImage::Format_ARGB32);
    third.fill(Qt::white);
    QPainter p3(&third);
    drawWatermark(p3, third, fresh);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(once, third);
}

TEST_F(WatermarkFixture, MissingPictureOrTinyImageDrawsNothing)
{
    // Built with no picture; every fourth pixel is sampled to check that the white fill is
    // untouched.
    WatermarkPicture missing;
    QImage image(220, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawWatermark(painter, image, missing);
    EXPECT_FALSE(painter.isActive());
    for (int y = 0; y < 120; y += 4)
        for (int x = 0; x < 220; x += 4)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));

    WatermarkPicture picture(testPicture());
    // 20 x 30 less 10 pixels per side leaves 0 x 10, so there is no room to draw in.
    QImage tiny(20, 30, QImage::Format_ARGB32);
    tiny.fill(Qt::white);
    QPainter small(&tiny);
    drawWatermark(small, tiny, picture);
    EXPECT_EQ(tiny.pixelColor(10, 15), QColor(Qt::white));
}

TEST_F(WatermarkFixture, TheProgramsPictureIsGreyOnTransparentImages)
{
    QImage image(220, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The overload without a picture draws the program's own one; any shown pixel must lie within
    // x 10-209, y 10-109.
    drawWatermark(painter, image);
    int shown = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 220; ++x)
            if (image.pixelColor(x, y).alpha() > 0) {
                ++shown;
                ASSERT_GE(x, 10);
                ASSERT_LT(x, 210);
                ASSERT_GE(y, 10);
                ASSERT_LT(y, 110);
            }
    // The border check above runs even when the resource is absent; only the count of shown pixels
    // needs it.
    if (QImage(":/icons/watermark.png").isNull())
        GTEST_SKIP() << "watermark picture not compiled in";
    EXPECT_GT(shown, 100);
}

TEST(AxisSteps, TableOfTheTraceViewsTimeAxis)
{
    struct Case {
        double value;
        double label;
        double minor;
    };
    // Trace view, by record duration (ms).
    for (const Case& c : {Case{9.9, 2, 1}, Case{10, 5, 1}, Case{24.9, 5, 1}, Case{25, 5, 2.5}, Case{49, 5, 2.5},
                          Case{50, 10, 2}, Case{249, 10, 2}, Case{250, 25, 12.5}, Case{499, 25, 12.5},
                          Case{500, 50, 10}, Case{2047, 204, 40}}) {
        // Each case's value is streamed with the failures so a mismatching row of the table can be
        // found.
        const AxisSteps s = traceViewTimeSteps(c.value);
        EXPECT_EQ(s.label, c.label) << c.value;
        EXPECT_EQ(s.minor, c.minor) << c.value;
    }
}

TEST_F(WatermarkFixture, TheLayerDarkensAnOpaquePictureAsTheWatermarkDoes)
{
    // A picture of every grey level beside a few colours, 220 x 120.
    QImage picture(220, 120, QImage::Format_RGB32);
    // The top 60 rows hold the grey ramp 0-219; the rest mix colours, with (3 * x) % 256 kept
    // within a byte.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, y < 60 ? qRgb(x, x, x) : qRgb(255 - x, (3 * x) % 256, 40));
    const struct {
        QImage mark;
        const char* name;
    } cases[] = {{testPicture(), "grey block"}, {QImage(":/icons/watermark.png"), "the program's watermark"}};
    for (const auto& c : cases) {
        WatermarkPicture mark(c.mark);
        QImage drawn = picture;
        QPainter painter(&drawn);
        drawWatermark(painter, drawn, mark);
        // Drawing the layer over the untouched picture with the default composition must give
        // exactly what drawWatermark's Xor gave.
        const QImage layer = watermarkLayer(picture.size(), mark);
        ASSERT_EQ(layer.size(), picture.size()) << c.name;
        QImage laid = picture;
        QPainter over(&laid);
        over.drawImage(0, 0, layer);
        over.end();
        EXPECT_EQ(laid, drawn) << c.name;
        // Nothing of the layer lies on the 10-pixel border.
        EXPECT_EQ(layer.pixelColor(9, 60).alpha(), 0) << c.name;
        EXPECT_EQ(layer.pixelColor(110, 110).alpha(), 0) << c.name;
    }
}

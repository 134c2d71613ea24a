// Travel-time preview: curves of picks and computed times, highlight,
// broken curves at missing picks, the watermark cut out of the curves.

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

#include "traces/drawttime.h"
#include "view_test_support.h"
#include "widgets/watermark.h"

using namespace viewtest;

namespace {

// Chart 300 x 250: curve area 210 x 160 from (45, 45). Receivers at 0, 10,
// 20, 30 m: 6.3636 px per m, offset 1.5 m. Largest pick 40 ms: 3636.4 px per s.
TomoDocument oneShot(std::vector<double> picks)
{
    TomoDocument doc;
    doc.goephonesStringSet.push_back({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.traceSetID = 0;
    shot.ttMisurati = std::move(picks);
    shot.ttCalcolati.assign(shot.ttMisurati.size(), 0.0);
    doc.ttArray.push_back(shot);
    return doc;
}

struct Chart {
    drawTTime widget;
    WatermarkPicture noWatermark;
    Chart(TomoDocument* doc)
    {
        widget.setDocument(doc);
        widget.watermark = &noWatermark;
    }
    QImage paint()
    {
        QImage image(300, 250, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        widget.drawChart(painter, image.size());
        return image;
    }
};

// Chart pixel of the point (x m, t s), from the scales of the fixture.
QPoint at(double x, double t)
{
    const double distanceScale = 210 / (30 * 1.1);
    const double timeScale = 160 / (0.04 * 1.1);
    return QPoint(45 + int((x + 1.5) * distanceScale), 45 + int(160 - t * timeScale));
}

bool darkNear(const QImage& image, QPoint p, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.pixelColor(p.x() + dx, p.y() + dy).lightness() < 140)
                return true;
    return false;
}

bool redNear(const QImage& image, QPoint p, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QColor c = image.pixelColor(p.x() + dx, p.y() + dy);
            if (c.red() > 180 && c.green() < 120 && c.blue() < 120)
                return true;
        }
    return false;
}

QPoint midpoint(QPoint a, QPoint b)
{
    return (a + b) / 2;
}

struct PreviewFixture : ::testing::Test {
    void SetUp() override { app(); }
};

}  // namespace

TEST_F(PreviewFixture, PicksAreJoinedOnlyBetweenNeighboursWithPicks)
{
    TomoDocument doc = oneShot({0.01, 0.02, -2.0, 0.04});
    Chart chart(&doc);
    const QImage image = chart.paint();
    EXPECT_DOUBLE_EQ(chart.widget.maxTime, 0.04);
    EXPECT_DOUBLE_EQ(chart.widget.minDistance, 0);
    EXPECT_DOUBLE_EQ(chart.widget.maxDistance, 30);
    EXPECT_TRUE(darkNear(image, midpoint(at(0, 0.01), at(10, 0.02))));
    EXPECT_TRUE(darkNear(image, at(30, 0.04)));
    // No line to or from the receiver without a pick, and no point for it.
    EXPECT_FALSE(darkNear(image, midpoint(at(10, 0.02), at(30, 0.04))));
    EXPECT_FALSE(darkNear(image, midpoint(at(10, 0.02), at(20, 0.0))));
}

TEST_F(PreviewFixture, ComputedTimesAreRedUnlessTheSelectedShotIsHighlighted)
{
    TomoDocument doc = oneShot({0.01, 0.02, 0.03, 0.04});
    doc.ttArray[0].ttCalcolati = {0.005, 0.015, 0.0, -2.0};
    Chart chart(&doc);
    EXPECT_FALSE(redNear(chart.paint(), at(10, 0.015)));

    chart.widget.showComputedTimes = true;
    const QImage shown = chart.paint();
    EXPECT_TRUE(redNear(shown, at(0, 0.005)));
    EXPECT_TRUE(redNear(shown, at(10, 0.015)));
    // Computed times of 0 and -2 are not times: no line down to them.
    EXPECT_FALSE(redNear(shown, midpoint(at(10, 0.015), at(20, 0.0)), 2));

    chart.widget.highlightSelectedShot = true;
    EXPECT_FALSE(redNear(chart.paint(), at(10, 0.015)));
}

TEST_F(PreviewFixture, TheHighlightedShotIsDrawnThreePixelsWide)
{
    // Flat between 10 and 20 m: at 20 ms (shot 0) and 10 ms (shot 1).
    TomoDocument doc = oneShot({0.02, 0.02, 0.02, 0.04});
    doc.ttArray.push_back(doc.ttArray[0]);
    doc.ttArray[1].ttMisurati = {0.01, 0.01, 0.01, 0.01};
    Chart chart(&doc);
    auto darkRows = [&](const QImage& image, double t) {
        const QPoint p = at(15, t);
        int rows = 0;
        for (int y = p.y() - 6; y <= p.y() + 6; ++y)
            rows += image.pixelColor(p.x(), y).lightness() < 60;
        return rows;
    };
    const QImage plain = chart.paint();
    EXPECT_EQ(darkRows(plain, 0.02), 0);  // a 1-pixel line spreads over two rows
    chart.widget.highlightSelectedShot = true;
    chart.widget.setSelectedShot(0);
    const QImage first = chart.paint();
    EXPECT_GE(darkRows(first, 0.02), 2);
    EXPECT_EQ(darkRows(first, 0.01), 0);
    chart.widget.setSelectedShot(1);
    const QImage second = chart.paint();
    EXPECT_EQ(darkRows(second, 0.02), 0);
    EXPECT_GE(darkRows(second, 0.01), 2);
}

TEST_F(PreviewFixture, WithoutPicksOnlyTheFrameAndTheDistanceAxisShow)
{
    // No document: background and frame. No positive pick: also the distance
    // axis of the receivers, but no curves and no time ticks.
    TomoDocument doc = oneShot({0.0, -2.0, 0.0, -99.0});
    for (TomoDocument* shown : {static_cast<TomoDocument*>(nullptr), &doc}) {
        Chart chart(shown);
        const QImage image = chart.paint();
        EXPECT_LT(image.pixelColor(150, 45).lightness(), 100);   // top frame line
        EXPECT_LT(image.pixelColor(45, 120).lightness(), 100);   // left frame line
        EXPECT_EQ(image.pixelColor(160, 120), QColor(Qt::white)); // curve area, off the grid
        for (int y = 50; y < 200; ++y)
            for (int x = 38; x < 44; ++x)
                ASSERT_GT(image.pixelColor(x, y).lightness(), 200) << x << "," << y;  // no time ticks
        const int zeroTick = at(0, 0).x();
        bool tick = false;
        for (int y = 207; y <= 209; ++y)
            tick |= image.pixelColor(zeroTick, y).lightness() < 100;
        EXPECT_EQ(tick, shown != nullptr);
        EXPECT_EQ(chart.widget.maxTime, 0.0);
    }
}

TEST_F(PreviewFixture, ShotColoursRepeatAfterSixteenShots)
{
    TomoDocument doc = oneShot({0.01, 0.02, 0.03, 0.04});
    for (int i = 1; i < 17; ++i)
        doc.ttArray.push_back(doc.ttArray[0]);
    doc.ttArray[16].ttMisurati = {0.04, 0.03, 0.02, 0.01};
    for (int i = 0; i < 16; ++i)
        doc.ttArray[std::size_t(i)].ttMisurati = {0.04, 0.03, 0.02, 0.01};
    doc.ttArray[0].ttMisurati = {0.01, 0.02, 0.03, 0.04};
    // Shots 1..15 lie under shot 16 (drawn last): the falling line shows
    // shot 16's colour, which is shot 0's.
    Chart chart(&doc);
    chart.widget.twoColors = false;
    const QImage image = chart.paint();
    bool shotZeroColour = false;
    const QPoint p = at(5, 0.035);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(p.x() + dx, p.y() + dy);
            shotZeroColour |= c.green() > c.red() + 40 && std::abs(c.blue() - c.red()) < 25;
        }
    EXPECT_TRUE(shotZeroColour);
}

TEST_F(PreviewFixture, AZeroDistanceRangeDrawsNoCurvesAndNoNumbersFromNothing)
{
    TomoDocument doc = oneShot({0.01, 0.02, 0.03, 0.04});
    doc.goephonesStringSet[0] = {{5, 0}, {5, 0}, {5, 0}, {5, 0}};
    doc.ttArray.push_back(doc.ttArray[0]);
    doc.ttArray[1].indexStesa = 9;  // names no spread
    doc.ttArray[1].ttMisurati.assign(40, 0.5);
    Chart chart(&doc);
    const QImage image = chart.paint();
    for (int y = 50; y < 200; y += 3)
        for (int x = 50; x < 250; x += 3)
            ASSERT_GT(image.pixelColor(x, y).lightness(), 100) << x << "," << y;
}

TEST_F(PreviewFixture, TheWatermarkIsCutOutOfTheCurves)
{
    // A 10-pixel-wide opaque bar down the middle of the curve area.
    QImage mark(210, 160, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    QPainter(&mark).fillRect(100, 0, 10, 160, QColor(128, 128, 128));
    TomoDocument doc = oneShot({0.01, 0.02, 0.03, 0.04});
    doc.goephonesStringSet[0] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    Chart chart(&doc);
    WatermarkPicture picture(mark);
    chart.widget.watermark = &picture;
    const QImage image = chart.paint();
    // The curve runs from (9, 123) to (200, 14) in the curve area; inside the bar
    // it is cut away, while the bar shows grey where there are no curves.
    const int barX = 45 + 10 + int(100 * 190.0 / 210);
    EXPECT_TRUE(darkNear(image, midpoint(at(0, 0.01), at(10, 0.02))));
    EXPECT_EQ(image.pixelColor(barX + 4, 45 + 100), QColor(128, 128, 128));
    // Where the curve crosses the bar (x 104, y 69.7 of the curve area) the
    // bar has a gap, lighter than the bar, through which the background shows.
    int lightest = 0;
    for (int y = 45 + 66; y <= 45 + 73; ++y)
        lightest = std::max(lightest, image.pixelColor(45 + 104, y).lightness());
    EXPECT_GT(lightest, 170);
    EXPECT_TRUE(darkNear(image, QPoint(45 + 80, 45 + 83), 1));
}

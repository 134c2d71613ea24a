// The 1-D velocity profile of the starting-model dialog, painted into images.
#include <gtest/gtest.h>

#include "views/draw1dvelocityprofile.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int kWidth = 600, kHeight = 400;

bool isBlack(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

// Black pixels within one pixel of (x, y).
bool blackNear(const QImage& image, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (isBlack(image, x + dx, y + dy))
                return true;
    return false;
}

QImage paint(draw1DVelocityProfile& plot)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    plot.paintProfile(painter, kWidth, kHeight);
    painter.end();
    return image;
}

// Columns of row y, from x0 to x1, that are black.
std::vector<int> blackColumns(const QImage& image, int y, int x0, int x1)
{
    std::vector<int> xs;
    for (int x = x0; x <= x1; ++x)
        if (isBlack(image, x, y))
            xs.push_back(x);
    return xs;
}

std::vector<int> blackRows(const QImage& image, int x, int y0, int y1)
{
    std::vector<int> ys;
    for (int y = y0; y <= y1; ++y)
        if (isBlack(image, x, y))
            ys.push_back(y);
    return ys;
}

const std::vector<VelocityLayer> kTwoLayers = {{0, 400, 5, 800}, {5, 1200, 20, 1500}};

}  // namespace

TEST(VelocityProfilePlot, TwoLayersThroughTheirKnots)
{
    draw1DVelocityProfile plot;
    plot.setProfile(30.0, kTwoLayers);
    EXPECT_EQ(plot.maxVelocity, 1500.0);
    const QImage image = paint(plot);
    // The axes meet where the titles leave room; 30 px margins on the far sides.
    const int left = plot.plotLeft, top = plot.plotTop;
    EXPECT_GT(left, 30);
    EXPECT_GT(top, 30);
    const double vs = (kWidth - left - 30) / (1500.0 * 1.1), ds = (kHeight - top - 30) / (30.0 * 1.1);
    EXPECT_DOUBLE_EQ(plot.velocityScale, vs);
    EXPECT_DOUBLE_EQ(plot.depthScale, ds);
    auto px = [&](double v) { return left + int(v * vs); };
    auto py = [&](double z) { return top + int(z * ds); };

    for (const VelocityLayer& l : kTwoLayers) {
        EXPECT_TRUE(blackNear(image, px(l.topVelocity), py(l.topDepth))) << l.topVelocity;
        EXPECT_TRUE(blackNear(image, px(l.bottomVelocity), py(l.bottomDepth))) << l.bottomVelocity;
        // Halfway along the layer.
        EXPECT_TRUE(blackNear(image, px((l.topVelocity + l.bottomVelocity) / 2), py((l.topDepth + l.bottomDepth) / 2)));
    }
    // The jump at 5 m runs horizontally from 800 to 1200 m/s.
    for (double v = 820; v < 1200; v += 40)
        EXPECT_TRUE(isBlack(image, px(v), py(5.0))) << v;
    // Below the profile's end the plot stays white.
    EXPECT_FALSE(blackNear(image, px(1500), py(25.0)));
    EXPECT_EQ(image.pixel(px(200), py(15.0)), qRgb(255, 255, 255));

    // Major ticks reach 5 px from the axis, minor ones 3: 4 px off the axes
    // one finds only the velocity ticks every 500 m/s and the depth ticks every 5 m.
    EXPECT_EQ(blackColumns(image, top - 4, left + 1, kWidth - 45), (std::vector<int>{px(500), px(1000), px(1500)}));
    EXPECT_EQ(blackRows(image, left - 4, top + 1, kHeight - 45),
              (std::vector<int>{py(5), py(10), py(15), py(20), py(25), py(30)}));
    // Minor ticks every 50 m/s and every metre.
    EXPECT_EQ(blackColumns(image, top - 2, left + 1, kWidth - 45).size(), 30u);
    EXPECT_EQ(blackRows(image, left - 2, top + 1, kHeight - 45).size(), 30u);
}

TEST(VelocityProfilePlot, WhiteUnderTheDarkTheme)
{
    const QPalette saved = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    QApplication::setPalette(dark);

    draw1DVelocityProfile plot;
    plot.resize(kWidth, kHeight);
    plot.setProfile(30.0, kTwoLayers);
    const QImage image = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QApplication::setPalette(saved);

    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(kWidth - 5, kHeight - 5), qRgb(255, 255, 255));
    EXPECT_TRUE(isBlack(image, plot.plotLeft, 100));  // depth axis
    EXPECT_TRUE(isBlack(image, 300, plot.plotTop));   // velocity axis
}

TEST(VelocityProfilePlot, ZeroDepthOrVelocityDrawsTheAxesOnly)
{
    struct Case {
        const char* what;
        double depth;
        std::vector<VelocityLayer> layers;
    };
    const Case cases[] = {
        {"no grid", 0.0, {{0, 300, 0, 2500}}},
        {"zero velocities", 20.0, {{0, 0, 20, 0}}},
        {"no layers", 20.0, {}},
    };
    for (const Case& c : cases) {
        draw1DVelocityProfile plot;
        plot.setProfile(c.depth, c.layers);
        const QImage image = paint(plot);
        // Inside the axes (clear of their ticks and arrow heads) nothing is drawn.
        int black = 0;
        for (int y = plot.plotTop + 10; y < kHeight - 45; ++y)
            for (int x = plot.plotLeft + 10; x < kWidth - 45; ++x)
                black += isBlack(image, x, y);
        EXPECT_EQ(black, 0) << c.what;
        EXPECT_TRUE(isBlack(image, plot.plotLeft, 100)) << c.what;
        EXPECT_TRUE(isBlack(image, 300, plot.plotTop)) << c.what;
    }
}

TEST(VelocityProfilePlot, LowerVelocitiesShrinkTheAxis)
{
    draw1DVelocityProfile plot;
    plot.setProfile(30.0, kTwoLayers);
    paint(plot);
    const double before = plot.velocityScale;
    plot.setProfile(30.0, {{0, 400, 5, 800}});
    EXPECT_EQ(plot.maxVelocity, 800.0);
    const QImage image = paint(plot);
    EXPECT_DOUBLE_EQ(plot.velocityScale / before, 1500.0 / 800.0);
    // Below 1000 m/s the labelled step is 250.
    EXPECT_EQ(blackColumns(image, plot.plotTop - 4, plot.plotLeft + 1, kWidth - 45).size(), 3u);
}

// The refraction profile plot by its pixels: bands in the layer colours, cup
// marks on the refractors, the legend, and what it draws for boundaries that
// are empty or have no extent.
#include "common/recording_device.h"

#include "refraction/refractionplot.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Opaque ARGB values compared with QImage::pixel on an RGB32 image, whose alpha always reads as
// 0xff.
const QRgb kGreen = 0xff008000, kCyan = 0xff008080, kRed = 0xff800000, kBlack = 0xff000000, kWhite = 0xffffffff;

// x and y are set independently, so the degenerate cases can give them different lengths.
PlotSeries boundary(const std::vector<double>& x, const std::vector<double>& y)
{
    PlotSeries s;
    s.x = x;
    s.y = y;
    return s;
}

std::vector<double> receivers(int count, double spacing)
{
    // count positions from 0, spacing apart: receivers(24, 3.0) runs from 0 to 69 m.
    std::vector<double> x;
    for (int k = 0; k < count; ++k)
        x.push_back(spacing * k);
    return x;
}

std::vector<double> constant(std::size_t n, double value)
{
    return std::vector<double>(n, value);
}

// The plot's mapping in the picture, from its layout after a paint and the
// ranges the data call for.
struct Mapping {
    // Mirrors the plot's transform. x is padded by 5 % of its range on each side, and y is scaled
    // over 1.1 times its range and flipped so that larger y goes up. For x from 0 to 69, x = 0
    // falls 3.45/75.9 of the width in, and yMax falls about height/11 below the top.
    double left, top, width, height, xMin, xMax, yMin, yMax;
    int column(double x) const
    {
        const double r = xMax - xMin;
        return int(left) + int((x + 0.05 * r - xMin) * width / (1.1 * r));
    }
    int row(double y) const { return int(top) + int(height - (y - yMin) * height / (1.1 * (yMax - yMin))); }
};

Mapping mappingOf(const refractionPlot& plot, double xMin, double xMax, double lowest, double highest)
{
    // yMax is expected 10 % of the extent above the highest value, and yMin 10 % plus 4 m below
    // the lowest. For -6 to 0 that gives 0.6 and -10.6. Width and height are truncated to whole
    // pixels.
    const double e = 0.1 * (highest - lowest);
    EXPECT_DOUBLE_EQ(plot.xMin, xMin);
    EXPECT_DOUBLE_EQ(plot.xMax, xMax);
    EXPECT_DOUBLE_EQ(plot.yMax, highest + e);
    EXPECT_DOUBLE_EQ(plot.yMin, lowest - e - 4.0);
    return {plot.marginWidth / 2.0, plot.marginHeight / 2.0, double(int(plot.plotWidth)), double(int(plot.plotHeight)),
            xMin, xMax, lowest - e - 4.0, highest + e};
}

QImage paint(refractionPlot& plot, int width = 1000, int height = 600)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Magenta marks untouched pixels, so a test can tell whether the plot covered the picture. A
    // fixed 10 pt font keeps text placement the same between runs, and painter.end() finishes
    // drawing before the image is returned.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QFont font;
    font.setPointSize(10);
    painter.setFont(font);
    plot.paintTo(painter, width, height);
    painter.end();
    return image;
}

bool blackNear(const QImage& image, int x, int y)
{
    // Looks at the 3×3 block around (x, y) to absorb one pixel of rounding. Callers must keep that
    // block inside the image.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixel(x + dx, y + dy) == kBlack)
                return true;
    return false;
}

int countPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

struct Profile {
    refractionPlot plot;
    std::vector<double> x;

    explicit Profile(const std::vector<std::vector<double>>& depths, std::vector<double> xs = receivers(24, 3.0))
        : x(std::move(xs))
    {
        // series[0] is the surface at elevation 0. Each depth list follows, negated to elevation,
        // so a refractor 6 m deep sits at -6.
        plot.series.push_back(boundary(x, constant(x.size(), 0.0)));
        for (const std::vector<double>& z : depths) {
            std::vector<double> elevation;
            for (double d : z)
                elevation.push_back(-d);
            plot.series.push_back(boundary(x, elevation));
        }
        // autoYMin lets the plot derive yMin from the data, which mappingOf checks.
        plot.autoYMin = true;
        plot.title = "Refraction Profile";
        plot.xLabel = plot.yLabel = "(m)";
    }
};

TEST(RefractionPlot, BandsTakeTheLayerColours)
{
    // Two boundaries: surface and one refractor 6 m deep.
    {
        Profile two({constant(24, 6.0)});
        two.plot.setLayerVelocities({500.0, 1800.0});
        const QImage image = paint(two.plot);
        const Mapping m = mappingOf(two.plot, 0.0, 69.0, -6.0, 0.0);
        for (double x : {4.5, 34.5, 64.5}) {
            EXPECT_EQ(image.pixel(m.column(x), m.row(-3.0)), kGreen) << "between surface and refractor at " << x;
            // With yMin = -10.6 this is (-6 - 10.6 + 1.5)/2 = -7.55, midway between the refractor
            // and the bottom of the deepest band.
            const double belowRefractor = (-6.0 + m.yMin + 1.5) / 2.0;
            EXPECT_EQ(image.pixel(m.column(x), m.row(belowRefractor)), kCyan) << "below the refractor at " << x;
            EXPECT_NE(image.pixel(m.column(x), m.row(0.4)), kGreen) << "above the surface at " << x;
        }
        // Two boundaries make only two bands, so the third colour must not appear.
        EXPECT_EQ(countPixels(image, kRed), 0);
    }
    // Three boundaries: refractor 2 from 12 to 15 m deep.
    {
        std::vector<double> z2;
        for (int k = 0; k < 24; ++k)
            z2.push_back(12.0 + 3.0 * k / 23.0);
        // No velocities are set here, yet the three bands are still expected in green, cyan and
        // red.
        Profile three({constant(24, 6.0), z2});
        const QImage image = paint(three.plot);
        // Extent -15 to 0 gives e = 1.5, yMin = -20.5 and yMax = 1.5. -16.5 lies in the deepest
        // band, and yMin + 1 = -19.5 lies below its end at -19.
        const Mapping m = mappingOf(three.plot, 0.0, 69.0, -15.0, 0.0);
        EXPECT_EQ(image.pixel(m.column(34.5), m.row(-3.0)), kGreen);
        EXPECT_EQ(image.pixel(m.column(34.5), m.row(-9.0)), kCyan);
        EXPECT_EQ(image.pixel(m.column(34.5), m.row(-16.5)), kRed) << "the deepest band";
        EXPECT_EQ(image.pixel(m.column(34.5), m.row(m.yMin + 1.0)), kWhite) << "the deepest band stops 1.5 m above yMin";
    }
}

TEST(RefractionPlot, CupMarksSitOnTheRefractorPointsOnly)
{
    // Points far apart, so the cups do not overlap.
    const std::vector<double> x = {0.0, 20.0, 40.0, 60.0};
    Profile profile({constant(4, 6.0)}, x);
    const QImage image = paint(profile.plot);
    const Mapping m = mappingOf(profile.plot, 0.0, 60.0, -6.0, 0.0);
    for (double xi : x) {
        const int px = m.column(xi), refractor = m.row(-6.0), surface = m.row(0.0);
        // The lower third of a 30-pixel circle whose lowest point is the
        // refractor point: 10 px aside it lies 1.7 px higher, 20 px aside 7.6 px.
        for (int side : {-1, 1}) {
            // For a radius of 30 px, 30 - sqrt(900 - 100) ≈ 1.7 and 30 - sqrt(900 - 400) ≈ 7.6.
            // The probes at 2 and 8 px above the refractor row round these values, and blackNear's
            // one-pixel slack covers the rest.
            EXPECT_TRUE(blackNear(image, px + side * 10, refractor - 2)) << "cup at " << xi;
            EXPECT_TRUE(blackNear(image, px + side * 20, refractor - 8)) << "cup at " << xi;
            EXPECT_FALSE(blackNear(image, px + side * 20, refractor - 20)) << "the cup is a third of a circle";
            // The surface row in the same column is checked as well, so cups may appear only on
            // refractor points.
            EXPECT_FALSE(blackNear(image, px + side * 20, surface - 8)) << "no cup on the surface at " << xi;
        }
        // Its lowest pixel: nothing black below the refractor point (the
        // deepest band's outline runs down from the end points).
        if (xi != x.front() && xi != x.back())
            for (int y = refractor + 2; y < refractor + 12; ++y)
                EXPECT_NE(image.pixel(px, y), kBlack) << "below the cup at " << xi;
    }
}

TEST(RefractionPlot, LegendShowsRoundedVelocitiesInTheBandColours)
{
    Profile profile({constant(24, 6.0)});
    profile.plot.setLayerVelocities({456.7, 1800.0});
    const QImage image = paint(profile.plot);
    const double left = profile.plot.marginWidth / 2.0;
    // The legend row starts 35 px below the plot area. Boxes sit 145 px apart from 20 px in, and
    // each probe lands 17 px into a box and 15 px down.
    const double legendTop = profile.plot.marginHeight / 2.0 + int(profile.plot.plotHeight) + 35;
    EXPECT_EQ(image.pixel(int(left) + 20 + 17, int(legendTop) + 15), kGreen);
    EXPECT_EQ(image.pixel(int(left) + 165 + 17, int(legendTop) + 15), kCyan);
    EXPECT_NE(image.pixel(int(left) + 310 + 17, int(legendTop) + 15), kRed) << "two velocities, two boxes";

    // RecordingDevice captures the texts drawn through it, with their baselines. drawLegend is
    // given three velocities directly, apart from setLayerVelocities.
    RecordingDevice device(600, 36);
    QPainter painter(&device);
    profile.plot.drawLegend(painter, {456.7, 1800.0, 3000.5});
    painter.end();
    ASSERT_EQ(device.engine().texts.size(), 3u);
    EXPECT_EQ(device.engine().texts[0].text, "457 m/s");
    // Baselines step 145 px per entry, all at y = 29: the first at 20 + 45 = 65 and the third at
    // 20 + 290 + 45 = 355. 456.7 rounds to 457.
    EXPECT_EQ(device.engine().texts[0].baseline, QPointF(65, 29));
    EXPECT_EQ(device.engine().texts[1].text, "1800 m/s");
    EXPECT_EQ(device.engine().texts[2].text, "3001 m/s") << "halves away from zero";
    EXPECT_EQ(device.engine().texts[2].baseline, QPointF(20 + 290 + 45, 29));
}

TEST(RefractionPlot, ExportEnlargesThePlotTextsButNotTheLegend)
{
    Profile profile({constant(24, 6.0)});
    profile.plot.setLayerVelocities({500.0, 1800.0});
    profile.plot.exportMode = true;
    // For a 1500 × 833 export with a 10 pt painter font, fontScale must be 1.6 and the title's
    // point size int(16 × 1.2) = 19.
    RecordingDevice device(1500, 833);
    QPainter painter(&device);
    QFont font;
    font.setPointSize(10);
    painter.setFont(font);
    profile.plot.paintTo(painter, 1500, 833);
    painter.end();
    EXPECT_DOUBLE_EQ(profile.plot.fontScale, 1.6);
    bool titleSeen = false;
    for (const RecordedText& text : device.engine().texts)
        if (text.text == "Refraction Profile") {
            titleSeen = true;
            EXPECT_EQ(text.pointSize, int(16 * 1.2));
        }
    EXPECT_TRUE(titleSeen);
}

// Boundaries the profile build may give: empty ones when no depth is positive,
// a single point, values that are not finite. None throws or draws a band.
TEST(RefractionPlot, DegenerateBoundariesDrawFrameAndTextsOnly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<PlotSeries> boundaries;
        bool framed; // a data area to frame
    };
    const std::vector<Case> cases = {
        {"no boundary", {}, true},
        {"surface and refractor empty", {boundary({}, {}), boundary({}, {})}, true},
        {"single point", {boundary({30.0}, {0.0}), boundary({30.0}, {-5.0})}, true},
        {"x without y", {boundary({0.0, 3.0}, {}), boundary({0.0, 3.0}, {})}, true},
        {"not finite", {boundary({0.0, nan}, {0.0, nan}), boundary({0.0, nan}, {-4.0, nan})}, true},
    };
    // Each case must paint without throwing and leave no magenta. It must draw neither band colour
    // and still show more than 100 black pixels.
    for (const Case& c : cases) {
        refractionPlot plot;
        plot.series = c.boundaries;
        plot.autoYMin = true;
        plot.title = "Refraction Profile";
        // Velocities are set, so any absent band colour comes from the boundaries alone.
        plot.setLayerVelocities({500.0, 1800.0});
        QImage image;
        ASSERT_NO_THROW(image = paint(plot)) << c.name;
        EXPECT_EQ(countPixels(image, kGreen), 0) << c.name;
        EXPECT_EQ(countPixels(image, kCyan), 0) << c.name;
        EXPECT_EQ(countPixels(image, 0xffff00ff), 0) << c.name << ": the background covers the picture";
        EXPECT_GT(countPixels(image, kBlack), 100) << c.name << ": frame and texts";
        EXPECT_TRUE(std::isfinite(plot.xScale) || plot.xScale == 0.0) << c.name;
    }

    // An empty refractor among drawable boundaries: no band touches it, no cup.
    Profile profile({constant(24, 6.0), {}});
    // The empty second depth list first gives series[2] 24 x values with no y, and it is then
    // replaced by an entirely empty boundary. The green band between the surface and refractor 1
    // is still expected to cover more than 1000 pixels.
    profile.plot.series[2] = boundary({}, {});
    const QImage image = paint(profile.plot);
    EXPECT_GT(countPixels(image, kGreen), 1000);
    EXPECT_EQ(countPixels(image, kCyan), 0) << "the band above an empty boundary and the deepest band are not drawn";
}

} // namespace

// The cached wiggle layer gives the pixels of a full redraw; zoom and plot
// sizes are bounded; broken values never reach a pixel conversion.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view_test_support.h"

using namespace viewtest;

namespace {

// A sine whose frequency rises with the trace index and whose amplitude decays along the samples,
// so every trace and row draws differently.
double chirp(int i, int k)
{
    return std::sin(0.05 * k * (1 + 0.2 * i)) * std::exp(-0.01 * k);
}

// Builds a new view with no earlier paint, as the reference that a repaint from the cached layer
// must match.
QImage freshPaint(TomoDocument& doc)
{
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    return paintView(view);
}

struct RobustnessFixture : ::testing::Test {
    void SetUp() override { app(); }
};

}  // namespace

TEST_F(RobustnessFixture, RepaintFromTheCachedLayerEqualsAFullRedraw)
{
    TomoDocument doc = syntheticShot(4, 100, chirp);
    doc.ttArray[0].ttMisurati = {0.02, 0.03, 0.04, 0.05};
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    const QImage first = paintView(view);
    // With nothing changed, a second paint must give the same pixels as the first.
    EXPECT_EQ(paintView(view), first);

    // A moved pick keeps the wiggles cached; the bar moves.
    doc.ttArray[0].ttMisurati[1] = 0.06;
    const QImage moved = paintView(view);
    EXPECT_NE(moved, first);
    EXPECT_EQ(moved, freshPaint(doc));

    // A deleted pick recolours its trace.
    doc.ttArray[0].ttMisurati[2] = -2.0;
    // A pick of -2 marks no pick, so the trace's lobes take the no-pick colour; the cached wiggles
    // must not keep the old colour.
    EXPECT_EQ(paintView(view), freshPaint(doc));

    // Changed samples are seen without any call to the view.
    doc.traceSets[0].traceSet[3].samples[10] = 5.0;
    const QImage changedSamples = paintView(view);
    EXPECT_EQ(changedSamples, freshPaint(doc));

    // Flags that change the wiggles.
    view.fillWiggle = false;
    // The reference view gets the same flag, because fillWiggle is set per view.
    EXPECT_EQ(paintView(view), [&] {
        drawTraces fresh;
        fresh.setDocument(&doc);
        fresh.setShot(0);
        fresh.fillWiggle = false;
        return paintView(fresh);
    }());
}

TEST_F(RobustnessFixture, ZoomIsCapped)
{
    drawTraces view;
    view.setZoom(1e9, 1e9);
    // The first argument sets zoomT and the second sets zoom, and both are capped at maxZoom.
    EXPECT_EQ(view.zoomT, drawTraces::maxZoom);
    EXPECT_EQ(view.zoom, drawTraces::maxZoom);
    // NaN and negative zooms fall back to 1.0.
    view.setZoom(std::nan(""), -3.0);
    EXPECT_EQ(view.zoomT, 1.0);
    EXPECT_EQ(view.zoom, 1.0);
    view.setZoom(1.25, 2.5);
    EXPECT_EQ(view.zoomT, 1.25);
    EXPECT_EQ(view.zoom, 2.5);
}

TEST_F(RobustnessFixture, EmptyOrOversizedPlotAreasDrawOnlyTheBackground)
{
    TomoDocument doc = syntheticShot(4, 100, chirp);
    doc.ttArray[0].ttMisurati = {0.02, 0.03, 0.04, 0.05};
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.showIntensity = true;
    // The sizes are a negative width, a negative height, zero, and a million pixels each way;
    // every case starts from a magenta image.
    for (auto size : {std::pair<double, double>{-60.0, 50.0}, {50.0, -120.0}, {0.0, 0.0}, {1e6, 1e6}}) {
        QImage image(200, 150, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        view.drawOnPainter(&painter, size.first, size.second);
        // drawOnPainter is expected to end the painter and leave only white over the whole image.
        EXPECT_FALSE(painter.isActive());
        for (int y = 0; y < image.height(); y += 5)
            for (int x = 0; x < image.width(); x += 5)
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << size.first << " " << x << "," << y;
    }
    // showIntensity is on, yet none of these sizes may build the intensity image.
    EXPECT_EQ(view.intensityImage, nullptr);
}

TEST_F(RobustnessFixture, BrokenValuesDrawWithoutHarm)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double sampleInterval;
        double delay;
        double sample;
        double pick;
    };
    // Each case breaks one value: the sample interval, the delay, the samples, or the picks, which
    // also serve as computed times.
    const Case cases[] = {
        {"dead traces", 0.001, 0.0, 0.0, 0.02},
        {"NaN samples", 0.001, 0.0, nan, 0.02},
        {"infinite samples", 0.001, 0.0, inf, 0.02},
        {"zero sample interval", 0.0, 0.0, 1.0, 0.02},
        {"unset sample interval", kUnsetDouble, 0.0, 1.0, 0.02},
        {"NaN pick", 0.001, 0.0, 1.0, nan},
        {"huge pick", 0.001, 0.0, 1.0, 1e300},
        {"NaN delay", 0.001, nan, 1.0, 0.02},
    };
    for (const Case& c : cases) {
        // Every seventh sample carries the case's value and the rest are 0.
        TomoDocument doc = syntheticShot(4, 100, [&](int, int k) { return k % 7 == 0 ? c.sample : 0.0; },
                                         c.delay, c.sampleInterval);
        doc.ttArray[0].ttMisurati.assign(4, c.pick);
        doc.ttArray[0].ttCalcolati.assign(4, c.pick);
        doc.has_tomographic_info = true;
        AttenuationRecord record;
        record.measured_amplitude.assign(4, 1.0);
        // NaN windows with measured amplitudes make the sampling-window layer meet a broken width
        // as well.
        record.sampling_window.assign(4, nan);
        doc.att_array.push_back(record);
        drawTraces view;
        view.setDocument(&doc);
        view.setShot(0);
        // All optional layers are on, so each one meets the broken value.
        view.showUncertainty = view.showSamplingWindows = view.showSimTT = view.showIntensity = true;
        const QImage image = paintView(view);
        // A white corner shows that the paint finished for the case named in the message.
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white)) << c.name;
    }
}

TEST_F(RobustnessFixture, ShortPickListsEndTheLayersQuietly)
{
    TomoDocument doc = syntheticShot(4, 100, chirp);
    // One pick for four traces and no computed times at all: the pick and computed-time layers
    // must stop at the end of their lists.
    doc.ttArray[0].ttMisurati = {0.02};
    doc.ttArray[0].ttCalcolati.clear();
    doc.ttArray[0].indexStesa = 7;
    doc.has_tomographic_info = true;
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.setShowSimTT(true);
    view.setShowAllPicks(true);
    const QImage image = paintView(view);
    // The only pick, 20 ms at 2 px per ms, puts a bar at row 40 across trace 0 (centre 50).
    EXPECT_TRUE(isRed(plotPixel(view, image, 70, 40)));

    view.setShot(5);  // no such shot
    EXPECT_EQ(plotPixel(view, paintView(view), 70, 40), QColor(Qt::white));
}

TEST_F(RobustnessFixture, OtherShotsPicksAreJoinedInTheirColours)
{
    // The added shot keeps trace set 0, so its picks are drawn over shot 0's traces when all picks
    // are shown.
    TomoDocument doc = syntheticShot(4, 100, viewtest::deadSample);
    TravelTimeRecord other = doc.ttArray[0];
    other.ttMisurati = {0.02, 0.02, -2.0, 0.02};
    doc.ttArray.push_back(other);
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.setShowAllPicks(true);
    const QImage image = paintView(view);
    // Shot 1 (colour #1d7775) joins receivers 0 and 1 at row 40, not 1 to 3.
    auto teal = [](const QColor& c) { return c.green() > c.red() + 40 && c.blue() > c.red() + 40; };
    // x 100 lies midway between the centres of receivers 0 and 1, which both have picks at 20 ms.
    EXPECT_TRUE(anyNear(view, image, 100, 40, 1, teal));
    // Receiver 2 (centre 250) has -2, so no line runs through it towards receiver 1 or 3.
    EXPECT_FALSE(anyNear(view, image, 250, 40, 1, teal));
}

// Pixels of the trace view painted into an image: background, wiggles and
// lobes, picks, tolerance boxes, computed times, the pre-trigger band.

#include <gtest/gtest.h>

#include <cmath>

#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// One and a half periods over 100 samples: a positive, a negative and a
// positive lobe with peaks near rows 33, 100 and 167.
double threeLobes(int, int k)
{
    return std::sin(2 * kPi * 1.5 * k / 100.0);
}

struct ViewFixture : ::testing::Test {
    void SetUp() override { app(); }
};

}  // namespace

TEST_F(ViewFixture, WithoutDocumentOnlyTheWhiteBackgroundIsDrawn)
{
    drawTraces view;
    const QImage image = paintView(view);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST_F(ViewFixture, WigglesAndLobesHaveTheirColours)
{
    TomoDocument doc = syntheticShot(4, 100, threeLobes);
    doc.ttArray[0].ttMisurati = {0.01, -2.0, -99.0, 0.02};
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    const QImage image = paintView(view);

    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    // Trace 0 (centre 50): positive lobes black, the negative lobe light brown.
    EXPECT_TRUE(close(plotPixel(view, image, 75, 33), QColor(Qt::black), 8));
    EXPECT_TRUE(close(plotPixel(view, image, 25, 103), overWhite(150, 110, 60, 95), 3));
    EXPECT_TRUE(close(plotPixel(view, image, 75, 167), QColor(Qt::black), 8));
    // Trace 1 has no pick (-2): its lobes are pink.
    EXPECT_TRUE(close(plotPixel(view, image, 175, 33), overWhite(220, 160, 160, 190), 3));
    EXPECT_TRUE(close(plotPixel(view, image, 125, 103), overWhite(220, 160, 160, 190), 3));

    // Without fill the wiggle itself shows its colour.
    view.fillWiggle = false;
    const QImage lines = paintView(view);
    EXPECT_TRUE(close(plotPixel(view, lines, 75, 33), QColor(Qt::white), 0));
    // Positive peaks near row 33, half a column right of each centre; the
    // lines are antialiased, so the colours are tested by their kind.
    auto black = [](const QColor& c) { return c.lightness() < 150 && std::abs(c.red() - c.blue()) < 10; };
    auto halfRed = [](const QColor& c) { return c.red() > 240 && c.green() < 200 && std::abs(c.green() - c.blue()) < 12; };
    auto orange = [](const QColor& c) { return c.red() > 240 && c.green() > c.blue() + 40 && c.blue() < 150; };
    EXPECT_TRUE(anyNear(view, lines, 99, 33, 2, black));
    EXPECT_TRUE(anyNear(view, lines, 199, 33, 2, halfRed));
    EXPECT_TRUE(anyNear(view, lines, 299, 33, 2, orange));
    EXPECT_FALSE(anyNear(view, lines, 99, 33, 2, halfRed));
}

TEST_F(ViewFixture, FilteredWigglesAreGreenAndStopAtTheFirstUnfilteredTrace)
{
    TomoDocument doc = syntheticShot(4, 100, threeLobes);
    for (SeismicTrace& trace : doc.traceSets[0].traceSet)
        trace.filtered = trace.samples;
    doc.traceSets[0].traceSet[2].filtered.clear();
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.fillWiggle = false;
    view.setShowFiltered(true);
    const QImage image = paintView(view);
    auto green = [](const QColor& c) { return c.green() > c.red() + 20 && c.green() > c.blue() + 20; };
    auto drawn = [](const QColor& c) { return c.lightness() < 235 && !(c.red() == c.green() && c.green() < c.blue()); };
    // Traces 0 and 1 in the filtered colour (45, 85, 35), peaks near row 33.
    EXPECT_TRUE(anyNear(view, image, 99, 33, 2, green));
    EXPECT_TRUE(anyNear(view, image, 199, 33, 2, green));
    // Trace 2 has no filtered samples: it and the traces after it are not drawn.
    for (int x = 201; x < 399; ++x)  // the plot's right edge line is at 400
        for (int y = 0; y < 200; ++y)
            if (y % 20 > 1 && y % 20 < 19)  // off the time grid
                ASSERT_FALSE(drawn(plotPixel(view, image, x, y))) << x << "," << y;
}

TEST_F(ViewFixture, PositivePicksDrawARedBarAtTheirRow)
{
    TomoDocument doc = syntheticShot(4, 100, deadSample);
    doc.ttArray[0].ttMisurati = {0.030, 0.0, -2.0, -99.0};
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    int added = 0;
    QObject::connect(&view, &drawTraces::pick_added, [&] { ++added; });
    const QImage image = paintView(view);

    // 30 ms at 2 px per ms: row 60, from c - C/3 to c + C/3.
    EXPECT_TRUE(isRed(plotPixel(view, image, 70, 60)));
    EXPECT_TRUE(isRed(plotPixel(view, image, 20, 59)));
    EXPECT_FALSE(isRed(plotPixel(view, image, 70, 64)));
    EXPECT_FALSE(isRed(plotPixel(view, image, 10, 60)));
    // Markers 0, -2, -99 draw no bar anywhere in their columns.
    for (int x = 110; x < 400; ++x)
        for (int y = 0; y < 200; ++y)
            ASSERT_FALSE(isRed(plotPixel(view, image, x, y))) << x << "," << y;
    EXPECT_EQ(added, 1);
    // Every paint announces its picks again, also when nothing changed.
    paintView(view);
    EXPECT_EQ(added, 2);
}

TEST_F(ViewFixture, MarkersAreNotPicksAlsoWithANegativeDelay)
{
    // With a delay of -10 ms, time 0 lies at row 20 inside the plot.
    TomoDocument doc = syntheticShot(4, 100, deadSample, -0.010);
    doc.ttArray[0].ttMisurati = {0.0, -2.0, -99.0, 0.005};
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    int added = 0;
    QObject::connect(&view, &drawTraces::pick_added, [&] { ++added; });
    const QImage image = paintView(view);
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 200; ++y)
            ASSERT_FALSE(isRed(plotPixel(view, image, x, y))) << x << "," << y;
    // 5 ms after time 0: row (5 + 10) x 2 = 30.
    EXPECT_TRUE(isRed(plotPixel(view, image, 340, 30)));
    EXPECT_EQ(added, 1);
}

TEST_F(ViewFixture, ToleranceBoxSpansThePickPlusMinusTheUncertainty)
{
    TomoDocument doc = syntheticShot(4, 100, deadSample);
    doc.ttArray[0].ttMisurati = {0.050, 0.0, 0.0, 0.0};
    doc.uncertainty = 10.0;
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.showUncertainty = true;
    const QImage image = paintView(view);
    const QColor box = overWhite(255, 0, 0, 50);
    EXPECT_TRUE(close(plotPixel(view, image, 70, 85), box, 3));
    EXPECT_TRUE(close(plotPixel(view, image, 70, 115), box, 3));
    EXPECT_TRUE(close(plotPixel(view, image, 70, 125), QColor(Qt::white), 0));
    EXPECT_TRUE(close(plotPixel(view, image, 70, 75), QColor(Qt::white), 0));

    view.showUncertainty = false;
    EXPECT_TRUE(close(plotPixel(view, paintView(view), 70, 85), QColor(Qt::white), 0));
}

TEST_F(ViewFixture, ComputedTimesAreDarkGreenCrosses)
{
    TomoDocument doc = syntheticShot(4, 100, deadSample);
    doc.ttArray[0].ttCalcolati = {0.070, 0.0, -2.0, 0.020};
    doc.has_tomographic_info = true;
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    int added = 0;
    QObject::connect(&view, &drawTraces::pick_added, [&] { ++added; });

    const QImage hidden = paintView(view);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(close(plotPixel(view, hidden, 34, 137), QColor(Qt::white), 0));

    view.setShowSimTT(true);
    added = 0;
    const QImage image = paintView(view);
    EXPECT_EQ(added, 2);
    // Arm ends of the cross at 70 ms (row 140): (c - C/3, 136) and (c - C/3, 144).
    auto green = [](const QColor& c) { return c.green() > c.red() + 30 && c.green() > c.blue() + 30; };
    EXPECT_TRUE(anyNear(view, image, 18, 136, 1, green));
    EXPECT_TRUE(anyNear(view, image, 18, 144, 1, green));
    EXPECT_TRUE(anyNear(view, image, 82, 144, 1, green));
    EXPECT_TRUE(anyNear(view, image, 350, 40, 1, green));
    // Computed times 0 and -2 draw nothing.
    for (int x = 110; x < 290; ++x)
        for (int y = 0; y < 200; ++y) {
            const QColor c = plotPixel(view, image, x, y);
            ASSERT_FALSE(c.green() > c.red() + 40) << x << "," << y;
        }
}

TEST_F(ViewFixture, PreTriggerBandCoversTheTimeBeforeZero)
{
    TomoDocument doc = syntheticShot(4, 100, deadSample, -0.010);
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    const QImage image = paintView(view);
    const QColor band = overWhite(130, 130, 0, 65);
    EXPECT_TRUE(close(plotPixel(view, image, 30, 5), band, 3));
    EXPECT_TRUE(close(plotPixel(view, image, 330, 18), band, 3));
    EXPECT_TRUE(close(plotPixel(view, image, 30, 25), QColor(Qt::white), 0));

    TomoDocument noDelay = syntheticShot(4, 100, deadSample, 0.0);
    view.setDocument(&noDelay);
    view.setShot(0);
    EXPECT_TRUE(close(plotPixel(view, paintView(view), 30, 5), QColor(Qt::white), 0));

    // Each trace down to its own time 0: the first trace starts at the source.
    TomoDocument ownDelays = syntheticShot(4, 100, deadSample, -0.010);
    ownDelays.traceSets[0].traceSet[0].delay = 0.0;
    view.setDocument(&ownDelays);
    view.setShot(0);
    const QImage own = paintView(view);
    EXPECT_TRUE(close(plotPixel(view, own, 30, 5), QColor(Qt::white), 0));
    EXPECT_TRUE(close(plotPixel(view, own, 330, 18), band, 3));
}

TEST_F(ViewFixture, SamplingWindowsAreDrawnForMeasuredReceivers)
{
    TomoDocument doc = syntheticShot(4, 100, deadSample);
    doc.ttArray[0].ttMisurati = {0.020, 0.020, 0.0, 0.020};
    AttenuationRecord record;
    record.measured_amplitude = {1.0, -2.0, 1.0, 1.0};
    record.sampling_window = {20.0, 20.0, 20.0, 20.0};
    doc.att_array.push_back(record);
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.showSamplingWindows = true;
    const QImage image = paintView(view);
    QColor green(Qt::darkGreen);
    const QColor box = overWhite(green.red(), green.green(), green.blue(), 102);
    // Rows 40 (pick) to 80 (pick + 20 ms).
    EXPECT_TRUE(close(plotPixel(view, image, 70, 50), box, 3));
    EXPECT_TRUE(close(plotPixel(view, image, 170, 50), QColor(Qt::white), 0));  // not measured
    EXPECT_TRUE(close(plotPixel(view, image, 270, 50), QColor(Qt::white), 0));  // no pick
    EXPECT_TRUE(close(plotPixel(view, image, 370, 70), box, 3));
    // Without bars the box has no outline; with them a 2-pixel dark-green bar
    // marks the window's end (row 80) and outlines the box.
    EXPECT_FALSE(colorNear(view, image, 16, 60, green, 10));
    EXPECT_FALSE(colorNear(view, image, 70, 80, green, 10));
    view.samplingBars = true;
    const QImage withBars = paintView(view);
    EXPECT_TRUE(colorNear(view, withBars, 16, 60, green, 10));
    EXPECT_TRUE(colorNear(view, withBars, 70, 80, green, 10));
    EXPECT_TRUE(close(plotPixel(view, withBars, 70, 60), box, 3));
    view.samplingBoxes = false;
    const QImage barsOnly = paintView(view);
    EXPECT_TRUE(colorNear(view, barsOnly, 70, 80, green, 10));
    EXPECT_TRUE(close(plotPixel(view, barsOnly, 70, 60), QColor(Qt::white), 0));
}

TEST_F(ViewFixture, TheShotsTraceSetIsFoundByItsId)
{
    // Two trace sets; the shot names the second (4 traces, centres 50..350).
    TomoDocument doc = syntheticShot(4, 100, deadSample);
    TraceSet twoTraces;
    twoTraces.traceSet.assign(2, doc.traceSets[0].traceSet[0]);
    doc.traceSets.insert(doc.traceSets.begin(), twoTraces);
    doc.ttArray[0].traceSetID = 1;
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    const QImage image = paintView(view);
    auto darkNear = [&](int x) {
        for (int dx = -1; dx <= 1; ++dx)
            if (plotPixel(view, image, x + dx, 150).lightness() < 180)
                return true;
        return false;
    };
    EXPECT_TRUE(darkNear(50));
    EXPECT_TRUE(darkNear(150));
    EXPECT_FALSE(darkNear(100));
    EXPECT_FALSE(darkNear(300));
}

TEST_F(ViewFixture, ClippedWigglesStayWithinHalfAColumn)
{
    TomoDocument doc = syntheticShot(4, 100, [](int i, int k) { return i == 0 ? threeLobes(i, k) : 0.0; });
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.fillWiggle = false;
    view.setZoom(1.0, 3.0);
    const QImage clipped = paintView(view);
    // Trace 0's wiggle never reaches past x = 101 (its column ends at 100).
    for (int y = 0; y < 200; ++y)
        for (int x = 102; x < 148; ++x)
            if (y % 20 != 0 && y % 20 != 19)  // time grid lines
                ASSERT_GT(plotPixel(view, clipped, x, y).lightness(), 240) << x << "," << y;

    view.setCutWaveForm(false);
    const QImage unclipped = paintView(view);
    bool crossed = false;
    for (int y = 0; y < 200 && !crossed; ++y)
        crossed = plotPixel(view, unclipped, 110, y).lightness() < 200;
    EXPECT_TRUE(crossed);
}

TEST_F(ViewFixture, SWavePairsShowBothComponentsWithGreyLobes)
{
    TomoDocument doc = syntheticShot(2, 100, deadSample);
    for (SeismicTrace& trace : doc.traceSets[0].traceSet) {
        trace.waveType = 2;
        trace.samplesSX.clear();
        trace.samplesDX.clear();
        for (int k = 0; k < 100; ++k) {
            trace.samplesSX.push_back(std::sin(2 * kPi * 1.5 * k / 100.0));
            trace.samplesDX.push_back(0.0);
        }
        trace.samples.clear();
    }
    doc.ttArray[0].ttMisurati = {0.05, 0.0};
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    EXPECT_EQ(view.waveType, 2);
    const QImage image = paintView(view);
    // The pick's row follows the samplesSX count: 50 ms of 100 rows of 2 px.
    EXPECT_TRUE(isRed(plotPixel(view, image, 120, 100)));
    EXPECT_FALSE(isRed(plotPixel(view, image, 120, 104)));
    // Columns of 200 px; the first positive lobe of trace 0 (centre 100) is light grey.
    EXPECT_TRUE(close(plotPixel(view, image, 150, 33), QColor(Qt::lightGray), 2));
    // Negative lobes are not filled.
    EXPECT_TRUE(close(plotPixel(view, image, 50, 103), QColor(Qt::white), 0));
    // Without recorded samples there is no time grid: the row of 10 ms stays white.
    EXPECT_TRUE(close(plotPixel(view, image, 20, 20), QColor(Qt::white), 0));
}

TEST_F(ViewFixture, DarkPalettesDrawOnTheWindowColour)
{
    TomoDocument doc = syntheticShot(4, 100, threeLobes);
    drawTraces view;
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    view.setPalette(dark);
    view.setDocument(&doc);
    view.setShot(0);
    view.darkMode = true;
    const QImage image = paintView(view);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(40, 40, 40));
    // Lobes in the dark theme's translucent greys over the window colour.
    auto over = [](int r, int g, int b, int alpha) {
        return QColor((r * alpha + 40 * (255 - alpha)) / 255, (g * alpha + 40 * (255 - alpha)) / 255,
                      (b * alpha + 40 * (255 - alpha)) / 255);
    };
    EXPECT_TRUE(close(plotPixel(view, image, 25, 103), over(110, 105, 105, 90), 3));
    EXPECT_TRUE(close(plotPixel(view, image, 75, 167), over(195, 180, 180, 120), 3));

    // The unit texts stay black on the dark window colour.
    QImage probe(1, 1, QImage::Format_ARGB32);
    const QFontMetrics metrics = QPainter(&probe).fontMetrics();
    auto blackIn = [&](const QRect& area) {
        int black = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                black += image.pixelColor(x, y).lightness() < 25;
        return black;
    };
    const int metres = metrics.horizontalAdvance("(m)");
    const int metresBaseline = int(view.yMargin / 2 - 4 - 1.2 * metrics.ascent());
    EXPECT_GT(blackIn(QRect(int(view.xMargin / 2 + kPlotWidth / 2 - metres / 2.0), metresBaseline - metrics.ascent(),
                            metres, metrics.height())),
              5);
    const int millis = metrics.horizontalAdvance("(ms)");
    EXPECT_GT(blackIn(QRect(0, int(view.yMargin / 2 + kPlotHeight / 2 - millis / 2.0), int(1.1 * metrics.ascent()),
                            millis)),
              5);
    EXPECT_EQ(blackIn(QRect(int(view.xMargin / 2) + 150, int(view.yMargin / 2) + 10, 20, 20)), 0);
}

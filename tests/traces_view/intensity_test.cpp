// Colour-density background: normalisation, interpolation, colouring, and
// the same picture on one and on two threads.

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>

#include "view_test_support.h"

using namespace viewtest;

namespace {

// Every test here builds views, so the application object must exist before any widget does.
struct IntensityFixture : ::testing::Test {
    void SetUp() override { app(); }
};

// One trace per inner vector, each of wave type 3 and 1 ms sampling, with no delay set.
TraceSet traceSetOf(const std::vector<std::vector<double>>& traces)
{
    TraceSet set;
    for (const auto& samples : traces) {
        SeismicTrace trace;
        trace.waveType = 3;
        trace.sampleInterval = 0.001;
        trace.samples = samples;
        set.traceSet.push_back(trace);
    }
    return set;
}

}  // namespace

TEST_F(IntensityFixture, SamplesAreScaledByTheirTraceMaximumAndClipped)
{
    drawTraces view;
    view.plotWidth = 300;
    view.plotHeight = 40;
    const TraceSet set = traceSetOf({{0, 2, -4, 1}, {0, 0, 0, 0}, {-1, -3, 0, -2}});
    // With a plot of 300 x 40 and three traces of four samples, a column is 300 / 3 = 100 px and a
    // row 40 / 4 = 10 px; samples are divided by their trace's maximum, times the zoom of 2, then
    // clipped to [-1, 1].
    const drawTraces::IntensityGrid grid = view.buildIntensityGrid(set, 2.0);
    EXPECT_DOUBLE_EQ(grid.columnWidth, 100);
    EXPECT_DOUBLE_EQ(grid.rowHeight, 10);
    // Trace 0 has maximum 2, so 2 becomes 2 / 2 * 2 = 2, clipped to 1; -4 becomes -4, clipped to
    // -1; and 1 stays 1.
    EXPECT_EQ(grid.values[0], (std::vector<double>{0, 1, -1, 1}));
    // A dead trace carries no weight; one without positive samples keeps its signs.
    EXPECT_EQ(grid.values[1], (std::vector<double>{0, 0, 0, 0}));
    // These numbers fit a divisor of 3: -1 / 3 * 2 = -2/3, while -3 and -2 go past -1 and are
    // clipped.
    EXPECT_EQ(grid.values[2], (std::vector<double>{-2.0 / 3, -1, 0, -1}));
}

TEST_F(IntensityFixture, InterpolationHonoursSamplePointsAndZeroNeighbourhoods)
{
    drawTraces::IntensityGrid grid;
    grid.columnWidth = 10;
    grid.rowHeight = 4;
    // Sample k of trace i sits at x = 10 * i + 5 (the column centre) and y = 4 * k, so sample 1 of
    // trace 0 lies at (5, 4) and sample 9 of trace 1 at (15, 36).
    grid.values = {{0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}};
    const int width = 20, height = 40;
    const std::vector<double> pixels = drawTraces::interpolateIntensity(grid, width, height);
    // Pixels are stored column by column: index x * height + y.
    auto at = [&](int x, int y) { return pixels[std::size_t(x) * height + std::size_t(y)]; };
    EXPECT_DOUBLE_EQ(at(5, 4), 0.5);    // on sample 1 of trace 0
    EXPECT_DOUBLE_EQ(at(15, 36), -1.0); // on sample 9 of trace 1
    // Between the two: inverse squared distance weights.
    const double w0 = 1.0 / (5.0 * 5.0 + 16.0 * 16.0), w1 = 1.0 / (5.0 * 5.0 + 16.0 * 16.0);
    // Only the two non-zero samples enter the expected value: (10, 20) is 5 px across and 16 px
    // down from each, so the weights are equal and the value is (0.5 - 1) / 2.
    EXPECT_NEAR(at(10, 20), (w0 * 0.5 - w1) / (w0 + w1), 1e-12);

    drawTraces::IntensityGrid silent = grid;
    // With no non-zero sample anywhere, every pixel must come out 0 rather than an undefined
    // weighted mean.
    silent.values = {{0, 0, 0}, {0, 0, 0}};
    for (double v : drawTraces::interpolateIntensity(silent, width, height))
        ASSERT_EQ(v, 0.0);
}

TEST_F(IntensityFixture, ColoursRunFromBlueThroughWhiteToRed)
{
    struct Case {
        double value;
        QRgb light;
        QRgb dark;
    };
    // Light mode runs from white at 0 to red at +1 and blue at -1; dark mode starts from grey 30.
    // All are at alpha 128; 5 is clipped to red, NaN is shown as red, and dark 0.5 gives 30 + 225
    // / 2, rounded to 143.
    const Case cases[] = {
        {0.0, qRgba(255, 255, 255, 128), qRgba(30, 30, 30, 128)},
        {1.0, qRgba(255, 0, 0, 128), qRgba(255, 30, 30, 128)},
        {5.0, qRgba(255, 0, 0, 128), qRgba(255, 30, 30, 128)},
        {-1.0, qRgba(0, 0, 255, 128), qRgba(30, 30, 255, 128)},
        {0.5, qRgba(255, 127, 127, 128), qRgba(143, 30, 30, 128)},
        {-0.5, qRgba(127, 127, 255, 128), qRgba(30, 30, 143, 128)},
        {std::nan(""), qRgba(255, 0, 0, 128), qRgba(255, 30, 30, 128)},
    };
    for (const Case& c : cases)
        for (bool dark : {false, true}) {
            drawTraces view;
            view.darkMode = dark;
            QImage image(1, 1, QImage::Format_ARGB32);
            view.colorIntensityImage(image, {c.value});
            EXPECT_EQ(image.pixel(0, 0), dark ? c.dark : c.light) << c.value << " dark " << dark;
        }
}

TEST_F(IntensityFixture, TheBackgroundIsTheSameOnOneAndTwoThreads)
{
    TomoDocument doc = syntheticShot(6, 300, [](int i, int k) { return std::sin(0.07 * k + i) * (k % 5 ? 1 : 0.3); });
    auto paintWithThreads = [&](int threads) {
        omp_set_num_threads(threads);
        drawTraces view;
        view.setDocument(&doc);
        view.setShot(0);
        view.showIntensity = true;
        return paintView(view, 333, 217);
    };
    // The OpenMP thread count is process-wide, so it is restored before the comparison can fail.
    const int saved = omp_get_max_threads();
    const QImage one = paintWithThreads(1);
    const QImage two = paintWithThreads(2);
    omp_set_num_threads(saved);
    EXPECT_EQ(one, two);

    // Without the background the picture must differ, or the comparison above proved nothing.
    drawTraces plain;
    plain.setDocument(&doc);
    plain.setShot(0);
    EXPECT_NE(paintView(plain, 333, 217), one);
}

TEST_F(IntensityFixture, TheViewShowsRedAndBlueWhereTheAmplitudesAre)
{
    // Trace 1 of 3 carries a positive then a negative half; zoom 2 saturates.
    TomoDocument doc = syntheticShot(3, 100, [](int i, int k) {
        if (i != 1)
            return 0.0;
        return k < 50 ? 1.0 : -1.0;
    });
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.showIntensity = true;
    view.fillWiggle = false;
    view.zoom = 2.0;
    const QImage image = paintView(view, 300, 200);
    ASSERT_NE(view.intensityImage, nullptr);
    // Saturated samples give the pure red and blue of the colour ramp.
    EXPECT_EQ(view.intensityImage->pixel(150 - 20, 50), qRgba(255, 0, 0, 128));
    EXPECT_EQ(view.intensityImage->pixel(150 - 20, 150), qRgba(0, 0, 255, 128));
    const QColor red = plotPixel(view, image, 130, 50);
    const QColor blue = plotPixel(view, image, 130, 150);
    EXPECT_GT(red.red(), red.blue() + 100);
    EXPECT_GT(blue.blue(), blue.red() + 100);

    view.showIntensity = false;
    paintView(view, 300, 200);
    // Turning the background off releases its image.
    EXPECT_EQ(view.intensityImage, nullptr);
}

TEST_F(IntensityFixture, APlotOfAnotherSizeGetsABackgroundOfItsOwnSize)
{
    TomoDocument doc = syntheticShot(3, 100, [](int i, int k) { return std::sin(0.1 * k + i); });
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.showIntensity = true;
    paintView(view, 300, 200);
    // Drawn again at another size without a resize of the widget (as an
    // export does): the background follows the plot area.
    const QImage smaller = paintView(view, 240, 160);
    ASSERT_NE(view.intensityImage, nullptr);
    EXPECT_EQ(view.intensityImage->size(), QSize(240, 160));

    drawTraces fresh;
    fresh.setDocument(&doc);
    fresh.setShot(0);
    fresh.showIntensity = true;
    // A view that never painted at the larger size must give the same picture, so nothing of the
    // first size is left over.
    EXPECT_EQ(smaller, paintView(fresh, 240, 160));
}

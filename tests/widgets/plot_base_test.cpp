// The plot base classes: the data-to-pixel mapping, ticks, labels and grid
// lines of the x-y plot, series modes, dark palettes and export fonts.
#include "common/recording_device.h"

#include "widgets/xyplot.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace {

// NaN and infinity make gaps and unbounded values in the test series.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Colour, pen width and alternative colour default to blue, 1 and green; mode picks how the series
// is drawn.
PlotSeries makeSeries(std::vector<double> x, std::vector<double> y, int mode, uint32_t colour = 0x0000FF,
                      uint32_t penWidth = 1, uint32_t altColour = 0x00FF00)
{
    PlotSeries s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.mode = mode;
    s.colour = colour;
    s.penWidth = penWidth;
    s.altColour = altColour;
    return s;
}

QFont testFont(int pointSize = 10)
{
    QFont font;
    font.setPointSize(pointSize);
    return font;
}

// The mapping of the plot's last paint, from its layout and data ranges.
struct Mapping {
    // Width and height are truncated to whole pixels, as in the plot's series image.
    double left, top, width, height;  // data area; width and height as the series image has them
    double xMin, xMax, yMin, yMax;

    // Half of each margin lies before the data area, so left and top are the data area's offset on
    // the device.
    explicit Mapping(const xyPlot& plot)
        : left(plot.marginWidth / 2.0), top(plot.marginHeight / 2.0), width(int(plot.plotWidth)),
          height(int(plot.plotHeight)), xMin(plot.xMin), xMax(plot.xMax), yMin(plot.yMin), yMax(plot.yMax)
    {
    }
    double range() const { return std::fabs(xMax - xMin); }
    // The x range is padded by 5 % on each side, so the data width spans 1.1 ranges; with the
    // fixture (range 27.3), x = -7.3 lands width / 22 pixels right of left.
    int column(double x) const { return int((x - xMin + range() * 0.05) * (width / (range() * 1.1)) + left); }
    // Rows grow downwards: yMin lands on top + height, and the scale is height over 1.1 times the
    // y range.
    int row(double y) const { return int(height - (y - yMin) * (height / ((yMax - yMin) * 1.1)) + top); }
    int bottom() const { return int(top + height); }
};

// Vertical lines that start on the data area's bottom edge and run `length` pixels down; the
// multiset keeps a tick drawn twice as two entries.
std::multiset<int> tickColumns(const RecordingEngine& engine, int bottom, int length)
{
    std::multiset<int> columns;
    for (const RecordedLine& l : engine.lines)
        if (l.line.x1() == l.line.x2() && int(l.line.y1()) == bottom && int(l.line.y2()) == bottom + length)
            columns.insert(int(l.line.x1()));
    return columns;
}

// Horizontal lines that start on the left edge and run `length` pixels leftwards.
std::multiset<int> tickRows(const RecordingEngine& engine, int left, int length)
{
    std::multiset<int> rows;
    for (const RecordedLine& l : engine.lines)
        if (l.line.y1() == l.line.y2() && int(l.line.x1()) == left && int(l.line.x2()) == left - length)
            rows.insert(int(l.line.y1()));
    return rows;
}

// Texts in the order they were drawn.
std::vector<QString> textsOf(const RecordingEngine& engine)
{
    std::vector<QString> texts;
    for (const RecordedText& t : engine.texts)
        texts.push_back(t.text);
    return texts;
}

bool contains(const std::vector<QString>& texts, const QString& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// x data from -7.3 to 20 and a y range of 1.5 units (0..1.25 padded by 10 %).
xyPlot& axesFixture(xyPlot& plot)
{
    // One line series (mode 0) through three points, so the x range is -7.3 to 20.
    plot.series = {makeSeries({-7.3, 0.0, 20.0}, {0.0, 1.25, 0.5}, 0)};
    return plot;
}

// The plot painted with paintTo on a recording device of the given size.
std::unique_ptr<RecordingDevice> paintRecorded(xyPlot& plot, int width, int height, int pointSize = 10)
{
    // The recording device keeps the painter's calls (lines, texts, points, images) for inspection
    // instead of pixels.
    auto device = std::make_unique<RecordingDevice>(width, height);
    QPainter painter(device.get());
    // The painter's font is set before painting because the plot sizes its texts from it (axis
    // labels come out at 8 points from 10).
    painter.setFont(testFont(pointSize));
    plot.paintTo(painter, width, height);
    return device;
}

TEST(XyPlot, XTicksAtTheMappedColumns)
{
    xyPlot plot;
    axesFixture(plot);
    const auto recorded = paintRecorded(plot, 600, 400);
    RecordingDevice& device = *recorded;
    const Mapping map(plot);
    // The stored x range is the exact data extent; the padding lives only in the mapping.
    EXPECT_EQ(plot.xMin, -7.3);
    EXPECT_EQ(plot.xMax, 20.0);

    std::multiset<int> major, minor;
    for (int v : {-5, 0, 5, 10, 15, 20})
        major.insert(map.column(v));
    // Zero gets a second major tick besides its labelled one.
    major.insert(map.column(0));  // the unlabelled tick at zero
    for (int v = -6; v <= 20; ++v)
        minor.insert(map.column(v));
    EXPECT_EQ(tickColumns(device.engine(), map.bottom(), 5), major);
    EXPECT_EQ(tickColumns(device.engine(), map.bottom(), 3), minor);

    // Labels: the integer values, centred on their ticks.
    const QFontMetrics metrics(testFont(8));
    int labels = 0;
    for (const RecordedText& t : device.engine().texts) {
        bool isNumber = false;
        const int value = t.text.toInt(&isNumber);
        if (!isNumber || t.text.contains('.'))
            continue;
        ++labels;
        EXPECT_EQ(t.pointSize, 8) << t.text.toStdString();
        // The baseline's x plus half the advance is the label's centre, within a pixel of its
        // tick.
        EXPECT_NEAR(t.baseline.x() + metrics.horizontalAdvance(t.text) / 2.0, map.column(value), 1.0)
            << t.text.toStdString();
        // Labels sit 1.1 font heights below the data area.
        EXPECT_EQ(int(t.baseline.y()), int(map.bottom() + 1.1 * metrics.height())) << t.text.toStdString();
    }
    // Exactly six integer labels, so the second tick at zero has no label of its own.
    EXPECT_EQ(labels, 6);
    for (const char* label : {"-5", "0", "5", "10", "15", "20"})
        EXPECT_TRUE(contains(textsOf(device.engine()), label)) << label;

    // Vertical grid lines at the labelled values, dashed gray.
    std::set<int> gridColumns;
    for (const RecordedLine& l : device.engine().lines)
        if (l.pen.style() == Qt::DashLine && l.line.x1() == l.line.x2()) {
            gridColumns.insert(int(l.line.x1()));
            EXPECT_EQ(l.pen.color(), QColor(Qt::gray));
        }
    // A set, so a grid line drawn twice in one column counts once.
    EXPECT_EQ(gridColumns, (std::set<int>{map.column(-5), map.column(0), map.column(5), map.column(10),
                                          map.column(15), map.column(20)}));
}

TEST(XyPlot, XTickPixelsInThePaintedImage)
{
    xyPlot plot;
    axesFixture(plot);
    // Painted into a real image to see the antialiased pixels the recording device does not show.
    QImage image(600, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setFont(testFont());
    plot.paintTo(painter, 600, 400);
    painter.end();
    const Mapping map(plot);
    // Antialiased one-pixel ticks darken the column left of their position and their own.
    auto dark = [&](int column, int row) {
        return std::min(qGray(image.pixel(column - 1, row)), qGray(image.pixel(column, row))) < 200;
    };
    // Row 4 below the bottom lies only within the 5-pixel major ticks, row 2 also within the
    // 3-pixel minor ticks.
    const int majorRow = map.bottom() + 4, minorRow = map.bottom() + 2;
    for (int v : {-5, 0, 5, 10, 15, 20})
        EXPECT_TRUE(dark(map.column(v), majorRow)) << v;
    for (int v : {-6, -4, 1, 7, 19}) {
        EXPECT_TRUE(dark(map.column(v), minorRow)) << v;
        EXPECT_FALSE(dark(map.column(v), majorRow)) << v;
    }
    // Half-way between minor ticks the row stays white.
    for (int v : {-6, 3, 12})
        EXPECT_FALSE(dark((map.column(v) + map.column(v + 1)) / 2 + 1, minorRow)) << v;
}

TEST(XyPlot, YTicksLabelsAndGridForARangeOfOneAndAHalfUnits)
{
    xyPlot plot;
    axesFixture(plot);
    const auto recorded = paintRecorded(plot, 600, 400);
    RecordingDevice& device = *recorded;
    const Mapping map(plot);
    EXPECT_DOUBLE_EQ(plot.yMax - plot.yMin, 1.5);
    EXPECT_EQ(plot.yFactor, 1.0);  // display units = data units once the series are drawn

    std::multiset<int> labelled, minor;
    for (double v : {0.0, 0.5, 1.0, 1.5})  // 1.5: the first value past the top still fits
        labelled.insert(map.row(v));
    for (double v : {0.0, 0.25, 0.5, 0.75, 1.0, 1.25})
        minor.insert(map.row(v));
    const int left = int(map.left);
    // Labelled ticks are 5 pixels long, the quarter-unit minor ticks 3.
    EXPECT_EQ(tickRows(device.engine(), left, 5), labelled);
    EXPECT_EQ(tickRows(device.engine(), left, 3), minor);

    const std::vector<QString> texts = textsOf(device.engine());
    for (const char* label : {"0.00", "0.50", "1.00", "1.50"})
        EXPECT_TRUE(contains(texts, label)) << label;
    // 0.25 has a minor tick but no label.
    EXPECT_FALSE(contains(texts, "0.25"));
    const QFontMetrics metrics(testFont(8));
    for (const RecordedText& t : device.engine().texts)
        if (t.text == "0.50") {
            // Labels end 8 pixels left of the axis and are centred on their ticks by half the
            // ascent.
            EXPECT_EQ(int(t.baseline.x()), left - 8 - metrics.horizontalAdvance("0.50"));
            EXPECT_EQ(int(t.baseline.y()), int(map.row(0.5) + metrics.ascent() / 2.0));
        }

    // Grid lines every 0.3 (not on the labelled ticks), dashed, half a pixel wide.
    std::multiset<int> gridRows;
    for (const RecordedLine& l : device.engine().lines)
        if (l.pen.style() == Qt::DashLine && l.line.y1() == l.line.y2()) {
            gridRows.insert(int(l.line.y1()));
            EXPECT_EQ(l.pen.widthF(), 0.5);
        }
    std::multiset<int> expectedGrid;
    // Grid rows are compared as a multiset so duplicates must match too.
    for (double v : {0.0, 0.3, 0.6, 0.9, 1.2, 1.5})
        expectedGrid.insert(map.row(v));
    EXPECT_EQ(gridRows, expectedGrid);
}

TEST(XyPlot, OnePointSeriesPerMode)
{
    const struct {
        int mode;
        bool drawn;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        xyPlot plot;
        // A series of an unknown mode draws nothing but sets the ranges.
        plot.series = {makeSeries({0.0, 10.0}, {0.0, 10.0}, 7), makeSeries({5.0}, {5.0}, c.mode, 0xFF0000, 2)};
        QImage image(400, 300, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setFont(testFont());
        plot.paintTo(painter, 400, 300);
        painter.end();
        const Mapping map(plot);
        // The pixel at the point's mapped position.
        const QColor at = image.pixelColor(map.column(5.0), map.row(5.0));
        EXPECT_EQ(at == QColor(255, 0, 0), c.drawn) << "mode " << c.mode;
        int red = 0;
        // The whole image is scanned so no mode other than 1 leaves a red pixel anywhere.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_EQ(red > 0, c.drawn) << "mode " << c.mode;
    }
}

TEST(XyPlot, DarkPaletteColours)
{
    xyPlot plot;
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    plot.setPalette(dark);
    plot.title = "Amplitudes";
    // The same pair of colours in two modes shows which colour each mode uses on a dark
    // background.
    plot.series = {makeSeries({0.0, 10.0}, {1.0, 1.0}, 0, 0x444444, 1, 0x999999),
                   makeSeries({0.0, 10.0}, {2.0, 2.0}, 2, 0x222222, 1, 0xBBBBBB)};

    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setFont(testFont());
    plot.paintTo(painter, 400, 300);
    painter.end();
    // Both flags are derived from the palette during paintTo.
    EXPECT_TRUE(plot.darkBackground);
    EXPECT_TRUE(plot.paletteText);
    // The corner, outside the data area, is filled with the window colour.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(53, 53, 53));
    const Mapping map(plot);
    const int middle = map.column(5.0);
    EXPECT_EQ(image.pixelColor(middle, map.row(1.0)), QColor(0x99, 0x99, 0x99));  // mode 0: its alternative colour
    EXPECT_EQ(image.pixelColor(middle, map.row(2.0)), QColor(0x22, 0x22, 0x22));  // mode 2: its own colour

    // Painted a second time on a recording device to read the pens.
    const auto recorded = paintRecorded(plot, 400, 300);
    RecordingDevice& device = *recorded;
    int frame = 0, horizontalGrid = 0, verticalGrid = 0;
    for (const RecordedLine& l : device.engine().lines) {
        if (l.pen.style() == Qt::DashLine) {
            const bool vertical = l.line.x1() == l.line.x2();
            // On the dark palette vertical grid lines stay gray and horizontal ones take the text
            // colour.
            EXPECT_EQ(l.pen.color(), vertical ? QColor(Qt::gray) : QColor(Qt::white));
            (vertical ? verticalGrid : horizontalGrid)++;
        } else {
            EXPECT_EQ(l.pen.color(), QColor(Qt::white));  // frame and ticks in the window-text colour
            ++frame;
        }
    }
    // More than four lines: the frame plus its ticks.
    EXPECT_GT(frame, 4);
    EXPECT_GT(horizontalGrid, 0);
    EXPECT_GT(verticalGrid, 0);
}

TEST(XyPlot, ExportFontStaysAtOnePointSix)
{
    xyPlot plot;
    axesFixture(plot);
    plot.title = "Title";
    plot.exportMode = true;
    RecordingDevice device(600, 400);
    QPainter painter(&device);
    painter.setFont(testFont(10));
    plot.paintTo(painter, 600, 400);
    // paintTo leaves the painter at 1.6 times the 10-point font, 16 points.
    EXPECT_EQ(painter.font().pointSize(), 16);
    painter.end();
    EXPECT_EQ(plot.fontScale, 1.6);

    // Leaving export mode keeps the scale of 1.6, so the second paint also ends at 16 points.
    plot.exportMode = false;
    RecordingDevice again(600, 400);
    QPainter second(&again);
    second.setFont(testFont(10));
    plot.paintTo(second, 600, 400);
    EXPECT_EQ(second.font().pointSize(), 16);
    second.end();
    for (const RecordedText& t : again.engine().texts) {
        if (t.text == "Title")
            EXPECT_EQ(t.pointSize, 19);  // 1.2 x 16
        else if (t.text == "20")
            EXPECT_EQ(t.pointSize, 12);  // 0.8 x 16
    }
}

TEST(XyPlot, NonFiniteValuesStayOutOfTheRanges)
{
    xyPlot plot;
    plot.autoYMin = true;
    // The x and y ranges are taken separately over the finite values of each list: x 0 to 4, y 1,
    // 2 and 5, so 1 to 5 even though 5 sits at a NaN abscissa.
    plot.series = {makeSeries({0.0, 1.0, 2.0, 3.0, 4.0, nan}, {1.0, nan, inf, -inf, 2.0, 5.0}, 0)};
    QImage image(300, 200, QImage::Format_ARGB32);
    // A second paint gives the same ranges, so they are computed afresh each time rather than
    // widened.
    for (int repeat = 0; repeat < 2; ++repeat) {
        QPainter painter(&image);
        plot.paintTo(painter, 300, 200);
        EXPECT_EQ(plot.xMin, 0.0);
        EXPECT_EQ(plot.xMax, 4.0);
        // The range 1..5 is 4 wide; 10 % is 0.4, giving 0.6 and 5.4.
        EXPECT_DOUBLE_EQ(plot.yMin, 0.6);   // 1 - 10 % of the range 1..5
        EXPECT_DOUBLE_EQ(plot.yMax, 5.4);
    }
    // Without autoYMin the lower end is 0 less 10 % of the largest ordinate.
    plot.autoYMin = false;
    QPainter painter(&image);
    plot.paintTo(painter, 300, 200);
    // The largest ordinate is 5; 10 % of it is 0.5, so 0 - 0.5 and 5 + 0.5.
    EXPECT_DOUBLE_EQ(plot.yMin, -0.5);
    EXPECT_DOUBLE_EQ(plot.yMax, 5.5);
}

// Without finite data or with no extent there is nothing to map: frame and texts only.
TEST(XyPlot, NoFiniteDataOrNoExtentDrawsFrameAndTextsOnly)
{
    const struct {
        const char* name;
        PlotSeries series;
        bool autoYMin;
    } cases[] = {
        {"no series", PlotSeries(), false},
        {"only gaps", makeSeries({0.0, 1.0}, {nan, nan}, 0), false},
        {"infinite ordinates", makeSeries({0.0, 1.0}, {inf, -inf}, 2), false},
        {"all abscissae equal", makeSeries({3.0, 3.0}, {1.0, 2.0}, 0), false},
        {"all ordinates equal", makeSeries({0.0, 1.0}, {2.0, 2.0}, 0), true},
    };
    for (const auto& c : cases) {
        xyPlot plot;
        plot.autoYMin = c.autoYMin;
        plot.title = "T";
        plot.xLabel = "(m)";
        plot.yLabel = "(dB)";
        // "no series" leaves the plot with an empty series list.
        if (!c.series.x.empty())
            plot.series = {c.series};
        const auto recorded = paintRecorded(plot, 300, 200);
        const RecordingEngine& engine = recorded->engine();
        // The x label and title are the only upright texts, in that order; the y label is drawn
        // rotated.
        EXPECT_EQ(textsOf(engine), (std::vector<QString>{"(m)", "T"})) << c.name;
        EXPECT_EQ(engine.rotatedTexts, std::vector<QString>{"(dB)"}) << c.name;
        EXPECT_TRUE(engine.images.empty()) << c.name;
        EXPECT_EQ(engine.lines.size(), 5u) << c.name;  // four frame lines and the y axis line
    }
}

TEST(XyPlot, TickLoopsEndForStepsBelowTheValuesPrecision)
{
    xyPlot plot;
    plot.autoYMin = true;
    // Values where a small step is lost against the magnitude, plus a mode-7 series that stretches
    // the x range to 1e300 either way.
    plot.series = {makeSeries({1e17, 1e17 + 8.0}, {1e20, 1e20 + 1e5}, 0),
                   makeSeries({-1e300, 1e300}, {0.0, 1.0}, 7)};
    // Variant 0 keeps the wide series, variant 1 drops it.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        if (variant == 1)
            plot.series.pop_back();
        // Returns (every loop has an end) with the axes drawn and a handful
        // of ticks, not one for each representable value.
        const auto recorded = paintRecorded(plot, 300, 200);
        const RecordingEngine& device = recorded->engine();
        EXPECT_FALSE(device.lines.empty()) << "the axes";
        // Bounds that a loop stepping by the tick size through the full range would exceed.
        EXPECT_LT(device.lines.size(), 200u);
        EXPECT_LT(device.texts.size(), 100u);
    }
}

TEST(PointLinePlot, PointsModeSkipsNonFinitePoints)
{
    // Ranges are set directly and drawSeries is called without paintTo, so the mapping uses the
    // device size alone.
    PointLinePlot plot;
    plot.xMin = 0.0;
    plot.xMax = 10.0;
    plot.yMin = 0.0;
    plot.yMax = 10.0;
    // 110 pixels over 1.1 times 10 units is 10 pixels per unit.
    RecordingDevice device(110, 110);
    QPainter painter(&device);
    plot.drawSeries(painter, makeSeries({0.0, 1.0, 2.0, nan, 4.0}, {0.0, inf, 10.0, 1.0, nan}, 1));
    painter.end();
    // Only (0, 0) and (2, 10) are finite in both coordinates.
    ASSERT_EQ(device.engine().points.size(), 2u);
    // Column (margin + x - xMin) x scale: 100 px over 1.1 x 10 units, margin 0.5 units.
    EXPECT_EQ(device.engine().points[0], QPointF(int(0.5 * 10.0), 110));
    // x = 2 maps to (2 + 0.5) * 10 = 25; y = 10 maps to 110 - 10 * 10 = 10.
    EXPECT_EQ(device.engine().points[1], QPointF(int(2.5 * 10.0), int(110 - 10.0 * 10.0)));
    // A series whose lists differ in length is skipped.
    RecordingDevice other(110, 110);
    QPainter second(&other);
    // x has two values and y one.
    plot.drawSeries(second, makeSeries({0.0, 1.0}, {0.0}, 1));
    second.end();
    EXPECT_TRUE(other.engine().points.empty());
}

TEST(PointLinePlot, GapsInterruptLinesInModesZeroTwoAndThree)
{
    for (int mode : {0, 2, 3}) {
        PointLinePlot plot;
        plot.xMin = 0.0;
        plot.xMax = 4.0;
        plot.yMin = 0.0;
        plot.yMax = 4.0;
        RecordingDevice device(200, 200);
        QPainter painter(&device);
        // The NaN at index 2 splits the polyline into the segments 0-1 and 3-4.
        plot.drawSeries(painter, makeSeries({0.0, 1.0, 2.0, 3.0, 4.0}, {1.0, 2.0, nan, 3.0, 4.0}, mode, 0xFF0000, 2));
        painter.end();
        EXPECT_EQ(device.engine().lines.size(), 2u) << mode;
        for (const RecordedLine& l : device.engine().lines) {
            // Mode 3 dashes its lines; 0 and 2 draw them solid, all at the series' pen width.
            EXPECT_EQ(l.pen.style(), mode == 3 ? Qt::DashLine : Qt::SolidLine) << mode;
            EXPECT_EQ(l.pen.widthF(), 2.0) << mode;
        }
        // Modes 2 and 3 also mark the four finite points; mode 0 marks none.
        EXPECT_EQ(device.engine().points.size(), mode == 0 ? 0u : 4u) << mode;
    }
}

} // namespace

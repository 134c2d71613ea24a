/*
 * Paints a line plot with QPainter: data series, a frame with ticked and labelled axes, dashed
 * grid lines and titles. updateScales turns the data ranges into pixels per unit and stores the
 * scales and x margin that xPixel and yPixel read, so ticks and grid land right only after it has
 * run for the current size; drawSeries runs it from the device's size. The y axis works in display
 * units, data times yFactor, and every tick and grid loop steps through forEachStep.
 */
#include "widgets/pointlineplot.h"

#include "widgets/axis_labels.h"
#include "widgets/plot_axis_steps.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Tick and grid loops stop after this many steps: a step too small for the
// magnitude of its values would otherwise never get past the end.
constexpr int kMaxSteps = 10000;

// Pixel coordinate as drawn: truncated toward zero, kept within what an int
// holds (a point far outside the range is clipped anyway).
int px(double value)
{
    // Clamping before the cast keeps it defined, and NaN fails the first test and lands on the low
    // limit; in range the cast truncates, so -2.7 gives -2.
    constexpr double limit = 1.0e7;
    if (!(value > -limit))
        return int(-limit);
    if (value > limit)
        return int(limit);
    return int(value);
}

// Calls visit(v) for v = first, first + step, ... while v <= last.
// Returns the first value beyond last (or where the loop had to stop).
template <class Visit>
double forEachStep(double first, double step, double last, Visit visit)
{
    double v = first;
    for (int i = 0; i < kMaxSteps && v <= last; ++i) {
        visit(v);
        const double next = v + step;
        // A step of zero, negative or NaN, or one lost at the value's magnitude (1e17 + 1 is
        // 1e17), cannot advance; infinity tells callers there is no value beyond the end.
        if (!(next > v))
            return std::numeric_limits<double>::infinity();
        v = next;
    }
    return v;
}

QColor rgb(uint32_t colour)
{
    return QColor(QRgb(colour));
}

QPen pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(colour), width, style);
}

// The painter's font scaled and with normal weight; returns the old point size.
int scaleFont(QPainter& painter, double factor, int weight = QFont::Normal)
{
    QFont font = painter.font();
    const int size = font.pointSize();
    // pointSize is -1 for a font sized in pixels, which is kept and returned so restoreFont keeps
    // it too; 10 pt at 0.8 gives 8, never below 1.
    if (size > 0)
        font.setPointSize(std::max(1, int(size * factor)));
    font.setWeight(QFont::Weight(weight));
    painter.setFont(font);
    return size;
}

void restoreFont(QPainter& painter, int size)
{
    QFont font = painter.font();
    if (size > 0)
        font.setPointSize(size);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
}

bool usable(double low, double high)
{
    // Rejects equal ends, non-finite ends and a span that overflows, as from -1e308 to 1e308.
    return std::isfinite(low) && std::isfinite(high) && std::isfinite(high - low) && high != low;
}

} // namespace

PointLinePlot::PointLinePlot(QWidget* parent)
    : QWidget(parent)
{
}

PointLinePlot::~PointLinePlot() = default;

bool PointLinePlot::xRangeUsable() const
{
    return usable(xMin, xMax);
}

bool PointLinePlot::yRangeUsable() const
{
    return usable(yMin, yMax);
}

QPen PointLinePlot::textPen() const
{
    return pen(paletteText ? palette().windowText().color() : QColor(Qt::black), 1.0);
}

void PointLinePlot::updateScales(double width, double height)
{
    const double xRange = std::fabs(xMax - xMin);
    // The range fills 1/1.1 of the width with half the rest as margin at each end: width 1100 for
    // 0 to 100 gives 10 pixels a unit, x 0 at 50 and x 100 at 1050.
    xScale = width / (xRange * 1.1);
    xMargin = xRange * 0.1 * 0.5;
    const double yRange = yMax - yMin;
    // A flat y range keeps the previous yScale rather than dividing by zero; a zero x range leaves
    // an infinite xScale, which the usable checks stop before drawing.
    if (yRange == 0.0)
        return;
    yScale = height / (yRange * 1.1);
    yMargin = yRange * 0.05;
}

double PointLinePlot::xPixel(double x, double left) const
{
    return (x - xMin + xMargin) * xScale + left;
}

double PointLinePlot::yPixel(double displayValue, double plotHeight, double top) const
{
    // displayValue is divided back into data units; yMin lands on the bottom edge, plotHeight +
    // top, and larger values rise from it.
    return plotHeight - (displayValue / yFactor - yMin) * yScale + top;
}

void PointLinePlot::drawSeries(QPainter& painter, const PlotSeries& s)
{
    // Series points use the device's whole width and height, without the left and top offsets the
    // axis methods take.
    const double width = painter.device()->width();
    const double height = painter.device()->height();
    updateScales(width, height);
    if (!xRangeUsable() || !yRangeUsable() || s.x.size() != s.y.size())
        return;

    const std::size_t n = s.x.size();
    auto column = [&](std::size_t i) { return px((xMargin + s.x[i] - xMin) * xScale); };
    auto row = [&](std::size_t i) { return px(height - (s.y[i] - yMin) * yScale); };
    // Non-finite ordinates are gaps; a non-finite abscissa cannot be placed either.
    auto valid = [&](std::size_t i) { return std::isfinite(s.x[i]) && std::isfinite(s.y[i]); };
    const QColor colour = rgb(s.colour);

    switch (s.mode) {
    case 0:
        if (n < 2)
            return;
        painter.setPen(pen(paletteText ? rgb(s.altColour) : colour, s.penWidth));
        for (std::size_t i = 1; i < n; ++i)
            if (valid(i - 1) && valid(i))
                painter.drawLine(column(i - 1), row(i - 1), column(i), row(i));
        break;
    case 1:
        // Points get a fixed 4-pixel pen whatever penWidth is.
        painter.setPen(pen(colour, 4));
        for (std::size_t i = 0; i < n; ++i)
            if (valid(i))
                painter.drawPoint(column(i), row(i));
        break;
    case 2:
    case 3:
        if (n < 2)
            return;
        // Each segment with both ends valid draws its own end points, so inner points are painted
        // twice and a valid point between two gaps is not painted.
        for (std::size_t i = 1; i < n; ++i) {
            if (!valid(i - 1) || !valid(i))
                continue;
            painter.setPen(pen(colour, s.penWidth, s.mode == 3 ? Qt::DashLine : Qt::SolidLine));
            painter.drawLine(column(i - 1), row(i - 1), column(i), row(i));
            painter.setPen(pen(colour, 4.0 * s.penWidth));
            painter.drawPoint(column(i - 1), row(i - 1));
            painter.drawPoint(column(i), row(i));
        }
        break;
    default:
        break;
    }
}

void PointLinePlot::drawTitle(QPainter& painter, double plotWidth, double baseline, double left,
                              const std::string& text)
{
    const int size = scaleFont(painter, 1.2, QFont::Bold);
    painter.setPen(textPen());
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(painter.font());
    painter.drawText(px(plotWidth / 2.0 + left - metrics.horizontalAdvance(label) / 2.0),
                     px(baseline + metrics.ascent() / 2.0), label);
    restoreFont(painter, size);
}

void PointLinePlot::drawXAxisTicks(QPainter& painter, double plotWidth, double bottom, double left)
{
    painter.setPen(textPen());
    painter.drawLine(px(left), px(bottom), px(plotWidth + left), px(bottom));
    painter.drawLine(px(left), px(bottom - plotHeight), px(plotWidth + left), px(bottom - plotHeight));
    if (!xRangeUsable())
        return;

    const PlotTickSteps steps = xAxisSteps(std::fabs(xMax - xMin));
    const int size = scaleFont(painter, 0.8);
    const QFontMetrics metrics(painter.font());
    AxisLabels labels(QFontMetricsF(painter.font()));
    // Majors start at the first multiple of the step at or after ceil(xMin): xMin 3.2 and xMax 37
    // give steps 5 and 1, m 4, majors 5 to 35.
    const double m = std::ceil(xMin);
    forEachStep(std::ceil(m / steps.major) * steps.major, steps.major, xMax, [&](double value) {
        const double x = xPixel(value, left);
        painter.drawLine(px(x), px(bottom), px(x), px(bottom + 5));
        // Adding 0.0 turns -0.0 into 0.0, so no "-0" is printed; labels centre under their tick,
        // 1.1 font heights below the axis.
        const QString label = QString::number(value + 0.0, 'f', 0);
        labels.add(QPointF(px(x - metrics.horizontalAdvance(label) / 2.0), px(bottom + 1.1 * metrics.height())), label);
    });
    labels.draw(painter);
    // Minors start one minor step past the last multiple at or below m, 5 in that example, and run
    // to xMax as 3-pixel ticks beside the majors' 5.
    if (steps.minor > 0.0)
        forEachStep(std::floor(m / steps.minor) * steps.minor + steps.minor, steps.minor, xMax, [&](double value) {
            const double x = xPixel(value, left);
            painter.drawLine(px(x), px(bottom), px(x), px(bottom + 3));
        });
    if (xMin <= 0.0 && 0.0 <= xMax) {
        const double x = xPixel(0.0, left);
        painter.drawLine(px(x), px(bottom), px(x), px(bottom + 5));
    }
    restoreFont(painter, size);
}

void PointLinePlot::drawYAxisTicks(QPainter& painter, double left, double plotHeight, double top)
{
    painter.setPen(textPen());
    painter.drawLine(px(left), px(top), px(left), px(plotHeight + top));
    painter.drawLine(px(left + plotWidth), px(top), px(left + plotWidth), px(plotHeight + top));
    if (!yRangeUsable() || !(yFactor != 0.0))
        return;

    const PlotTickSteps steps = yAxisSteps(std::fabs(yMax - yMin) * yFactor);
    if (!(steps.major > 0.0))
        return;
    const double top_ = yMax * yFactor;
    // trunc rounds toward zero, so with a positive bottom the first value lies at or below it:
    // display 3.7 with step 1 starts at 3, which is skipped.
    auto first = [&](double step) { return std::trunc(yMin * yFactor / step) * step; };
    if (steps.minor > 0.0)
        forEachStep(first(steps.minor), steps.minor, top_, [&](double v) {
            if (v / yFactor <= yMin)
                return;
            const int y = px(yPixel(v, plotHeight, top));
            painter.drawLine(px(left), y, px(left - 3), y);
        });

    const int size = scaleFont(painter, 0.8);
    const QFontMetrics metrics(painter.font());
    AxisLabels labels(QFontMetricsF(painter.font()));
    auto labelledTick = [&](double v) {
        const double y = yPixel(v, plotHeight, top);
        painter.drawLine(px(left), px(y), px(left - 5), px(y));
        const QString label = QString::number(v, 'f', 2);
        // Labels end 8 pixels left of the axis with two decimals, their baseline half an ascent
        // below the tick so the digits centre on it.
        labels.add(QPointF(px(left - 8 - metrics.horizontalAdvance(label)), px(y + metrics.ascent() / 2.0)), label);
    };
    const double beyond = forEachStep(first(steps.major), steps.major, top_, [&](double v) {
        if (v / yFactor > yMin)
            labelledTick(v);
    });
    // The first step past yMax still gets a labelled tick while its row lies below the top edge: 0
    // to 9.5 steps by 2, labelling 2 to 8, then 10 if it fits.
    if (std::isfinite(beyond) && yPixel(beyond, plotHeight, top) > top)
        labelledTick(beyond);
    labels.draw(painter);
    restoreFont(painter, size);
}

void PointLinePlot::drawYAxisLabel(QPainter& painter, double left, double plotHeight, double top,
                                   const std::string& text)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawLine(px(left), px(top), px(left), px(plotHeight + top));
    painter.save();
    painter.setPen(textPen());
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(painter.font());
    // The origin sits 1.1 ascents in from the painter's left edge and half the text's advance
    // below the plot's middle; turned by -90 degrees the text reads upward, centred on the plot.
    painter.translate(px(1.1 * metrics.ascent()), px(plotHeight / 2.0 + top + metrics.horizontalAdvance(label) / 2.0));
    painter.rotate(-90.0);
    painter.drawText(0, 0, label);
    painter.restore();
}

void PointLinePlot::drawYGridLines(QPainter& painter, double left, double plotHeight, double top)
{
    if (!yRangeUsable() || !(yFactor != 0.0))
        return;
    const double step = yGridStep(std::fabs(yMax - yMin) * yFactor);
    if (!(step > 0.0))
        return;
    painter.setPen(pen(paletteText ? palette().windowText().color() : QColor(Qt::gray), 0.5, Qt::DashLine));
    auto line = [&](double v) {
        const int y = px(yPixel(v, plotHeight, top));
        painter.drawLine(px(left), y, px(left + plotWidth), y);
    };
    // Same first value, skipping and one-beyond rule as the labelled y ticks, spaced by yGridStep
    // instead.
    const double beyond = forEachStep(std::trunc(yMin * yFactor / step) * step, step, yMax * yFactor, [&](double v) {
        if (v / yFactor > yMin)
            line(v);
    });
    if (std::isfinite(beyond) && yPixel(beyond, plotHeight, top) > top)
        line(beyond);
}

void PointLinePlot::drawXAxisLabel(QPainter& painter, double plotWidth, double bottom, double left,
                                   const std::string& text)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(textPen());
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(painter.font());
    painter.drawText(px(plotWidth / 2.0 + left - metrics.horizontalAdvance(label) / 2.0),
                     px(bottom + 2.2 * metrics.ascent()), label);
}

void PointLinePlot::drawXGridLines(QPainter& painter, double bottom, double left)
{
    if (!xRangeUsable())
        return;
    painter.setPen(pen(Qt::gray, 0.5, Qt::DashLine));
    const double step = xAxisSteps(std::fabs(xMax - xMin)).major;
    // Same first value and step as the major x ticks; each line spans the member plotHeight up
    // from bottom.
    forEachStep(std::ceil(std::ceil(xMin) / step) * step, step, xMax, [&](double value) {
        const int x = px(xPixel(value, left));
        painter.drawLine(x, px(bottom - plotHeight), x, px(bottom));
    });
}

void PointLinePlot::scaleFontForExport(QPainter& painter)
{
    // Export mode stores 1.6 in fontScale for good; each call multiplies the painter's current
    // size, so 10 pt becomes 16 and a second call 25.
    if (exportMode)
        fontScale = 1.6;
    QFont font = painter.font();
    if (font.pointSize() > 0)
        font.setPointSize(std::max(1, int(font.pointSize() * fontScale)));
    painter.setFont(font);
}

/*
 * Paints the x-y plot on screen or onto an export painter. Each paint refits the ranges to the
 * finite data and sizes the side margins to the widest y label. It then renders every series into
 * an off-screen image of the data area. The grid lines, that image, the ticks and the texts
 * follow, drawn through the base's helpers in that order. A palette whose window is darker than
 * its text switches the background and the texts to palette colours.
 */
#include "widgets/xyplot.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

xyPlot::xyPlot(QWidget* parent)
    : PointLinePlot(parent)
{
}

void xyPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPlot(painter, width(), height());
}

void xyPlot::paintTo(QPainter& painter, int width, int height)
{
    // The font is scaled before painting, so the margins are measured with the export font.
    scaleFontForExport(painter);
    paintPlot(painter, width, height);
}

void xyPlot::fitRangesToData()
{
    // Gaps (NaN) and other non-finite values take no part in the ranges.
    double xLow = std::numeric_limits<double>::max(), xHigh = -xLow;
    double yLow = xLow, yHigh = -xLow;
    for (const PlotSeries& s : series) {
        for (double x : s.x)
            if (std::isfinite(x)) {
                xLow = std::min(xLow, x);
                xHigh = std::max(xHigh, x);
            }
        for (double y : s.y)
            if (std::isfinite(y)) {
                yLow = std::min(yLow, y);
                yHigh = std::max(yHigh, y);
            }
    }
    xMin = xLow;
    xMax = xHigh;
    // Example: y data 2 to 12 without autoYMin gives lower 0 and padding 1.2, so the y range is
    // -1.2 to 13.2.
    const double lower = autoYMin ? yLow : 0.0;
    const double padding = (yHigh - lower) * 0.1;
    yMax = yHigh + padding;
    yMin = lower - padding;
}

void xyPlot::measureMargins(const QPainter& painter)
{
    const QFontMetrics metrics(painter.font());
    auto textWidth = [&](double v) {
        // Labels are measured rounded to one decimal but printed with two, e.g. 3.14159 as "3.10".
        const double rounded = std::round(v * 10.0) / 10.0;
        return metrics.horizontalAdvance(QString::number(rounded, 'f', 2));
    };
    const int widest = std::max(textWidth(yMax), textWidth(yMin));
    // marginWidth covers both sides, so each side gets the widest label plus 1.1 ascents plus 5
    // pixels.
    marginWidth = 2.0 * (widest + 1.1 * metrics.ascent() + 5.0);
}

void xyPlot::drawFrame(QPainter& painter)
{
    const double left = marginWidth / 2.0, top = marginHeight / 2.0;
    painter.setPen(textPen());
    painter.drawLine(int(left), int(top + plotHeight), int(left + plotWidth), int(top + plotHeight));
    painter.drawLine(int(left), int(top), int(left + plotWidth), int(top));
    painter.drawLine(int(left), int(top), int(left), int(top + plotHeight));
    painter.drawLine(int(left + plotWidth), int(top), int(left + plotWidth), int(top + plotHeight));
}

void xyPlot::paintPlot(QPainter& painter, int width, int height)
{
    const QPalette& colours = palette();
    const bool dark = colours.window().color().value() < colours.windowText().color().value();
    darkBackground = dark;
    paletteText = dark;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    fitRangesToData();
    const bool drawable = xRangeUsable() && yRangeUsable();
    // Without usable ranges the previous marginWidth is kept.
    if (drawable)
        measureMargins(painter);
    plotWidth = width - marginWidth;
    plotHeight = height - marginHeight;

    // Fills the whole device, which on export may be larger than width x height.
    const QRect device = painter.device() ? QRect(0, 0, painter.device()->width(), painter.device()->height())
                                          : QRect(0, 0, width, height);
    painter.fillRect(device, dark ? colours.window().color() : QColor(Qt::white));
    painter.setPen(QPen(Qt::black, 1));

    const double left = marginWidth / 2.0, top = marginHeight / 2.0;
    if (!drawable || plotWidth < 1.0 || plotHeight < 1.0) {
        // No finite data or no extent: nothing can be mapped, only frame and texts.
        if (plotWidth >= 1.0 && plotHeight >= 1.0)
            drawFrame(painter);
    } else {
        // The data area is truncated to whole pixels; the scales below use this image's size, so
        // the series fit it exactly.
        QImage seriesImage(int(plotWidth), int(plotHeight), QImage::Format_ARGB32);
        seriesImage.fill(Qt::transparent);
        {
            // The inner scope ends imagePainter before the image is drawn onto the widget.
            QPainter imagePainter(&seriesImage);
            updateScales(seriesImage.width(), seriesImage.height());
            for (const PlotSeries& s : series)
                drawSeries(imagePainter, s);
        }
        // Ticks, labels and grid show y data unscaled, overriding the default factor of 1000.
        yFactor = 1.0;
        // The grid goes first so that the series image covers it, and the ticks go on top.
        drawYGridLines(painter, left, plotHeight, top);
        drawXGridLines(painter, top + plotHeight, left);
        painter.drawImage(QRect(int(left), int(top), int(plotWidth), int(plotHeight)), seriesImage);
        drawXAxisTicks(painter, plotWidth, top + plotHeight, left);
        drawYAxisTicks(painter, left, plotHeight, top);
    }
    drawXAxisLabel(painter, plotWidth, top + plotHeight, left, xLabel);
    drawYAxisLabel(painter, left, plotHeight, top, yLabel);
    // The title baseline sits a quarter of the margin height from the top, which is the middle of
    // the top margin.
    drawTitle(painter, plotWidth, marginHeight * 0.25, left, title);
}

/*
 * Draws the refraction section on any painter. layOut takes the x and y ranges from every finite
 * series point and sizes the margins and the data area. paintPlot clears the target and, when
 * layOut succeeds, renders the bands into a transparent image the size of the data area and draws
 * it between the grid and the ticks. The axis labels and title are drawn in every case. The legend
 * is rendered into its own image from layerVelocities and placed below the data area.
 */
#include "refraction/refractionplot.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

bool finitePoint(const PlotSeries& s, std::size_t i)
{
    // Callers must keep i below pointCount.
    return std::isfinite(s.x[i]) && std::isfinite(s.y[i]);
}

std::size_t pointCount(const PlotSeries& s)
{
    // Using the shorter length means an x/y pair of unequal lengths is never read past its end.
    return std::min(s.x.size(), s.y.size());
}

// A boundary that bounds a band: points, one y per x, all finite.
bool bandBoundary(const PlotSeries& s)
{
    // Mismatched lengths are refused here, while pointCount would tolerate them, because a band
    // polygon walks x and y in step over the full length.
    if (s.x.empty() || s.x.size() != s.y.size())
        return false;
    for (std::size_t i = 0; i < s.x.size(); ++i)
        if (!finitePoint(s, i))
            return false;
    return true;
}

QPen outlinePen()
{
    return QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills first and outlines afterwards; the brush is cleared so that drawPath adds only the black
// edge.
void fillAndOutline(QPainter& painter, const QPolygon& polygon, const QColor& colour)
{
    QPainterPath path;
    path.addPolygon(polygon);
    painter.fillPath(path, QBrush(colour));
    painter.setPen(outlinePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace

refractionPlot::refractionPlot(QWidget* parent)
    : PointLinePlot(parent)
{
}

const std::vector<QColor>& refractionPlot::layerColours()
{
    // Three colours, so at most three bands and three legend entries are drawn. The static list is
    // built once and shared by all plots.
    static const std::vector<QColor> colours = {QColor(Qt::darkGreen), QColor(Qt::darkCyan), QColor(Qt::darkRed)};
    return colours;
}

void refractionPlot::setLayerVelocities(std::vector<double> velocities)
{
    layerVelocities = std::move(velocities);
}

void refractionPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPlot(painter, width(), height());
}

void refractionPlot::paintTo(QPainter& painter, int width, int height)
{
    scaleFontForExport(painter);
    // The whole device is whitened, including any area beyond the width-by-height target; a
    // painter with no device skips this step.
    if (QPaintDevice* device = painter.device())
        painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
    paintPlot(painter, width, height);
}

bool refractionPlot::layOut(const QPainter& painter, int width, int height)
{
    // The infinities act as sentinels: if no finite point exists, xLow stays infinite and the
    // early exit below is taken.
    double xLow = INFINITY, xHigh = -INFINITY, yLow = INFINITY, yHigh = -INFINITY;
    for (const PlotSeries& s : series)
        for (std::size_t i = 0; i < pointCount(s); ++i)
            if (finitePoint(s, i)) {
                xLow = std::min(xLow, s.x[i]);
                xHigh = std::max(xHigh, s.x[i]);
                yLow = std::min(yLow, s.y[i]);
                yHigh = std::max(yHigh, s.y[i]);
            }
    // The data-area height is set before the early exit, so the frame fallback in paintPlot can
    // still size itself.
    plotHeight = height - marginHeight - kLegendHeight;
    if (!std::isfinite(xLow)) {
        // No point at all: nothing to map.
        xMin = std::numeric_limits<double>::max();
        xMax = -xMin;
        yMin = 0.0;
        yMax = -xMin;
        plotWidth = width - marginWidth;
        return false;
    }
    // Unless autoYMin is set, the lower end is pinned at 0 rather than at the lowest point.
    const double lower = autoYMin ? yLow : 0.0;
    const double padding = 0.1 * (yHigh - lower);
    xMin = xLow;
    xMax = xHigh;
    yMax = yHigh + padding;
    // Example: yHigh=20 with lower 0 gives padding 2, so the y range is -6 to 22, with 4 extra
    // units below the padding.
    yMin = lower - padding - 4.0;

    const QFontMetrics metrics(painter.font());
    auto textWidth = [&](double v) {
        return metrics.horizontalAdvance(QString::number(std::round(v * 10.0) / 10.0, 'f', 2));
    };
    // Only the two extreme values are measured, each rounded to one decimal and printed with two.
    const int widest = std::max(textWidth(yHigh + padding), textWidth(lower - padding));
    // The margin is doubled because the data area starts at half of it (left = marginWidth/2),
    // leaving the same space on the right.
    marginWidth = 2.0 * (widest + 1.1 * metrics.ascent() + 5.0);
    plotWidth = width - marginWidth;
    // All four conditions must hold before anything is mapped; a target too small for a 1-pixel
    // data area returns false.
    return xRangeUsable() && yRangeUsable() && plotWidth >= 1.0 && plotHeight >= 1.0;
}

void refractionPlot::paintPlot(QPainter& painter, int width, int height)
{
    // layOut runs first because the margins, plotWidth and plotHeight used below come from it.
    const bool drawable = layOut(painter, width, height);
    const QPaintDevice* device = painter.device();
    painter.fillRect(device ? QRect(0, 0, device->width(), device->height()) : QRect(0, 0, width, height),
                     Qt::white);
    painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    const double left = marginWidth / 2.0, top = marginHeight / 2.0;
    QImage profile;
    if (drawable) {
        // The image size is truncated to whole pixels.
        profile = QImage(int(plotWidth), int(plotHeight), QImage::Format_ARGB32);
        profile.fill(Qt::transparent);
        QPainter imagePainter(&profile);
        drawProfile(imagePainter, series);
    }
    yFactor = 1.0;
    if (drawable) {
        drawYGridLines(painter, left, plotHeight, top);
        drawXGridLines(painter, top + plotHeight, left);
        painter.drawImage(QRect(int(left), int(top), int(plotWidth), int(plotHeight)), profile);
        drawXAxisTicks(painter, plotWidth, top + plotHeight, left);
        drawYAxisTicks(painter, left, plotHeight, top);
    } else if (plotWidth >= 1.0 && plotHeight >= 1.0) {
        painter.setPen(textPen());
        painter.drawRect(QRect(int(left), int(top), int(plotWidth), int(plotHeight)));
    }
    drawXAxisLabel(painter, plotWidth, top + plotHeight, left, xLabel);
    drawYAxisLabel(painter, left, plotHeight, top, yLabel);
    drawTitle(painter, plotWidth, marginHeight * 0.25, left, title);

    if (drawable) {
        QImage legend(int(plotWidth), kLegendHeight, QImage::Format_ARGB32);
        legend.fill(Qt::transparent);
        {
            QPainter legendPainter(&legend);
            drawLegend(legendPainter, layerVelocities);
        }
        // The legend image is kLegendHeight tall but is drawn 35 pixels below the data area into a
        // 35-pixel-high rectangle.
        painter.drawImage(QRect(int(left), int(top + plotHeight + 35), int(plotWidth), 35), legend);
    }
}

void refractionPlot::drawProfile(QPainter& painter, const std::vector<PlotSeries>& boundaries)
{
    // Sizes come from the painter's device, which here is the data-area image rather than the
    // widget.
    const double W = painter.device()->width(), H = painter.device()->height();
    updateScales(W, H);
    // With fewer than two boundaries nothing is drawn, not even the deepest layer.
    if (!xRangeUsable() || !yRangeUsable() || boundaries.size() < 2)
        return;
    // Rows are flipped so that larger y sits higher in the image; x is shifted by xMargin.
    auto column = [&](double x) { return int((x + xMargin - xMin) * xScale); };
    auto row = [&](double y) { return int(H - (y - yMin) * yScale); };
    auto point = [&](const PlotSeries& s, std::size_t i) { return QPoint(column(s.x[i]), row(s.y[i])); };
    const std::vector<QColor>& colours = layerColours();
    const std::size_t n = boundaries.size();

    // Bands between consecutive boundaries; a band that cannot be drawn still
    // uses up its colour, so the ones below keep theirs.
    std::size_t band = 0;
    // band advances even when a band is skipped. Example: with surface, refractor 1 non-finite and
    // refractor 2 valid, bands 0 and 1 are skipped and the deepest layer still gets colour 2.
    for (std::size_t i = 1; i < n; ++i, ++band) {
        const PlotSeries& upper = boundaries[i - 1];
        const PlotSeries& lower = boundaries[i];
        if (band >= colours.size() || !bandBoundary(upper) || !bandBoundary(lower))
            continue;
        QPolygon polygon;
        // The outline runs along the upper boundary left to right, back along the lower one right
        // to left, and closes at the upper boundary's first point.
        for (std::size_t k = 0; k < upper.x.size(); ++k)
            polygon << point(upper, k);
        for (std::size_t k = lower.x.size(); k-- > 0;)
            polygon << point(lower, k);
        polygon << point(upper, 0);
        fillAndOutline(painter, polygon, colours[band]);
    }

    // The deepest layer, down to 1.5 m above the plot's lower bound.
    const PlotSeries& deepest = boundaries[n - 1];
    // After the loop, band equals n-1, so the deepest layer takes the next colour, if one remains.
    if (band < colours.size() && bandBoundary(deepest)) {
        QPolygon polygon;
        // The region below the deepest boundary is closed along the row of yMin+1.5, starting from
        // the image's bottom edge at the first x.
        polygon << QPoint(column(deepest.x.front()), int(H));
        for (std::size_t k = 0; k < deepest.x.size(); ++k)
            polygon << point(deepest, k);
        polygon << QPoint(column(deepest.x.back()), row(yMin + 1.5))
                << QPoint(column(deepest.x.front()), row(yMin + 1.5));
        fillAndOutline(painter, polygon, colours[band]);
    }

    // Cup marks: the lower third of a 30-pixel circle whose lowest point is
    // the refractor point.
    painter.setPen(outlinePen());
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 1; i < n; ++i) {
        const PlotSeries& refractor = boundaries[i];
        for (std::size_t k = 0; k < pointCount(refractor); ++k) {
            if (!finitePoint(refractor, k))
                continue;
            const QPoint p = point(refractor, k);
            // Angles are in sixteenths of a degree: the arc starts at -30° and sweeps 120°
            // clockwise, the part below the centre. The 60-pixel box ends at p.y, so the arc's
            // lowest point is the refractor point.
            painter.drawArc(QRect(p.x() - 30, p.y() - 60, 60, 60), -30 * 16, -120 * 16);
        }
    }
}

void refractionPlot::drawLegend(QPainter& painter, const std::vector<double>& velocities)
{
    const std::vector<QColor>& colours = layerColours();
    // Entries stop at the shorter of the two lists, so a fourth velocity gets no box.
    for (std::size_t i = 0; i < velocities.size() && i < colours.size(); ++i) {
        // Each entry is 145 pixels wide, starting 20 pixels in.
        const int x = 20 + 145 * int(i);
        painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(QBrush(colours[i]));
        painter.drawRect(x, 3, 35, 26);
        // A non-finite velocity keeps its colour box but gets no text; others are rounded first,
        // so 1523.4 prints as "1523 m/s".
        if (std::isfinite(velocities[i]))
            painter.drawText(x + 45, 29, QString::number(std::round(velocities[i]), 'g', 6) + QStringLiteral(" m/s"));
    }
}

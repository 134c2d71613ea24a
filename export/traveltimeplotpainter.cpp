/*
 * Paints the travel-time chart: each shot's measured picks and, with showComputed, its computed
 * times against receiver position, in a frame with round ticks, grid lines and the titles (m) and
 * (ms). draw runs the steps in order. findRanges sets xMin, xMax and maxTime, then the margins
 * follow the label widths. drawCurves paints into an image of the plot's size and sets
 * distanceScale, distancePad and timeScale from that image; only then do the grid, axes and titles
 * use those scales through columnOf, rowOf and the tick helpers. The members carry state from one
 * step to the next, so the steps cannot be reordered.
 */
#include "export/traveltimeplotpainter.h"

#include "document/tomodocument.h"
#include "traces/shot_colors.h"
#include "widgets/axis_labels.h"
#include "widgets/round_ticks.h"
#include "widgets/watermark.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <iostream>

namespace {

// Start values far outside any position, so the first finite pick replaces both.
constexpr double kNoMinimum = 999999999.0;
constexpr double kNoMaximum = -999999999.0;
// Pixels kept between a tick label and its neighbours or a title.
constexpr double kLabelGap = 4.0;

// The shot's spread, or null when its index names none.
const GeophoneString* spreadOf(const TomoDocument& document, const TravelTimeRecord& shot)
{
    // indexStesa is checked at both ends before goephonesStringSet is indexed.
    if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= document.goephonesStringSet.size())
        return nullptr;
    return &document.goephonesStringSet[std::size_t(shot.indexStesa)];
}

void scaleFont(QPainter& painter, double factor)
{
    QFont font = painter.font();
    // A font set in points is scaled in points, one set in pixels in pixels, and both stay at
    // least 1. E.g. 12 pt by 1.6 gives 19.2 pt.
    if (font.pointSizeF() > 0.0)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    painter.setFont(font);
}

} // namespace

void TravelTimePlotPainter::findRanges()
{
    // maxTime starts at 0, so negative times never lower it.
    maxTime = 0.0;
    xMin = kNoMinimum;
    xMax = kNoMaximum;
    if (!document)
        return;
    for (const TravelTimeRecord& shot : document->ttArray) {
        const GeophoneString* spread = spreadOf(*document, shot);
        if (!spread)
            continue;
        // Only measured times set the ranges, and only for picks that have a receiver: the shorter
        // of the two lists sets the count.
        for (std::size_t j = 0; j < shot.ttMisurati.size() && j < spread->size(); ++j) {
            // A time or a position that is not a number would stall the tick loops.
            const double time = shot.ttMisurati[j], x = (*spread)[j].x;
            if (!std::isfinite(time) || !std::isfinite(x))
                continue;
            maxTime = std::max(maxTime, time);
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
        }
    }
    // All receivers at one place: a metre around it keeps the scales finite.
    if (xMin == xMax) {
        // E.g. every receiver at 10 m gives 9.5 to 10.5 m, a range of 1 m.
        xMin -= 0.5;
        xMax += 0.5;
    }
}

int TravelTimePlotPainter::columnOf(double x, double left) const
{
    // E.g. xMin 0, a 100 m range, a 5 m pad and a curve layer 1100 px wide give 10 px/m, so x = 0
    // lands 50 px right of left.
    return int((x - xMin + distancePad) * distanceScale + left);
}

int TravelTimePlotPainter::rowOf(double seconds, double top) const
{
    // Time grows upwards: 0 s sits on the plot's bottom edge, at top + plotHeight.
    return int(plotHeight - seconds * timeScale + top);
}

void TravelTimePlotPainter::draw(QPainter& painter, double width, double height)
{
    // Ranges come first because the label widths below depend on maxTime.
    findRanges();
    // The font is scaled once here; for large fonts, axisFont later sets the axes' size on its
    // own.
    scaleFont(painter, (largeFont ? 1.6 : 1.0) * userFontScale());

    // The margins follow the widest time label; the left one also holds the
    // time title and the labels beside it in the axes' font.
    const QString largestLabel = QString::number(std::fabs(maxTime) * 1000.0, 'g', 6);
    const double labelWidth = painter.fontMetrics().horizontalAdvance(largestLabel);
    const QFontMetricsF axes(axisFont(painter.font()), painter.device());
    // The widest label may be the tick above the largest time. E.g. maxTime 0.0425 s gives the
    // label 42.5, and ceil(46.75) = 47 ms is measured as well.
    const double widestTimeLabel = std::max(axes.horizontalAdvance(largestLabel),
                                            axes.horizontalAdvance(tickLabel(std::ceil(maxTime * 1100.0))));
    const double besideTheTitle = timeTitleRect(axes, 0.0).right() + kLabelGap + widestTimeLabel + 8.0;
    // Half of each margin goes on each side. E.g. a 300 px margin on a 2000 px width leaves a 1700
    // px plot starting at 150 px, and the height margin is 270 px.
    const double marginWidth = std::max(2.0 * labelWidth + 95.0, 2.0 * besideTheTitle);
    const double marginHeight = 0.9 * marginWidth;
    plotWidth = width - marginWidth;
    plotHeight = height - marginHeight;
    const double left = marginWidth / 2.0;
    const double top = marginHeight / 2.0;

    QPaintDevice* device = painter.device();
    // The whole device is filled first, as a new RGB32 image starts with undefined pixels.
    painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);

    // The curves get a transparent layer of their own, the plot's size, so they cover the grid
    // lines drawn below, and drawCurves takes its scales from the layer's size. A plot size of
    // zero or less gives a null layer and no curves.
    QImage curves(std::max(0, int(plotWidth)), std::max(0, int(plotHeight)), QImage::Format_ARGB32_Premultiplied);
    if (!curves.isNull()) {
        curves.fill(Qt::transparent);
        QPainter curvePainter(&curves);
        drawCurves(curvePainter);
        if (watermark)
            drawWatermark(curvePainter, curves);
    }

    // The grid asks for its ticks in the axes' font, as the axis calls do, so each line meets a
    // labelled tick.
    painter.setPen(QPen(Qt::gray, 0.5, Qt::DashLine));
    for (double ms : timeTicks(axes).values)
        painter.drawLine(int(left), rowOf(ms / 1000.0, top), int(left + plotWidth), rowOf(ms / 1000.0, top));
    for (double p : distanceTicks(axes).values)
        painter.drawLine(columnOf(p, left), int(top), columnOf(p, left), int(top + plotHeight));

    // The int-sized layer is stretched to the fractional plot size.
    if (!curves.isNull())
        painter.drawImage(QRectF(int(left), int(top), plotWidth, plotHeight), curves);

    // Both axis calls leave the axes' font on the painter, so the titles below are measured and
    // drawn in it.
    drawDistanceAxis(painter, plotWidth, top + plotHeight, left);
    drawTimeAxis(painter, left, plotHeight, top);

    painter.setPen(QPen(Qt::black, 1));
    const QFontMetricsF metrics(painter.font(), device);
    const QRectF distanceTitle = distanceTitleRect(metrics, top + plotHeight, left, device->height());
    painter.drawText(QPointF(distanceTitle.left(), distanceTitle.top() + metrics.ascent()), "(m)");
    painter.drawLine(QPointF(left, top), QPointF(left, top + plotHeight));
    const QRectF timeTitle = timeTitleRect(metrics, top);
    painter.save();
    // The painter moves to the baseline's start, then turns a quarter left, so the text runs
    // upwards from there.
    painter.translate(timeTitle.left() + metrics.ascent(), timeTitle.bottom());
    painter.rotate(-90.0);
    painter.drawText(0, 0, "(ms)");
    painter.restore();
}

QRectF TravelTimePlotPainter::distanceTitleRect(const QFontMetricsF& metrics, double bottom, double left,
                                                double deviceHeight) const
{
    const double advance = metrics.horizontalAdvance("(m)");
    // Below the tick labels (baseline at bottom + 1.1 height).
    const double baseline = baselineBelowLabels(metrics, bottom + 1.1 * metrics.height(),
                                                bottom + 2.2 * metrics.capHeight(), deviceHeight, kLabelGap);
    // Centred under the plot: the left edge is the plot's middle less half the text's advance.
    return QRectF(plotWidth / 2.0 + left - advance / 2.0, baseline - metrics.ascent(), advance,
                  metrics.ascent() + metrics.descent());
}

QRectF TravelTimePlotPainter::timeTitleRect(const QFontMetricsF& metrics, double top) const
{
    // Drawn rotated about its baseline's start at (1.1 cap height, centre
    // + advance / 2): it spans its advance upwards, its ascent to the left.
    const double advance = metrics.horizontalAdvance("(ms)");
    const double x = 1.1 * metrics.capHeight();
    const double lower = plotHeight / 2.0 + top + advance / 2.0;
    // E.g. ascent 30 and descent 8 give a box 38 px wide, reaching 30 px left of x and 8 px right
    // of it.
    return QRectF(x - metrics.ascent(), lower - advance, metrics.ascent() + metrics.descent(), advance);
}

void TravelTimePlotPainter::drawCurves(QPainter& painter)
{
    if (!document)
        return;
    std::cout << xMin << " " << xMax << " " << maxTime << std::endl;
    const double width = painter.device()->width();
    const double height = painter.device()->height();
    const double range = std::fabs(xMax - xMin);
    // The data span 1.1 ranges across the layer, with 0.05 of the range on each side. E.g. a width
    // of 1100 and a 100 m range give 10 px/m and a 50 px pad.
    distanceScale = width / (1.1 * range);
    distancePad = 0.05 * range;
    // Without a positive time there is no time scale, and no point is drawn.
    if (maxTime == 0.0)
        return;
    // maxTime lands at height / 1.1 above the bottom. E.g. height 1100 and 0.05 s give 20000 px/s,
    // so 0.05 s sits 100 px below the top.
    timeScale = height / (1.1 * maxTime);
    timePad = 0.05 * maxTime;

    auto pointAt = [&](double x, double seconds) {
        // The same mapping as columnOf and rowOf, in the layer's own coordinates and without the
        // margins.
        return QPoint(int((x - xMin + distancePad) * distanceScale), int(height - seconds * timeScale));
    };
    const double lineWidth = largeFont ? 2.0 : 1.0;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t i = 0; i < document->ttArray.size(); ++i) {
        const TravelTimeRecord& shot = document->ttArray[i];
        const GeophoneString* spread = spreadOf(*document, shot);
        if (!spread)
            continue;
        // With twoColors, picks are black and computed times red; otherwise both take the shot's
        // colour from shotColor.
        const QColor pickColour = twoColors ? QColor(Qt::black) : shotColor(unsigned(i));
        const std::size_t picks = std::min(shot.ttMisurati.size(), spread->size());
        for (std::size_t j = 0; j < picks; ++j) {
            const double time = shot.ttMisurati[j];
            if (!std::isfinite(time))
                continue;
            const QPoint here = pointAt((*spread)[j].x, time);
            const double previous = j > 0 ? shot.ttMisurati[j - 1] : 0.0;
            // Picks are joined only when both neighbours are positive and finite, so a time of 0
            // gets a point but no line.
            if (j > 0 && previous > 0.0 && time > 0.0 && std::isfinite(previous)) {
                painter.setPen(QPen(pickColour, lineWidth, Qt::SolidLine));
                painter.drawLine(pointAt((*spread)[j - 1].x, previous), here);
            }
            painter.setPen(QPen(pickColour, 4.0));
            painter.drawPoint(here);
        }
        if (!showComputed)
            continue;
        const QColor computedColour = twoColors ? QColor(Qt::red) : shotColor(unsigned(i));
        const std::size_t computed = std::min(shot.ttCalcolati.size(), spread->size());
        for (std::size_t j = 0; j < computed; ++j) {
            const double time = shot.ttCalcolati[j];
            if (!std::isfinite(time))
                continue;
            const QPoint here = pointAt((*spread)[j].x, time);
            // Computed times are joined whenever both neighbours are finite, zero included.
            if (j > 0 && std::isfinite(shot.ttCalcolati[j - 1])) {
                painter.setPen(QPen(computedColour, lineWidth, Qt::DashLine));
                painter.drawLine(pointAt((*spread)[j - 1].x, shot.ttCalcolati[j - 1]), here);
            }
            painter.setPen(QPen(computedColour, 4.0, Qt::SolidLine));
            painter.drawPoint(here);
        }
    }
}

void TravelTimePlotPainter::drawDistanceAxis(QPainter& painter, double width, double bottom, double left)
{
    painter.setFont(axisFont(painter.font()));
    painter.setPen(QPen(Qt::black, largeFont ? 2.0 : 1.0, Qt::SolidLine));
    painter.drawLine(int(left), int(bottom), int(left + width), int(bottom));
    // The frame's top line is drawn here too, at bottom less plotHeight.
    painter.drawLine(int(left), int(bottom - plotHeight), int(left + width), int(bottom - plotHeight));

    const QFontMetricsF metrics(painter.font(), painter.device());
    AxisLabels labels(metrics, kLabelGap);
    // The title's rect is reserved first, so tick labels keep clear of it.
    labels.reserve(distanceTitleRect(metrics, bottom, left, painter.device()->height()));
    const RoundTicks ticks = distanceTicks(metrics);
    for (double p : ticks.values) {
        const int x = columnOf(p, left);
        painter.drawLine(x, int(bottom), x, int(bottom + 5));
        const QString label = tickLabel(p);
        // Each label is centred under its tick, with its baseline 1.1 line heights below the axis.
        labels.add(QPointF(x - metrics.horizontalAdvance(label) / 2.0, bottom + 1.1 * metrics.height()), label);
    }
    labels.draw(painter);
    // Minor ticks are 3 px long, against 5 px for labelled ones.
    for (double p : multiplesWithin(xMin, xMax, ticks.minor))
        painter.drawLine(columnOf(p, left), int(bottom), columnOf(p, left), int(bottom + 3));
}

void TravelTimePlotPainter::drawTimeAxis(QPainter& painter, double left, double height, double top)
{
    painter.setFont(axisFont(painter.font()));
    painter.setPen(QPen(Qt::black, largeFont ? 2.0 : 1.0, Qt::SolidLine));
    painter.drawLine(int(left), int(top), int(left), int(top + height));
    painter.drawLine(int(left + plotWidth), int(top), int(left + plotWidth), int(top + height));
    // Without a positive time there is no time scale, so only the frame is drawn.
    if (maxTime == 0.0)
        return;

    const QFontMetricsF metrics(painter.font(), painter.device());
    AxisLabels labels(metrics, kLabelGap);
    labels.reserve(timeTitleRect(metrics, top));
    const RoundTicks ticks = timeTicks(metrics);
    // rowOf in milliseconds, with the plot height passed in.
    auto row = [&](double ms) { return int(height - ms * timeScale / 1000.0 + top); };
    // Minor ticks run from 0 up to the last labelled tick only.
    for (double ms : multiplesWithin(0.0, ticks.values.empty() ? 0.0 : ticks.values.back(), ticks.minor))
        painter.drawLine(int(left - 3), row(ms), int(left), row(ms));
    for (double ms : ticks.values) {
        const int y = row(ms);
        painter.drawLine(int(left - 5), y, int(left), y);
        const QString label = tickLabel(ms);
        // Labels end 8 px left of the axis and are centred on their tick by half the cap height.
        labels.add(QPointF(left - 8 - metrics.horizontalAdvance(label), y + metrics.capHeight() / 2.0), label);
    }
    labels.draw(painter);
}

double TravelTimePlotPainter::userFontScale() const
{
    // A scale that is not a finite positive number counts as 1; e.g. 0 or NaN give 1.
    return std::isfinite(fontScale) && fontScale > 0.0 ? fontScale : 1.0;
}

QFont TravelTimePlotPainter::axisFont(const QFont& font) const
{
    QFont axes = font;
    // Large fonts get a fixed 32 pt times the user's scale, whatever the painter's font was; e.g.
    // a scale of 1.5 gives 48 pt.
    if (largeFont)
        axes.setPointSizeF(32.0 * userFontScale());
    return axes;
}

RoundTicks TravelTimePlotPainter::distanceTicks(const QFontMetricsF& metrics) const
{
    // distanceScale, set by drawCurves, gives the pixels per metre; each candidate label's width
    // is measured in the given metrics.
    return roundTicksThatFit(xMin, xMax, distanceScale,
                             [&metrics](double p) { return metrics.horizontalAdvance(tickLabel(p)); }, kLabelGap);
}

RoundTicks TravelTimePlotPainter::timeTicks(const QFontMetricsF& metrics) const
{
    if (maxTime == 0.0)
        return {};
    // Up to the plot's top: the tick above the largest time shows when it fits.
    const double height = metrics.ascent() + metrics.descent();
    // The span is the time at the plot's top, in ms. E.g. plotHeight 1100 and 20000 px/s give 55
    // ms at 20 px/ms. A label's extent along this axis is its height, the same for every label.
    return roundTicksThatFit(0.0, plotHeight / timeScale * 1000.0, timeScale / 1000.0,
                             [height](double) { return height; }, kLabelGap);
}

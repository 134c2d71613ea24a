#include "export/traveltimeplotpainter.h"

#include "document/tomodocument.h"
#include "traces/axis_steps.h"
#include "traces/shot_colors.h"
#include "widgets/axis_labels.h"
#include "widgets/plot_axis_steps.h"
#include "widgets/watermark.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <iostream>

namespace {

constexpr double kNoMinimum = 999999999.0;
constexpr double kNoMaximum = -999999999.0;
// Pixels kept between a tick label and its neighbours or a title.
constexpr double kLabelGap = 4.0;

// The shot's spread, or null when its index names none.
const GeophoneString* spreadOf(const TomoDocument& document, const TravelTimeRecord& shot)
{
    if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= document.goephonesStringSet.size())
        return nullptr;
    return &document.goephonesStringSet[std::size_t(shot.indexStesa)];
}

// The first multiple of the step from ceil(xMin) up; the remainder keeps the
// sign of its dividend, as the chart has always placed its first tick.
double firstTick(double xMin, double step)
{
    const double start = std::ceil(xMin);
    const double remainder = std::fmod(start, step);
    return remainder != 0.0 ? start + step - remainder : start;
}

// Calls draw(p) for p = first, first + step, ... up to last. The count is
// bounded: far from 0 a step can vanish in the rounding of p.
template <class Draw>
void forEachTick(double first, double step, double last, Draw&& draw)
{
    for (int k = 0; k < 10000; ++k) {
        const double p = first + k * step + 0.0;  // + 0.0 turns -0 into 0
        if (p > last)
            break;
        draw(p);
    }
}

void scaleFont(QPainter& painter, double factor)
{
    QFont font = painter.font();
    if (font.pointSize() > 0)
        font.setPointSize(std::max(1, int(font.pointSize() * factor)));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    painter.setFont(font);
}

} // namespace

void TravelTimePlotPainter::findRanges()
{
    maxTime = 0.0;
    xMin = kNoMinimum;
    xMax = kNoMaximum;
    if (!document)
        return;
    for (const TravelTimeRecord& shot : document->ttArray) {
        const GeophoneString* spread = spreadOf(*document, shot);
        if (!spread)
            continue;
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
        xMin -= 0.5;
        xMax += 0.5;
    }
}

int TravelTimePlotPainter::columnOf(double x, double left) const
{
    return int((x - xMin + distancePad) * distanceScale + left);
}

int TravelTimePlotPainter::rowOf(double seconds, double top) const
{
    return int(plotHeight - seconds * timeScale + top);
}

void TravelTimePlotPainter::draw(QPainter& painter, double width, double height)
{
    findRanges();
    if (largeFont)
        fontScale = 1.6;
    scaleFont(painter, fontScale);

    const double labelWidth =
        painter.fontMetrics().horizontalAdvance(QString::number(std::fabs(maxTime) * 1000.0, 'g', 6));
    const double marginWidth = 2.0 * labelWidth + 95.0;
    const double marginHeight = 0.9 * marginWidth;
    plotWidth = width - marginWidth;
    plotHeight = height - marginHeight;
    const double left = marginWidth / 2.0;
    const double top = marginHeight / 2.0;

    QPaintDevice* device = painter.device();
    painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);

    QImage curves(std::max(0, int(plotWidth)), std::max(0, int(plotHeight)), QImage::Format_ARGB32_Premultiplied);
    if (!curves.isNull()) {
        curves.fill(Qt::transparent);
        QPainter curvePainter(&curves);
        drawCurves(curvePainter);
        drawWatermark(curvePainter, curves);
    }

    QPen gridPen(Qt::gray, 0.5, Qt::DashLine);
    painter.setPen(gridPen);
    if (maxTime != 0.0) {
        const double range = std::fabs(maxTime) * 1000.0;
        const double step = previewTimeSteps(range).label;
        double s = 0.0;
        for (int k = 0; (s = k * step) <= range; ++k)
            painter.drawLine(int(left), rowOf(s / 1000.0, top), int(left + plotWidth), rowOf(s / 1000.0, top));
        if (rowOf(s / 1000.0, top) > top)
            painter.drawLine(int(left), rowOf(s / 1000.0, top), int(left + plotWidth), rowOf(s / 1000.0, top));
    }
    const double step = xAxisSteps(std::fabs(xMax - xMin)).major;
    forEachTick(firstTick(xMin, step), step, xMax, [&](double p) {
        painter.drawLine(columnOf(p, left), int(top), columnOf(p, left), int(top + plotHeight));
    });

    if (!curves.isNull())
        painter.drawImage(QRectF(int(left), int(top), plotWidth, plotHeight), curves);

    drawDistanceAxis(painter, plotWidth, top + plotHeight, left);
    drawTimeAxis(painter, left, plotHeight, top);

    painter.setPen(QPen(Qt::black, 1));
    const QFontMetricsF metrics(painter.font(), device);
    const QRectF distanceTitle = distanceTitleRect(metrics, top + plotHeight, left, device->height());
    painter.drawText(QPointF(distanceTitle.left(), distanceTitle.top() + metrics.ascent()), "(m)");
    painter.drawLine(QPointF(left, top), QPointF(left, top + plotHeight));
    const QRectF timeTitle = timeTitleRect(metrics, top);
    painter.save();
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
    distanceScale = width / (1.1 * range);
    distancePad = 0.05 * range;
    if (maxTime == 0.0)
        return;
    timeScale = height / (1.1 * maxTime);
    timePad = 0.05 * maxTime;

    auto pointAt = [&](double x, double seconds) {
        return QPoint(int((x - xMin + distancePad) * distanceScale), int(height - seconds * timeScale));
    };
    const double lineWidth = largeFont ? 2.0 : 1.0;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t i = 0; i < document->ttArray.size(); ++i) {
        const TravelTimeRecord& shot = document->ttArray[i];
        const GeophoneString* spread = spreadOf(*document, shot);
        if (!spread)
            continue;
        const QColor pickColour = twoColors ? QColor(Qt::black) : shotColor(unsigned(i));
        const std::size_t picks = std::min(shot.ttMisurati.size(), spread->size());
        for (std::size_t j = 0; j < picks; ++j) {
            const double time = shot.ttMisurati[j];
            if (!std::isfinite(time))
                continue;
            const QPoint here = pointAt((*spread)[j].x, time);
            const double previous = j > 0 ? shot.ttMisurati[j - 1] : 0.0;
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
    if (largeFont) {
        QFont font = painter.font();
        font.setPointSize(32);
        painter.setFont(font);
    }
    painter.setPen(QPen(Qt::black, largeFont ? 2.0 : 1.0, Qt::SolidLine));
    painter.drawLine(int(left), int(bottom), int(left + width), int(bottom));
    painter.drawLine(int(left), int(bottom - plotHeight), int(left + width), int(bottom - plotHeight));

    const QFontMetricsF metrics(painter.font(), painter.device());
    AxisLabels labels(metrics, kLabelGap);
    labels.reserve(distanceTitleRect(metrics, bottom, left, painter.device()->height()));
    const auto [major, minor] = xAxisSteps(std::fabs(xMax - xMin));
    forEachTick(firstTick(xMin, major), major, xMax, [&](double p) {
        const int x = columnOf(p, left);
        painter.drawLine(x, int(bottom), x, int(bottom + 5));
        const QString label = QString::number(p, 'f', 0);
        labels.add(QPointF(x - metrics.horizontalAdvance(label) / 2.0, bottom + 1.1 * metrics.height()), label);
    });
    labels.draw(painter);
    if (minor != 0.0) {
        const double start = std::ceil(xMin);
        forEachTick(start + minor - std::fmod(start, minor), minor, xMax, [&](double p) {
            painter.drawLine(columnOf(p, left), int(bottom), columnOf(p, left), int(bottom + 3));
        });
    }
    if (xMin <= 0.0 && 0.0 <= xMax)
        painter.drawLine(columnOf(0.0, left), int(bottom), columnOf(0.0, left), int(bottom + 5));
}

void TravelTimePlotPainter::drawTimeAxis(QPainter& painter, double left, double height, double top)
{
    if (largeFont) {
        QFont font = painter.font();
        font.setPointSize(32);
        painter.setFont(font);
    }
    painter.setPen(QPen(Qt::black, largeFont ? 2.0 : 1.0, Qt::SolidLine));
    painter.drawLine(int(left), int(top), int(left), int(top + height));
    painter.drawLine(int(left + plotWidth), int(top), int(left + plotWidth), int(top + height));
    if (maxTime == 0.0)
        return;

    const QFontMetricsF metrics(painter.font(), painter.device());
    AxisLabels labels(metrics, kLabelGap);
    labels.reserve(timeTitleRect(metrics, top));
    const double range = std::fabs(maxTime) * 1000.0;
    const auto [labelStep, minorStep] = previewTimeSteps(range);
    auto row = [&](double ms) { return int(height - ms * timeScale / 1000.0 + top); };
    for (int k = 0; k * minorStep <= range; ++k)
        painter.drawLine(int(left - 3), row(k * minorStep), int(left), row(k * minorStep));
    auto labelTick = [&](double ms) {
        const int y = row(ms);
        painter.drawLine(int(left - 5), y, int(left), y);
        const QString label = QString::number(ms, 'g', 6);
        labels.add(QPointF(left - 8 - metrics.horizontalAdvance(label), y + metrics.capHeight() / 2.0), label);
    };
    double s = 0.0;
    for (int k = 0; (s = k * labelStep) <= range; ++k)
        labelTick(s);
    if (row(s) > top)
        labelTick(s);
    labels.draw(painter);
}

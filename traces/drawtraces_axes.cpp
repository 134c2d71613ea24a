// Time grid, time labels, distance axis and unit texts around the plot area.

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "document/tomodocument.h"
#include "traces/drawtraces.h"
#include "traces/axis_steps.h"
#include "traces/pixel_math.h"
#include "widgets/axis_labels.h"

using PixelMath::toPixel;

namespace {

QPen squarePen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    // Square caps extend each line by half its width past its end points, so frame corners meet.
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// Pixels kept between a label and its neighbours or a title.
constexpr double kLabelGap = 3.0;

// Longest record the time axis labels, ms; beyond it the steps make no sense.
constexpr double kLongestRecordMs = 1e9;

struct TimeSteps {
    double duration = 0.0;  // s
    double label = 0.0;     // ms, also the grid step
    double tick = 0.0;      // ms
};

// Steps of the time axis for the first trace of a set; duration 0 = none.
TimeSteps timeStepsOf(const TraceSet& set)
{
    TimeSteps steps;
    if (set.traceSet.empty())
        return steps;
    const SeismicTrace& first = set.traceSet.front();
    // The duration is the first trace's samples times its interval; e.g. 1000 samples at 0.00025 s
    // give 0.25 s and e = 250 ms, which traceViewTimeSteps turns into label and minor steps.
    const double duration = double(first.samples.size()) * first.sampleInterval;
    const double e = std::fabs(duration) * 1000.0;
    // NaN or infinite lengths, empty records and records over the limit keep duration 0, which the
    // callers read as no axis.
    if (!std::isfinite(duration) || duration == 0.0 || e > kLongestRecordMs)
        return steps;
    steps.duration = duration;
    const AxisSteps table = traceViewTimeSteps(e);
    steps.label = table.label;
    steps.tick = table.minor;
    return steps;
}

}  // namespace

void drawTraces::drawTimeGrid(QPainter& painter)
{
    // The grid follows the shot's own trace set.
    const TraceSet* set = shotTraceSet();
    if (!set)
        return;
    const TimeSteps steps = timeStepsOf(*set);
    // A zero or negative step would keep the loop condition true forever; the negated test rejects
    // NaN as well.
    if (steps.duration == 0.0 || !(steps.label > 0))
        return;
    // The scale uses the device height less the margin; e.g. a 720-pixel device, a 120 margin and
    // 0.25 s give 2400 pixels a second.
    const double pixelsPerSecond = (painter.device()->height() - yMargin) / steps.duration;
    painter.setPen(squarePen(Qt::gray, 0.5, Qt::DashLine));
    const int left = toPixel(xMargin / 2);
    const int right = toPixel(xMargin / 2 + plotWidth);
    // Lines start with time 0 at the plot top and step by the label interval up to the record end;
    // at 2400 px/s, 50 ms steps fall every 120 pixels.
    for (int k = 0; k * steps.label <= steps.duration * 1000.0; ++k) {
        const int y = toPixel(k * steps.label * pixelsPerSecond / 1000.0 + yMargin / 2);
        painter.drawLine(left, y, right, y);
    }
}

void drawTraces::drawTimeLabels(QPainter& painter)
{
    const TraceSet* set = shotTraceSet();
    if (!set)
        return;
    const TimeSteps steps = timeStepsOf(*set);
    if (steps.duration == 0.0 || !(steps.label > 0))
        return;
    // Labels show absolute time, the first trace's delay in ms plus the offset, so a -0.01 s delay
    // makes the top label -10.
    const double delay = set->traceSet.front().delay;
    const double pixelsPerSecond = (painter.device()->height() - yMargin) / steps.duration;
    const double durationMs = steps.duration * 1000.0;
    const QFontMetricsF metrics(painter.font(), painter.device());
    AxisLabels labels(metrics, kLabelGap);
    const int edgeLeft = toPixel(xMargin / 2);
    const int edgeRight = toPixel(xMargin / 2 + plotWidth);
    const int top = toPixel(yMargin / 2);
    const int bottom = toPixel(plotHeight + yMargin / 2);

    painter.setPen(squarePen(textColor(), 1));
    // Only the vertical sides of the frame are drawn here; drawDistanceAxis draws the top and
    // bottom.
    painter.drawLine(edgeLeft, top, edgeLeft, bottom);
    painter.drawLine(edgeRight, top, edgeRight, bottom);
    if (steps.tick > 0)
        for (int k = 0; k * steps.tick <= durationMs; ++k) {
            const int y = toPixel(k * steps.tick * pixelsPerSecond / 1000.0 + yMargin / 2);
            // Minor ticks are 3 pixels long and labelled ticks 5, both pointing left out of the
            // plot.
            painter.drawLine(edgeLeft - 3, y, edgeLeft, y);
        }
    for (int k = 0; k * steps.label <= durationMs; ++k) {
        const double t = k * steps.label;
        const int y = toPixel(t * pixelsPerSecond / 1000.0 + yMargin / 2);
        painter.drawLine(edgeLeft - 5, y, edgeLeft, y);
        const QString label = QString::number(delay * 1000.0 + t, 'g', 6);
        const int advance = int(metrics.horizontalAdvance(label));
        // Each label is right-aligned 8 pixels left of the edge and lowered by half the ascent so
        // it is centred on its tick.
        labels.add(QPointF(edgeLeft - 8 - advance, y + int(metrics.ascent()) / 2), label);
    }
    labels.draw(painter);
}

void drawTraces::drawDistanceAxis(QPainter& painter)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const int left = toPixel(xMargin / 2);
    const int right = toPixel(xMargin / 2 + plotWidth);
    const int top = toPixel(yMargin / 2);
    painter.setPen(squarePen(textColor(), 1));
    // The top and bottom of the frame are drawn before any data checks, so they show even without
    // a shot.
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, toPixel(yMargin / 2 + plotHeight), right, toPixel(yMargin / 2 + plotHeight));

    const TravelTimeRecord* shot = shotRecord();
    const TraceSet* set = shotTraceSet();
    if (!shot || !set || set->traceSet.empty())
        return;
    // indexStesa picks the receiver spread whose x positions label the axis; a negative or
    // out-of-range index leaves only the frame.
    if (shot->indexStesa < 0 || std::size_t(shot->indexStesa) >= document->goephonesStringSet.size())
        return;
    const GeophoneString& spread = document->goephonesStringSet[std::size_t(shot->indexStesa)];
    const QString title = tr("Shot position: %1").arg(QString::number(shot->shotPos2d.x, 'g', 6));
    // The title is centred over the plot, one text line plus 4 pixels below the top edge.
    const QPointF titleOrigin(toPixel((xMargin + plotWidth) / 2 - metrics.horizontalAdvance(title) / 2.0),
                              toPixel(metrics.height() + 4));
    const QString metres = "(m)";
    const QPointF metresOrigin(toPixel(xMargin / 2 + plotWidth / 2 - metrics.horizontalAdvance(metres) / 2.0),
                               toPixel(metresBaseline(metrics)));
    // Every fifth receiver, or fewer where their labels would touch.
    AxisLabels labels(metrics, kLabelGap);
    // Reserving the title and unit rectangles first keeps receiver labels off them.
    labels.reserve(labels.rectOf(titleOrigin, title));
    if (document && !document->traceSets.empty())
        labels.reserve(labels.rectOf(metresOrigin, metres));
    // Columns follow the trace count while labels follow spread indices; e.g. 24 traces over 480
    // pixels give 20-pixel columns, and receiver 5 is centred at 55 + 100 + 10 = 165.
    const double columnWidth = plotWidth / double(set->traceSet.size());
    for (std::size_t i = 0; i < spread.size(); i += 5) {
        const QString label = QString::number(spread[i].x, 'g', 6);
        const double c = xMargin / 2 + double(i) * columnWidth + columnWidth / 2;
        labels.add(QPointF(toPixel(c - metrics.horizontalAdvance(label) / 2.0), top - 4), label);
    }
    labels.draw(painter);
    painter.drawText(titleOrigin, title);
}

double drawTraces::metresBaseline(const QFontMetricsF& metrics) const
{
    const double labelsTop = toPixel(yMargin / 2) - 4 - metrics.ascent();
    // The higher of two baselines is used. One sits 1.2 ascents above a point 4 pixels over the
    // plot top; the other clears the labels' top by the gap plus the descent. E.g. yMargin 120,
    // ascent 10 and descent 3 give 44 and 40, so 40.
    return std::min(yMargin / 2 - 4 - 1.2 * metrics.ascent(), labelsTop - kLabelGap - metrics.descent());
}

void drawTraces::drawUnitTexts(QPainter& painter)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const QString metres = "(m)";
    painter.drawText(QPointF(toPixel(xMargin / 2 + plotWidth / 2 - metrics.horizontalAdvance(metres) / 2.0),
                             toPixel(metresBaseline(metrics))),
                     metres);

    const QString millis = "(ms)";
    const double millisAdvance = metrics.horizontalAdvance(millis);
    // The anchor sits 1.1 ascents from the left and half the text width below the plot's middle,
    // so after the -90 degree turn about it the text reads upward, centred on the plot height.
    const QPointF anchor(1.1 * metrics.ascent(), yMargin / 2 + plotHeight / 2 + millisAdvance / 2.0);
    painter.save();
    painter.translate(anchor);
    painter.rotate(-90);
    painter.translate(-anchor);
    painter.drawText(anchor, millis);
    painter.restore();
}

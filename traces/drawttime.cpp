/*
 * Draws a travel-time chart: each shot's picked times from ttMisurati are plotted against the x of
 * the receivers in its geophone string, with its computed ttCalcolati times dashed when asked for
 * and rings on outlier picks, inside a frame with round-valued ticks, grid lines and unit titles.
 * paintEvent works out dark mode and calls drawChart. drawChart sets the plot size, clears
 * misfitPicks, runs findRanges, draws the curves into an off-screen image, and then draws the
 * grids, that image, the ticks and the titles on the widget. findRanges must come before
 * drawCurves, and drawCurves sets distanceScale, distanceOffset and timeScale, which the grid,
 * tick and title methods read afterwards, so the order in drawChart matters. Times are held in
 * seconds and labelled in milliseconds.
 */
#include "traces/drawttime.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "document/tomodocument.h"
#include "tomography/robust_misfit.h"
#include "traces/pixel_math.h"
#include "traces/shot_colors.h"
#include "widgets/axis_labels.h"
#include "widgets/round_ticks.h"
#include "widgets/watermark.h"

using PixelMath::isUsable;
using PixelMath::toPixel;

namespace {

// Pixels between the widget edge and the plot on every side; the plot is the widget size less
// twice this.
constexpr int kMargin = 45;
// Ranges beyond these give no sensible chart (metres, seconds).
constexpr double kLargestDistance = 1e8;
constexpr double kLargestTime = 1e5;
// Pixels kept between a tick label and its neighbours or a title.
constexpr double kLabelGap = 4.0;

// Square caps and bevel joins on every pen of the chart; only colour, width and dash style vary.
QPen chartPen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// Zero, negative, infinite and NaN times are neither drawn nor joined to their neighbours.
bool isPick(double t)
{
    return t > 0.0 && std::isfinite(t);
}

}  // namespace

// Apart from the shot colours, the picks' black and the computed times' red.
const QColor drawTTime::misfitColor(255, 0, 255);

drawTTime::drawTTime(QWidget* parent) : QWidget(parent) {}

// Only stores the pointer; the owner repaints afterwards, as drawTraces::afterPickEdit does after
// calling setSelectedShot and setDocument.
void drawTTime::setDocument(TomoDocument* doc)
{
    document = doc;
}

// drawCurves thickens this shot's curve when highlightSelectedShot is set.
void drawTTime::setSelectedShot(int shot)
{
    selectedShot = shot;
}

void drawTTime::enable()
{
    setEnabled(true);
}

const GeophoneString* drawTTime::spreadOf(const TravelTimeRecord& shot) const
{
    // A shot whose string index lies outside the document's list has no spread, and every caller
    // skips it.
    if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= document->goephonesStringSet.size())
        return nullptr;
    return &document->goephonesStringSet[std::size_t(shot.indexStesa)];
}

bool drawTTime::hasDistanceRange() const
{
    // False with no document, or when minDistance and maxDistance still hold the plus and minus
    // 999999999 that findRanges starts from, which lie beyond kLargestDistance, so no usable
    // receiver x was found. Also false for a zero span, as when every receiver has the same x.
    const double range = std::fabs(maxDistance - minDistance);
    return document && range > 0.0 && range < kLargestDistance && std::fabs(minDistance) < kLargestDistance
        && std::fabs(maxDistance) < kLargestDistance;
}

double drawTTime::column(double x) const
{
    // Plot-image x of a distance. With a 100 m span on a 550 px image, distanceScale is 5 px/m and
    // distanceOffset is 5 m, so minDistance lands at 25 px and maxDistance at 525 px, leaving 5%
    // of the span on each side.
    return (x - minDistance + distanceOffset) * distanceScale;
}

void drawTTime::findRanges()
{
    // Rebuilt from the document on every paint. maxTime stays 0 when no shot has a usable pick,
    // and the drawing methods test for this to draw no curves and no time ticks.
    maxTime = 0;
    minDistance = 999999999.0;
    maxDistance = -999999999.0;
    if (!document)
        return;
    for (const TravelTimeRecord& shot : document->ttArray) {
        const GeophoneString* spread = spreadOf(shot);
        if (!spread)
            continue;
        // Only receivers with both a pick slot and a spread entry count; their x widens the range
        // even when the pick itself is missing.
        const std::size_t count = std::min(shot.ttMisurati.size(), spread->size());
        for (std::size_t j = 0; j < count; ++j) {
            const double x = (*spread)[j].x;
            if (std::isfinite(x) && std::fabs(x) < kLargestDistance) {
                minDistance = std::min(minDistance, x);
                maxDistance = std::max(maxDistance, x);
            }
            const double t = shot.ttMisurati[j];
            if (isPick(t) && t < kLargestTime && t > maxTime)
                maxTime = t;
        }
    }
}

void drawTTime::drawCurves(QPainter& painter, const QImage& image)
{
    const double range = std::fabs(maxDistance - minDistance);
    // Set before the range test, so the tick methods read the current scale even when no curves
    // are drawn; the 10% extra span is split by distanceOffset as margins on both sides.
    distanceScale = image.width() / (range * 1.1);
    distanceOffset = range * 0.05;
    if (maxTime == 0 || !hasDistanceRange())
        return;
    // Pixels per second with 10% headroom: maxTime 0.1 s on a 440 px image gives 4000 px/s, which
    // puts the largest pick 40 px below the top.
    timeScale = image.height() / (maxTime * 1.1);

    auto point = [&](double x, double t) {
        // Image coordinates, with time growing upward from the image's bottom row.
        return QPoint(toPixel(column(x)), toPixel(image.height() - t * timeScale));
    };
    const QColor text = darkMode ? palette().color(QPalette::WindowText) : QColor(Qt::black);

    for (std::size_t i = 0; i < document->ttArray.size(); ++i) {
        const TravelTimeRecord& shot = document->ttArray[i];
        const GeophoneString* spread = spreadOf(shot);
        if (!spread)
            continue;
        const bool highlighted = highlightSelectedShot && int(i) == selectedShot;
        // With twoColors every pick is drawn in the text colour and computed times in red;
        // otherwise each shot takes shotColor by its index.
        const QColor color = twoColors ? text : shotColor(unsigned(i));
        const double lineWidth = highlighted ? 3 : 1;
        const double pointWidth = twoColors ? lineWidth : 4;
        const std::vector<double>& picks = shot.ttMisurati;
        const std::size_t count = std::min(picks.size(), spread->size());
        for (std::size_t j = 0; j < count; ++j) {
            // A line joins only neighbouring receivers that are both picked, so a missing pick
            // breaks the curve.
            if (j > 0 && isPick(picks[j]) && isPick(picks[j - 1])) {
                painter.setPen(chartPen(color, lineWidth));
                painter.drawLine(point((*spread)[j].x, picks[j]), point((*spread)[j - 1].x, picks[j - 1]));
            }
            if (isPick(picks[j])) {
                painter.setPen(chartPen(color, pointWidth));
                painter.drawPoint(point((*spread)[j].x, picks[j]));
            }
        }
    }

    // Computed times, and with them the outlier rings, are drawn only when asked for and only
    // while no shot is highlighted.
    if (!showComputedTimes || highlightSelectedShot)
        return;
    for (std::size_t i = 0; i < document->ttArray.size(); ++i) {
        const TravelTimeRecord& shot = document->ttArray[i];
        const GeophoneString* spread = spreadOf(shot);
        if (!spread)
            continue;
        const QColor color = twoColors ? QColor(Qt::red) : shotColor(unsigned(i));
        const std::vector<double>& computed = shot.ttCalcolati;
        const std::size_t count = std::min(computed.size(), spread->size());
        for (std::size_t j = 0; j < count; ++j) {
            if (j > 0 && isPick(computed[j]) && isPick(computed[j - 1])) {
                painter.setPen(chartPen(color, 1, Qt::DashLine));
                painter.drawLine(point((*spread)[j].x, computed[j]), point((*spread)[j - 1].x, computed[j - 1]));
            }
            if (isPick(computed[j])) {
                painter.setPen(chartPen(color, 4));
                painter.drawPoint(point((*spread)[j].x, computed[j]));
            }
        }
    }
    drawMisfitPicks(painter, image);
}

void drawTTime::drawMisfitPicks(QPainter& painter, const QImage& image)
{
    constexpr double kRing = 6.0;  // px
    const double limitMs = document->misfitLimitMs;
    for (std::size_t i = 0; i < document->ttArray.size(); ++i) {
        const TravelTimeRecord& shot = document->ttArray[i];
        const GeophoneString* spread = spreadOf(shot);
        if (!spread)
            continue;
        // Only receivers with a pick, a computed time and a spread entry are tested; isOutlier
        // decides from the two times and the document's limit in milliseconds.
        const std::size_t count = std::min({shot.ttMisurati.size(), shot.ttCalcolati.size(), spread->size()});
        for (std::size_t j = 0; j < count; ++j) {
            const double picked = shot.ttMisurati[j], computed = shot.ttCalcolati[j];
            if (!isPick(picked) || !isPick(computed) || !isOutlier(picked, computed, limitMs))
                continue;
            const double x = column((*spread)[j].x);
            // Plot-image coordinates, without kMargin, since this painter draws on the curve
            // image.
            const QPointF at(x, image.height() - picked * timeScale);
            painter.setPen(chartPen(misfitColor, 1));
            painter.drawLine(at, QPointF(x, image.height() - computed * timeScale));
            painter.setPen(chartPen(misfitColor, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, kRing, kRing);
            // Each ringed pick is recorded as its shot and receiver indices; drawChart empties the
            // list before each draw, so it holds only the current chart's rings.
            misfitPicks.emplace_back(int(i), int(j));
        }
    }
}

double drawTTime::timeRow(double ms) const
{
    // Widget y of a time in milliseconds: timeScale is in pixels per second, and kMargin is added
    // because the grid and ticks are drawn on the widget, not on the plot image. At 4000 px/s, 50
    // ms lies 200 px above the plot's bottom.
    return plotHeight - ms * timeScale / 1000 + kMargin;
}

RoundTicks drawTTime::distanceTicks(const QFontMetricsF& metrics) const
{
    if (!hasDistanceRange())
        return {};
    // The spacing is chosen from each label's width and the gap, with distanceScale turning metres
    // into pixels.
    return roundTicksThatFit(minDistance, maxDistance, distanceScale,
                             [&metrics](double v) { return metrics.horizontalAdvance(tickLabel(v)); }, kLabelGap);
}

RoundTicks drawTTime::timeTicks(const QFontMetricsF& metrics) const
{
    if (maxTime == 0 || !hasDistanceRange())
        return {};
    // Up to the plot's top: the tick above the largest time shows when it fits.
    const double topMs = (timeRow(0) - kMargin) / (timeScale / 1000);
    const double height = metrics.ascent() + metrics.descent();
    // Every time label takes one line's height, whatever its text.
    return roundTicksThatFit(0, topMs, timeScale / 1000, [height](double) { return height; }, kLabelGap);
}

void drawTTime::drawTimeGrid(QPainter& painter)
{
    const RoundTicks ticks = timeTicks(QFontMetricsF(painter.font(), painter.device()));
    // Dashed lines across the plot's full width, drawn before the curve image so that the curves
    // lie over them.
    painter.setPen(chartPen(Qt::gray, 0.5, Qt::DashLine));
    const int left = kMargin;
    const int right = toPixel(plotWidth + kMargin);
    for (double ms : ticks.values)
        painter.drawLine(left, toPixel(timeRow(ms)), right, toPixel(timeRow(ms)));
}

void drawTTime::drawDistanceGrid(QPainter& painter)
{
    const RoundTicks ticks = distanceTicks(QFontMetricsF(painter.font(), painter.device()));
    painter.setPen(chartPen(Qt::gray, 0.5, Qt::DashLine));
    for (double v : ticks.values) {
        const int x = toPixel(column(v) + kMargin);
        // Vertical dashed lines from the plot's top edge to its bottom edge.
        painter.drawLine(x, kMargin, x, toPixel(plotHeight + kMargin));
    }
}

void drawTTime::drawXTicks(QPainter& painter, const QColor& color)
{
    const int left = kMargin;
    const int right = toPixel(plotWidth + kMargin);
    const int bottom = toPixel(plotHeight + kMargin);
    painter.setPen(chartPen(color, 1));
    // The bottom and top frame lines are drawn even without a usable range; only the ticks and
    // labels need one.
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(left, kMargin, right, kMargin);
    if (!hasDistanceRange())
        return;
    const QFontMetricsF metrics(painter.font(), painter.device());
    AxisLabels labels(metrics, kLabelGap);
    // The title's rectangle is reserved before the labels are added, using the same
    // metresTitleRect that drawTitles draws into.
    labels.reserve(metresTitleRect(metrics, painter.device()->height()));
    const RoundTicks ticks = distanceTicks(metrics);
    for (double v : ticks.values) {
        const int x = toPixel(column(v) + kMargin);
        painter.drawLine(x, bottom, x, bottom + 5);
        const QString label = tickLabel(v);
        labels.add(QPointF(x - metrics.horizontalAdvance(label) / 2, toPixel(bottom + 1.1 * metrics.height())),
                   label);
    }
    labels.draw(painter);
    // Unlabelled minor ticks, 3 px long against 5 px for the labelled ones.
    for (double v : multiplesWithin(minDistance, maxDistance, ticks.minor)) {
        const int x = toPixel(column(v) + kMargin);
        painter.drawLine(x, bottom, x, bottom + 3);
    }
}

void drawTTime::drawYTicks(QPainter& painter, const QColor& color)
{
    const int top = kMargin;
    const int bottom = toPixel(plotHeight + kMargin);
    painter.setPen(chartPen(color, 1));
    painter.drawLine(kMargin, top, kMargin, bottom);
    painter.drawLine(toPixel(plotWidth + kMargin), top, toPixel(plotWidth + kMargin), bottom);
    if (maxTime == 0 || !hasDistanceRange())
        return;
    const QFontMetricsF metrics(painter.font(), painter.device());
    AxisLabels labels(metrics, kLabelGap);
    labels.reserve(millisTitleRect(metrics));
    const RoundTicks ticks = timeTicks(metrics);
    // Minor ticks run only up to the last labelled tick, and there are none when no tick is
    // labelled.
    for (double ms : multiplesWithin(0, ticks.values.empty() ? 0 : ticks.values.back(), ticks.minor)) {
        const int y = toPixel(timeRow(ms));
        painter.drawLine(kMargin - 3, y, kMargin, y);
    }
    for (double ms : ticks.values) {
        const int y = toPixel(timeRow(ms));
        painter.drawLine(kMargin - 5, y, kMargin, y);
        const QString label = tickLabel(ms);
        // Labels end 8 px left of the axis and are centred on their tick by half the cap height.
        labels.add(QPointF(kMargin - 8 - metrics.horizontalAdvance(label), y + metrics.capHeight() / 2), label);
    }
    labels.draw(painter);
}

void drawTTime::drawTitles(QPainter& painter, const QColor& color)
{
    painter.setPen(chartPen(color, 1));
    const QFontMetricsF exact(painter.font(), painter.device());
    // The titles go into the rectangles the tick methods reserved, so the labels were already laid
    // out clear of them.
    const QRectF metres = metresTitleRect(exact, painter.device()->height());
    painter.drawText(QPointF(metres.left(), metres.top() + exact.ascent()), "(m)");
    const QRectF millis = millisTitleRect(exact);
    painter.drawText(QPointF(millis.left(), millis.top() + exact.ascent()), "(ms)");
}

QRectF drawTTime::millisTitleRect(const QFontMetricsF& metrics) const
{
    // Above the time axis, right-aligned with its labels and clear of a label
    // on the plot's top edge: the left margin is the labels' alone.
    const double advance = metrics.horizontalAdvance("(ms)");
    // topLabel is the top of a label on a tick at the plot's top edge, whose baseline is kMargin
    // plus half the cap height. The title's baseline sits a gap and a descent above it, floored so
    // that rounding moves it up, away from the label.
    const double topLabel = kMargin + std::floor(metrics.capHeight() / 2) - metrics.ascent();
    const double baseline = std::floor(topLabel - kLabelGap - metrics.descent());
    // The right edge is kMargin - 8, in line with the time labels.
    return QRectF(kMargin - 8 - advance, baseline - metrics.ascent(), advance, metrics.ascent() + metrics.descent());
}

QRectF drawTTime::metresTitleRect(const QFontMetricsF& metrics, double deviceHeight) const
{
    const double bottom = toPixel(plotHeight + kMargin);
    // Rounded down, the title would come closer to the labels than the gap.
    const double baseline =
        std::ceil(baselineBelowLabels(metrics, toPixel(bottom + 1.1 * metrics.height()),
                                      plotHeight + kMargin + 2.2 * metrics.ascent(), deviceHeight, kLabelGap));
    const double advance = metrics.horizontalAdvance("(m)");
    // Centred horizontally under the middle of the plot.
    return QRectF(toPixel(kMargin + plotWidth / 2 - advance / 2.0), baseline - metrics.ascent(), advance,
                  metrics.ascent() + metrics.descent());
}

void drawTTime::drawChart(QPainter& painter, const QSize& size)
{
    // The plot fills the size less the margins; if either side leaves less than one pixel, no
    // curve image is made, and only the frame and titles are drawn.
    plotWidth = size.width() - 2 * kMargin;
    plotHeight = size.height() - 2 * kMargin;
    misfitPicks.clear();
    const QPalette& pal = palette();
    findRanges();
    painter.fillRect(QRect(QPoint(0, 0), size), darkMode ? pal.color(QPalette::Window) : QColor(Qt::white));

    QPixmap curves;
    if (plotWidth >= 1 && plotHeight >= 1) {
        // Premultiplied ARGB filled with transparency, so only the curves and the watermark cover
        // the grid once the pixmap is drawn over it.
        QImage image(int(plotWidth), int(plotHeight), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        imagePainter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (document)
            drawCurves(imagePainter, image);
        if (watermark)
            drawWatermark(imagePainter, image, *watermark);
        else
            drawWatermark(imagePainter, image);
        curves = QPixmap::fromImage(image);
    }

    // Grids go on the widget first, then the curve pixmap over them, then the frame, ticks and
    // titles on top.
    drawTimeGrid(painter);
    drawDistanceGrid(painter);
    if (!curves.isNull())
        painter.drawPixmap(kMargin, kMargin, int(plotWidth), int(plotHeight), curves);
    const QColor text = darkMode ? pal.color(QPalette::WindowText) : QColor(Qt::black);
    drawXTicks(painter, text);
    drawYTicks(painter, text);
    drawTitles(painter, text);
}

void drawTTime::paintEvent(QPaintEvent*)
{
    const QPalette& pal = palette();
    // Dark mode is read from the palette: the window colour is darker than the text colour.
    darkMode = pal.color(QPalette::Window).value() < pal.color(QPalette::WindowText).value();
    QPainter painter(this);
    drawChart(painter, size());
}

void drawTTime::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Repaints at once only when the document has travel times.
    if (document && document->hasTravelTimes())
        repaint();
}

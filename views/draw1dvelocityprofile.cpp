/*
 * Draws a layered velocity model as a profile. setProfile stores the layers and finds the largest
 * velocity. Each paint first recomputes the plot origin and the pixels-per-unit scales from the
 * device size. paintProfile draws the layer polyline into an off-screen image the size of the plot
 * area, then draws the axes, ticks and titles straight onto the device. The axis and title helpers
 * read plotLeft, plotTop and the scales that paintProfile has just set, so they must run after it
 * within the same paint.
 */
#include "views/draw1dvelocityprofile.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Right and bottom margin, and the least room left of and above the plot before the titles are
// added.
constexpr int kMargin = 30;
// Pixels between a depth label and its tick's axis.
constexpr int kDepthLabelGap = 9;

struct Steps {
    double major;
    double minor;
};

// Tick spacing fixed by bands below 500; above that, the major step is a tenth of the range
// truncated, and the minor step is a fifth of that in integer division, e.g. range 1234 gives 123
// and 24.
Steps depthSteps(double range)
{
    const double r = std::fabs(range);
    if (r < 10.0)
        return {2.0, 1.0};
    if (r < 50.0)
        return {5.0, 1.0};
    if (r < 250.0)
        return {10.0, 2.0};
    if (r < 500.0)
        return {50.0, 10.0};
    const long long major = static_cast<long long>(r / 10.0);
    return {double(major), double(major / 5)};
}

// Same scheme with a fifth of the range above 2500, e.g. range 3000 gives major 600 and minor 120.
Steps velocitySteps(double range)
{
    const double r = std::fabs(range);
    if (r < 100.0)
        return {25.0, 5.0};
    if (r < 500.0)
        return {100.0, 20.0};
    if (r < 1000.0)
        return {250.0, 25.0};
    if (r < 2500.0)
        return {500.0, 50.0};
    const long long major = static_cast<long long>(r / 5.0);
    return {double(major), double(major / 5)};
}

// Multiples of step from step itself up to limit; none for a step or a limit
// that would not end the walk.
template <class Draw>
void forEachMultiple(double step, double limit, Draw draw)
{
    // A zero, negative or NaN step, or an infinite or NaN limit, would never end the loop. The
    // walk starts at k = 1, so zero is never visited.
    if (!(step > 0.0) || !std::isfinite(limit))
        return;
    for (long long k = 1; double(k) * step <= limit; ++k)
        draw(double(k) * step);
}

}  // namespace

draw1DVelocityProfile::draw1DVelocityProfile(QWidget* parent)
    : QWidget(parent)
{
}

// maxVelocity starts at 0, so no layers or only negative velocities leave it at 0. The layers'
// depths are not scanned: maxDepth is the caller's value.
void draw1DVelocityProfile::setProfile(double depth, std::vector<VelocityLayer> newLayers)
{
    maxDepth = depth;
    layers = std::move(newLayers);
    maxVelocity = 0.0;
    for (const VelocityLayer& layer : layers)
        maxVelocity = std::max({maxVelocity, layer.topVelocity, layer.bottomVelocity});
}

void draw1DVelocityProfile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintProfile(painter, width(), height());
}

void draw1DVelocityProfile::paintProfile(QPainter& painter, int width, int height)
{
    // Fixed white background and black pen, independent of the widget palette.
    painter.fillRect(0, 0, width, height, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    // Room for the axes' titles beyond their labels; the depth labels may
    // be wider than the plain margin.
    const QFontMetrics metrics = painter.fontMetrics();
    const int titleRoom = metrics.height() + 4;
    int widestDepthLabel = 0;
    // Walks the same major ticks and label format as drawDepthAxis, so the left room fits the
    // widest label it will draw.
    forEachMultiple(depthSteps(maxDepth).major, maxDepth, [&](double depth) {
        widestDepthLabel = std::max(widestDepthLabel, metrics.horizontalAdvance(QString::number(depth, 'g', 6)));
    });
    // E.g. a widest label of 40 px gives max(30, 9 + 40 + 4) = 53, plus the title room.
    plotLeft = std::max(kMargin, kDepthLabelGap + widestDepthLabel + 4) + titleRoom;
    plotTop = kMargin + titleRoom;
    const int plotWidth = width - plotLeft - kMargin, plotHeight = height - plotTop - kMargin;
    // The 1.1 leaves 10% past the maximum, so the last value sits short of the arrow; e.g. 440 px
    // over 2000 m/s gives 440 / 2200 = 0.2 px per m/s. A zero maximum gives an infinite or NaN
    // scale, which the check below catches.
    velocityScale = plotWidth / (maxVelocity * 1.1);
    depthScale = plotHeight / (maxDepth * 1.1);

    // Too small a device skips the plot image, but the axes below are still drawn.
    if (plotWidth > 0 && plotHeight > 0) {
        QImage plot(plotWidth, plotHeight, QImage::Format_RGB32);
        plot.fill(Qt::white);
        // A zero depth or velocity range has no scale: the axes only.
        const bool scaled = std::isfinite(velocityScale) && std::isfinite(depthScale) && velocityScale > 0.0 &&
                            depthScale > 0.0;
        if (scaled && !layers.empty()) {
            // Image coordinates: the origin is the axes' corner and depth grows downward; int()
            // truncates toward zero.
            auto at = [this](double velocity, double depth) {
                return QPoint(int(velocity * velocityScale), int(depth * depthScale));
            };
            // The path starts at the first layer's top, so the first lineTo is zero length. Each
            // later top joins the previous bottom, so any jump between layers shows as a
            // connecting segment.
            QPainterPath path(at(layers.front().topVelocity, layers.front().topDepth));
            for (const VelocityLayer& layer : layers) {
                path.lineTo(at(layer.topVelocity, layer.topDepth));
                path.lineTo(at(layer.bottomVelocity, layer.bottomDepth));
            }
            // This painter lives only in this block, so it has finished with the image before
            // drawImage uses it.
            QPainter image(&plot);
            image.setPen(QPen(Qt::black, 1));
            image.setBrush(Qt::NoBrush);
            image.drawPath(path);
        }
        painter.drawImage(plotLeft, plotTop, plot);
    }
    // Axes come after the image so they lie over its edges.
    drawDepthAxis(painter, plotLeft, plotHeight, plotTop);
    drawVelocityAxis(painter, plotWidth, plotTop, plotLeft);
    drawAxisTitles(painter, plotWidth, plotHeight);
}

void draw1DVelocityProfile::drawAxisTitles(QPainter& painter, int plotWidth, int plotHeight) const
{
    painter.setPen(QPen(Qt::black, 1));
    const QFontMetrics metrics = painter.fontMetrics();
    const QString velocity = tr("Velocity (m/s)");
    // Centred over the plot width, with its baseline one ascent below the top edge.
    painter.drawText(plotLeft + (plotWidth - metrics.horizontalAdvance(velocity)) / 2, 2 + metrics.ascent(), velocity);
    const QString depth = tr("Depth (m)");
    painter.save();
    // After the -90° turn, text runs upward from the origin. Starting half the text width below
    // the plot's middle centres it vertically; save and restore keep the turn from reaching later
    // drawing.
    painter.translate(2 + metrics.ascent(), plotTop + (plotHeight + metrics.horizontalAdvance(depth)) / 2);
    painter.rotate(-90.0);
    painter.drawText(0, 0, depth);
    painter.restore();
}

void draw1DVelocityProfile::drawDepthAxis(QPainter& painter, int x, int length, int top) const
{
    painter.setPen(QPen(Qt::black, 1));
    const int end = top + length;
    painter.drawLine(x, top, x, end);
    // Arrowhead at the lower end, pointing down.
    painter.drawLine(x, end, x + 5, end - 10);
    painter.drawLine(x, end, x - 5, end - 10);

    const QFontMetrics metrics = painter.fontMetrics();
    const Steps steps = depthSteps(maxDepth);
    forEachMultiple(steps.major, maxDepth, [&](double depth) {
        // E.g. depth 100 at 0.5 px/m with top 50 gives y = 100.
        const int y = int(depth * depthScale + top);
        painter.drawLine(x, y, x - 5, y);
        const QString label = QString::number(depth, 'g', 6);
        // Right-aligned kDepthLabelGap pixels left of the axis, and raised half an ascent so the
        // text centres on the tick.
        painter.drawText(x - kDepthLabelGap - metrics.horizontalAdvance(label), y + metrics.ascent() / 2, label);
    });
    // Minor ticks also fall on major positions; being shorter, they are hidden under the major
    // ticks there.
    forEachMultiple(steps.minor, maxDepth, [&](double depth) {
        const int y = int(depth * depthScale + top);
        painter.drawLine(x, y, x - 3, y);
    });
}

void draw1DVelocityProfile::drawVelocityAxis(QPainter& painter, int length, int y, int left) const
{
    painter.setPen(QPen(Qt::black, 1));
    const int end = left + length;
    painter.drawLine(left, y, end, y);
    painter.drawLine(end, y, end - 10, y - 5);
    painter.drawLine(end, y, end - 10, y + 5);

    const QFontMetrics metrics = painter.fontMetrics();
    const Steps steps = velocitySteps(maxVelocity);
    forEachMultiple(steps.major, maxVelocity, [&](double velocity) {
        const int x = int(velocity * velocityScale + left);
        painter.drawLine(x, y, x, y - 5);
        // Labels show the velocity truncated to an integer.
        const QString label = QString::number(static_cast<long long>(velocity));
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, y - 7, label);
    });
    forEachMultiple(steps.minor, maxVelocity, [&](double velocity) {
        const int x = int(velocity * velocityScale + left);
        painter.drawLine(x, y, x, y - 3);
    });
    // The walk above starts one step from zero, so zero gets its own, longer tick and label here.
    if (maxVelocity >= 0.0) {
        painter.drawLine(left, y, left, y - 7);
        const QString zero = "0";
        painter.drawText(left - metrics.horizontalAdvance(zero) / 2, y - 6, zero);
    }
}

/*
 * Picks which tick labels to draw so that none comes within a gap of another label or of a
 * reserved area, and places an axis title below a row of labels. AxisLabels gathers labels with
 * their rectangles and reserved areas; draw runs labelsThatFit over them on every call and paints
 * the kept ones.
 */
#include "widgets/axis_labels.h"

#include <QPainter>

#include <algorithm>

namespace {

bool apart(const QRectF& a, const QRectF& b, double gap)
{
    // Each rectangle grows by half the gap, so with less than the gap between them they touch:
    // right edge 10 against left edge 13 with gap 4 grow to 12 and 11.
    const double half = gap / 2.0;
    return !a.adjusted(-half, -half, half, half).intersects(b.adjusted(-half, -half, half, half));
}

// 1, 2, 5, 10, 20, 50, ...
std::size_t nextStride(std::size_t stride)
{
    std::size_t decade = 1;
    // Finds the power of ten at or below the stride, whose leading digit picks the next: 50 has
    // decade 10 and leading 5, giving 100.
    while (decade * 10 <= stride)
        decade *= 10;
    const std::size_t leading = stride / decade;
    return leading == 1 ? 2 * decade : leading == 2 ? 5 * decade : 10 * decade;
}

}  // namespace

std::vector<bool> labelsThatFit(const std::vector<QRectF>& labels, const std::vector<QRectF>& reserved, double gap)
{
    std::vector<bool> free(labels.size(), true);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (const QRectF& area : reserved)
            free[i] = free[i] && apart(labels[i], area, gap);
    for (std::size_t stride = 1;; stride = nextStride(stride)) {
        std::vector<bool> kept(labels.size(), false);
        bool fits = true;
        const QRectF* previous = nullptr;
        for (std::size_t i = 0; i < labels.size(); i += stride) {
            if (!free[i])
                continue;
            kept[i] = true;
            // Spacing is checked only between consecutive kept labels; a label skipped for
            // touching a reserved area leaves previous on the last free one.
            fits = fits && (!previous || apart(*previous, labels[i], gap));
            previous = &labels[i];
        }
        // One label a stride or fewer: nothing is left to touch.
        if (fits || stride >= labels.size())
            return kept;
    }
}

double baselineBelowLabels(const QFontMetricsF& metrics, double labelsBaseline, double wanted, double limit,
                           double gap)
{
    // Baseline 100, descent 3, gap 4 and ascent 10 give 117; a limit of 118 caps it at 115, so the
    // limit wins over the gap.
    const double clear = labelsBaseline + metrics.descent() + gap + metrics.ascent();
    return std::min(std::max(wanted, clear), limit - metrics.descent());
}

void AxisLabels::add(const QPointF& origin, const QString& text)
{
    origins.push_back(origin);
    texts.push_back(text);
    rects.push_back(rectOf(origin, text));
}

QRectF AxisLabels::rectOf(const QPointF& origin, const QString& text) const
{
    return QRectF(origin.x(), origin.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                  metrics.ascent() + metrics.descent());
}

void AxisLabels::draw(QPainter& painter) const
{
    const std::vector<bool> kept = labelsThatFit(rects, reserved, gap);
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i])
            painter.drawText(origins[i], texts[i]);
}

/*
 * Keeps wiggle shapes in the order they are added and paints them back in that order, limited to a
 * band of rows. Each add stores the rows a shape can touch (its bounding rows widened by
 * kEdgeRows), so paint can skip shapes outside a band without looking at their points. append
 * joins the shapes of separately built runs, so the drawing order follows the order of the runs.
 */
#include "traces/wiggle_shapes.h"

#include <QPainter>
#include <QPen>

#include <iterator>
#include <utility>

namespace {

// Rows beyond a shape's points that its antialiased edges or pen may touch.
constexpr int kEdgeRows = 2;

}  // namespace

void WiggleShapes::add(Kind kind, const QPolygon& points, const QColor& color)
{
    const QRect bounds = points.boundingRect();
    // Example: points spanning rows 10 to 40 store top 8 and bottom 42, so a band starting at row
    // 43 skips the shape and a band starting at row 42 paints it.
    shapes.push_back({kind, points, color, bounds.top() - kEdgeRows, bounds.bottom() + kEdgeRows});
}

void WiggleShapes::lobe(const QPolygon& points, const QColor& color)
{
    add(Kind::Lobe, points, color);
}

void WiggleShapes::line(const QPolygon& points, const QColor& color)
{
    add(Kind::Line, points, color);
}

void WiggleShapes::centre(int x, int bottom, const QColor& color)
{
    add(Kind::Centre, QPolygon({QPoint(x, 0), QPoint(x, bottom)}), color);
}

void WiggleShapes::append(WiggleShapes&& other)
{
    if (shapes.empty()) {
        // With nothing here yet, the whole vector is moved over in one step instead of moving each
        // shape.
        shapes = std::move(other.shapes);
        return;
    }
    shapes.insert(shapes.end(), std::make_move_iterator(other.shapes.begin()),
                  std::make_move_iterator(other.shapes.end()));
}

void WiggleShapes::paint(QPainter& painter, int top, int bottom) const
{
    for (const Shape& shape : shapes) {
        // The band's bottom is exclusive and the shape's bottom inclusive, which is why one test
        // uses < and the other >=.
        if (shape.bottom < top || shape.top >= bottom)
            continue;
        switch (shape.kind) {
        case Kind::Lobe:
            // Each kind sets its own pen, so a lobe's missing outline never carries over to a
            // later line.
            painter.setPen(Qt::NoPen);
            painter.setBrush(shape.color);
            painter.drawPolygon(shape.points);
            painter.setBrush(Qt::NoBrush);
            break;
        case Kind::Line:
            painter.setPen(QPen(QBrush(shape.color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.drawPolyline(shape.points);
            break;
        case Kind::Centre:
            painter.setPen(QPen(QBrush(shape.color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawLine(shape.points[0], shape.points[1]);
            break;
        }
    }
}

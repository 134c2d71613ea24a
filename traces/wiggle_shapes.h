#pragma once
// The shapes of a shot's wiggle layer (variable-area lobes, wiggle lines,
// centre lines) in drawing order: made once, then painted by every band of
// rows of the layer, each band painting only the shapes that reach it.

#include <QColor>
#include <QPolygon>

#include <vector>

class QPainter;

class WiggleShapes {
public:
    // A filled lobe, without outline.
    void lobe(const QPolygon& points, const QColor& color);
    // A wiggle line, one pixel wide.
    void line(const QPolygon& points, const QColor& color);
    // The vertical line at pixel column x from row 0 to row bottom.
    void centre(int x, int bottom, const QColor& color);

    // The other's shapes after these.
    void append(WiggleShapes&& other);

    // Paints, in order, the shapes that can touch rows top to bottom - 1.
    void paint(QPainter& painter, int top, int bottom) const;

private:
    enum class Kind { Lobe, Line, Centre };
    struct Shape {
        Kind kind;
        QPolygon points;
        QColor color;
        int top, bottom;  // rows it can touch, antialiased pen included
    };
    void add(Kind kind, const QPolygon& points, const QColor& color);

    std::vector<Shape> shapes;
};

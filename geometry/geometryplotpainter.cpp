/*
 * Draws the plan view with QPainter. setExtents must run first: it stores the extents and plot
 * size and derives the margins, scales and z offset that pixelX, pixelY and every draw method
 * read. Markers take a running index that picks a palette colour, with geophones and shots walking
 * the palette in opposite directions. The axes and grid lines take their tick values from the same
 * plan_ticks functions, so grid lines fall on the labelled major ticks.
 */
#include "geometry/geometryplotpainter.h"

#include "geometry/plan_ticks.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QPen markerPen(QRgb colour, qreal width = 1.0, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(QColor::fromRgb(colour)), width, style, Qt::SquareCap, Qt::BevelJoin);
}

QPen gridPen() { return markerPen(QColor(Qt::gray).rgb(), 0.5, Qt::DashLine); }

int pixel(double value)
{
    // Truncated like the drawing positions; values far off the picture are clamped.
    return int(std::trunc(std::clamp(value, -1e6, 1e6)));
}

}  // namespace

// There are 18 colours, but geophones use only the first 17, so the last one appears only on
// shots.
GeometryPlotPainter::GeometryPlotPainter()
    : colours{qRgb(0x6d, 0xcc, 0x73), qRgb(0x1d, 0x77, 0x75), qRgb(0x7e, 0x57, 0xc2), qRgb(0xfc, 0xe6, 0x51),
              qRgb(0x99, 0x99, 0x99), qRgb(0xff, 0x70, 0x50), qRgb(0x26, 0xc6, 0xda), qRgb(0xef, 0x53, 0x50),
              qRgb(0x78, 0x90, 0x9c), qRgb(0xab, 0x47, 0xbc), qRgb(0x8d, 0x6e, 0x63), qRgb(0x26, 0xa6, 0x9a),
              qRgb(0xff, 0x70, 0x43), qRgb(0x66, 0xbb, 0x6a), qRgb(0xec, 0x40, 0x7a), qRgb(0x1d, 0xe9, 0xb6),
              qRgb(0x00, 0x30, 0xaa), qRgb(0x00, 0x00, 0x00)}
{
}

void GeometryPlotPainter::setExtents(double minX_, double maxX_, double minZ_, double maxZ_, double width,
                                     double height)
{
    minX = minX_;
    maxX = maxX_;
    minZ = minZ_;
    maxZ = maxZ_;
    plotWidth = width;
    plotHeight = height;
    // When a range is 0 or negative, its margin and scale keep their earlier values (0 on a new
    // painter). For example, x 0..100 on width 550 gives marginX 5 and scaleX 5, so x 0 maps to 25
    // and x 100 to 525: a 5% margin on each side.
    rangeX = maxX - minX;
    rangeZ = maxZ - minZ;
    if (rangeX > 0) {
        marginX = std::abs(rangeX) * 0.1 * 0.5;
        scaleX = plotWidth / (std::abs(rangeX) * 1.1);
    }
    // For example, z 0..10 on height 120 gives marginZ 1, scaleZ 10 and offsetZ 0, so z 0 maps to
    // 110 and z 10 to 10: a 10% margin above and below, with larger z higher up.
    if (rangeZ > 0) {
        marginZ = std::abs(rangeZ) * 0.2 * 0.5;
        scaleZ = plotHeight / (std::abs(rangeZ) * 1.2);
        offsetZ = -minZ * scaleZ;
    } else if (rangeZ == 0) {
        // A flat z range on a new painter keeps scaleZ 0, so every z lands at half the plot
        // height.
        offsetZ = plotHeight * 0.5;
    }
}

void GeometryPlotPainter::drawGeophoneMarker(QPainter& painter, double x, double z, int index) const
{
    // For example, geophone index 20 takes colour 3.
    painter.setPen(markerPen(colours[std::size_t(index % 17)]));
    const int px = pixel(pixelX(x));
    const int py = pixel(pixelY(z));
    // The marker is a triangle with its apex on the point and its base 5 pixels above it, plus a
    // 4-pixel stem below.
    painter.drawLine(px, py, px - 5, py - 5);
    painter.drawLine(px, py, px + 5, py - 5);
    painter.drawLine(px + 5, py - 5, px - 5, py - 5);
    painter.drawLine(px, py, px, py + 4);
}

void GeometryPlotPainter::drawShotMarker(QPainter& painter, double x, double z, int index) const
{
    // Shots run through the palette backwards: index 0 takes colour 0, 1 takes 17 and 2 takes 16.
    painter.setPen(markerPen(colours[std::size_t((18 - index % 18) % 18)]));
    const int px = pixel(pixelX(x));
    const int py = pixel(pixelY(z));
    // The marker is a 10 by 4 box just above the point, with the same 4-pixel stem below.
    painter.drawRect(px - 5, py - 4, 10, 4);
    painter.drawLine(px, py, px, py + 4);
}

// The members are public, so the x axis and grid recompute marginX from the current rangeX before
// use; with rangeX of 0 or less the old margin stays.
void GeometryPlotPainter::updateMarginX()
{
    if (rangeX > 0)
        marginX = std::abs(rangeX) * 0.1 * 0.5;
}

void GeometryPlotPainter::drawXAxis(QPainter& painter, double leftX, double axisY, double)
{
    painter.setPen(markerPen(qRgb(0, 0, 0)));
    painter.drawLine(QPointF(leftX, axisY), QPointF(leftX + plotWidth, axisY));
    updateMarginX();
    // Steps come from |maxX - minX|. For example, a range of 120 gives major 20 and minor 5.
    const TickSteps steps = xTickSteps(std::abs(maxX - minX));
    const QFontMetrics metrics(painter.font());
    // This is pixelX shifted by leftX, so ticks line up with the markers.
    const auto tickX = [&](double t) { return (t - minX + marginX) * scaleX + leftX; };
    for (double t : xTicks(minX, maxX, steps.major)) {
        const double X = tickX(t);
        painter.drawLine(QPointF(X, axisY), QPointF(X, axisY - 8));
        const QString label = QString::number(t, 'f', 0);
        // Ticks rise 8 pixels above axisY, and each label is centred on its tick 9 pixels above
        // the axis.
        painter.drawText(QPointF(X - metrics.horizontalAdvance(label) / 2.0, axisY - 9), label);
    }
    for (double t : xTicks(minX, maxX, steps.minor))
        painter.drawLine(QPointF(tickX(t), axisY), QPointF(tickX(t), axisY - 3));
    // xTicks starts one step above ceil(minX), so with minX 0 the list skips 0; the zero tick and
    // label are drawn here.
    if (minX <= 0 && 0 <= maxX) {
        const double X0 = tickX(0);
        painter.drawLine(QPointF(X0, axisY), QPointF(X0, axisY - 8));
        const QString zero = QStringLiteral("0");
        painter.drawText(QPointF(X0 - metrics.horizontalAdvance(zero) / 2.0, axisY - 8), zero);
    }
}

void GeometryPlotPainter::drawXGridLines(QPainter& painter, double bottomY, double leftX)
{
    updateMarginX();
    painter.setPen(gridPen());
    // The grid lines use the same major x values as drawXAxis.
    for (double t : xTicks(minX, maxX, xTickSteps(std::abs(maxX - minX)).major)) {
        const double X = (t - minX + marginX) * scaleX + leftX;
        painter.drawLine(QPointF(X, bottomY - plotHeight), QPointF(X, bottomY));
    }
}

std::vector<double> GeometryPlotPainter::majorZTicks() const
{
    // A z range of 0 or less gives a single tick at minZ.
    if (rangeZ > 0)
        return zMajorTicks(minZ, maxZ, zTickSteps(rangeZ).major);
    return {minZ};
}

void GeometryPlotPainter::drawZAxis(QPainter& painter, double axisX, double topY) const
{
    const auto Y = [&](double t) { return pixelY(t) + topY; };
    const QFontMetrics metrics(painter.font());
    const auto label = [&](double t) {
        const QString text = QString::number(t, 'g', 6);
        painter.drawText(QPointF(axisX - 10 - metrics.horizontalAdvance(text), Y(t) + metrics.capHeight() / 2.0),
                         text);
    };
    // With a z range of 0 or less no pen is set here, so the painter's current pen draws the ticks
    // and frame.
    if (rangeZ > 0)
        painter.setPen(markerPen(qRgb(0, 0, 0)));
    for (double t : majorZTicks()) {
        painter.drawLine(QPointF(axisX, Y(t)), QPointF(axisX - 5, Y(t)));
        label(t);
    }
    if (rangeZ > 0)
        for (double t : zMinorTicks(minZ, maxZ, zTickSteps(rangeZ).minor))
            painter.drawLine(QPointF(axisX, Y(t)), QPointF(axisX - 3, Y(t)));
    // These draw the left, right and bottom edges of the plot frame.
    painter.drawLine(QPointF(axisX, topY), QPointF(axisX, topY + plotHeight));
    painter.drawLine(QPointF(axisX + plotWidth, topY), QPointF(axisX + plotWidth, topY + plotHeight));
    painter.drawLine(QPointF(axisX + plotWidth, topY + plotHeight), QPointF(axisX, topY + plotHeight));
}

void GeometryPlotPainter::drawZGridLines(QPainter& painter, double leftX, double topY) const
{
    painter.setPen(gridPen());
    for (double t : majorZTicks()) {
        const double Y = pixelY(t) + topY;
        painter.drawLine(QPointF(leftX, Y), QPointF(leftX + plotWidth, Y));
    }
}

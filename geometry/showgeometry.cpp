/*
 * Draws shots and geophone spreads, taken from two lists the widget does not own, in a chart of x
 * against elevation. drawGeometry recomputes the extents from every point on each call. It paints
 * the markers on an offscreen image through GeometryPlotPainter, then draws grid lines, the image
 * and the axes inside a 40-pixel margin. paintEvent and the PNG export share drawGeometry, and the
 * export paints on a fixed 1400 x 300 image. A context menu offers the export.
 */
#include "geometry/showgeometry.h"

#include "geometry/geometryplotpainter.h"
#include "widgets/save_file_dialog.h"

#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <cmath>

showGeometry::showGeometry(QWidget* parent)
    : QWidget(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The customContextMenuRequested signal is only emitted under the CustomContextMenu policy.
    connect(this, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(ShowContextMenu(const QPoint&)));
}

void showGeometry::paintEvent(QPaintEvent*)
{
    if (!strings && !shots)
        return;
    QPainter painter(this);
    drawGeometry(painter);
}

void showGeometry::mouseReleaseEvent(QMouseEvent*) {}

void showGeometry::resetExtents()
{
    // Both extents follow what is drawn now: an elevation lowered and raised
    // back must not keep stretching the chart.
    minX = 999999999.0;
    maxX = -999999999.0;
    minZ = 99999999.0;
    maxZ = -99999999.0;
}

void showGeometry::drawGeometry(QPainter& P)
{
    if (!strings && !shots)
        return;
    // 80 is the 40-pixel margin on each side. Example: a 600 x 300 widget gives a 520 x 220 plot
    // drawn at (40, 40).
    plotWidth = P.window().width() - 80;
    plotHeight = P.device()->height() - 80;
    resetExtents();
    // A widget smaller than 80 pixels would give a negative size, so the image size is clamped to
    // zero.
    const int imageWidth = std::max(0, int(plotWidth));
    const int imageHeight = std::max(0, int(plotHeight));
    QImage plot(imageWidth, imageHeight, QImage::Format_ARGB32);
    // A zero fill is transparent, so the white background shows between the markers once the image
    // is drawn.
    plot.fill(0);

    P.setPen(Qt::white);
    P.fillRect(0, 0, P.device()->width(), P.device()->height(), Qt::white);

    const auto widen = [this](const Pos2d& p) {
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    };
    // Shots and geophones widen one shared extent, so both are drawn to the same scale.
    if (shots)
        for (const TravelTimeRecord& shot : *shots)
            widen(shot.shotPos2d);
    if (strings)
        for (const GeophoneString& spread : *strings)
            for (const Pos2d& point : spread)
                widen(point);

    GeometryPlotPainter chart;
    chart.setExtents(minX, maxX, minZ, maxZ, plotWidth, plotHeight);
    {
        // The inner scope ends this painter before the image is drawn onto P.
        QPainter Q(&plot);
        if (shots)
            for (std::size_t i = 0; i < shots->size(); ++i)
                chart.drawShotMarker(Q, (*shots)[i].shotPos2d.x, (*shots)[i].shotPos2d.z, int(i));
        if (strings)
            for (std::size_t i = 0; i < strings->size(); ++i)
                for (const Pos2d& point : (*strings)[i])
                    chart.drawGeophoneMarker(Q, point.x, point.z, int(i));
    }

    // Grid lines go under the marker image, and the axes are drawn last on top of it.
    chart.drawZGridLines(P, 40, 40);
    chart.drawXGridLines(P, plotHeight + 40, 40);
    P.drawImage(QRect(40, 40, imageWidth, imageHeight), plot);
    P.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    chart.drawXAxis(P, 40, 40, xOffset);
    chart.drawZAxis(P, 40, 40);
}

void showGeometry::ShowContextMenu(const QPoint& pos)
{
    QMenu menu(tr("Context menu"), this);
    // The action lives on the stack, which works because menu.exec blocks until the menu closes.
    QAction action(tr("Export to PNG"), this);
    connect(&action, SIGNAL(triggered()), this, SLOT(export_geometry_to_png()));
    menu.addAction(&action);
    menu.exec(mapToGlobal(pos));
}

QImage showGeometry::exportImage()
{
    // The size is independent of the widget: drawGeometry reads it from this image and gives a
    // 1320 x 220 plot.
    QImage image(1400, 300, QImage::Format_ARGB32);
    image.fill(0);
    QPainter painter(&image);
    drawGeometry(painter);
    painter.end();
    return image;
}

void showGeometry::export_geometry_to_png()
{
    const QString name =
        askSaveFileName(this, tr("Save PNG"), QString(), tr("Portable Network Graphics (*.png);;All Files (*)"));
    if (name.isEmpty())
        return;
    if (!exportImage().save(name, "PNG"))
        QMessageBox::critical(this, tr("Error"), tr("The picture could not be saved as %1.").arg(name));
    // Repaints the widget after the file dialog and any message box have closed.
    update();
}

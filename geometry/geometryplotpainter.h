#pragma once
// One drawing of the plan view: extents, scales and colours, and the markers,
// axes and grid lines drawn with them.

#include <QRgb>
#include <vector>

class QPainter;

class GeometryPlotPainter {
public:
    GeometryPlotPainter();

    void setExtents(double minX, double maxX, double minZ, double maxZ, double plotWidth, double plotHeight);
    void drawShotMarker(QPainter& painter, double x, double z, int index) const;
    void drawGeophoneMarker(QPainter& painter, double x, double z, int index) const;
    void drawXAxis(QPainter& painter, double leftX, double axisY, double xOffset);
    void drawXGridLines(QPainter& painter, double bottomY, double leftX);
    void drawZAxis(QPainter& painter, double axisX, double topY) const;
    void drawZGridLines(QPainter& painter, double leftX, double topY) const;

    // Pixel of a point on the plot image (before truncation).
    double pixelX(double x) const { return (x + marginX - minX) * scaleX; }
    double pixelY(double z) const { return plotHeight - (z + marginZ) * scaleZ - offsetZ; }

    double minX = 0.0, maxX = 0.0, minZ = 0.0, maxZ = 0.0;
    double rangeX = 0.0, rangeZ = 0.0;
    double plotWidth = 0.0, plotHeight = 0.0;
    double marginX = 0.0, scaleX = 0.0, marginZ = 0.0, scaleZ = 0.0, offsetZ = 0.0;
    std::vector<QRgb> colours;

private:
    void updateMarginX();
    std::vector<double> majorZTicks() const;
};

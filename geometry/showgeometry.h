#pragma once
// Plan view of a survey: shots and geophones as markers in a chart of x
// against elevation, with axes and dashed grid lines; exports itself as PNG.

#include <QWidget>
#include <vector>

#include "document/records.h"

class QPainter;

class showGeometry : public QWidget {
    Q_OBJECT
public:
    explicit showGeometry(QWidget* parent = nullptr);

    // Draws the whole chart on the painter (nothing when neither list is set).
    void drawGeometry(QPainter& painter);
    // Draws the chart on a fresh 1400 x 300 picture, as the export saves it.
    QImage exportImage();

    std::vector<GeophoneString>* strings = nullptr;  // not owned
    std::vector<TravelTimeRecord>* shots = nullptr;   // not owned; only the positions are read
    double xOffset = 0.0;
    double minX = 999999999.0;
    double maxX = -999999999.0;
    double maxZ = -99999999.0;
    double minZ = 99999999.0;
    double plotWidth = 0.0;
    double plotHeight = 0.0;

public slots:
    void ShowContextMenu(const QPoint& pos);
    void export_geometry_to_png();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void resetExtents();
};

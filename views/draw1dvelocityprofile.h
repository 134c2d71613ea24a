#pragma once
// The layered reference velocity model as a 1-D profile: velocity to the
// right, depth downward, one straight segment per layer, each axis with its
// title. Always black on white, whatever the desktop theme.

#include <QWidget>
#include <vector>

#include "document/records.h"

class QPainter;

class draw1DVelocityProfile : public QWidget {
    Q_OBJECT
public:
    explicit draw1DVelocityProfile(QWidget* parent = nullptr);

    // Takes the layers; the caller repaints.
    void setProfile(double depth, std::vector<VelocityLayer> newLayers);
    // Draws the plot on a width x height device.
    void paintProfile(QPainter& painter, int width, int height);

    double maxVelocity = 0.0;    // m/s, right end of the velocity axis
    double maxDepth = 0.0;       // m, lower end of the depth axis
    double velocityScale = 0.0;  // pixels per m/s, set by each paint
    double depthScale = 0.0;     // pixels per m, set by each paint
    int plotLeft = 0;            // where the axes meet, set by each paint
    int plotTop = 0;
    std::vector<VelocityLayer> layers;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawDepthAxis(QPainter& painter, int x, int length, int top) const;
    void drawVelocityAxis(QPainter& painter, int length, int y, int left) const;
    // "Velocity (m/s)" over the velocity labels, "Depth (m)" upwards left of the depth labels.
    void drawAxisTitles(QPainter& painter, int plotWidth, int plotHeight) const;
};

#pragma once
// The GRM result as a vertical section: the ground surface and one or two
// refractors as boundaries (the base's series, top first; only x and y are
// used), the layers between them as filled bands, a cup mark at every
// refractor point and a legend strip with the velocity of each layer.
//
// Boundaries that are empty, whose x and y differ in length or hold values
// that are not finite draw no band; ranges come from the points that exist.
// Without an x or y extent only the background, the frame and the texts are
// drawn.

#include "widgets/pointlineplot.h"

#include <vector>

class refractionPlot : public PointLinePlot {
public:
    explicit refractionPlot(QWidget* parent = nullptr);

    void setLayerVelocities(std::vector<double> velocities);

    // The whole plot on any painter for a target of width x height pixels;
    // with exportMode set the plot texts are 1.6 times larger from then on.
    void paintTo(QPainter& painter, int width, int height);

    // Bands and cup marks on the painter's device, which is the data area.
    void drawProfile(QPainter& painter, const std::vector<PlotSeries>& boundaries);
    // One coloured box and "<v> m/s" per layer.
    void drawLegend(QPainter& painter, const std::vector<double>& velocities);

    std::vector<double> layerVelocities; // m/s, top layer first

    // Band and legend colours, top layer first.
    static const std::vector<QColor>& layerColours();

    static constexpr int kLegendHeight = 36;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Ranges, margins and data-area size for a target; false when the data
    // cannot be mapped (no points, no x or y extent).
    bool layOut(const QPainter& painter, int width, int height);
    void paintPlot(QPainter& painter, int width, int height);
};

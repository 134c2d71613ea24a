#pragma once
// The general x-y plot: fits its ranges to the data of its series and paints
// itself on screen or on any painter at a given size (export pictures).
// Grid lines lie under the series, which are drawn on a transparent image of
// the data area; frame, ticks, labels and title are drawn over it.

#include "widgets/pointlineplot.h"

class xyPlot : public PointLinePlot {
    Q_OBJECT
public:
    explicit xyPlot(QWidget* parent = nullptr);

    // The whole plot on any painter, for a device of width x height pixels.
    // The painter's font is scaled by fontScale and stays so.
    void paintTo(QPainter& painter, int width, int height);

    bool darkBackground = false;  // the last paint found a dark palette

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPlot(QPainter& painter, int width, int height);
    void fitRangesToData();
    void measureMargins(const QPainter& painter);
    void drawFrame(QPainter& painter);
};

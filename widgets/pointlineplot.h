#pragma once
// The base of every 2-D line plot: data ranges, margins, title, axis labels,
// series, and the drawing operations all plots share (series, ticks, labels,
// grid lines). Subclasses decide what the series hold and where things go.
//
// Mapping on a data area of W x H pixels: x fills the middle 1/1.1 of the
// width (5 % of the range as margin each side); yMin lies on the bottom edge
// and the top 1/11 of the height stays free. Pixel positions are truncated
// toward zero. Ranges that are not finite or have no extent draw no series,
// ticks or grid lines; the frame lines and texts are still drawn.

#include "widgets/plot_series.h"

#include <QWidget>
#include <limits>
#include <string>
#include <vector>

class QPainter;

class PointLinePlot : public QWidget {
    Q_OBJECT
public:
    explicit PointLinePlot(QWidget* parent = nullptr);
    ~PointLinePlot() override;

    void clearSeries() { series.clear(); }

    // One series on the painter's device, which is the data area itself.
    void drawSeries(QPainter& painter, const PlotSeries& s);
    void drawTitle(QPainter& painter, double plotWidth, double baseline, double left, const std::string& text);
    void drawXAxisTicks(QPainter& painter, double plotWidth, double bottom, double left);
    void drawYAxisTicks(QPainter& painter, double left, double plotHeight, double top);
    void drawYAxisLabel(QPainter& painter, double left, double plotHeight, double top, const std::string& text);
    void drawYGridLines(QPainter& painter, double left, double plotHeight, double top);
    void drawXAxisLabel(QPainter& painter, double plotWidth, double bottom, double left, const std::string& text);
    void drawXGridLines(QPainter& painter, double bottom, double left);

    // Whether an axis has a finite range with an extent, so it can be mapped.
    bool xRangeUsable() const;
    bool yRangeUsable() const;

    double yFactor = 1000.0;  // y data to display units (ticks, labels, grid)
    double xScale = 0.0;      // pixels per x unit, set when a series is drawn
    double xMargin = 0.0;     // x padding in data units
    double yMargin = 0.0;
    double yScale = 0.0;      // pixels per y unit
    bool autoYMin = false;    // the x-y plot takes yMin from the data
    bool paletteText = false; // texts and frame in the palette's window-text colour
    bool exportMode = false;  // set by an owner around a picture export
    double fontScale = 1.0;   // 1.6 from the first export on
    std::string title;
    std::string xLabel;
    std::string yLabel;
    double plotWidth = 0.0;  // data area, pixels
    double plotHeight = 0.0;
    double marginWidth = 90.0;  // left plus right; the data area starts at half of it
    double marginHeight = 90.0;
    double xMin = std::numeric_limits<double>::max();
    double xMax = -std::numeric_limits<double>::max();
    double yMin = 0.0;
    double yMax = -std::numeric_limits<double>::max();
    std::vector<PlotSeries> series;
    std::vector<double> meanCurve;                 // travel-time layer editor only
    std::vector<std::vector<double>> offsetCurves; // travel-time layer editor only

protected:
    // The scales of a data area of width x height pixels (what drawSeries stores).
    void updateScales(double width, double height);
    // Solid black pen of width 1, or the window-text colour with palette texts.
    QPen textPen() const;
    // Scales the painter's font by fontScale, which an export makes 1.6 for good.
    void scaleFontForExport(QPainter& painter);

private:
    double xPixel(double x, double left) const;
    double yPixel(double displayValue, double plotHeight, double top) const;
};

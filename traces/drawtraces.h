#pragma once
// Trace view of one shot: wiggles with variable-area fill, picks and optional
// layers (other shots' picks, computed times, sampling windows, tolerance,
// pre-trigger band, colour-density background).

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "traces/tracelayercache.h"
#include "traces/wiggle_drawing.h"
#include "traces/wiggle_layer_worker.h"

class QFontMetricsF;
class QPainter;
class TomoDocument;
class WiggleShapes;
struct TraceSet;
struct SeismicTrace;
struct TravelTimeRecord;
class drawTTime;
class plot_attenuation;

class drawTraces : public QWidget {
    Q_OBJECT

public:
    explicit drawTraces(QWidget* parent = nullptr);
    ~drawTraces() override;

    // Zoom factors are capped (about nine steps of 1.25) so that a view sized
    // from them stays within maxPlotPixels on ordinary screens.
    static constexpr double maxZoom = 8.0;
    // Largest plot area drawn, in pixels (its images take 4 bytes a pixel, the
    // colour-density values 8); a bigger one draws only the background.
    static constexpr std::int64_t maxPlotPixels = 32'000'000;

    void setDocument(TomoDocument* document);
    void setShot(unsigned int shot);
    void setCutWaveForm(bool b);
    void setFillWiggle(bool b);
    void setShowAllPicks(bool b);
    void setShowSimTT(bool b);
    void setZoomInWindow(bool b);
    void setZoom(double zoomT, double zoom);
    // A zoom factor limited to (0, maxZoom]; not a positive number gives 1.
    static double capZoom(double factor);

    // Draws the whole view on the painter with a plot area of width x height
    // pixels, and ends the painter.
    void drawOnPainter(QPainter* painter, double width, double height);

    // Colour-density background.
    struct IntensityGrid {
        std::vector<std::vector<double>> values;  // per trace, normalised to [-1, 1]
        double columnWidth = 0.0;
        double rowHeight = 0.0;
    };
    IntensityGrid buildIntensityGrid(const TraceSet& traceSet, double zoom) const;
    // Pixel values indexed [x * height + y].
    static std::vector<double> interpolateIntensity(const IntensityGrid& grid, int width, int height,
                                                    int halfWindow = 15);
    void colorIntensityImage(QImage& image, const std::vector<double>& pixelValues) const;

    QImage* intensityImage = nullptr;  // owned; null = not built
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    int waveType = 4;
    int shotIndex = 0;
    double zoomT = 1.0;
    double zoom = 1.0;
    TomoDocument* document = nullptr;  // borrowed
    double xMargin = 110.0;
    double yMargin = 120.0;
    bool fillWiggle = true;
    bool cutWaveForm = true;
    bool zoomInWindow = false;
    bool showAllPicks = false;
    bool showPicks = true;
    bool pickingBlocked = false;
    // Set while an inversion runs on the picks: the mouse changes none.
    bool picksLocked = false;
    bool samplingBars = false;
    bool samplingBoxes = true;
    bool showSamplingWindows = false;
    bool showFiltered = false;
    bool showSimTT = false;
    bool darkMode = false;
    bool showUncertainty = false;
    drawTTime* ttPreview = nullptr;      // borrowed
    plot_attenuation* attPlot = nullptr; // borrowed
    bool showIntensity = false;

    // True while a big shot's layer is being made beside the event loop.
    bool makingLayer() const;

signals:
    void pick_edited();
    void pick_added();
    void mouse_moved(int i);

public slots:
    void setShowFiltered(bool sFiltered);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dropIntensityImage();
    const TravelTimeRecord* shotRecord() const;
    // The shot's trace set, found by its traceSetID; null when there is none.
    const TraceSet* shotTraceSet() const;
    QColor textColor() const;
    QImage wiggleLayer(int width, int height);
    // Row of a time on a trace; the reference samples (or the recorded ones)
    // set the row height.
    double timeRow(const SeismicTrace& trace, double time, bool referenceSamples) const;
    void drawWiggleLayer(QPainter& painter, double width, double height);
    // Picks, sampling windows, computed times and other layers over the wiggles.
    void drawOverlays(QPainter& painter);
    // The colour-density background of the plot size, made when missing.
    void prepareIntensityImage(const TraceSet& traceSet);
    // The view's settings the wiggles are drawn with.
    WiggleStyle wiggleStyle() const;
    // What stands for a big shot's layer while it is made: the layer the
    // view had of the shot at this size (its picks since changed), or none.
    QImage layerWhileMade(const TraceLayerKey& key, int width, int height) const;
    void drawPicks(QPainter& painter);
    void drawSamplingWindows(QPainter& painter);
    void drawComputedTimes(QPainter& painter);
    void drawPreTriggerBand(QPainter& painter);
    void drawAllPicks(QPainter& painter);
    void drawTimeGrid(QPainter& painter);
    void drawTimeLabels(QPainter& painter);
    void drawDistanceAxis(QPainter& painter);
    void drawUnitTexts(QPainter& painter);
    // Baseline of "(m)" above the distance labels: as high as the layout
    // puts it, and never on the labels.
    double metresBaseline(const QFontMetricsF& metrics) const;
    // What lies under the pointer; the first trace's sample interval and
    // delay serve for every trace of the shot.
    struct Pointer {
        int receiver = -1;  // -1: left of the plot area
        double sample = 0.0;
        double time = 0.0;  // s
        double sampleInterval = 0.0;
        double delay = 0.0;
    };
    // False when no position can be computed (no trace set, broken header).
    bool pointerPosition(const QPointF& position, Pointer& pointer) const;
    void afterPickEdit();

    TraceLayerCache wiggleCache;
    // Set while the view paints itself on screen: a big shot's layer is then
    // made beside the event loop. Pictures and reports draw it at once.
    bool paintingOnScreen = false;
    std::unique_ptr<WiggleLayerWorker> layerWorker;
};

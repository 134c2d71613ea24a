#pragma once
// The wiggles of a shot drawn from the shot and a copy of the view's
// settings only: the trace view makes them on the window's thread, or, for a
// big shot, beside it.

#include <QColor>
#include <QImage>

#include <vector>

class WiggleShapes;
struct TraceSet;

struct WiggleStyle {
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    int waveType = 4;  // 3 P-wave traces, 2 S-wave pairs
    double zoom = 1.0;
    bool fillWiggle = true;
    bool cutWaveForm = true;
    bool showFiltered = false;
    bool darkMode = false;
    QColor text;

    bool operator==(const WiggleStyle& o) const
    {
        return plotWidth == o.plotWidth && plotHeight == o.plotHeight && waveType == o.waveType && zoom == o.zoom
            && fillWiggle == o.fillWiggle && cutWaveForm == o.cutWaveForm && showFiltered == o.showFiltered
            && darkMode == o.darkMode && text.rgba() == o.text.rgba();
    }
};

// The wiggles of the traces that have a pick slot, as shapes in drawing
// order, made for runs of traces at once.
void wiggleShapes(WiggleShapes& out, const TraceSet& traceSet, const std::vector<double>& picks,
                  const WiggleStyle& style);

// Paints the shapes (over the colour-density background, when given) on a
// transparent layer, in bands of rows at once.
void paintWiggleLayer(QImage& layer, const WiggleShapes& shapes, const QImage* background);

// The part of a shot its wiggles are drawn from: the samples the style
// shows, nothing else.
TraceSet wiggleSamplesOf(const TraceSet& traceSet, const WiggleStyle& style);

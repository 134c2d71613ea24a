#pragma once
// The main window's two amplitude plots: the natural log of the measured
// amplitude per shot against geophone position (dbMode 0), or the measured
// and the computed attenuation in dB (any other dbMode). The curves are
// rebuilt from the document on every paint.

#include "widgets/xyplot.h"

#include <cstdint>
#include <vector>

class TomoDocument;

class plot_attenuation : public xyPlot {
    Q_OBJECT
public:
    explicit plot_attenuation(QWidget* parent = nullptr);

    // One solid curve per shot: ln(amplitude), gaps where it is not positive;
    // the selected shot red and 2 px wide.
    void setAmplitudeCurves();
    // Two curves per shot: the measured attenuation (gaps where it is not
    // positive; red for the selected shot) and the computed one, dashed red.
    void setAttenuationCurves();

    TomoDocument* document = nullptr;  // borrowed
    std::vector<PlotSeries> stagedSeries;
    int dbMode = 0;
    int64_t selectedShot = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once
// STAND-IN for the attenuation plots until the inversion views land: it keeps
// the fields its owners write, builds the curves from the document and draws
// them plainly. Replace with the real plot (axes, labels, base class).

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class TomoDocument;

struct PlotSeries {
    std::vector<double> x;
    std::vector<double> y;  // NaN = gap
    uint32_t altColour = 0;
    uint32_t colour = 0;
    uint32_t penWidth = 1;
    int32_t mode = 0;  // 0 line, 1 points, 2 line with points, 3 dashed with points
};

class plot_attenuation : public QWidget {
    Q_OBJECT
public:
    explicit plot_attenuation(QWidget* parent = nullptr);

    // Log of the measured amplitude per shot against receiver position.
    void setAmplitudeCurves();
    // Measured and computed attenuation (dB) per shot.
    void setAttenuationCurves();

    TomoDocument* document = nullptr;
    std::vector<PlotSeries> stagedSeries;
    int dbMode = 0;
    int64_t selectedShot = -1;
    std::string xLabel;
    std::string yLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

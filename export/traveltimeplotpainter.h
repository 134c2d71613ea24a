#pragma once
// The travel-time chart of the whole survey on any painter: every shot's
// picks (and, on request, the times computed through the model) against the
// receiver positions, time growing upwards from the lower edge, with a dashed
// grid, tick labels, the titles "(m)" and "(ms)" and the watermark. The
// exports create one, set the options, draw once and throw it away.

#include "widgets/round_ticks.h"

class QFont;
class QFontMetricsF;
class QPainter;
class QRectF;
class TomoDocument;

class TravelTimePlotPainter {
public:
    TravelTimePlotPainter() = default;

    void setDocument(TomoDocument* document) { this->document = document; }
    // Draws the chart over the whole device, laid out for width x height.
    void draw(QPainter& painter, double width, double height);
    // Steps of draw: the curves into the plot image, and the two axes.
    void drawCurves(QPainter& painter);
    void drawDistanceAxis(QPainter& painter, double plotWidth, double bottom, double left);
    void drawTimeAxis(QPainter& painter, double left, double plotHeight, double top);

    TomoDocument* document = nullptr;  // borrowed; null draws an empty chart
    double xMin = 999999999.0;         // receiver range, m
    double xMax = -999999999.0;
    bool showComputed = false;
    double timeScale = 0.0;      // pixels per second
    double distanceScale = 0.0;  // pixels per metre
    double distancePad = 0.0;    // m left of the first receiver
    double timePad = 0.0;        // s
    double maxTime = 0.0;        // largest pick, s
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    bool largeFont = false;      // 1.6 times the font, thicker pens, 32-pt axes
    bool twoColors = false;      // picks black and computed times red
    double fontScale = 1.0;      // the user's factor on every text, large or not
    // The watermark over the curves; off where the picture's writer lays it
    // over the whole picture itself (the PDF report).
    bool watermark = true;

private:
    void findRanges();
    // The user's factor, 1 when it is no positive number.
    double userFontScale() const;
    // The axes' font: 32 pt times the user's factor with largeFont, else the painter's.
    QFont axisFont(const QFont& font) const;
    // Round ticks whose labels fit, in the axes' font.
    RoundTicks distanceTicks(const QFontMetricsF& metrics) const;
    RoundTicks timeTicks(const QFontMetricsF& metrics) const;
    // The x of a distance and the y of a time (s) on the plot, from its top left.
    int columnOf(double x, double left) const;
    int rowOf(double seconds, double top) const;
    // Where the titles stand, in the axes' font: "(m)" centred under the
    // plot and below its tick labels (kept on the device), "(ms)" reading
    // upwards near the left edge. The tick labels keep clear of both.
    QRectF distanceTitleRect(const QFontMetricsF& metrics, double bottom, double left, double deviceHeight) const;
    QRectF timeTitleRect(const QFontMetricsF& metrics, double top) const;
};

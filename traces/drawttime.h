#pragma once
// Small travel-time chart (T-x diagram) of the survey: picked times per shot,
// optionally the times computed through the model; with them, the picks the
// last run's model misfits by more than its limit ringed and joined to their
// computed times.

#include <QWidget>
#include <utility>
#include <vector>

#include "document/records.h"
#include "widgets/round_ticks.h"

class QFontMetricsF;
class QRectF;

class QPainter;
class TomoDocument;
class WatermarkPicture;

class drawTTime : public QWidget {
    Q_OBJECT

public:
    explicit drawTTime(QWidget* parent = nullptr);

    void setDocument(TomoDocument* document);
    void setSelectedShot(int shot);

    // Draws the whole chart on a painter active on a device of the given size;
    // the painter stays active.
    void drawChart(QPainter& painter, const QSize& size);

    TomoDocument* document = nullptr;  // borrowed
    bool highlightSelectedShot = false;
    bool twoColors = true;
    int selectedShot = 0;
    double minDistance = 999999999.0;
    double maxDistance = -999999999.0;
    bool showComputedTimes = false;
    double timeScale = 0.0;      // pixels per second
    double distanceScale = 0.0;  // pixels per metre
    double distanceOffset = 0.0; // m
    double maxTime = 0.0;        // s
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    bool darkMode = false;
    // The picks ringed by the last drawing: (shot, receiver), in document order.
    std::vector<std::pair<int, int>> misfitPicks;
    static const QColor misfitColor;
    // Picture laid over the curves; null = the program's watermark.
    WatermarkPicture* watermark = nullptr;

public slots:
    void enable();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const GeophoneString* spreadOf(const TravelTimeRecord& shot) const;
    // A finite, non-empty distance range gives a usable horizontal scale.
    bool hasDistanceRange() const;
    double column(double x) const;
    double timeRow(double ms) const;
    void findRanges();
    void drawCurves(QPainter& painter, const QImage& image);
    void drawMisfitPicks(QPainter& painter, const QImage& image);
    // Round ticks whose labels fit, in the painter's font.
    RoundTicks distanceTicks(const QFontMetricsF& metrics) const;
    RoundTicks timeTicks(const QFontMetricsF& metrics) const;
    void drawTimeGrid(QPainter& painter);
    void drawDistanceGrid(QPainter& painter);
    void drawXTicks(QPainter& painter, const QColor& color);
    void drawYTicks(QPainter& painter, const QColor& color);
    void drawTitles(QPainter& painter, const QColor& color);
    // Where "(m)" stands: centred under the plot, clear of the tick labels.
    QRectF metresTitleRect(const QFontMetricsF& metrics, double deviceHeight) const;
    // Where "(ms)" stands: above the time axis, over its labels.
    QRectF millisTitleRect(const QFontMetricsF& metrics) const;
};

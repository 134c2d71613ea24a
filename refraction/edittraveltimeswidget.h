#pragma once
// The travel-time views of the refraction dialog. One class, four uses, set
// by viewKind: the picks of every shot coloured by layer code, where two
// clicks assign a code to a range of one shot's picks (TravelTimes); the
// phantomed forward and reverse branches of one refractor (PhantomBranches);
// the nine tV or tG curves of the XY distances and their mean (OffsetCurves).
//
// A value pair (x, t) lies at (trunc((x + xMargin - xMin) xScale),
// trunc(H - t yScale)) in the plot image, whose top-left corner is at
// (marginWidth / 2, marginHeight / 2) in the widget; time 0 is its bottom
// edge and maxTime lies at H / 1.1 above it. Times of 0 or below are no picks.

#include "widgets/pointlineplot.h"

#include <QPoint>
#include <array>
#include <vector>

class TomoDocument;
class RefractionData;

class editTravelTimesWidget : public PointLinePlot {
    Q_OBJECT
public:
    enum ViewKind { TravelTimes = 0, PhantomBranches = 1, OffsetCurves = 3 };

    explicit editTravelTimesWidget(QWidget* parent = nullptr);

    void setDocument(TomoDocument* doc) { document = doc; }
    void setRefractionData(RefractionData* data) { refractionData = data; }

    // The drawing steps, on the plot image; the scales must be set.
    void drawTravelTimeCurves(QPainter& painter);
    void drawNearestPick(QPainter& painter);
    void drawPhantomBranches(QPainter& painter);
    void drawOffsetCurves(QPainter& painter, const std::vector<double>& x,
                          const std::vector<std::vector<double>>& curves, const std::vector<double>& mean);

    // Where a value pair lies in the plot image (see the header comment).
    QPoint imagePoint(double x, double t) const;
    // Whether a pick is under the pointer, ready to start or end a range.
    bool hasCandidate() const { return candidate; }

    int viewKind = -1;
    int layerCode = 0; // TravelTimes: the code a range gets; PhantomBranches: the refractor (0, 1)
    bool readOnly = false;
    int nearestShot = 0;
    int nearestPick = 0;
    int rangeStart = 0;
    int rangeEnd = 0;
    bool rangeOpen = false;
    double maxTime = 0.0; // s
    TomoDocument* document = nullptr;        // borrowed
    RefractionData* refractionData = nullptr; // borrowed
    std::vector<bool> shotVisible; // one bit per shot, in document order
    std::vector<bool> shotEnabled;
    std::array<QRgb, 16> shotColours;
    std::array<QRgb, 4> layerColours; // by layer code

public slots:
    void layerSelChange(int newVal);
    void visibleChanged(int pid, bool status);
    void enableChanged(int pid, bool status);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The four scale members for a plot image of width x height pixels;
    // false when the ranges cannot be mapped (no extent in x or no time).
    bool setScales(double width, double height);
    // The ranges of the view kind's data.
    void fitRanges();
    void findNearestPick(int u, int v);
    // A shot whose bit is missing counts as set: bits follow the shot rows.
    static bool bit(const std::vector<bool>& bits, std::size_t shot);
    // A pick candidate dropped with its shot (hidden or disabled).
    void dropCandidateOf(int shot);

    bool candidate = false;
};

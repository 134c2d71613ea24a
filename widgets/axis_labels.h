#pragma once
// Tick labels that fit. Along an axis whose labels would come closer than a
// gap to one another, only every n-th label is drawn, n the smallest of 1, 2,
// 5, 10, 20, 50, ... that keeps them apart; a label that would still touch a
// reserved rectangle (an axis or unit title) is left out. One measure for
// the labels of every plot.

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// Which labels to draw: labels in axis order, as the rectangles they fill.
std::vector<bool> labelsThatFit(const std::vector<QRectF>& labels, const std::vector<QRectF>& reserved, double gap);

// The baseline of an axis title under a row of labels on `labelsBaseline`
// (same font): `wanted`, or lower where the title would come closer than
// `gap` to the labels, but with its descent above `limit`.
double baselineBelowLabels(const QFontMetricsF& metrics, double labelsBaseline, double wanted, double limit,
                           double gap);

class AxisLabels {
public:
    explicit AxisLabels(const QFontMetricsF& metrics, double gap = 4.0) : metrics(metrics), gap(gap) {}

    // A label whose baseline starts at `origin`, in axis order.
    void add(const QPointF& origin, const QString& text);
    // An area no label may touch.
    void reserve(const QRectF& area) { reserved.push_back(area); }
    // The rectangle a text drawn at `origin` fills: its advance wide, from
    // its ascent above the baseline to its descent below it.
    QRectF rectOf(const QPointF& origin, const QString& text) const;
    // Draws the labels that fit with the painter's pen and font.
    void draw(QPainter& painter) const;

private:
    QFontMetricsF metrics;
    double gap;
    std::vector<QPointF> origins;
    std::vector<QString> texts;
    std::vector<QRectF> rects;
    std::vector<QRectF> reserved;
};

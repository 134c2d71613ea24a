// Painting of the travel-time views: the data go on a transparent image of the
// data area, frame, ticks, labels and title around it as in the x-y plot.
#include "refraction/edittraveltimeswidget.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/shot_picks.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A solid pen of the given width; its square cap makes drawPoint with width 4 a 4-pixel square
// dot.
QPen solidPen(QRgb colour, double width)
{
    return QPen(QBrush(QColor(colour)), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Codes outside the table fall back to the first colour: with four colours, code 7 or -1 is drawn
// like code 0.
QRgb colourOfCode(const std::array<QRgb, 4>& colours, int code)
{
    return code >= 0 && code < int(colours.size()) ? colours[std::size_t(code)] : colours[0];
}

// Returns the branch at index refractor, or null when refractor is negative or past the end; the
// callers then skip the view.
const PhantomBranch* branchOf(const std::vector<PhantomBranch>& branches, int refractor)
{
    return refractor >= 0 && std::size_t(refractor) < branches.size() ? &branches[std::size_t(refractor)] : nullptr;
}

} // namespace

// Recomputes maxTime and the x extent for the current view kind on every paint. The extent starts
// inverted, so with no finite x, xMax - xMin is minus infinity and setScales refuses to map. Times
// only raise maxTime above 0, so negative or non-finite values never count.
void editTravelTimesWidget::fitRanges()
{
    maxTime = 0.0;
    xMin = std::numeric_limits<double>::max();
    xMax = -std::numeric_limits<double>::max();
    auto coverX = [this](double x) {
        if (std::isfinite(x)) {
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
        }
    };
    auto coverTime = [this](double t) {
        if (std::isfinite(t))
            maxTime = std::max(maxTime, t);
    };
    if (!document)
        return;
    if (viewKind == TravelTimes) {
        for (const TravelTimeRecord& shot : document->ttArray) {
            const GeophoneString* spread = spreadOfShot(*document, shot);
            // Only receivers that have both a time and a position count; a shot with no spread
            // adds nothing.
            const std::size_t picks = spread ? std::min(shot.ttMisurati.size(), spread->size()) : 0;
            for (std::size_t k = 0; k < picks; ++k) {
                coverTime(shot.ttMisurati[k]);
                coverX((*spread)[k].x);
            }
        }
    } else if (viewKind == PhantomBranches && refractionData) {
        const PhantomBranch* forward = branchOf(refractionData->phnt_A, layerCode);
        const PhantomBranch* reverse = branchOf(refractionData->phnt_R, layerCode);
        // Both branches must exist. x comes from the forward positions alone, and a reverse time
        // counts only at an index the forward loop reaches.
        if (forward && reverse)
            for (std::size_t i = 0; i < forward->time.size() && i < forward->pos.size(); ++i) {
                coverTime(forward->time[i]);
                if (i < reverse->time.size())
                    coverTime(reverse->time[i]);
                coverX(forward->pos[i].x);
            }
    } else if (viewKind == OffsetCurves && refractionData) {
        // The x extent comes from the forward branch and the time extent from the mean curve only,
        // not from the single offset curves.
        if (const PhantomBranch* forward = branchOf(refractionData->phnt_A, layerCode))
            for (std::size_t i = 0; i < forward->time.size() && i < forward->pos.size(); ++i)
                coverX(forward->pos[i].x);
        for (double t : meanCurve)
            coverTime(t);
    }
}

// Data are drawn on a transparent image whose scales come from its whole-pixel size. The image is
// then laid over the grid lines and under the ticks, labels and title, which use scales reset from
// the plot size.
void editTravelTimesWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    plotWidth = width() - marginWidth;
    plotHeight = height() - marginHeight;
    fitRanges();
    yMin = 0.0;
    yMax = maxTime;
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 1));

    const double left = marginWidth / 2.0, top = marginHeight / 2.0;
    // At least 1 by 1 pixel, so the image stays valid when the widget is smaller than its margins.
    QImage image(std::max(1, int(plotWidth)), std::max(1, int(plotHeight)), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (document && plotWidth >= 1.0 && plotHeight >= 1.0 && setScales(image.width(), image.height())) {
        QPainter imagePainter(&image);
        if (viewKind == TravelTimes) {
            drawTravelTimeCurves(imagePainter);
            // drawNearestPick reads its indices with at(), which throws std::out_of_range when
            // nearestShot or nearestPick points past the current data.
            try {
                drawNearestPick(imagePainter);
            } catch (const std::exception&) {
                // The marker is only a guide; the rest of the view stands.
            }
        } else if (viewKind == PhantomBranches) {
            drawPhantomBranches(imagePainter);
        } else if (viewKind == OffsetCurves && refractionData) {
            // These are the same forward positions as in fitRanges, so drawOffsetCurves draws only
            // when the mean has one value per branch point.
            std::vector<double> x;
            if (const PhantomBranch* forward = branchOf(refractionData->phnt_A, layerCode))
                for (std::size_t i = 0; i < forward->time.size() && i < forward->pos.size(); ++i)
                    x.push_back(forward->pos[i].x);
            drawOffsetCurves(imagePainter, x, offsetCurves, meanCurve);
        }
    }
    if (!setScales(plotWidth, plotHeight))
        yMax = 0.0; // nothing to map: frame and texts only
    drawYGridLines(painter, left, plotHeight, top);
    drawXGridLines(painter, top + plotHeight, left);
    painter.drawImage(QRect(int(left), int(top), int(plotWidth), int(plotHeight)), image);
    drawXAxisTicks(painter, plotWidth, top + plotHeight, left);
    drawYAxisTicks(painter, left, plotHeight, top);
    drawXAxisLabel(painter, plotWidth, top + plotHeight, left, xLabel);
    drawYAxisLabel(painter, left, plotHeight, top, yLabel);
    drawTitle(painter, plotWidth, marginHeight * 0.25, left, title);
}

// Covers each visible shot that has a layer row: a dot at every receiver, coloured by its code,
// and a segment between neighbouring picks of the same code. With maxTime 0 nothing is drawn.
void editTravelTimesWidget::drawTravelTimeCurves(QPainter& painter)
{
    if (!document || !refractionData || maxTime == 0.0)
        return;
    painter.setOpacity(1.0);
    for (std::size_t i = 0; i < document->ttArray.size(); ++i) {
        // A shot missing from shotVisible counts as visible; a shot past the end of ttLayer has no
        // codes and is skipped.
        if (!bit(shotVisible, i) || i >= refractionData->ttLayer.size())
            continue;
        const TravelTimeRecord& shot = document->ttArray[i];
        const GeophoneString* spread = spreadOfShot(*document, shot);
        const std::vector<int>& codes = refractionData->ttLayer[i].layer;
        if (!spread)
            continue;
        const bool enabled = bit(shotEnabled, i);
        // The shot of the nearest pick is emphasised only while a non-zero code is selected.
        const bool current = layerCode > 0 && int(i) == nearestShot;
        // A disabled shot is drawn light grey whatever its codes.
        auto colour = [&](int code) { return enabled ? colourOfCode(layerColours, code) : QColor(Qt::lightGray).rgb(); };
        const std::size_t picks = std::min({shot.ttMisurati.size(), spread->size(), codes.size()});
        for (std::size_t j = 0; j < picks; ++j) {
            const double t = shot.ttMisurati[j];
            const QPoint p = imagePoint((*spread)[j].x, t);
            // Codes 1, 1, 2 give one segment, between the first two receivers. A change of code,
            // or a time that isPick rejects, breaks the line.
            if (j > 0 && isPick(t) && isPick(shot.ttMisurati[j - 1]) && codes[j] == codes[j - 1]) {
                painter.setPen(solidPen(colour(codes[j]), current ? 2.5 : 1.5));
                painter.setOpacity(current ? 1.0 : 0.6);
                painter.drawLine(p, imagePoint((*spread)[j - 1].x, shot.ttMisurati[j - 1]));
            }
            painter.setPen(solidPen(colour(codes[j]), 4));
            painter.drawPoint(p);
        }
    }
}

// Draws a dot and a 10-pixel circle on the candidate pick in a fixed colour; nothing is drawn
// without a candidate.
void editTravelTimesWidget::drawNearestPick(QPainter& painter)
{
    if (!document || !candidate)
        return;
    const TravelTimeRecord& shot = document->ttArray.at(std::size_t(nearestShot));
    const GeophoneString* spread = spreadOfShot(*document, shot);
    if (!spread)
        return;
    const QPoint p = imagePoint(spread->at(std::size_t(nearestPick)).x, shot.ttMisurati.at(std::size_t(nearestPick)));
    painter.setPen(solidPen(0x881244, 4));
    painter.drawPoint(p);
    painter.setPen(solidPen(0x881244, 1));
    painter.drawEllipse(QRect(p.x() - 5, p.y() - 5, 10, 10));
}

void editTravelTimesWidget::drawPhantomBranches(QPainter& painter)
{
    if (!refractionData)
        return;
    const PhantomBranch* forward = branchOf(refractionData->phnt_A, layerCode);
    const PhantomBranch* reverse = branchOf(refractionData->phnt_R, layerCode);
    // Both branches of the refractor must exist and hasLayer must accept the code. Forward and
    // reverse points share the code's colour.
    if (!forward || !reverse || !refractionData->hasLayer(uint8_t(layerCode)))
        return;
    painter.setPen(solidPen(colourOfCode(layerColours, layerCode), 4));
    const std::size_t n = std::min(forward->pos.size(), forward->time.size());
    for (std::size_t i = 0; i < n; ++i) {
        painter.drawPoint(imagePoint(forward->pos[i].x, forward->time[i]));
        if (i < reverse->pos.size() && i < reverse->time.size())
            painter.drawPoint(imagePoint(reverse->pos[i].x, reverse->time[i]));
    }
}

// maxTime is taken again from the mean alone, as fitRanges does, so a single curve above 1.1 times
// the mean's peak lands above the image's top edge. Nothing is drawn unless the mean has one value
// per x.
void editTravelTimesWidget::drawOffsetCurves(QPainter& painter, const std::vector<double>& x,
                                             const std::vector<std::vector<double>>& curves,
                                             const std::vector<double>& mean)
{
    maxTime = 0.0;
    for (double t : mean)
        if (std::isfinite(t))
            maxTime = std::max(maxTime, t);
    if (maxTime == 0.0 || mean.size() != x.size())
        return;
    // The curve colour is a shot colour picked by the clamped code: layerCode 20 uses
    // shotColours[15], and -1 uses shotColours[0].
    const QRgb curveColour = shotColours[std::size_t(std::clamp(layerCode, 0, 15))];
    for (std::size_t i = 0; i < x.size(); ++i) {
        painter.setPen(solidPen(curveColour, 2));
        for (const std::vector<double>& curve : curves)
            if (i < curve.size())
                painter.drawPoint(imagePoint(x[i], curve[i]));
        // The mean is drawn last at each point, in black and wider, so it covers the single
        // curves.
        painter.setPen(solidPen(0x000000, 3));
        painter.drawPoint(imagePoint(x[i], mean[i]));
    }
}

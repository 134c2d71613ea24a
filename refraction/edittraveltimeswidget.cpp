// The layer editor's state and mouse: a first release opens a range of one
// shot's picks, a second one assigns the current layer code to it when the
// codes stay ordered by distance from the shot.
#include "refraction/edittraveltimeswidget.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/shot_picks.h"

#include <QMouseEvent>
#include <cmath>
#include <iostream>
#include <limits>

// Mouse tracking lets moves without a pressed button reach mouseMoveEvent, so the candidate pick
// follows the pointer.
editTravelTimesWidget::editTravelTimesWidget(QWidget* parent)
    : PointLinePlot(parent),
      shotColours{0x6dcc73, 0x1d7775, 0x7e57c2, 0xfce651, 0x999999, 0xff7050, 0x26c6da, 0xef5350,
                  0x78909c, 0xab47bc, 0x8d6e63, 0x26a69a, 0xff7043, 0x66bb6a, 0xec407a, 0x1de9b6},
      layerColours{0x888888, 0x12aa55, 0x1266bb, 0x881244}
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("editTravelTimesWidget"));
    resize(657, 492);
    setWindowTitle(tr("Form"));
    setMouseTracking(true);
}

// With shotVisible of size 2, shot 5 reads as set.
bool editTravelTimesWidget::bit(const std::vector<bool>& bits, std::size_t shot)
{
    return shot >= bits.size() || bits[shot];
}

void editTravelTimesWidget::layerSelChange(int newVal)
{
    layerCode = newVal;
}

// Only the candidate's own shot matters. An open range on it is dropped too, so the next release
// starts a new one.
void editTravelTimesWidget::dropCandidateOf(int shot)
{
    if (shot != nearestShot)
        return;
    candidate = false;
    rangeOpen = false;
}

void editTravelTimesWidget::visibleChanged(int pid, bool status)
{
    if (pid >= 0) {
        // Grows with true, so shots not yet reported stay visible: pid 5 on an empty list gives
        // six entries, the first five true. A negative pid only repaints.
        if (std::size_t(pid) >= shotVisible.size())
            shotVisible.resize(std::size_t(pid) + 1, true);
        shotVisible[std::size_t(pid)] = status;
        if (!status)
            dropCandidateOf(pid);
    }
    update();
    std::cout << "[LOG] visible changed " << pid << std::endl;
}

void editTravelTimesWidget::enableChanged(int pid, bool status)
{
    if (pid >= 0) {
        // Grows with true like shotVisible; disabling the candidate's shot drops the candidate and
        // its range.
        if (std::size_t(pid) >= shotEnabled.size())
            shotEnabled.resize(std::size_t(pid) + 1, true);
        shotEnabled[std::size_t(pid)] = status;
        if (!status)
            dropCandidateOf(pid);
    }
    update();
    std::cout << "[LOG] visible changed " << pid << std::endl;
}

// Values are clamped to ±1e7 before conversion so they fit an int; a non-finite value lands at
// -1e7, off the image. With an x extent of 100 and a width of 1100, xScale is 10 and xMargin 5, so
// xMin lies at pixel 50 and xMax at 1050.
QPoint editTravelTimesWidget::imagePoint(double x, double t) const
{
    auto pixel = [](double v) {
        constexpr double limit = 1.0e7;
        return std::isfinite(v) ? int(std::max(-limit, std::min(limit, v))) : int(-limit);
    };
    return QPoint(pixel((x + xMargin - xMin) * xScale), pixel(plotHeight - t * yScale));
}

bool editTravelTimesWidget::setScales(double width, double height)
{
    const double range = std::fabs(xMax - xMin);
    // A single receiver position gives range 0, and no positive time gives maxTime 0; both are
    // refused. The negated comparisons also refuse NaN.
    if (!std::isfinite(range) || !(range > 0.0) || !(maxTime > 0.0) || !std::isfinite(maxTime))
        return false;
    xScale = width / (1.1 * range);
    xMargin = 0.05 * range;
    // With maxTime 0.1 and a height of 440, yScale is 4000, so maxTime lies 40 pixels below the
    // top.
    yScale = height / (1.1 * maxTime);
    yMargin = 0.05 * maxTime;
    return true;
}

// Distances are in image pixels. With a range open, only its shot is searched and nearestShot is
// kept; otherwise every visible, enabled shot is searched. When no pick qualifies, the candidate
// and indices keep their previous values.
void editTravelTimesWidget::findNearestPick(int u, int v)
{
    if (!document || !refractionData)
        return;
    double best = std::numeric_limits<double>::max();
    for (std::size_t shot = 0; shot < document->ttArray.size(); ++shot) {
        if (rangeOpen ? int(shot) != nearestShot : !(bit(shotVisible, shot) && bit(shotEnabled, shot)))
            continue;
        const TravelTimeRecord& record = document->ttArray[shot];
        const GeophoneString* spread = spreadOfShot(*document, record);
        if (!spread)
            continue;
        const std::size_t picks = std::min(record.ttMisurati.size(), spread->size());
        for (std::size_t k = 0; k < picks; ++k) {
            if (!isPick(record.ttMisurati[k]))
                continue;
            const QPoint p = imagePoint((*spread)[k].x, record.ttMisurati[k]);
            const double d = std::hypot(double(p.y() - v), double(p.x() - u));
            if (d < best) {
                best = d;
                nearestPick = int(k);
                if (!rangeOpen)
                    nearestShot = int(shot);
                candidate = true;
            }
        }
    }
}

void editTravelTimesWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Subtracting half the margins puts the pointer in image coordinates; setScales from the plot
    // size matches the scales of the shown image.
    const int u = int(event->position().x() - marginWidth / 2.0);
    const int v = int(event->position().y() - marginHeight / 2.0);
    if (readOnly)
        return;
    if (!setScales(plotWidth, plotHeight))
        return;
    findNearestPick(u, v);
    update();
}

// A release of any button counts. Start 7 then end 3 gives the range 3 to 7. The range closes
// after the second release whether or not the assignment was accepted.
void editTravelTimesWidget::mouseReleaseEvent(QMouseEvent*)
{
    // Without a pick under the pointer there is nothing to start or end a range at.
    if (readOnly || !candidate || !refractionData)
        return;
    if (!rangeOpen) {
        rangeStart = nearestPick;
        rangeOpen = true;
        return;
    }
    rangeEnd = nearestPick;
    if (rangeStart > rangeEnd)
        std::swap(rangeStart, rangeEnd);
    if (refractionData->checkLayerAssignment(rangeStart, rangeEnd, layerCode, nearestShot)) {
        std::vector<int>& codes = refractionData->ttLayer.at(std::size_t(nearestShot)).layer;
        for (int k = rangeStart; k <= rangeEnd && std::size_t(k) < codes.size(); ++k)
            codes[std::size_t(k)] = layerCode;
    }
    update();
    rangeOpen = false;
}

void editTravelTimesWidget::resizeEvent(QResizeEvent*)
{
    if (document && document->hasTravelTimes())
        update();
}

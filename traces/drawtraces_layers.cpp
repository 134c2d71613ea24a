// Pick layers drawn over the wiggles: picks and their tolerance, amplitude
// sampling windows, computed times, the pre-trigger band, other shots' picks.

#include <QPainter>

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "document/tomodocument.h"
#include "traces/drawtraces.h"
#include "traces/pixel_math.h"
#include "traces/shot_colors.h"

using PixelMath::isUsable;
using PixelMath::toPixel;

namespace {

QPen squarePen(const QColor& color, double width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen flatPen(const QColor& color, double width)
{
    // Flat caps end the pick ticks exactly at their end points.
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// Only a positive time is a pick: 0, -2 and -99 are markers.
bool isPick(double time)
{
    return time > 0.0;
}

}  // namespace

double drawTraces::timeRow(const SeismicTrace& trace, double time, bool referenceSamples) const
{
    // The reference samples set the row count unless the wave type is 3 or they are not asked for.
    // E.g. a 0.05 s pick with delay 0, a 0.0005 s interval and 1000 samples on 600 pixels is 100
    // samples at 0.6 px, so row 60.
    const std::size_t n = referenceSamples && waveType != 3 ? trace.samplesSX.size() : trace.samples.size();
    const double rowHeight = plotHeight / double(n);
    return (time - trace.delay) / trace.sampleInterval * rowHeight;
}

void drawTraces::drawPicks(QPainter& painter)
{
    if (!showPicks)
        return;
    const TraceSet* set = shotTraceSet();
    if (!set)
        return;
    // shotRecord is not null here, because shotTraceSet found a record.
    const std::vector<double>& picks = shotRecord()->ttMisurati;
    const double columnWidth = plotWidth / double(set->traceSet.size());
    const double tolerance = document->uncertainty / 1000.0;
    for (std::size_t i = 0; i < set->traceSet.size(); ++i) {
        // When there are fewer picks than traces, drawing stops at the first trace without one,
        // after a console message.
        if (i >= picks.size()) {
            std::cerr << "Eccezione disegno ticks" << std::endl;
            return;
        }
        const double pick = picks[i];
        const SeismicTrace& trace = set->traceSet[i];
        const double y = timeRow(trace, pick, true);
        if (!isPick(pick) || !isUsable(y))
            continue;
        // pick_added is emitted for each drawn pick below the top edge, on every paint.
        if (y > 0)
            emit pick_added();
        // The tick spans the middle two thirds of the column; e.g. 20-pixel columns put trace 3's
        // tick from about 63 to 77.
        const double c = double(i) * columnWidth + columnWidth / 2;
        const int left = toPixel(c - columnWidth / 3);
        const int right = toPixel(c + columnWidth / 3);
        painter.setPen(flatPen(Qt::red, 2));
        painter.drawLine(left, toPixel(y), right, toPixel(y));
        if (showUncertainty) {
            // The band covers the pick plus or minus the document's uncertainty, which is held in
            // ms; e.g. 2 ms around a 50 ms pick spans 48 to 52 ms.
            const int top = toPixel(timeRow(trace, pick - tolerance, true));
            const int bottom = toPixel(timeRow(trace, pick + tolerance, true));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 0, 0, 50));
            painter.drawRect(QRect(left, top, right - left, bottom - top));
            painter.setBrush(Qt::NoBrush);
        }
    }
}

void drawTraces::drawSamplingWindows(QPainter& painter)
{
    if (!showPicks || !showSamplingWindows)
        return;
    const TraceSet* set = shotTraceSet();
    if (!set)
        return;
    const std::vector<double>& picks = shotRecord()->ttMisurati;
    const double columnWidth = plotWidth / double(set->traceSet.size());
    QColor boxColor(Qt::darkGreen);
    boxColor.setAlphaF(0.4f);
    // Any std::out_of_range from checkedAt stops all the remaining windows with one console
    // message.
    try {
        const AttenuationRecord& record = checkedAt(document->att_array, std::size_t(shotIndex));
        for (std::size_t i = 0; i < set->traceSet.size(); ++i) {
            // A negative measured amplitude marks a trace without a window.
            if (checkedAt(record.measured_amplitude, i) < 0)
                continue;
            const double pick = checkedAt(picks, i);
            if (!isPick(pick))
                continue;
            const SeismicTrace& trace = set->traceSet[i];
            const double y0 = timeRow(trace, pick, true);
            // The window lasts sampling_window ms from the pick, so y1 is its end.
            const double y1 = timeRow(trace, pick + checkedAt(record.sampling_window, i) / 1000.0, true);
            if (!isUsable(y0) || !isUsable(y1))
                continue;
            const double c = double(i) * columnWidth + columnWidth / 2;
            const int left = toPixel(c - columnWidth / 3);
            const int right = toPixel(c + columnWidth / 3);
            // Bars mark only the window end; boxes fill from the pick to the end, with an outline
            // only when bars are on too.
            if (samplingBars) {
                painter.setPen(flatPen(Qt::darkGreen, 2));
                painter.drawLine(left, toPixel(y1), right, toPixel(y1));
            }
            if (samplingBoxes) {
                painter.setPen(samplingBars ? flatPen(Qt::darkGreen, 2) : QPen(Qt::NoPen));
                painter.setBrush(boxColor);
                painter.drawRect(QRect(left, toPixel(y0), right - left, toPixel(y1) - toPixel(y0)));
                painter.setBrush(Qt::NoBrush);
            }
        }
    } catch (const std::out_of_range&) {
        std::cerr << "Exception drawing amplitude ticks" << std::endl;
    }
}

void drawTraces::drawComputedTimes(QPainter& painter)
{
    if (!showPicks)
        return;
    const TraceSet* set = shotTraceSet();
    if (!set)
        return;
    // Computed times share the trace index of the measured picks.
    const std::vector<double>& computed = shotRecord()->ttCalcolati;
    const double columnWidth = plotWidth / double(set->traceSet.size());
    painter.setPen(flatPen(Qt::darkGreen, 1));
    for (std::size_t i = 0; i < set->traceSet.size(); ++i) {
        if (i >= computed.size()) {
            std::cerr << "Eccezione disegno ticks" << std::endl;
            return;
        }
        const double y = timeRow(set->traceSet[i], computed[i], true);
        if (!isPick(computed[i]) || !isUsable(y))
            continue;
        if (y > 0)
            emit pick_added();
        const double c = double(i) * columnWidth + columnWidth / 2;
        const int left = toPixel(c - columnWidth / 3);
        const int right = toPixel(c + columnWidth / 3);
        // Each computed time is drawn as an X 8 pixels tall across the middle two thirds of the
        // column.
        painter.drawLine(left, toPixel(y - 4), right, toPixel(y + 4));
        painter.drawLine(left, toPixel(y + 4), right, toPixel(y - 4));
    }
}

void drawTraces::drawPreTriggerBand(QPainter& painter)
{
    if (!showPicks)
        return;
    const TraceSet* set = shotTraceSet();
    if (!set || set->traceSet.empty())
        return;
    // Over each trace down to its own time 0: SEG-Y and SU traces carry a delay each.
    const double columnWidth = plotWidth / double(set->traceSet.size());
    for (std::size_t i = 0; i < set->traceSet.size(); ++i) {
        const SeismicTrace& trace = set->traceSet[i];
        // Only traces with a negative delay, which start before time 0, get a band.
        if (!(trace.delay < 0))
            continue;
        // The row of time 0 is the band height from the top; e.g. a -0.01 s delay with 0.0005 s
        // samples at 0.6 px a row gives 12 px.
        const double bandHeight = timeRow(trace, 0.0, true);
        if (!isUsable(bandHeight))
            continue;
        const int left = toPixel(double(i) * columnWidth);
        const int right = toPixel(double(i + 1) * columnWidth);
        // The band spans the whole column, unlike the pick ticks.
        painter.fillRect(QRect(left, 0, right - left, toPixel(bandHeight)), QColor(130, 130, 0, 65));
    }
}

void drawTraces::drawAllPicks(QPainter& painter)
{
    if (!document)
        return;
    for (std::size_t j = 0; j < document->ttArray.size(); ++j) {
        // The current shot is skipped; drawPicks draws its picks.
        if (int(j) == shotIndex)
            continue;
        const TravelTimeRecord& shot = document->ttArray[j];
        if (shot.traceSetID < 0 || std::size_t(shot.traceSetID) >= document->traceSets.size())
            continue;
        const TraceSet& set = document->traceSets[std::size_t(shot.traceSetID)];
        if (set.traceSet.empty())
            continue;
        // Each other shot's columns follow its own trace count.
        const double columnWidth = plotWidth / double(set.traceSet.size());
        painter.setPen(squarePen(shotColor(unsigned(j)), 1));
        const std::size_t count = std::min(shot.ttMisurati.size(), set.traceSet.size());
        // Consecutive picks are joined in that shot's colour; a marker or an unusable row breaks
        // the line at that trace.
        for (std::size_t k = 1; k < count; ++k) {
            const double p0 = shot.ttMisurati[k - 1];
            const double p1 = shot.ttMisurati[k];
            if (!isPick(p0) || !isPick(p1))
                continue;
            // Other shots are placed on their recorded samples, not on the reference ones.
            const double y0 = timeRow(set.traceSet[k - 1], p0, false);
            const double y1 = timeRow(set.traceSet[k], p1, false);
            if (!isUsable(y0) || !isUsable(y1))
                continue;
            painter.drawLine(toPixel(double(k) * columnWidth + columnWidth / 2), toPixel(y1),
                             toPixel(double(k - 1) * columnWidth + columnWidth / 2), toPixel(y0));
        }
    }
}

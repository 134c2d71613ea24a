// Pointer over a trace view: tool tip, the shot under the pointer, picking
// with the left button, Shift to delete, and the amplitude sampling window.

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "document/tomodocument.h"
#include "traces/drawtraces.h"
#include "traces/drawttime.h"

namespace {

// The recorded samples from index `from` up to, not including, `to`, cut to
// the trace; positions that are not numbers give an empty run.
std::vector<double> sampleRun(const std::vector<double>& samples, double from, double to)
{
    const double n = double(samples.size());
    if (std::isnan(from) || std::isnan(to))
        return {};
    const double first = std::clamp(std::trunc(from), 0.0, n);
    const double end = std::clamp(std::trunc(to), 0.0, n);
    if (end <= first)
        return {};
    return std::vector<double>(samples.begin() + std::ptrdiff_t(first), samples.begin() + std::ptrdiff_t(end));
}

bool shiftOnly(const QMouseEvent* event)
{
    return event->modifiers() == Qt::ShiftModifier;
}

void outOfRange()
{
    throw std::out_of_range("invalid vector subscript");
}

}  // namespace

bool drawTraces::pointerPosition(const QPointF& position, Pointer& pointer) const
{
    const TraceSet* set = shotTraceSet();
    if (!set || set->traceSet.empty())
        return false;
    const double columnWidth = (width() - xMargin) / double(set->traceSet.size());
    const double column = (position.x() - xMargin / 2) / columnWidth;
    if (!std::isfinite(column))
        return false;
    // Truncated towards zero: up to one column left of the plot is receiver 0.
    pointer.receiver = column > -1e9 && column < 1e9 ? int(column) : -1;
    // Each trace has its own delay (and interval) in SEG-Y and SU files: the
    // time under the pointer is that of the trace under it, as its picks are drawn.
    const bool onTrace = pointer.receiver >= 0 && std::size_t(pointer.receiver) < set->traceSet.size();
    const SeismicTrace& trace = onTrace ? set->traceSet[std::size_t(pointer.receiver)] : set->traceSet.front();
    const std::size_t referenceCount = waveType == 3 ? trace.samples.size() : trace.samplesSX.size();
    const double rowHeight = (height() - yMargin) / double(referenceCount);
    // Above or below the plot the pointer stands for the first or last sample:
    // a pick outside the record would be no time of it.
    const double lastSample = double(referenceCount) - 1;
    pointer.sample = std::clamp((position.y() - yMargin / 2) / rowHeight, 0.0, std::max(lastSample, 0.0));
    pointer.sampleInterval = trace.sampleInterval;
    pointer.delay = trace.delay;
    pointer.time = pointer.sample * trace.sampleInterval + trace.delay;
    return std::isfinite(pointer.time) && pointer.sampleInterval > 0;
}

void drawTraces::mouseMoveEvent(QMouseEvent* event)
{
    if (!document || document->traceSets.empty())
        return;
    Pointer pointer;
    if (!pointerPosition(event->position(), pointer))
        return;
    const TravelTimeRecord* shot = shotRecord();
    if (shot && pointer.receiver >= 0 && shot->indexStesa >= 0
        && std::size_t(shot->indexStesa) < document->goephonesStringSet.size()) {
        const GeophoneString& spread = document->goephonesStringSet[std::size_t(shot->indexStesa)];
        if (std::size_t(pointer.receiver) < spread.size()) {
            setToolTip("ch: <b>" + QString::number(pointer.receiver + 1) + " X: "
                       + QString::number(spread[std::size_t(pointer.receiver)].x, 'g', 6) + "</b> Time: "
                       + QString::number(pointer.time, 'g', 6));
            setToolTipDuration(1000);
            emit mouse_moved(shotIndex);
        }
    }

    if (event->buttons() != Qt::LeftButton || !showPicks || pickingBlocked || picksLocked)
        return;
    try {
        if (pointer.receiver < 0)
            outOfRange();
        const unsigned int shotNumber = unsigned(shotIndex);
        const unsigned int receiver = unsigned(pointer.receiver);
        if (shiftOnly(event)) {
            document->setPick(shotNumber, receiver, kNoPick);
            if (document->attenuation_enabled)
                document->setMeasuredAmplitude(shotNumber, receiver, kNoPick);
        } else {
            document->setPick(shotNumber, receiver, pointer.time);
            if (document->attenuation_enabled) {
                // While dragging the window runs to the trace's end; the
                // release measures it again with the trace's own window.
                const TraceSet* set = shotTraceSet();
                if (!set)
                    outOfRange();
                const std::vector<double>& samples = set->trace(receiver).samples;
                document->computeTraceAmplitude(shotNumber, receiver,
                                                sampleRun(samples, pointer.sample, double(samples.size())));
            }
        }
        afterPickEdit();
    } catch (const std::out_of_range&) {
        std::cerr << "Eccezione drawTraces mouseMove while left button pressed" << std::endl;
    }
}

void drawTraces::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button picks; the others leave the picks alone. While
    // locked it changes neither picks nor sampling windows.
    if (event->button() != Qt::LeftButton || !document || document->traceSets.empty() || picksLocked)
        return;
    Pointer pointer;
    const bool located = pointerPosition(event->position(), pointer);
    const unsigned int shotNumber = unsigned(shotIndex);
    const unsigned int receiver = unsigned(pointer.receiver);

    if (showPicks && !pickingBlocked) {
        try {
            if (!located || pointer.receiver < 0)
                outOfRange();
            if (shiftOnly(event)) {
                document->setPick(shotNumber, receiver, kNoPick);
                document->setMeasuredAmplitude(shotNumber, receiver, kNoPick);
            } else {
                document->setPick(shotNumber, receiver, pointer.time);
                const double windowMs = checkedAt(document->attenuationRecord(shotNumber).sampling_window, receiver);
                const TraceSet* set = shotTraceSet();
                if (!set)
                    outOfRange();
                const std::vector<double>& samples = set->trace(receiver).samples;
                const double end = pointer.sample + windowMs / 1000 / pointer.sampleInterval;
                document->computeTraceAmplitude(shotNumber, receiver, sampleRun(samples, pointer.sample, end));
            }
        } catch (const std::out_of_range&) {
            std::cerr << "Eccezione drawTraces mouseRelease" << std::endl;
            return;
        }
    } else {
        if (!document->attenuation_enabled)
            return;
        try {
            if (!located || pointer.receiver < 0)
                outOfRange();
            if (shiftOnly(event)) {
                document->setMeasuredAmplitude(shotNumber, receiver, kNoPick);
            } else {
                const double pick = checkedAt(document->getTravelTimeRecord(shotNumber).ttMisurati, receiver);
                // Only a positive time is a pick to measure from.
                if (!(pick > 0))
                    return;
                const double window = std::max(pointer.time - pick, 0.0);
                AttenuationRecord& record = document->attenuationRecord(shotNumber);
                checkedAt(record.sampling_window, receiver);
                record.setSamplingWindow(receiver, window * 1000);
                const TraceSet* set = shotTraceSet();
                if (!set)
                    outOfRange();
                const std::vector<double>& samples = set->trace(receiver).samples;
                const double start = (pick - pointer.delay) / pointer.sampleInterval;
                document->computeTraceAmplitude(shotNumber, receiver,
                                                sampleRun(samples, start, start + window / pointer.sampleInterval));
            }
        } catch (const std::out_of_range&) {
            std::cerr << "Eccezione drawTraces mouseRelease amplitude" << std::endl;
            return;
        }
    }
    afterPickEdit();
    QCoreApplication::processEvents();
}

void drawTraces::afterPickEdit()
{
    if (ttPreview) {
        ttPreview->setSelectedShot(shotIndex);
        ttPreview->setDocument(document);
        ttPreview->repaint();
    }
    document->modified = true;
    emit pick_edited();
    repaint();
}

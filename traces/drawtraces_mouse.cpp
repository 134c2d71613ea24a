// Pointer over a trace view: tool tip, the shot under the pointer, picking.

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "document/tomodocument.h"
#include "traces/drawtraces.h"
#include "traces/drawttime.h"

bool drawTraces::pointerPosition(const QPointF& position, int& receiver, double& time) const
{
    const TraceSet* set = shotTraceSet();
    if (!set || set->traceSet.empty())
        return false;
    const SeismicTrace& first = set->traceSet.front();
    const std::size_t referenceCount = waveType == 3 ? first.samples.size() : first.samplesSX.size();
    const double columnWidth = (width() - xMargin) / double(set->traceSet.size());
    const double rowHeight = (height() - yMargin) / double(referenceCount);
    const double column = (position.x() - xMargin / 2) / columnWidth;
    const double sample = (position.y() - yMargin / 2) / rowHeight;
    if (!std::isfinite(column) || !std::isfinite(sample) || std::fabs(column) > 1e9)
        return false;
    receiver = int(column);
    time = sample * first.sampleInterval + first.delay;
    return std::isfinite(time);
}

void drawTraces::mouseMoveEvent(QMouseEvent* event)
{
    if (!document || document->traceSets.empty())
        return;
    int receiver = -1;
    double time = 0.0;
    if (!pointerPosition(event->position(), receiver, time))
        return;
    const TravelTimeRecord* shot = shotRecord();
    if (shot && receiver >= 0 && shot->indexStesa >= 0
        && std::size_t(shot->indexStesa) < document->goephonesStringSet.size()) {
        const GeophoneString& spread = document->goephonesStringSet[std::size_t(shot->indexStesa)];
        if (std::size_t(receiver) < spread.size()) {
            setToolTip("ch: <b>" + QString::number(receiver + 1) + " X: "
                       + QString::number(spread[std::size_t(receiver)].x, 'g', 6) + "</b> Time: "
                       + QString::number(time, 'g', 6));
            setToolTipDuration(1000);
            emit mouse_moved(shotIndex);
        }
    }

    if (event->buttons() != Qt::LeftButton || !showPicks || pickingBlocked)
        return;
    try {
        if (receiver < 0)
            throw std::out_of_range("invalid vector subscript");
        const bool shiftOnly = event->modifiers() == Qt::ShiftModifier;
        document->setPick(unsigned(shotIndex), unsigned(receiver), shiftOnly ? kNoPick : time);
        afterPickEdit();
    } catch (const std::out_of_range&) {
        std::cerr << "Eccezione drawTraces mouseMove while left button pressed" << std::endl;
    }
}

void drawTraces::mouseReleaseEvent(QMouseEvent* event)
{
    if (!document || document->traceSets.empty() || !showPicks || pickingBlocked)
        return;
    int receiver = -1;
    double time = 0.0;
    if (!pointerPosition(event->position(), receiver, time))
        return;
    try {
        if (receiver < 0)
            throw std::out_of_range("invalid vector subscript");
        const bool shiftOnly = event->modifiers() == Qt::ShiftModifier;
        document->setPick(unsigned(shotIndex), unsigned(receiver), shiftOnly ? kNoPick : time);
        afterPickEdit();
        QCoreApplication::processEvents();
    } catch (const std::out_of_range&) {
        std::cerr << "Eccezione drawTraces mouseRelease" << std::endl;
    }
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

/*
 * Holds a row of trace views inside a scroll area. The constructor puts an inner widget with a
 * horizontal layout into the scroll area. addTraceWidget places each view in a splitter on that
 * widget, passes on the shared attenuation plot and forwards the view's pick and mouse signals
 * through this widget's own. clear deletes every view it was given.
 */
#include "traces/drawalltraceswidget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QSplitter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "traces/drawtraces.h"
#include "ui_drawalltraceswidget.h"

DrawAllTracesWidget::DrawAllTracesWidget(QWidget* parent) : QWidget(parent), ui(new Ui::DrawAllTracesWidget)
{
    ui->setupUi(this);
    innerWidget = new QWidget(ui->scrollArea);
    new QHBoxLayout(innerWidget);
    ui->scrollArea->setWidget(innerWidget);
    ui->scrollArea->setWidgetResizable(true);
    tracesSplitter = new QSplitter(innerWidget);
}

DrawAllTracesWidget::~DrawAllTracesWidget()
{
    delete ui;
}

void DrawAllTracesWidget::addTraceWidget(drawTraces* view)
{
    // Each view is at least this widget's width at the time of adding divided by 1.35, about three
    // quarters of it.
    view->setMinimumWidth(int(width() / 1.35));
    innerWidget->layout()->addWidget(view);
    // The pointer is copied when the view is added, so attPlot must be set before; later changes
    // do not reach views already added.
    view->attPlot = attPlot;
    connect(view, SIGNAL(pick_added()), this, SLOT(emit_pick_added()));
    connect(view, SIGNAL(pick_edited()), this, SLOT(emit_pick_edited()));
    connect(view, SIGNAL(mouse_moved(int)), this, SLOT(emit_mouse_moved(int)));
    views.append(view);
    tracesSplitter->addWidget(view);
    tracesSplitter->setOrientation(Qt::Horizontal);
    tracesSplitter->setHandleWidth(20);
    tracesSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    innerWidget->layout()->addWidget(tracesSplitter);
}

void DrawAllTracesWidget::clear()
{
    for (drawTraces* view : views)
        delete view;
    views.clear();
}

drawTraces* DrawAllTracesWidget::traceWidget(unsigned int i)
{
    if (i >= static_cast<unsigned int>(views.size()))
        throw std::out_of_range("invalid vector subscript");
    return views[i];
}

void DrawAllTracesWidget::repaintVisible()
{
    for (drawTraces* view : views)
        if (view->isVisible())
            view->repaint();
}

QWidget* DrawAllTracesWidget::viewport()
{
    return ui->scrollArea ? ui->scrollArea->viewport() : nullptr;
}

void DrawAllTracesWidget::setSplitterMinimumHeight(double h)
{
    // A height that is not a number, or too large for a widget, is bounded.
    const double bounded = std::isnan(h) ? 0.0 : std::clamp(h, 0.0, double(QWIDGETSIZE_MAX));
    tracesSplitter->setMinimumHeight(int(bounded));
}

void DrawAllTracesWidget::emit_pick_added()
{
    emit pick_added();
}

void DrawAllTracesWidget::emit_pick_edited()
{
    emit pick_edited();
}

void DrawAllTracesWidget::emit_mouse_moved(int i)
{
    emit mouse_moved(i);
}

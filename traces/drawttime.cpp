#include "traces/drawttime.h"

#include <QPainter>

#include "document/tomodocument.h"

drawTTime::drawTTime(QWidget* parent) : QWidget(parent) {}

void drawTTime::setDocument(TomoDocument* doc)
{
    document = doc;
}

void drawTTime::setSelectedShot(int shot)
{
    selectedShot = shot;
}

void drawTTime::enable()
{
    setEnabled(true);
}

void drawTTime::drawChart(QPainter& painter, const QSize& size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
}

void drawTTime::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawChart(painter, size());
}

void drawTTime::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (document && document->hasTravelTimes())
        repaint();
}

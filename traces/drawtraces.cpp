#include "traces/drawtraces.h"

#include <QPainter>

#include "document/tomodocument.h"

drawTraces::drawTraces(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

drawTraces::~drawTraces()
{
    delete intensityImage;
}

void drawTraces::dropIntensityImage()
{
    delete intensityImage;
    intensityImage = nullptr;
    wiggleCache.clear();
}

void drawTraces::setDocument(TomoDocument* doc) { document = doc; }
void drawTraces::setShot(unsigned int shot) { shotIndex = int(shot); dropIntensityImage(); }
void drawTraces::setCutWaveForm(bool b) { cutWaveForm = b; repaint(); }
void drawTraces::setFillWiggle(bool b) { fillWiggle = b; repaint(); }
void drawTraces::setShowAllPicks(bool b) { showAllPicks = b; repaint(); }
void drawTraces::setShowSimTT(bool b) { showSimTT = b; repaint(); }
void drawTraces::setZoomInWindow(bool b) { zoomInWindow = b; dropIntensityImage(); repaint(); }
void drawTraces::setZoom(double zT, double z) { zoomT = zT; zoom = z; dropIntensityImage(); repaint(); }
void drawTraces::setShowFiltered(bool sFiltered) { showFiltered = sFiltered; repaint(); }

void drawTraces::drawOnPainter(QPainter* painter, double width, double height)
{
    plotWidth = width;
    plotHeight = height;
    painter->end();
}

drawTraces::IntensityGrid drawTraces::buildIntensityGrid(const TraceSet&, double) const { return {}; }
std::vector<double> drawTraces::interpolateIntensity(const IntensityGrid&, int, int, int) { return {}; }
void drawTraces::colorIntensityImage(QImage&, const std::vector<double>&) const {}

void drawTraces::mouseReleaseEvent(QMouseEvent*) {}
void drawTraces::mouseMoveEvent(QMouseEvent*) {}

void drawTraces::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawOnPainter(&painter, width() - xMargin, height() - yMargin);
}

void drawTraces::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    dropIntensityImage();
    repaint();
}

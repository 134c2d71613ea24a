#include "traces/drawtraces.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <iostream>

#include "document/tomodocument.h"
#include "traces/pixel_math.h"

using PixelMath::toPixel;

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
    // The wiggle layer may hold the dropped background.
    wiggleCache.clear();
}

double drawTraces::capZoom(double factor)
{
    if (!(factor > 0.0))
        return 1.0;
    return std::min(factor, maxZoom);
}

void drawTraces::setDocument(TomoDocument* doc)
{
    document = doc;
}

void drawTraces::setShot(unsigned int shot)
{
    shotIndex = int(shot);
    dropIntensityImage();
    if (!document)
        return;
    // The shot's own trace set; a trace set without a shot record yet is
    // taken by its index.
    std::size_t id = shot;
    if (shot < document->ttArray.size()) {
        const int traceSetID = document->ttArray[shot].traceSetID;
        if (traceSetID < 0)
            return;
        id = std::size_t(traceSetID);
    }
    if (id >= document->traceSets.size())
        return;
    const TraceSet& set = document->traceSets[id];
    if (!set.traceSet.empty())
        waveType = set.traceSet.front().waveType;
}

void drawTraces::setCutWaveForm(bool b)
{
    cutWaveForm = b;
    repaint();
}

void drawTraces::setFillWiggle(bool b)
{
    fillWiggle = b;
    repaint();
}

void drawTraces::setShowAllPicks(bool b)
{
    showAllPicks = b;
    repaint();
}

void drawTraces::setShowSimTT(bool b)
{
    showSimTT = b;
    repaint();
}

void drawTraces::setZoomInWindow(bool b)
{
    zoomInWindow = b;
    dropIntensityImage();
    repaint();
}

void drawTraces::setZoom(double zT, double z)
{
    zoomT = capZoom(zT);
    zoom = capZoom(z);
    dropIntensityImage();
    repaint();
}

void drawTraces::setShowFiltered(bool sFiltered)
{
    showFiltered = sFiltered;
    repaint();
}

const TraceSet* drawTraces::shotTraceSet() const
{
    const TravelTimeRecord* shot = shotRecord();
    if (!shot || shot->traceSetID < 0 || std::size_t(shot->traceSetID) >= document->traceSets.size())
        return nullptr;
    return &document->traceSets[std::size_t(shot->traceSetID)];
}

const TravelTimeRecord* drawTraces::shotRecord() const
{
    if (!document || shotIndex < 0 || std::size_t(shotIndex) >= document->ttArray.size())
        return nullptr;
    return &document->ttArray[std::size_t(shotIndex)];
}

QColor drawTraces::textColor() const
{
    return palette().color(QPalette::WindowText);
}

QImage drawTraces::wiggleLayer(int width, int height)
{
    const bool hasTraceSets = document && !document->traceSets.empty();
    if (hasTraceSets && waveType != 3 && waveType != 2)
        std::cerr << "Unknown wave type. Cannot be drawn." << std::endl;
    if (!showIntensity && intensityImage) {
        delete intensityImage;
        intensityImage = nullptr;
    }

    const TraceSet* set = hasTraceSets ? shotTraceSet() : nullptr;
    TraceLayerKey key;
    key.width = plotWidth;
    key.height = plotHeight;
    key.shotIndex = shotIndex;
    key.waveType = waveType;
    key.zoom = zoom;
    key.fillWiggle = fillWiggle;
    key.cutWaveForm = cutWaveForm;
    key.showFiltered = showFiltered;
    key.showIntensity = showIntensity;
    key.darkMode = darkMode;
    key.textColor = textColor().rgba();
    key.hasTraces = set != nullptr;
    if (set)
        key.contentHash = hashWiggleContent(*set, shotRecord()->ttMisurati);
    if (wiggleCache.holds(key))
        return wiggleCache.image();

    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    if (set) {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        if (waveType == 3)
            drawPWaveTraces(painter, *set);
        else if (waveType == 2)
            drawSWaveTraces(painter, *set);
    }
    wiggleCache.store(key, layer);
    return layer;
}

void drawTraces::drawOnPainter(QPainter* painter, double width, double height)
{
    plotWidth = width;
    plotHeight = height;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    QPaintDevice* device = painter->device();
    painter->fillRect(QRect(0, 0, device->width(), device->height()),
                      darkMode ? palette().color(QPalette::Window) : QColor(Qt::white));
    painter->setPen(QPen(darkMode ? Qt::white : Qt::black, 1, Qt::SolidLine));

    const int w = toPixel(width);
    const int h = toPixel(height);
    if (w <= 0 || h <= 0) {
        painter->end();
        return;
    }
    if (std::int64_t(w) * h > maxPlotPixels) {
        std::cerr << "Trace view too large to draw: " << w << " x " << h << " pixels" << std::endl;
        painter->end();
        return;
    }

    // The cached wiggles are copied on the first pick drawn over them.
    QImage layer = wiggleLayer(w, h);
    {
        QPainter overlay(&layer);
        overlay.setRenderHint(QPainter::Antialiasing);
        drawPicks(overlay);
        drawSamplingWindows(overlay);
        if (document && document->has_tomographic_info && showSimTT)
            drawComputedTimes(overlay);
        drawPreTriggerBand(overlay);
        if (showAllPicks)
            drawAllPicks(overlay);
    }

    // Without trace sets only the background shows.
    if (document && !document->traceSets.empty()) {
        drawTimeGrid(*painter);
        painter->drawImage(toPixel(xMargin / 2), toPixel(yMargin / 2), layer);
        drawTimeLabels(*painter);
        drawDistanceAxis(*painter);
        drawUnitTexts(*painter);
    }
    painter->end();
}

void drawTraces::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    darkMode = pal.color(QPalette::Window).value() < pal.color(QPalette::WindowText).value();
    drawOnPainter(&painter, width() - xMargin, height() - yMargin);
}

void drawTraces::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    dropIntensityImage();
    repaint();
}

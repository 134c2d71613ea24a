/*
 * Paints one shot's traces as a widget. The setters store view settings and then either repaint or
 * drop the cached colour-density image, and paintEvent passes the widget size less the margins to
 * drawOnPainter. drawOnPainter fills the background and checks the plot size. It then takes the
 * wiggle layer from wiggleLayer and, when the document has trace sets, draws the time grid under
 * it and the overlays, labels and axes over it. wiggleLayer keys each layer on the style, shot,
 * background flag and a hash of traces and picks, so a stored layer is reused until one of them
 * changes. A big shot painted on screen is handed to a worker, which stores the finished layer and
 * calls update.
 */
#include "traces/drawtraces.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <iostream>

#include "document/tomodocument.h"
#include "traces/pixel_math.h"
#include "traces/wiggle_shapes.h"

using PixelMath::toPixel;

drawTraces::drawTraces(QWidget* parent) : QWidget(parent)
{
    // Move events arrive even with no button held.
    setAttribute(Qt::WA_MouseTracking);
}

drawTraces::~drawTraces()
{
    // The widget owns intensityImage; deleting a null pointer does nothing, so an image never
    // built needs no check.
    delete intensityImage;
}

void drawTraces::dropIntensityImage()
{
    // Nulling after delete marks the image as not built and keeps the destructor's delete
    // harmless.
    delete intensityImage;
    intensityImage = nullptr;
    // The wiggle layer may hold the dropped background.
    wiggleCache.clear();
}

double drawTraces::capZoom(double factor)
{
    // The negated test sends NaN, zero and negatives to 1; e.g. -2 or NaN give 1.0, 12 gives 8.0,
    // 0.5 stays 0.5.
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
    // The shot is stored and the image dropped before the document checks, so the view follows the
    // new shot even without a document.
    shotIndex = int(shot);
    dropIntensityImage();
    if (!document)
        return;
    // The shot's own trace set; a trace set without a shot record yet is
    // taken by its index.
    std::size_t id = shot;
    // A shot with a record uses its traceSetID, and a negative ID leaves waveType unchanged; e.g.
    // shot 2 with traceSetID 5 reads traceSets[5], while shot 7 past the end of ttArray reads
    // traceSets[7].
    if (shot < document->ttArray.size()) {
        const int traceSetID = document->ttArray[shot].traceSetID;
        if (traceSetID < 0)
            return;
        id = std::size_t(traceSetID);
    }
    if (id >= document->traceSets.size())
        return;
    const TraceSet& set = document->traceSets[id];
    // waveType comes from the first trace only; an empty set keeps the previous value.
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
    // Dropped so the next paint rebuilds the colour-density image for the new setting.
    dropIntensityImage();
    repaint();
}

void drawTraces::setZoom(double zT, double z)
{
    // zoom is a field of the wiggle style and so of the cache key; a changed value misses the
    // stored layer.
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
    // shotIndex is signed, so a negative value fails here instead of wrapping in the size_t cast.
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
    // Types other than 2 and 3 only add a console message here; the layer is still keyed and built
    // below.
    if (hasTraceSets && waveType != 3 && waveType != 2)
        std::cerr << "Unknown wave type. Cannot be drawn." << std::endl;
    if (!showIntensity && intensityImage) {
        delete intensityImage;
        intensityImage = nullptr;
    }

    const TraceSet* set = hasTraceSets ? shotTraceSet() : nullptr;
    // Any change to a style field, the shot, the background flag, whether traces exist or the hash
    // of the trace set and measured picks gives a cache miss.
    TraceLayerKey key;
    key.style = wiggleStyle();
    key.shotIndex = shotIndex;
    key.showIntensity = showIntensity;
    key.hasTraces = set != nullptr;
    if (set)
        key.contentHash = hashWiggleContent(*set, shotRecord()->ttMisurati);
    if (wiggleCache.holds(key))
        return wiggleCache.image();

    const bool intensity = set && waveType == 3 && showIntensity;
    // The worker is used only on screen, without the background, and for sets that
    // WiggleLayerWorker::isBig accepts; pictures and reports build the layer at once.
    if (set && paintingOnScreen && !intensity && WiggleLayerWorker::isBig(*set)) {
        // The worker is made once and kept. Its callback stores the finished layer under the key
        // it was started with and calls update, and that repaint then finds the layer in the
        // cache.
        if (!layerWorker) {
            const auto made = [this](const TraceLayerKey& madeKey, const QImage& layer) {
                wiggleCache.store(madeKey, layer);
                update();
            };
            layerWorker = std::make_unique<WiggleLayerWorker>(this, made);
        }
        layerWorker->start(key, width, height, *set, shotRecord()->ttMisurati);
        // Until the worker finishes, the last layer of this shot at this size is shown, or else a
        // transparent image.
        return layerWhileMade(key, width, height);
    }

    // Without a trace set a blank layer is stored, so an empty shot also hits the cache next time.
    QImage layer = wiggleCache.blankImage(width, height);
    if (set) {
        // The shapes are made once; the layer's bands paint them at once.
        WiggleShapes shapes;
        // The image must exist before painting, since paintWiggleLayer receives its pointer.
        if (intensity)
            prepareIntensityImage(*set);
        wiggleShapes(shapes, *set, shotRecord()->ttMisurati, key.style);
        paintWiggleLayer(layer, shapes, intensity ? intensityImage : nullptr);
    }
    wiggleCache.store(key, layer);
    return layer;
}

WiggleStyle drawTraces::wiggleStyle() const
{
    // In the order of the style's fields.
    return WiggleStyle{plotWidth,   plotHeight,   waveType, zoom,       fillWiggle,
                       cutWaveForm, showFiltered, darkMode, textColor()};
}

QImage drawTraces::layerWhileMade(const TraceLayerKey& key, int width, int height) const
{
    // holdsShot matches the shot but not the picks, so a layer from before a pick edit is shown. A
    // layer of another size would be misplaced, so a transparent one is returned instead.
    if (wiggleCache.holdsShot(key) && wiggleCache.image().size() == QSize(width, height))
        return wiggleCache.image();
    QImage none(width, height, QImage::Format_ARGB32_Premultiplied);
    none.fill(0);
    return none;
}

bool drawTraces::makingLayer() const
{
    return layerWorker && layerWorker->making();
}

void drawTraces::drawOnPainter(QPainter* painter, double width, double height)
{
    // Stored first because the axes, overlays and intensity grid read them during this paint.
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
    // The product is taken in 64 bits so that it cannot overflow int; e.g. 8000 x 5000 =
    // 40,000,000 is above 32,000,000 and is refused.
    if (std::int64_t(w) * h > maxPlotPixels) {
        std::cerr << "Trace view too large to draw: " << w << " x " << h << " pixels" << std::endl;
        painter->end();
        return;
    }

    const QImage layer = wiggleLayer(w, h);
    // Without trace sets only the background shows.
    if (document && !document->traceSets.empty()) {
        // The grid is drawn before the layer so the wiggles cover it.
        drawTimeGrid(*painter);
        // The plot area starts half a margin in from the edges: 55 x 60 pixels with the default
        // margins.
        const QPoint origin(toPixel(xMargin / 2), toPixel(yMargin / 2));
        painter->drawImage(origin, layer);
        // The picks go straight over the wiggles, clipped to the plot area as
        // on the layer: the cached layer is never copied for them.
        painter->save();
        painter->translate(origin);
        // Clipping after the translate keeps marks above or below the traces off the axes.
        painter->setClipRect(QRect(0, 0, w, h), Qt::IntersectClip);
        painter->setPen(QPen());
        painter->setBrush(Qt::NoBrush);
        drawOverlays(*painter);
        painter->restore();
        drawTimeLabels(*painter);
        drawDistanceAxis(*painter);
        drawUnitTexts(*painter);
    }
    // Every path ends the painter, as drawOnPainter promises, so callers must not draw on it
    // afterwards.
    painter->end();
}

void drawTraces::drawOverlays(QPainter& painter)
{
    // The call order sets the stacking: other shots' picks end up on top of everything else.
    drawPicks(painter);
    drawSamplingWindows(painter);
    if (document && document->has_tomographic_info && showSimTT)
        drawComputedTimes(painter);
    drawPreTriggerBand(painter);
    if (showAllPicks)
        drawAllPicks(painter);
}

void drawTraces::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    // A window colour darker than the text colour is taken as a dark theme.
    darkMode = pal.color(QPalette::Window).value() < pal.color(QPalette::WindowText).value();
    // The rollback sets paintingOnScreen only for this paint, so any other caller of drawOnPainter
    // builds its layers at once.
    const QScopedValueRollback<bool> onScreen(paintingOnScreen, true);
    drawOnPainter(&painter, width() - xMargin, height() - yMargin);
}

void drawTraces::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The colour-density image is sized to the plot, so a resize drops it together with the cached
    // layer.
    dropIntensityImage();
    // Painted with the rest of the window: a repaint here drew the whole
    // window on the spot whenever a tab or a layout showed the view.
    update();
}

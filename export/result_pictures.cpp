/*
 * Paints the export pictures into RGB32 images: the chart through TravelTimePlotPainter on the
 * calling thread, and one shot's traces through a drawTraces view whose painting is handed to
 * runBesideTheEventLoop. The short overloads fix the size at 2000 x 1666 and the layout height at
 * 2000 / 1.2. A call gives back a null image when the image cannot be made.
 */
#include "export/result_pictures.h"

#include "document/logger.h"
#include "document/tomodocument.h"
#include "export/traveltimeplotpainter.h"
#include "traces/drawtraces.h"
#include "widgets/beside_event_loop.h"
#include "widgets/watermark.h"

#include <QPainter>

namespace {

constexpr int kPictureWidth = 2000;
// 2000 / 1.2 = 1666.67: the image's height truncates it to 1666, while the layout keeps the
// fraction.
constexpr double kPictureLayoutHeight = kPictureWidth / 1.2;
const QSize kPictureSize(kPictureWidth, int(kPictureLayoutHeight));

} // namespace

QImage travelTimeChartPicture(TomoDocument* document, QSize size, double layoutHeight, bool largeFont,
                              bool twoColors, double fontScale, PictureWatermark watermark)
{
    QImage picture(size, QImage::Format_RGB32);
    // A size Qt cannot allocate gives a null image, which is handed back unpainted.
    if (picture.isNull())
        return picture;
    TravelTimePlotPainter chart;
    chart.setDocument(document);
    chart.largeFont = largeFont;
    chart.showComputed = true;
    chart.twoColors = twoColors;
    chart.fontScale = fontScale;
    // With Drawn, draw also lays the watermark over the chart's curve layer, and the lines below
    // lay it over the whole picture as well.
    chart.watermark = watermark == PictureWatermark::Drawn;
    QPainter painter(&picture);
    chart.draw(painter, size.width(), layoutHeight);
    if (chart.watermark)
        drawWatermark(painter, picture);
    return picture;
}

QImage travelTimeChartPicture(TomoDocument* document, bool twoColors, double fontScale)
{
    return travelTimeChartPicture(document, kPictureSize, kPictureLayoutHeight, true, twoColors, fontScale);
}

bool hasTracePicture(const TomoDocument& document, int shot)
{
    // Both indices are checked: a shot outside ttArray, or a traceSetID that is negative or past
    // traceSets, means no picture.
    if (shot < 0 || std::size_t(shot) >= document.ttArray.size())
        return false;
    const int set = document.ttArray[std::size_t(shot)].traceSetID;
    return set >= 0 && std::size_t(set) < document.traceSets.size();
}

QImage tracePicture(TomoDocument* document, int shot, QSize size, double layoutHeight, Logger* logger,
                    PictureWatermark watermark)
{
    if (!document || !hasTracePicture(*document, shot))
        return QImage();
    const TraceSet& traces = document->traceSets[std::size_t(document->ttArray[std::size_t(shot)].traceSetID)];
    // The view is a widget, made here; it paints into the picture beside the
    // event loop (a picture of a shot takes a good part of a second).
    drawTraces view;
    view.setDocument(document);
    view.showFiltered = traces.hasFiltered && traces.showFiltered;
    // The view takes the shot's index and finds the shot's own trace set.
    view.setShot(unsigned(shot));
    QImage picture;
    runBesideTheEventLoop([&] {
        picture = QImage(size, QImage::Format_RGB32);
        if (picture.isNull())
            return;
        {
            // This painter closes at the end of its block before the watermark's painter opens, as
            // a paint device takes one painter at a time.
            QPainter painter(&picture);
            view.drawOnPainter(&painter, size.width() - view.xMargin, layoutHeight - view.yMargin);
        }
        if (watermark == PictureWatermark::Drawn) {
            QPainter painter(&picture);
            drawWatermark(painter, picture);
        }
    });
    // A null image here means the allocation inside the lambda failed; nothing is logged then.
    if (picture.isNull())
        return picture;
    if (logger)
        logger->log(QString::asprintf("%f", double(size.width())).toStdString(), 0);
    return picture;
}

QImage tracePicture(TomoDocument* document, int shot, Logger* logger)
{
    return tracePicture(document, shot, kPictureSize, kPictureLayoutHeight, logger);
}

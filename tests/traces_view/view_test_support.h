#pragma once
// Shared fixtures of the trace-view tests: an application object, small
// synthetic shots and pixel helpers.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

#include "document/tomodocument.h"
#include "traces/drawtraces.h"

namespace viewtest {

inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "test_traces_view";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

// One shot of traceCount traces of sampleCount samples (1 ms apart), receivers
// 10 m apart from x = 0, every pick 0.
inline TomoDocument syntheticShot(int traceCount, int sampleCount, const std::function<double(int, int)>& sample,
                                  double delay = 0.0, double sampleInterval = 0.001)
{
    TomoDocument doc;
    TraceSet set;
    GeophoneString spread;
    for (int i = 0; i < traceCount; ++i) {
        SeismicTrace trace;
        trace.waveType = 3;
        trace.sampleInterval = sampleInterval;
        trace.delay = delay;
        for (int k = 0; k < sampleCount; ++k)
            trace.samples.push_back(sample(i, k));
        set.traceSet.push_back(trace);
        spread.push_back(Pos2d{10.0 * i, 0.0});
    }
    doc.traceSets.push_back(set);
    doc.goephonesStringSet.push_back(spread);
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.traceSetID = 0;
    shot.shotPos2d = Pos2d{-5.0, 0.0};
    shot.ttMisurati.assign(std::size_t(traceCount), 0.0);
    shot.ttCalcolati.assign(std::size_t(traceCount), 0.0);
    doc.ttArray.push_back(shot);
    return doc;
}

inline double deadSample(int, int)
{
    return 0.0;
}

// Plot area of the picture tests: 4 traces of 100 samples give columns of
// 100 px and rows of 2 px per sample (2 px per ms).
constexpr double kPlotWidth = 400;
constexpr double kPlotHeight = 200;

inline QImage paintView(drawTraces& view, double width = kPlotWidth, double height = kPlotHeight)
{
    QImage image(int(width + view.xMargin), int(height + view.yMargin), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    view.drawOnPainter(&painter, width, height);
    return image;
}

// Pixel of the plot area (origin at its top-left corner).
inline QColor plotPixel(const drawTraces& view, const QImage& image, int x, int y)
{
    return image.pixelColor(int(view.xMargin / 2) + x, int(view.yMargin / 2) + y);
}

inline bool close(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Colour of a translucent colour laid over opaque white.
inline QColor overWhite(int r, int g, int b, int alpha)
{
    const double a = alpha / 255.0;
    return QColor(int(std::lround(r * a + 255 * (1 - a))), int(std::lround(g * a + 255 * (1 - a))),
                  int(std::lround(b * a + 255 * (1 - a))));
}

// Whether a pixel within radius of (x, y) of the plot area is near colour.
inline bool colorNear(const drawTraces& view, const QImage& image, int x, int y, const QColor& color, int tolerance,
                      int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (close(plotPixel(view, image, x + dx, y + dy), color, tolerance))
                return true;
    return false;
}

template <class Predicate>
bool anyNear(const drawTraces& view, const QImage& image, int x, int y, int radius, Predicate predicate)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (predicate(plotPixel(view, image, x + dx, y + dy)))
                return true;
    return false;
}

inline bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

}  // namespace viewtest

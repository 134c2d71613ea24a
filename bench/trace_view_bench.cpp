// Painting one shot of 96 traces x 4000 samples at 1600 x 1000 pixels: full
// paint with and without the colour-density background, and a repaint after
// a mouse move that changed nothing. Also the travel-time preview, of the
// shot and of 10 and 100 shots.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <string>

#include "bench/bench_util.h"
#include "bench/synthetic_shot.h"
#include "document/tomodocument.h"
#include "traces/drawttime.h"
#include "traces/drawtraces.h"

namespace {

constexpr double kPlotWidth = 1600;
constexpr double kPlotHeight = 1000;

TomoDocument syntheticShot()
{
    TomoDocument doc;
    bench::addSyntheticShot(doc);
    return doc;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TomoDocument doc = syntheticShot();

    drawTraces view;
    view.setDocument(&doc);
    view.resize(int(kPlotWidth + view.xMargin), int(kPlotHeight + view.yMargin));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter painter(&image);
        view.drawOnPainter(&painter, kPlotWidth, kPlotHeight);
    };

    // setShot drops every cached layer, so each run is a full paint.
    const double full = bench::medianSeconds(7, [&] {
        view.setShot(0);
        paint();
    });
    bench::report("trace_view_paint_96x4000", full * 1000, "ms");

    view.showIntensity = true;
    const double withBackground = bench::medianSeconds(5, [&] {
        view.setShot(0);
        paint();
    });
    bench::report("trace_view_paint_96x4000_colour_density", withBackground * 1000, "ms");

    view.showIntensity = false;
    view.setShot(0);
    paint();
    const double afterMove = bench::medianSeconds(21, [&] {
        const QPointF at(view.xMargin / 2 + 700, view.yMargin / 2 + 400);
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
        paint();
    });
    bench::report("trace_view_repaint_after_mouse_move", afterMove * 1000, "ms");

    view.showIntensity = true;
    paint();
    const double afterMoveBackground = bench::medianSeconds(21, [&] { paint(); });
    bench::report("trace_view_repaint_after_mouse_move_colour_density", afterMoveBackground * 1000, "ms");

    // The travel-time preview of the shot, then as the survey grows: 10 and
    // 100 shots of 96 picks.
    auto previewPaint = [](TomoDocument& survey) {
        drawTTime preview;
        preview.setDocument(&survey);
        QImage chart(600, 400, QImage::Format_ARGB32_Premultiplied);
        return bench::medianSeconds(21, [&] {
            QPainter painter(&chart);
            preview.drawChart(painter, chart.size());
        });
    };
    bench::report("travel_time_preview_paint_600x400", previewPaint(doc) * 1000, "ms");
    for (int shots : {10, 100}) {
        TomoDocument survey;
        for (int s = 0; s < shots; ++s)
            bench::addSyntheticShot(survey, s);
        bench::report("travel_time_preview_paint_600x400_" + std::to_string(shots) + "_shots",
                      previewPaint(survey) * 1000, "ms");
    }

    // What every preview paint cost before the watermark was kept decoded.
    const double decode = bench::medianSeconds(5, [&] {
        const QImage mark = QImage(":/icons/watermark.png").scaled(510, 310, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        (void)mark;
    });
    bench::report("watermark_decode_and_scale_uncached", decode * 1000, "ms");
    return 0;
}

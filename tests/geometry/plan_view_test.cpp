// The plan view: tick positions, the pixel mapping of markers, colours, the
// extents of each drawing, the PNG export and the zoom dialog.
#include "geometry/geometryplotpainter.h"
#include "geometry/plan_ticks.h"
#include "geometry/showgeometry.h"
#include "geometry/zoomgeometry_dialog.h"

#include "common/modal_script.h"
#include "shot_files.h"
#include "ui_zoomgeometry_dialog.h"

#include <QImage>
#include <QPushButton>
#include <cmath>
#include <filesystem>

namespace {

// The field line's layout: 24 geophones every 3 m, nine shots from -19.5 to 106.5.
struct FieldLayout {
    FieldLayout()
    {
        GeophoneString spread;
        for (int r = 0; r < 24; ++r)
            spread.push_back({3.0 * r, 0.0});
        spreads.push_back(spread);
        for (double x : {-19.5, -1.5, -1.5, 16.5, 34.5, 52.5, 70.5, 88.5, 106.5}) {
            TravelTimeRecord shot;
            shot.shotPos2d = {x, 0.0};
            shots.push_back(shot);
        }
        view.strings = &spreads;
        view.shots = &shots;
    }
    std::vector<GeophoneString> spreads;
    std::vector<TravelTimeRecord> shots;
    showGeometry view;
};

bool fullyTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0)
                return false;
    return true;
}

}  // namespace

TEST(PlanTicks, StepsAndFirstTicks)
{
    // Geophones from 0 to 46: major every 5 from 5, minor every 1.
    const TickSteps x46 = xTickSteps(46);
    EXPECT_EQ(x46.major, 5);
    EXPECT_EQ(x46.minor, 1);
    EXPECT_EQ(xTicks(0, 46, x46.major), (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 40, 45}));
    EXPECT_EQ(xTicks(0, 46, x46.minor).front(), 1);
    // From 12.5 to 17.5: ticks at 14 to 17.
    EXPECT_EQ(xTicks(12.5, 17.5, xTickSteps(5).major), (std::vector<double>{14, 15, 16, 17}));
    // One point: the first tick lies beyond it.
    EXPECT_TRUE(xTicks(3.2, 3.2, xTickSteps(0).major).empty());
    // Negative starts count from the remainder's sign (0 itself has the zero mark).
    EXPECT_EQ(xTicks(-19.5, 106.5, 20), (std::vector<double>{20, 40, 60, 80, 100}));
    EXPECT_EQ(xTicks(-47, 3, 10), (std::vector<double>{-30, -20, -10, 0}));
    const TickSteps wide = xTickSteps(1234);
    EXPECT_EQ(wide.major, 123);
    EXPECT_EQ(wide.minor, 24);

    // Elevations 100 to 112: major every 5 from 105, minor every 1 from 101.
    const TickSteps z12 = zTickSteps(12);
    EXPECT_EQ(zMajorTicks(100, 112, z12.major), (std::vector<double>{105, 110}));
    EXPECT_EQ(zMinorTicks(100, 112, z12.minor).front(), 101);
    EXPECT_EQ(zMinorTicks(100, 112, z12.minor).back(), 112);
    EXPECT_DOUBLE_EQ(zTickSteps(1).major, 0.2);
    EXPECT_EQ(zTickSteps(0).major, 0);
}

TEST(PlanTicks, EveryListEndsForAnyFiniteExtent)
{
    // A z range so small that adding the step no longer moves the tick.
    const std::vector<double> tiny = zMajorTicks(100, 100 + 1.5e-14, zTickSteps(1.5e-14).major);
    EXPECT_EQ(tiny, std::vector<double>{100});
    // Extents near the largest doubles: a handful of ticks, no overflow.
    const double big = 1e300;
    const TickSteps huge = xTickSteps(2 * big);
    EXPECT_GT(huge.major, 0);
    const std::vector<double> ticks = xTicks(-big, big, huge.major);
    EXPECT_GE(ticks.size(), 10u);
    EXPECT_LE(ticks.size(), 12u);
    for (double t : ticks)
        EXPECT_TRUE(std::isfinite(t));
    EXPECT_EQ(xTickSteps(INFINITY).major, 0);  // |max - min| beyond the doubles
    const double top = 1.7e308;
    EXPECT_TRUE(xTicks(-top, top, xTickSteps(top - -top).major).empty());
    EXPECT_EQ(ticksFrom(0, 1, 1e12).size(), std::size_t(kMaxTicks));
}

TEST(PlanView, FieldLayoutExport)
{
    FieldLayout f;
    const QImage image = f.view.exportImage();
    EXPECT_EQ(image.size(), QSize(1400, 300));
    EXPECT_EQ(f.view.plotWidth, 1320);
    EXPECT_EQ(f.view.plotHeight, 220);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1398, 298), qRgb(255, 255, 255));
    // px = (0 + 6.3 + 19.5) * 1320 / 138.6 = 245.7, one z value: mid-height.
    EXPECT_EQ(image.pixel(285, 150), qRgb(0x6d, 0xcc, 0x73));
    EXPECT_EQ(image.pixel(285, 154), qRgb(0x6d, 0xcc, 0x73));  // the stem
    // Shot 3 at 16.5: its outline's top left corner, colour entry 15.
    const int px = int((16.5 + 6.3 + 19.5) * 1320 / 138.6);
    EXPECT_EQ(image.pixel(px - 5 + 40, 110 - 4 + 40), qRgb(0x1d, 0xe9, 0xb6));
}

TEST(PlanView, ColoursRepeat)
{
    std::vector<TravelTimeRecord> shots(19);
    for (int i = 0; i < 19; ++i)
        shots[std::size_t(i)].shotPos2d = {10.0 * i, 0.0};
    showGeometry view;
    view.shots = &shots;
    const QImage image = view.exportImage();
    GeometryPlotPainter chart;
    chart.setExtents(0, 180, 0, 0, 1320, 220);
    const auto stem = [&](int i) { return image.pixel(int(chart.pixelX(10.0 * i)) + 40, 152); };
    EXPECT_EQ(stem(0), qRgb(0x6d, 0xcc, 0x73));
    EXPECT_EQ(stem(1), qRgb(0, 0, 0));           // entry 17
    EXPECT_EQ(stem(2), qRgb(0x00, 0x30, 0xaa));  // entry 16
    EXPECT_EQ(stem(18), stem(0));
}

TEST(PlanView, NothingSetDrawsNothing)
{
    showGeometry view;
    EXPECT_TRUE(fullyTransparent(view.exportImage()));
}

TEST(PlanView, OneShotSitsAtTheLeftAtMidHeight)
{
    std::vector<TravelTimeRecord> shots(1);
    shots[0].shotPos2d = {7.0, 3.0};
    showGeometry view;
    view.shots = &shots;
    const QImage image = view.exportImage();
    // The outline's top edge right of the z axis (the axis is drawn over it).
    EXPECT_EQ(image.pixel(43, 146), qRgb(0x6d, 0xcc, 0x73));
    EXPECT_EQ(image.pixel(43, 150), qRgb(0x6d, 0xcc, 0x73));
}

TEST(PlanView, ExtentsFollowEachDrawing)
{
    std::vector<GeophoneString> spreads = {{{0, 100}, {10, 100}, {20, 112}}};
    showGeometry view;
    view.strings = &spreads;  // geophones only, as the S-wave loader shows them
    view.exportImage();
    EXPECT_EQ(view.minZ, 100);
    EXPECT_EQ(view.maxZ, 112);
    spreads[0][0].z = 50;
    view.exportImage();
    EXPECT_EQ(view.minZ, 50);
    spreads[0][0].z = 100;  // raised back: the chart shrinks back too
    view.exportImage();
    EXPECT_EQ(view.minZ, 100);
    EXPECT_EQ(view.maxX, 20);
}

TEST(PlanView, ExportSavesThePictureOrSaysWhyNot)
{
    FieldLayout f;
    const std::string folder = geometryScratch("plan_view");
    const std::string path = folder + "/plan.png";
    std::filesystem::remove(path);
    {
        ModalScript script({chooseFile(QString::fromStdString(path))});
        f.view.export_geometry_to_png();
        EXPECT_TRUE(script.finished());
    }
    const QImage saved(QString::fromStdString(path));
    EXPECT_EQ(saved.size(), QSize(1400, 300));
    EXPECT_EQ(saved.pixel(285, 150), qRgb(0x6d, 0xcc, 0x73));

    QString message;
    ModalScript script({chooseFile(QString::fromStdString(folder + "/missing/plan.png")), readMessageBox(&message)});
    f.view.export_geometry_to_png();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(message.contains("missing/plan.png")) << message.toStdString();
}

TEST(PlanView, ZoomDialogHoldsAViewAndCloses)
{
    zoomGeometry_Dialog dialog;
    EXPECT_EQ(dialog.ui->pushButton->text(), "Close");
    FieldLayout f;
    dialog.ui->widget->strings = &f.spreads;
    dialog.show();
    EXPECT_TRUE(dialog.isVisible());
    dialog.ui->pushButton->click();
    EXPECT_FALSE(dialog.isVisible());
}

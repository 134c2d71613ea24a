// The profile view on a 240 x 60 grid: building the seven layers, and one
// full scene rebuild with its render (what every resize of the view does).
// The render needs an X server: run under xvfb-run -a.
#include "bench_util.h"

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"
#include "views/vtk_opengl_bridge.h"
#include "views/vtkviewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <QWindow>
#include <cmath>

int main(int argc, char** argv)
{
    const bool display = qEnvironmentVariableIsSet("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);

    const unsigned rows = 60, cols = 240;
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{0.0, 300.0, 600.0}, std::vector<double>{100.0, 112.0, 95.0});
    std::vector<double> slowness;
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
            slowness.push_back(1.0 / (400.0 + 30.0 * r + 80.0 * std::sin(c * 0.05)));
    TomoDocument doc;
    doc.grid.reset(new TomoGrid(rows, cols, 3, 2.5, slowness, ground));
    doc.xOffset = 1.0;
    doc.has_attenuation = true;
    doc.Q_freq = 40.0;
    doc.info_density.assign(std::size_t(rows) * cols, 3.0);
    for (std::size_t k = 0; k < doc.grid->cells.size(); k += 7)
        doc.grid->cells[k].to_be_draw = false;

    vtkViewer view;
    view.setTomoDocument(&doc);
    bench::report("views_layers_build_240x60", bench::medianSeconds(9, [&] {
                      view.buildVelocityLayer();
                      view.buildVerticalGradientLayer();
                      view.buildLaplacianLayer();
                      view.buildNormalizedVerticalGradientLayer();
                      view.buildInformationDensityLayer();
                      view.buildAttenuationLayer();
                      view.buildQFactorLayer();
                  }) * 1000.0, "ms");
    if (!display)
        return 0;

    ColorPalette palette = builtInPalettes().front();
    palette.min_db = view.layerRange(ProfileLayer::Velocity).first;
    palette.max_db = view.layerRange(ProfileLayer::Velocity).second;
    view.setPalette(palette);
    view.resize(1200, 700);
    view.show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 3000 && !(view.windowHandle() && view.windowHandle()->isExposed()))
        app.processEvents();
    view.showProfile(5);
    view.repaint();  // the first frame loads the fonts and shaders
    bench::report("views_show_profile_240x60", bench::medianSeconds(9, [&] {
                      view.showProfile(6);
                      view.repaint();
                  }) * 1000.0, "ms");
    return 0;
}

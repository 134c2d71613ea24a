// The profile view on a 240 x 60 grid: building the seven layers, one full
// scene rebuild with its render (what every resize of the view does), and
// the same with filled contour bands of 20 values and with the rays of 48
// shots x 48 receivers (all rays in one actor). The renders need an X server:
// run under xvfb-run -a.
#include "bench_util.h"
#include "synthetic_profile.h"
#include "window_home.h"

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"
#include "views/contour_filter.h"
#include "views/vtk_opengl_bridge.h"
#include "views/vtkviewer.h"

#include "tests/common/peak_memory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSurfaceFormat>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkStructuredGrid.h>

int main(int argc, char** argv)
{
    const bool display = qEnvironmentVariableIsSet("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);

    TomoDocument doc;
    bench::makeSyntheticProfile(doc);
    doc.has_attenuation = true;
    doc.Q_freq = 40.0;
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
    bench::showExposed(view, 1200, 700, 3000);
    // One scene rebuild of the show type with its render, after a first one
    // (which loads the fonts and shaders).
    auto reportScene = [&](const char* name, int type, int runs) {
        view.showProfile(type);
        view.repaint();
        bench::report(name, bench::medianSeconds(runs, [&] {
                          view.showProfile(type);
                          view.repaint();
                      }) * 1000.0, "ms");
    };
    reportScene("views_show_profile_240x60", 5, 9);

    // Filled bands: 20 equally spaced values, the bands cut between them.
    view.contourFilter = createContourFilter(view.grid, view.velocityArray, {}, 20);
    reportScene("views_filled_bands_20_values_240x60", 3, 5);

    // Rays from 48 shots to 48 receivers, each dipping to a depth that grows
    // with the offset, through the top-left node of every cell it crosses.
    const TomoGrid& cells = *doc.grid;
    for (int shot = 0; shot < 48; ++shot)
        for (int receiver = 0; receiver < 48; ++receiver) {
            const int from = 2 + 5 * shot, to = 2 + 5 * receiver;
            const int step = from <= to ? 1 : -1, span = std::abs(to - from);
            std::vector<int> ray;
            for (int c = from, k = 0;; c += step, ++k) {
                const int depth = int(std::min(double(bench::kProfileRows - 1), 0.25 * k * (span - k) / std::max(span, 1)));
                ray.push_back(cells.cells[std::size_t(depth) * bench::kProfileCols + std::size_t(c)].top.front());
                if (c == to)
                    break;
            }
            doc.rays.push_back(ray);
        }
    reportScene("views_rays_48x48_240x60", 4, 5);

    // The screenshot at scale 9 of the 1200 x 700 view (10800 x 6300
    // pixels): its time and the memory it takes above what was resident.
    const QString shot = QDir::tempPath() + "/morvelian_views_bench_screenshot.png";
    const std::uint64_t resident = peak_memory::residentBytes();
    peak_memory::reset();
    const QSize size = view.screenshotSize(9.0);
    bench::report("views_screenshot_scale_9", bench::medianSeconds(1, [&] { view.saveScreenshot(shot, 9.0); }), "s");
    bench::report("views_screenshot_scale_9_pixels", double(size.width()) * size.height() / 1e6, "Mpx");
    bench::report("views_screenshot_scale_9_memory",
                  double(peak_memory::bytes() - std::min(resident, peak_memory::bytes())) / (1024.0 * 1024.0), "MB");
    QFile::remove(shot);
    return 0;
}

// Start-up of the main window, the QImage to VTK conversion of the watermark
// picture, the watermark actor and an off-screen render of the profile view.
#include "bench_util.h"
#include "window_home.h"

#include "shell/morvelian_mainwindows.h"
#include "views/qimage_to_vtk.h"
#include "views/vtk_opengl_bridge.h"
#include "views/vtkviewer.h"
#include "views/watermark_actor.h"

#include <QApplication>
#include <QImage>
#include <QSurfaceFormat>
#include <iostream>
#include <vtkImageData.h>
#include <vtkRenderer.h>

int main(int argc, char** argv)
{
    const bool display = qEnvironmentVariableIsSet("DISPLAY");
    if (display)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);

    const QImage watermark(":/icons/watermark.png");
    bench::report("shell_watermark_to_vtk",
                  bench::medianSeconds(5, [&] { imageDataFromQImage(watermark); }) * 1000.0, "ms");
    bench::report("shell_watermark_actor_1200x800", bench::medianSeconds(5, [] {
                      auto renderer = vtkSmartPointer<vtkRenderer>::New();
                      addWatermarkActor(renderer, 1200, 800);
                  }) * 1000.0, "ms");
    if (!display)
        return 0;  // the rest needs OpenGL through an X server

    bench::useScratchHome("morvelian_shell_bench");
    std::cout.setstate(std::ios::failbit);  // the settings reader reports the missing elements
    std::cerr.setstate(std::ios::failbit);
    const double construct = bench::medianSeconds(5, [] { morvelian_MainWindows window; });
    std::cout.clear();
    std::cerr.clear();
    bench::report("shell_main_window_construct", construct * 1000.0, "ms");

    vtkViewer viewer;
    viewer.renderToImage(64, 64);  // first use loads the GL back end
    bench::report("shell_profile_offscreen_1200x800",
                  bench::medianSeconds(5, [&] { viewer.renderToImage(1200, 800); }) * 1000.0, "ms");
    return 0;
}

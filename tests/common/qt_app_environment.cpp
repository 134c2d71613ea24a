// One QApplication for the whole test program, with VTK's surface format as
// the default, set before the application exists as the program does.
#include <gtest/gtest.h>

#include "views/vtk_opengl_bridge.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The offscreen platform has no OpenGL widgets; use the X server when
        // there is one. ctest takes DISPLAY away from the programs that do not
        // render through GLX: they stay offscreen.
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
        static int argc = 1;
        static char name[] = "morvelian_tests";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

private:
    std::unique_ptr<QApplication> app;
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace

// One QApplication for the whole test program, with VTK's surface format as
// the default, set before the application exists as the program does.
#include <gtest/gtest.h>

#include "views/vtk_opengl_bridge.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <xcb/xcb.h>

namespace {

// A loaded virtual X server can refuse a connection for a moment; QApplication
// would abort the whole program. Wait until the display takes one (at most a
// minute, then QApplication says what is wrong).
void waitForDisplay()
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + minutes(1);
    for (int attempt = 1;; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const int error = xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        if (!error || steady_clock::now() > deadline)
            return;
        if (attempt == 1)
            std::fprintf(stderr, "the X display refused a connection (xcb error %d); waiting for it\n", error);
        std::this_thread::sleep_for(milliseconds(100));
    }
}

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The offscreen platform has no OpenGL widgets; use the X server when
        // there is one. ctest takes DISPLAY away from the programs that do not
        // render through GLX: they stay offscreen.
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            waitForDisplay();
        }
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

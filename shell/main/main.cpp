#include "platform/memory_reuse.h"
#include "resources/resources.h"
#include "shell/morvelian_mainwindows.h"
#include "views/vtk_opengl_bridge.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSplashScreen>
#include <QSurfaceFormat>

int main(int argc, char* argv[])
{
    keepFreedMemoryForReuse();
    initMorvelianResources();
    // Qt 6 reads and writes UTF-8 throughout; no codec needs setting.
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);
    // Slots such as the zoom commands are connected by hand, not by name.
    QLoggingCategory::setFilterRules("qt.core.qmetaobject.connectslotsbyname=false");

    QPixmap picture("://splash20250");
    QSplashScreen splash(picture);
    splash.show();
    QApplication::setWindowIcon(QIcon("://icons/iconaMorvelian128.png"));
    splash.close();
    QApplication::processEvents();

    morvelian_MainWindows window;
    window.show();
    splash.finish(&window);
    QApplication::setStyle("fusion");
    return app.exec();
}

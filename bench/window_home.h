#pragma once
// A scratch home folder with a settings file, so that a main window built by
// a benchmark shows no first-start dialog; showing a window and waiting until
// the X server has exposed it (paints reach the screen only then).

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <fstream>

namespace bench {

inline void useScratchHome(const QString& name)
{
    const QString home = QDir::tempPath() + "/" + name;
    QDir(home).removeRecursively();
    QDir().mkpath(home + "/morvelian_TMP");
    std::ofstream(home.toStdString() + "/morvelian_TMP/morvelian_settings.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal><language>en</language><app_style>2</app_style></cereal>\n";
    qputenv("HOME", home.toUtf8());
}

inline void showExposed(QWidget& window, int width, int height, int timeoutMs = 5000)
{
    window.resize(width, height);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace bench

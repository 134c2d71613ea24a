#include "widgets/shown_painted.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void showPainted(QWidget& widget, int limitMs)
{
    widget.show();
    widget.raise();
    // The window is exposed once the window system has mapped it; painting
    // it before that would paint nothing the user can see.
    QWindow* window = widget.window()->windowHandle();
    QElapsedTimer clock;
    clock.start();
    while (window && !window->isExposed() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!window->isExposed())
            QThread::msleep(2);
    }
    widget.repaint();
    QCoreApplication::processEvents();
}

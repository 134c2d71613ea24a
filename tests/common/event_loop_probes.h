#pragma once
// Probes for window tests that act while the event loop runs: a count of a
// widget's paint events, whether a widget repaints when asked, and an action
// taken as soon as a condition holds.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Whether a widget has painted since it was asked to: the first call watches
// the widget and asks it for a repaint, later calls say whether one came.
class RepaintProbe {
public:
    bool repainted(QWidget* widget)
    {
        if (!watched) {
            watched = widget;
            widget->installEventFilter(&counter);
            asked = counter.paints;
            widget->update();
            return false;
        }
        return counter.paints > asked;
    }

private:
    PaintCounter counter;
    QWidget* watched = nullptr;
    int asked = 0;
};

// Calls `act` once from the event loop as soon as `ready` holds, looking
// every `intervalMs`.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act, int intervalMs = 5)
    {
        timer.setInterval(intervalMs);
        QObject::connect(&timer, &QTimer::timeout, [this, ready, act] {
            if (done || !ready())
                return;
            done = true;
            act();
        });
        timer.start();
    }
    bool done = false;

private:
    QTimer timer;
};

// Runs the application's own loop, whose exit ends every loop turning in it,
// and returns the code it exited with; should nothing exit it within
// `limitMs`, it ends all the same, with 1.
inline int runApplicationLoop(int limitMs)
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(limitMs);
    return QCoreApplication::exec();
}

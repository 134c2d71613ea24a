#pragma once
// Showing a widget and waiting until its window is on the screen: paints,
// clicks and grabs reach a widget only then, and a loaded machine may take
// seconds to get there. Callers assert the result before they act.

#include <QApplication>
#include <QSize>
#include <QTest>
#include <QWidget>

// How long a test waits for something on screen: long enough for a busy X
// server; what never comes fails the test, it is not waited for forever.
constexpr int kWaitLimitMs = 30000;

// Shows `widget` (at `size` when one is given) and waits until its window is
// exposed and the first paint has been delivered; false when it never was.
[[nodiscard]] inline bool showOnScreen(QWidget& widget, QSize size = QSize())
{
    if (size.isValid())
        widget.resize(size);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget, kWaitLimitMs))
        return false;
    QApplication::processEvents();
    return true;
}

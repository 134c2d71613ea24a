// A progress window shown before long work: on screen, with its text, when
// the work starts, whatever the window system's delay. It needs a real window
// system, and reads back the screen, so it runs while no other test does.
#include "widgets/shown_painted.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/event_loop_probes.h"

TEST(ShownPainted, TheWindowIsOnScreenWithItsTextWhenTheWorkStarts)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    QProgressDialog dialog("Writing the report...", "Cancel", 0, 5);
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    PaintCounter counter;
    label->installEventFilter(&counter);

    showPainted(dialog);
    // No event is processed from here on, as when the work holds the loop.
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_TRUE(dialog.windowHandle()->isExposed());
    EXPECT_GE(counter.paints, 1);
    // What the X server shows of the window is what the dialog draws.
    const QImage screen = dialog.screen()->grabWindow(dialog.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), drawn.size());
    EXPECT_TRUE(screen == drawn);
}

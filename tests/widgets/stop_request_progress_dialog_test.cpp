// The progress dialog over work that turns the event loop: however the user
// asks to stop, the dialog stays up and modal until the work ends.
#include "widgets/stop_request_progress_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>

TEST(StopRequestProgressDialog, CancelEscapeAndCloseOnlyAsk)
{
    const std::pair<const char*, std::function<void(StopRequestProgressDialog&)>> asks[] = {
        {"Cancel button", [](StopRequestProgressDialog& d) { d.findChild<QPushButton*>()->click(); }},
        {"Escape",
         [](StopRequestProgressDialog& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         }},
        {"close button", [](StopRequestProgressDialog& d) { d.close(); }},
    };
    for (const auto& [name, ask] : asks) {
        SCOPED_TRACE(name);
        StopRequestProgressDialog dialog("Writing the pictures...", "Cancel", 0, 5);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        dialog.show();
        dialog.setValue(2);
        int told = 0;  // work on another thread is told, once
        dialog.whenStopRequested([&told] { ++told; });
        EXPECT_FALSE(dialog.stopRequested());
        ask(dialog);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.stopRequested());
        EXPECT_EQ(told, 1);
        ask(dialog);
        QApplication::processEvents();
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(dialog.value(), 2);
        // The work's end takes it away.
        dialog.hide();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

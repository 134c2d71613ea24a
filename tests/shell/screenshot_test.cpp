#include "common/mainwindow_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>

namespace {

// Leaves a picture of the running window for people to look at.
TEST_F(MainWindowTest, ScreenshotOfTheMainWindow)
{
    window->resize(1024, 700);
    window->show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500)
        QApplication::processEvents();
    QPixmap picture = window->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1024, 700) * picture.devicePixelRatio());
    QDir().mkpath(MORVELIAN_TEST_TMP);
    EXPECT_TRUE(picture.save(QString(MORVELIAN_TEST_TMP) + "/main_window.png"));
}

} // namespace

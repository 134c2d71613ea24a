#include "common/mainwindow_fixture.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"

#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <initializer_list>

namespace {

// The window's picture (left for people to look at) shows what is on the
// screen: the menu bar and the tool bar as the X server shows them, read
// back through the window system, not a second drawing of our own.
TEST_F(MainWindowTest, ScreenshotOfTheMainWindow)
{
    ASSERT_TRUE(showOnScreen(*window, {1024, 700})) << "the main window never appeared";
    const QPixmap pixmap = window->grab();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(1024, 700) * pixmap.devicePixelRatio());
    const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = pixmap.devicePixelRatio();
    QScreen* screen = window->screen();
    ASSERT_NE(screen, nullptr);
    for (QWidget* part : std::initializer_list<QWidget*>{window->menuBar(), window->ui->mainToolBar}) {
        SCOPED_TRACE(part->objectName().toStdString());
        ASSERT_TRUE(part->isVisible());
        const QRect logical(part->mapTo(window.get(), QPoint(0, 0)), part->size());
        const QRect where(logical.topLeft() * ratio, logical.size() * ratio);
        const QImage drawn = picture.copy(where);
        // The screen shows the window once the X server has its pixels.
        QImage onScreen;
        const bool same = QTest::qWaitFor(
            [&] {
                onScreen = screen->grabWindow(window->winId(), logical.x(), logical.y(), logical.width(),
                                              logical.height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
                return onScreen == drawn;
            },
            kWaitLimitMs);
        EXPECT_TRUE(same) << "the picture differs from the screen: " << onScreen.width() << " x "
                          << onScreen.height() << " read back";
    }
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << "a nearly blank picture";
    EXPECT_TRUE(pixmap.save(QString(MORVELIAN_TEST_TMP) + "/main_window.png"));
}

} // namespace

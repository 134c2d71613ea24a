#include "common/mainwindow_fixture.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"

#include <QImage>
#include <QMenuBar>
#include <QSet>
#include <initializer_list>

namespace {

// The window's picture (left for people to look at) shows what is on the
// screen: the menu bar and the tool bar where they sit, not a blank frame.
TEST_F(MainWindowTest, ScreenshotOfTheMainWindow)
{
    ASSERT_TRUE(showOnScreen(*window, {1024, 700})) << "the main window never appeared";
    const QPixmap pixmap = window->grab();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(1024, 700) * pixmap.devicePixelRatio());
    const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = pixmap.devicePixelRatio();
    for (QWidget* part : std::initializer_list<QWidget*>{window->menuBar(), window->ui->mainToolBar}) {
        SCOPED_TRACE(part->objectName().toStdString());
        ASSERT_TRUE(part->isVisible());
        const QRect where(part->mapTo(window.get(), QPoint(0, 0)) * ratio, part->size() * ratio);
        const QImage own = part->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.copy(where), own);
    }
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << "a nearly blank picture";
    EXPECT_TRUE(pixmap.save(QString(MORVELIAN_TEST_TMP) + "/main_window.png"));
}

} // namespace

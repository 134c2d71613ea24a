// A large screenshot of the profile through the real window: while its
// tiles are rendered elsewhere, the profile behind the progress window stays
// on the screen as it was, read back from the X server.
#include "pictures_window/picture_survey.h"

#include "common/event_loop_probes.h"
#include "views/picture_tiles.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QTest>
#include <vtkGenericOpenGLRenderWindow.h>

namespace {

QImage screenOf(QWidget& widget)
{
    return widget.screen()
        ->grabWindow(0, widget.mapToGlobal(QPoint(0, 0)).x(), widget.mapToGlobal(QPoint(0, 0)).y(), widget.width(),
                     widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget's part of the screen once two readings in a row agree: the
// X server shows what the window drew.
QImage steadyScreenOf(QWidget& widget)
{
    QImage last;
    QTest::qWaitFor(
        [&] {
            const QImage now = screenOf(widget);
            const bool steady = now == last;
            last = now;
            return steady;
        },
        kWaitLimitMs);
    return last;
}

TEST_F(MainWindowTest, TheProfileStaysPaintedBehindALargeScreenshotsProgress)
{
    if (!field_survey::available())
        FAIL() << "field data missing";
    ASSERT_TRUE(showWindow(*window));
    ASSERT_TRUE(loadFieldShots(*window));
    invertAndShowProfile(*window);
    window->ui->tabWidget->setCurrentIndex(2);
    window->on_tabWidget_tabBarClicked(2);
    vtkViewer* view = window->ui->vtk_widget;
    view->renderSceneAndWait();
    constexpr double kScale = 6.0;
    ASSERT_GE(tilePlan(view->screenshotSize(kScale), vtkViewer::kScreenshotTileSide).count(), 4);
    // The profile as the X server shows it.
    const QImage before = steadyScreenOf(*view);

    // While the tiles are rendered: the screen under the view, but where the
    // progress window lies over it, once the progress has painted.
    long covered = -1, changed = -1, black = -1;
    RepaintProbe repaint;
    WhenReady duringTiles(
        [&] {
            auto* progress = window->findChild<QProgressDialog*>("screenshotProgress");
            return progress && progress->isVisible() && progress->value() > 0 &&
                   progress->value() < progress->maximum() * 9 / 10 &&
                   repaint.repainted(progress->findChild<QProgressBar*>());
        },
        [&] {
            auto* progress = window->findChild<QProgressDialog*>("screenshotProgress");
            const QImage during = steadyScreenOf(*view);
            const QRect dialog(view->mapFromGlobal(progress->frameGeometry().topLeft()), progress->frameGeometry().size());
            covered = changed = black = 0;
            for (int y = 0; y < during.height(); ++y)
                for (int x = 0; x < during.width(); ++x) {
                    if (dialog.contains(x, y)) {
                        ++covered;
                        continue;
                    }
                    changed += during.pixel(x, y) != before.pixel(x, y);
                    black += during.pixel(x, y) == qRgb(0, 0, 0) && before.pixel(x, y) != qRgb(0, 0, 0);
                }
        },
        1);
    const QString folder = freshFolder(home, "large");
    ModalScript script({[folder](QWidget* modal) { typeIntoFileDialog(modal, folder, "large.png"); },
                        [](QWidget* modal) {
                            auto* spin = modal->findChild<QDoubleSpinBox*>("screenshot_scale_SpinBox");
                            ASSERT_NE(spin, nullptr);
                            spin->setValue(kScale);
                            qobject_cast<QDialog*>(modal)->accept();
                        }});
    window->ui->actionScreenshot->trigger();
    EXPECT_TRUE(script.finished());
    ASSERT_TRUE(duringTiles.done) << "the progress never painted while the tiles were rendered";
    EXPECT_LT(covered, long(before.width()) * before.height() / 2) << "the progress hides most of the profile";
    EXPECT_EQ(black, 0) << "pixels of the profile turned black";
    EXPECT_EQ(changed, 0) << "pixels of the profile other than the screen showed before, behind the progress";
    EXPECT_TRUE(QFileInfo::exists(folder + "/large.png"));
}

}  // namespace

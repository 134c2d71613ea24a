// The profile view's mouse and keys in the shown window: Shift+left drag
// pans, left drag alone does nothing, right drag zooms, x y z keep the view.
#include "profile_window.h"
#include "common/shown_window.h"

#include <QMouseEvent>
#include <QTest>
#include <array>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkCamera.h>
#include <vtkRenderer.h>

namespace {

// Judges the profile view's mouse and key commands by the active camera's focal point, position
// and view-up, copied into snapshots and compared within 1e-9. The fixture shows the window,
// builds a synthetic profile, and then waits until the render window's pixel size matches the
// widget's scaled size. Only then do pointer coordinates land where the test aims. Events are
// built here and sent straight to the view. A drag is one press, five evenly spaced moves with the
// button held, and one release, so each test only compares snapshots taken before and after.
struct CameraState {
    std::array<double, 3> focal, position, up;
};

// Copies the three camera vectors into plain arrays, so a later camera change leaves the snapshot
// as it was.
CameraState cameraOf(vtkViewer* view)
{
    vtkCamera* camera = view->renderer->GetActiveCamera();
    CameraState state;
    camera->GetFocalPoint(state.focal.data());
    camera->GetPosition(state.position.data());
    camera->GetViewUp(state.up.data());
    return state;
}

// The snapshots count as equal only if all nine components differ by at most 1e-9; the first
// larger difference returns false.
bool same(const CameraState& a, const CameraState& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a.focal[i] - b.focal[i]) > 1e-9 || std::abs(a.position[i] - b.position[i]) > 1e-9 ||
            std::abs(a.up[i] - b.up[i]) > 1e-9)
            return false;
    return true;
}

class InteractorTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Without a window the fixture stops early and view stays null.
        if (!window)
            return;
        ASSERT_TRUE(showOnScreen(*window, {1200, 900})) << "the main window never appeared";
        buildSyntheticProfile(*window);
        view = window->ui->vtk_widget;
        // The interactor maps the mouse through the render window: wait until it has the view's size.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const int* size = view->renderWindow()->GetSize();
                // GetSize is compared with the widget's logical size times the device pixel ratio,
                // truncated by int(); at ratio 2 a 600-wide widget must report 1200.
                return view->readyForRendering() && size[0] == int(view->width() * view->devicePixelRatioF()) &&
                       size[1] == int(view->height() * view->devicePixelRatioF());
            },
            kWaitLimitMs))
            << "the profile view never drew at its size";
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
               Qt::KeyboardModifiers modifiers)
    {
        // The event carries both local and screen coordinates; sendEvent delivers it at once, so
        // the camera has already changed when mouse() returns.
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(view, &event);
    }

    void drag(Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
    {
        // The button is held from the press; moves report Qt::NoButton as the acting button but
        // keep it in held, and the release clears held.
        mouse(QEvent::MouseButtonPress, button, button, from, modifiers);
        for (int step = 1; step <= 5; ++step)
            mouse(QEvent::MouseMove, Qt::NoButton, button, from + (to - from) * step / 5, modifiers);
        mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, to, modifiers);
    }

    QPoint centre() const { return view->rect().center(); }

    vtkViewer* view = nullptr;
};

TEST_F(InteractorTest, ShiftLeftDragPansAndALeftDragAloneLeavesTheCamera)
{
    // The 120-pixel drags below must stay inside the view.
    ASSERT_GT(view->width(), 200);
    const CameraState start = cameraOf(view);
    drag(Qt::LeftButton, centre(), centre() + QPoint(120, 40), Qt::NoModifier);
    EXPECT_TRUE(same(cameraOf(view), start));

    drag(Qt::LeftButton, centre(), centre() + QPoint(120, 40), Qt::ShiftModifier);
    const CameraState panned = cameraOf(view);
    EXPECT_LT(panned.focal[0], start.focal[0] - 1.0);  // the scene follows the pointer to the right
    EXPECT_GT(panned.focal[1], start.focal[1] + 0.1);  // and down
    // Computes the distance by hand from the snapshot and checks it against the camera's stored
    // distance, so position and focal point moved together.
    const double distance = [](const CameraState& s) {
        double d = 0;
        for (int i = 0; i < 3; ++i)
            d += (s.position[i] - s.focal[i]) * (s.position[i] - s.focal[i]);
        return std::sqrt(d);
    }(panned);
    EXPECT_NEAR(distance, view->renderer->GetActiveCamera()->GetDistance(), 1e-6);
}

TEST_F(InteractorTest, RightDragZooms)
{
    const double before = view->renderer->GetActiveCamera()->GetDistance();
    // A 150-pixel upward right drag must shorten the camera distance by more than a tenth.
    drag(Qt::RightButton, centre(), centre() + QPoint(0, -150), Qt::NoModifier);
    const double after = view->renderer->GetActiveCamera()->GetDistance();
    EXPECT_LT(after, before * 0.9);
}

// The image style would turn the flat profile edge-on for x, y and z.
TEST_F(InteractorTest, AxisKeysKeepTheViewWhileOtherKeysStillReachTheStyle)
{
    drag(Qt::LeftButton, centre(), centre() + QPoint(60, 0), Qt::ShiftModifier);  // the style knows its renderer now
    const CameraState panned = cameraOf(view);
    // There are six clicks, x, y and z each plain and shifted, and every one must leave the panned
    // snapshot untouched.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Z}) {
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            QTest::keyClick(view, key, modifiers);
            EXPECT_TRUE(same(cameraOf(view), panned)) << QKeySequence(key).toString().toStdString();
        }
    }
    // Shift+R is the style's own reset of the camera.
    QTest::keyClick(view, Qt::Key_R, Qt::ShiftModifier);
    // A changed camera here shows that keys other than x, y and z still reach the style.
    EXPECT_FALSE(same(cameraOf(view), panned));
}

}  // namespace

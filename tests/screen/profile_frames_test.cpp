// The profile view's own frames as the X server shows them: a new scene
// shown a prop a frame ends on the very pixels of the whole scene's frame.
#include "pictures/picture_fixture.h"

#include "views/visible_props.h"
#include "views/vtkviewer.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>
#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>

namespace {

long differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// The view's own frames: a new scene shown a prop a frame draws each frame's
// prop over the frame on screen (one prop drawn a frame, not the scene so
// far), and its last frame is, pixel for pixel on the screen, the frame of
// the whole scene drawn at once.
TEST(ProfileFrames, SceneShownAPropAFrameEndsOnTheFrameOfTheWholeScene)
{
        PictureProfile profile(6, 12, [](unsigned r, unsigned c) { return 400.0 + 90.0 * r + 30.0 * c; });
    profile.doc.rays = {{0, 14, 28, 42, 56, 70}, {12, 24, 36, 48, 60, 72}, {3, 16, 29, 30, 31}, {70, 56, 42}};
    vtkViewer& view = profile.view;
    view.resize(560, 360);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 30000));
    view.renderSceneAndWait();
    view.showProfile(4);
    vtkRenderer* renderer = view.renderer;
    // A 2-D prop over the section, first in the renderer's order: a whole
    // frame draws it over the section all the same.
    std::vector<vtkSmartPointer<vtkProp>> built;
    vtkPropCollection* viewProps = renderer->GetViewProps();
    viewProps->InitTraversal();
    while (vtkProp* prop = viewProps->GetNextProp())
        built.emplace_back(prop);
    vtkNew<vtkTextActor> label;
    label->SetInput("MMMMMM");
    label->GetTextProperty()->SetFontSize(40);
    label->GetTextProperty()->SetColor(0.0, 0.0, 0.0);
    label->SetPosition(150.0, 150.0);
    renderer->RemoveAllViewProps();
    renderer->AddViewProp(label);
    for (vtkProp* prop : built)
        renderer->AddViewProp(prop);
    std::vector<int> drawnInFrames;
    QObject::connect(&view, &QOpenGLWidget::frameSwapped,
                     [&] { drawnInFrames.push_back(renderer->GetNumberOfPropsRendered()); });
    auto onScreen = [&view] {
        return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };

    view.showSceneFrameByFrame();
    const QImage revealed = onScreen();
    const std::vector<int> revealFrames = drawnInFrames;
    ASSERT_GE(revealFrames.size(), 6u) << "a frame a prop: section, rays, axes, label, colour bar, title";

    drawnInFrames.clear();
    view.renderSceneAndWait();
    const QImage whole = onScreen();
    ASSERT_FALSE(drawnInFrames.empty());
    // (The axes count the pieces they draw.)
    EXPECT_EQ(std::accumulate(revealFrames.begin(), revealFrames.end(), 0), drawnInFrames.back())
        << "the frames drew their props more than once: " << ::testing::PrintToString(revealFrames);
    ASSERT_EQ(revealed.size(), whole.size());
    EXPECT_TRUE(revealed == whole) << differing(revealed, whole) << " pixels differ";
    EXPECT_GT(countColour(whole, 100, 100, 104, 8).pixels, 50);

    // Between two props, a resize, or a zoom and the frame it asks for: the
    // prop's frame shows what the whole scene's frame shows, never the prop
    // over a frame of another size or view.
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile = {
        {"a resize", [&view] {
             view.resize(600, 380);
             QTRY_COMPARE_WITH_TIMEOUT(view.width(), 600, 30000);
         }},
        {"a zoom", [&view, renderer] {
             renderer->GetActiveCamera()->Zoom(1.5);
             view.renderScene();
         }},
    };
    for (const auto& [what, happen] : meanwhile) {
        SCOPED_TRACE(what);
        view.hideScene();
        view.showProfile(4);
        std::vector<vtkProp*> props = hideVisibleProps(renderer);
        props[0]->VisibilityOn();
        view.renderSceneAndWait();
        happen();
        props[1]->VisibilityOn();
        view.addToFrameAndWait(renderer, props[1]);
        const QImage added = onScreen();
        view.renderSceneAndWait();
        const QImage sectionAndRays = onScreen();
        EXPECT_TRUE(added == sectionAndRays) << differing(added, sectionAndRays) << " pixels differ";
        for (vtkProp* prop : props)
            prop->VisibilityOn();
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "views/qimage_to_vtk.h"
#include "views/vtk_opengl_bridge.h"
#include "common/shown_window.h"
#include "views/vtkviewer.h"
#include "views/watermark_actor.h"

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <vector>
#include <vtkActor.h>
#include <vtkActor2DCollection.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkImageData.h>
#include <vtkImageMapper.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkSphereSource.h>

namespace {

bool hasDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

// A red sphere on a blue background fills the middle of any picture.
vtkSmartPointer<vtkRenderer> sphereScene()
{
    vtkNew<vtkSphereSource> sphere;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(sphere->GetOutputPort());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(1.0, 0.0, 0.0);
    actor->GetProperty()->SetAmbient(1.0);
    actor->GetProperty()->SetDiffuse(0.0);
    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->AddActor(actor);
    renderer->SetBackground(0.0, 0.0, 1.0);
    return renderer;
}

void expectSphereOnBlue(const QImage& image)
{
    ASSERT_FALSE(image.isNull());
    const QColor corner = image.pixelColor(2, 2);
    EXPECT_LT(corner.red(), 30);
    EXPECT_GT(corner.blue(), 220);
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.blue(), 50);
}

// What addWatermarkActor adds to an empty renderer: its one 2-D actor, the
// actor's image mapper and picture (null where missing).
struct Watermark {
    vtkSmartPointer<vtkRenderer> renderer = vtkSmartPointer<vtkRenderer>::New();
    vtkActor2D* actor = nullptr;
    vtkImageMapper* mapper = nullptr;
    vtkImageData* image = nullptr;
    int width = 0, height = 0;
};

Watermark addWatermark(unsigned width, unsigned height)
{
    Watermark w;
    addWatermarkActor(w.renderer, width, height);
    // GetActors2D rebuilds the collection on every call: take it once.
    vtkActor2DCollection* actors = w.renderer->GetActors2D();
    EXPECT_EQ(actors->GetNumberOfItems(), 1);
    actors->InitTraversal();
    w.actor = actors->GetNextActor2D();
    w.mapper = w.actor ? vtkImageMapper::SafeDownCast(w.actor->GetMapper()) : nullptr;
    w.image = w.mapper ? vtkImageData::SafeDownCast(w.mapper->GetInput()) : nullptr;
    if (w.image) {
        int dims[3];
        w.image->GetDimensions(dims);
        w.width = dims[0];
        w.height = dims[1];
    }
    return w;
}

TEST(QImageToVtk, CopiesPixelsWithRowsBottomUp)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 0));
    image.setPixelColor(0, 0, QColor(255, 0, 0, 255));    // top left
    image.setPixelColor(2, 1, QColor(0, 255, 0, 128));    // bottom right
    auto data = imageDataFromQImage(image);
    int dims[3];
    data->GetDimensions(dims);
    EXPECT_EQ(dims[0], 3);
    EXPECT_EQ(dims[1], 2);
    EXPECT_EQ(data->GetNumberOfScalarComponents(), 4);
    auto* topLeft = static_cast<unsigned char*>(data->GetScalarPointer(0, 1, 0));
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[3], 255);
    auto* bottomRight = static_cast<unsigned char*>(data->GetScalarPointer(2, 0, 0));
    EXPECT_EQ(bottomRight[1], 255);
    EXPECT_EQ(bottomRight[3], 128);
}

TEST(QImageToVtk, NullImageGivesEmptyData)
{
    auto data = imageDataFromQImage(QImage());
    EXPECT_EQ(data->GetNumberOfPoints(), 0);
}

TEST(WatermarkActor, AddsOneActorWithThePictureAtTheGivenSize)
{
    const Watermark w = addWatermark(300, 120);
    ASSERT_NE(w.image, nullptr);
    EXPECT_EQ(w.width, 300);
    EXPECT_EQ(w.height, 120);
    EXPECT_DOUBLE_EQ(w.mapper->GetColorWindow(), 2000.0);
    EXPECT_DOUBLE_EQ(w.mapper->GetColorLevel(), 1000.0);
    const double* position = w.actor->GetPosition();
    EXPECT_EQ(position[0], 0.0);
    EXPECT_EQ(position[1], 0.0);
}

TEST(WatermarkActor, ZeroSizeAddsAnInvisibleActor)
{
    const Watermark w = addWatermark(0, 0);
    ASSERT_NE(w.image, nullptr);
    // One fully transparent pixel: nothing shows.
    EXPECT_EQ(w.width * w.height, 1);
    ASSERT_EQ(w.image->GetNumberOfScalarComponents(), 4);
    EXPECT_EQ(static_cast<unsigned char*>(w.image->GetScalarPointer(0, 0, 0))[3], 0);
}

TEST(Bridge, RenderBeforeShownIsHarmless)
{
    if (!hasDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    VtkOpenGLBridge bridge;
    bridge.renderWindow()->AddRenderer(sphereScene());
    EXPECT_FALSE(bridge.readyForRendering());
    bridge.renderScene();
    QApplication::processEvents();
    // Nothing was drawn and no context made; shown later, the view draws its scene.
    EXPECT_FALSE(bridge.readyForRendering());
    EXPECT_EQ(bridge.context(), nullptr);
    bridge.resize(120, 80);
    ASSERT_TRUE(showOnScreen(bridge));
    EXPECT_TRUE(bridge.readyForRendering());
    expectSphereOnBlue(bridge.grabFramebuffer());
}

TEST(Bridge, RendersOffScreenBeforeItIsShown)
{
    if (!hasDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    VtkOpenGLBridge bridge;
    bridge.renderWindow()->AddRenderer(sphereScene());
    QImage image = bridge.renderToImage(120, 80);
    EXPECT_EQ(image.size(), QSize(120, 80));
    expectSphereOnBlue(image);
    EXPECT_TRUE(bridge.renderToImage(0, 10).isNull());
}

TEST(Bridge, RendersOnScreenSurvivesResizeAndOffScreenRound)
{
    if (!hasDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    VtkOpenGLBridge bridge;
    bridge.renderWindow()->AddRenderer(sphereScene());
    bridge.resize(240, 100);
    ASSERT_TRUE(showOnScreen(bridge));
    QImage first = bridge.grabFramebuffer();
    EXPECT_TRUE(bridge.readyForRendering());
    expectSphereOnBlue(first);

    bridge.resize(240, 100);
    QApplication::processEvents();
    QImage resized = bridge.grabFramebuffer();
    EXPECT_EQ(resized.width(), int(240 * bridge.devicePixelRatioF()));
    expectSphereOnBlue(resized);

    QImage offScreen = bridge.renderToImage(64, 64);
    expectSphereOnBlue(offScreen);

    QImage again = bridge.grabFramebuffer();
    expectSphereOnBlue(again);
    EXPECT_EQ(bridge.renderWindow()->GetRenderers()->GetNumberOfItems(), 1);
}

TEST(ProfileView, EmptySceneBeforeAnyLayer)
{
    vtkViewer viewer;
    EXPECT_TRUE(viewer.showScalarBar);
    EXPECT_FALSE(viewer.showAxesGridLines);
    EXPECT_TRUE(viewer.showTitle);
    EXPECT_EQ(viewer.showType, 5);
    viewer.showProfile(6);
    EXPECT_EQ(viewer.showType, 5);
    // Without a profile showProfile does nothing, the type included.
    viewer.showProfile(4);
    EXPECT_EQ(viewer.showType, 5);
    EXPECT_EQ(viewer.renderWindow()->GetRenderers()->GetNumberOfItems(), 1);
    if (hasDisplay()) {
        QImage image = viewer.renderToImage(50, 40);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(25, 20).rgb(), QColor(Qt::white).rgb());
    }
}

} // namespace

// A new scene's first frame builds every prop's buffers at once; shown a prop
// a frame, each frame on screen holds one prop more than the one before, and
// the last holds them all.
TEST(ProfileView, ShowsANewSceneAPropAFrame)
{
    if (!hasDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    vtkViewer viewer;
    viewer.resize(200, 120);
    ASSERT_TRUE(showOnScreen(viewer));
    vtkRenderer* renderer = viewer.renderWindow()->GetRenderers()->GetFirstRenderer();
    ASSERT_NE(renderer, nullptr);
    for (double x : {-2.0, 0.0, 2.0}) {
        vtkNew<vtkSphereSource> sphere;
        sphere->SetCenter(x, 0.0, 0.0);
        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputConnection(sphere->GetOutputPort());
        vtkNew<vtkActor> actor;
        actor->SetMapper(mapper);
        renderer->AddActor(actor);
    }
    auto visibleProps = [renderer] {
        int visible = 0;
        vtkPropCollection* props = renderer->GetViewProps();
        vtkCollectionSimpleIterator at;
        props->InitTraversal(at);
        while (vtkProp* prop = props->GetNextProp(at))
            visible += prop->GetVisibility() ? 1 : 0;
        return visible;
    };
    std::vector<int> shownInFrames;
    QObject::connect(&viewer, &QOpenGLWidget::frameSwapped, [&] { shownInFrames.push_back(visibleProps()); });
    viewer.showSceneFrameByFrame();
    EXPECT_EQ(shownInFrames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(visibleProps(), 3);
}

// The frame that only clears is one frame: the scene comes in the next.
TEST(Bridge, AFrameThatOnlyClearsIsFollowedByTheScene)
{
    if (!hasDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    VtkOpenGLBridge bridge;
    bridge.renderWindow()->AddRenderer(sphereScene());
    bridge.resize(120, 80);
    bridge.clearNextFrameOnly();
    int frames = 0;
    QObject::connect(&bridge, &QOpenGLWidget::frameSwapped, [&] { ++frames; });
    ASSERT_TRUE(showOnScreen(bridge));
    bridge.renderSceneAndWait();
    bridge.renderSceneAndWait();
    EXPECT_GE(frames, 2);
    expectSphereOnBlue(bridge.grabFramebuffer());
}

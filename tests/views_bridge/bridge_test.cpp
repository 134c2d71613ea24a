/*
 * Exercises the Qt and VTK view layer: the conversion of a QImage into VTK image data with its
 * rows turned over, and the watermark actor's tiling of its picture into pieces no more than 1024
 * pixels on a side. It also covers the OpenGL bridge widget rendering before and after it is
 * shown, off screen, and after a resize. The profile viewer's defaults and its frame-by-frame
 * showing of a new scene are checked too. Tests that open a window need an X display and skip when
 * DISPLAY is unset; the others run without one.
 */
#include <gtest/gtest.h>

#include "views/qimage_to_vtk.h"
#include "views/vtk_opengl_bridge.h"
#include "common/shown_window.h"
#include "common/visible_props.h"
#include "views/vtkviewer.h"
#include "views/watermark_actor.h"

#include <QApplication>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <string>
#include <vector>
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

// Only the presence of DISPLAY is tested, not whether a server answers.
bool hasDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

// A red sphere on a blue background fills the middle of any picture.
vtkSmartPointer<vtkRenderer> sphereScene()
{
    // Full ambient and no diffuse light make the sphere flat red whatever the lighting, so a
    // single pixel at the centre is enough to recognise it.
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

// Checks a corner pixel for the blue background and the centre pixel for the red sphere, using
// bounds rather than exact colour values.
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

// What addWatermarkActor adds to an empty renderer: its 2-D actors, each
// with an image mapper, and the picture they make up together.
struct WatermarkPiece {
    vtkActor2D* actor = nullptr;
    vtkImageMapper* mapper = nullptr;
    vtkImageData* image = nullptr;
    QRect rect;  // in the picture, rows from the top
};

struct Watermark {
    vtkSmartPointer<vtkRenderer> renderer = vtkSmartPointer<vtkRenderer>::New();
    std::vector<WatermarkPiece> pieces;
    QImage picture;  // the pieces put together (RGBA)
};

// Adds the watermark for a picture of width × height, then walks the renderer's 2-D actors. Each
// piece's rectangle is its image's size at its actor's position, and their union is the whole
// picture. Each image is then copied into the picture with its rows turned over.
Watermark addWatermark(unsigned width, unsigned height)
{
    Watermark w;
    addWatermarkActor(w.renderer, width, height);
    // GetActors2D rebuilds the collection on every call: take it once.
    vtkActor2DCollection* actors = w.renderer->GetActors2D();
    actors->InitTraversal();
    QRect whole;
    while (vtkActor2D* actor = actors->GetNextActor2D()) {
        WatermarkPiece piece;
        piece.actor = actor;
        piece.mapper = vtkImageMapper::SafeDownCast(actor->GetMapper());
        piece.image = piece.mapper ? vtkImageData::SafeDownCast(piece.mapper->GetInput()) : nullptr;
        if (piece.image) {
            int dims[3];
            piece.image->GetDimensions(dims);
            const double* at = actor->GetPosition();
            piece.rect = QRect(int(at[0]), int(at[1]), dims[0], dims[1]);  // flipped below
        }
        // A piece without image data keeps an empty rectangle, which leaves the union unchanged.
        whole |= piece.rect;
        w.pieces.push_back(piece);
    }
    w.picture = QImage(whole.size(), QImage::Format_RGBA8888);
    w.picture.fill(Qt::transparent);
    for (WatermarkPiece& piece : w.pieces) {
        if (!piece.image)
            continue;
        // VTK counts rows from the bottom, the picture from the top.
        piece.rect.moveTop(whole.height() - piece.rect.top() - piece.rect.height());
        // For 2500 × 1300, a piece at VTK y 1024 with 276 rows moves to top 1300 - 1024 - 276 = 0;
        // its image row 0 then lands on the rectangle's bottom row.
        for (int row = 0; row < piece.rect.height(); ++row)
            for (int x = 0; x < piece.rect.width(); ++x) {
                // Reads four bytes per pixel as R, G, B and A from the piece's image.
                auto* rgba = static_cast<unsigned char*>(piece.image->GetScalarPointer(x, row, 0));
                w.picture.setPixelColor(piece.rect.left() + x, piece.rect.bottom() - row,
                                        QColor(rgba[0], rgba[1], rgba[2], rgba[3]));
            }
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
    // Qt's top row 0 is VTK row 1 of two, and Qt's bottom row 1 is VTK row 0; the alpha of 128
    // carries over unchanged.
    auto* topLeft = static_cast<unsigned char*>(data->GetScalarPointer(0, 1, 0));
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[3], 255);
    auto* bottomRight = static_cast<unsigned char*>(data->GetScalarPointer(2, 0, 0));
    EXPECT_EQ(bottomRight[1], 255);
    EXPECT_EQ(bottomRight[3], 128);
}

TEST(QImageToVtk, NullImageGivesEmptyData)
{
    // A null QImage still yields a data object, just one without points.
    auto data = imageDataFromQImage(QImage());
    EXPECT_EQ(data->GetNumberOfPoints(), 0);
}

TEST(WatermarkActor, PiecesOfAtMost1024PixelsMakeUpThePictureAtTheGivenSize)
{
    // A texture of the whole picture at every frame would hold up the event
    // loop: the picture comes in pieces that lie edge to edge.
    const struct Case {
        unsigned width, height;
        std::size_t pieces;
    } cases[] = {{300, 120, 1}, {1024, 1024, 1}, {2500, 1300, 6}, {4096, 700, 4}};
    // Piece counts follow ceil(width/1024) × ceil(height/1024): 2500 × 1300 gives 3 × 2 = 6, and
    // 4096 × 700 gives 4 × 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Watermark w = addWatermark(c.width, c.height);
        ASSERT_EQ(w.pieces.size(), c.pieces);
        long area = 0;
        for (std::size_t i = 0; i < w.pieces.size(); ++i) {
            const WatermarkPiece& piece = w.pieces[i];
            ASSERT_NE(piece.image, nullptr);
            EXPECT_LE(std::max(piece.rect.width(), piece.rect.height()), 1024);
            EXPECT_DOUBLE_EQ(piece.mapper->GetColorWindow(), 2000.0);
            EXPECT_DOUBLE_EQ(piece.mapper->GetColorLevel(), 1000.0);
            // No two pieces overlap and their areas sum to width × height, so together they tile
            // the picture exactly.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(piece.rect.intersects(w.pieces[j].rect));
            area += long(piece.rect.width()) * piece.rect.height();
        }
        EXPECT_EQ(area, long(c.width) * c.height);
        ASSERT_EQ(w.picture.size(), QSize(int(c.width), int(c.height)));
        // The pieces put together are the watermark stretched over the picture.
        const QImage whole = QImage(":/icons/watermark.png")
                                 .scaled(int(c.width), int(c.height), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                 .convertToFormat(QImage::Format_RGBA8888);
        // Pixel-for-pixel equality holds only if the pieces carry the resource image stretched
        // without smoothing, exactly as Qt's FastTransformation scaling does, with the aspect
        // ratio ignored.
        EXPECT_TRUE(w.picture == whole);
    }
}

TEST(WatermarkActor, ZeroSizeAddsAnInvisibleActor)
{
    // Zero width and height still leave the renderer with a watermark actor: exactly one piece is
    // added.
    const Watermark w = addWatermark(0, 0);
    ASSERT_EQ(w.pieces.size(), 1u);
    const WatermarkPiece& piece = w.pieces.front();
    ASSERT_NE(piece.image, nullptr);
    // One fully transparent pixel: nothing shows.
    EXPECT_EQ(piece.rect.width() * piece.rect.height(), 1);
    ASSERT_EQ(piece.image->GetNumberOfScalarComponents(), 4);
    EXPECT_EQ(static_cast<unsigned char*>(piece.image->GetScalarPointer(0, 0, 0))[3], 0);
}

TEST(Bridge, RenderBeforeShownIsHarmless)
{
    if (!hasDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    VtkOpenGLBridge bridge;
    bridge.renderWindow()->AddRenderer(sphereScene());
    // processEvents lets any work queued by renderScene run before the bridge is checked again.
    EXPECT_FALSE(bridge.readyForRendering());
    bridge.renderScene();
    QApplication::processEvents();
    // Nothing was drawn and no context made; shown later, the view draws its scene.
    EXPECT_FALSE(bridge.readyForRendering());
    EXPECT_EQ(bridge.context(), nullptr);
    bridge.resize(120, 80);
    // Showing the widget is what makes it ready; its first frame must then hold the scene added
    // earlier.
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
    // Off-screen rendering needs no shown window and returns an image of the requested size.
    QImage image = bridge.renderToImage(120, 80);
    EXPECT_EQ(image.size(), QSize(120, 80));
    expectSphereOnBlue(image);
    // A zero dimension yields a null image rather than a render.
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

    // Resizing to the same size and running events must not lose the scene; the grabbed frame is
    // in device pixels, 240 times the pixel ratio wide.
    bridge.resize(240, 100);
    QApplication::processEvents();
    QImage resized = bridge.grabFramebuffer();
    EXPECT_EQ(resized.width(), int(240 * bridge.devicePixelRatioF()));
    expectSphereOnBlue(resized);

    // An off-screen render between two on-screen grabs must leave the on-screen output intact and
    // must not leave an extra renderer in the window.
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
        // An empty scene renders as the white background at the centre.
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
    // Counts the props visible in the renderer at the moment each frame is swapped.
    auto visibleProps = [renderer] { return visiblePropCount(renderer); };
    std::vector<int> shownInFrames;
    QObject::connect(&viewer, &QOpenGLWidget::frameSwapped, [&] { shownInFrames.push_back(visibleProps()); });
    // Returns only once the scene is fully shown, since the recorded counts are checked right
    // after it.
    viewer.showSceneFrameByFrame();
    // A loaded machine may show a frame twice (an expose meanwhile).
    shownInFrames.erase(std::unique(shownInFrames.begin(), shownInFrames.end()), shownInFrames.end());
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
    // Asked for before showing, the first frame only clears. The two waits that follow let a scene
    // frame come after it, so at least two frames swap and the last grab shows the sphere.
    bridge.clearNextFrameOnly();
    int frames = 0;
    QObject::connect(&bridge, &QOpenGLWidget::frameSwapped, [&] { ++frames; });
    ASSERT_TRUE(showOnScreen(bridge));
    bridge.renderSceneAndWait();
    bridge.renderSceneAndWait();
    EXPECT_GE(frames, 2);
    expectSphereOnBlue(bridge.grabFramebuffer());
}

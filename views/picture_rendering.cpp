#include "views/picture_rendering.h"

#include "views/picture_tiles.h"
#include "views/visible_props.h"
#include "widgets/beside_event_loop.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>
#include <vtkActor2D.h>
#include <vtkCoordinate.h>
#include <vtkImageData.h>
#include <vtkImageMapper.h>
#include <vtkNew.h>
#include <vtkOpenGLRenderWindow.h>
#include <vtkOpenGLState.h>
#include <vtkProp.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {

constexpr int kLargestPictureSide = 16384;
// The largest side of the tiles a picture is drawn in.
constexpr int kPictureTileSide = 1024;

// The GL limits asked for (their values in the GL headers, which clash with Qt's).
constexpr unsigned kMaxTextureSize = 0x0D33;
constexpr unsigned kMaxViewportDims = 0x0D3A;
constexpr unsigned kMaxRenderbufferSize = 0x84E8;

bool drawing = false;  // a picture is being drawn in the window

// The one off-screen window of the pictures: a new GL context per picture
// would cost more than most renders (context, buffers, shaders). The
// application owns it, so its context goes before the program ends. Its
// picture-sized buffers are kept while pictures follow each other (a report
// draws a dozen of one size, and a software GL clears new buffers for
// hundreds of milliseconds), and freed once none has come for a while.
class PictureWindow : public QObject {
public:
    explicit PictureWindow(QObject* owner) : QObject(owner)
    {
        window->SetOffScreenRendering(1);
        window->SetMultiSamples(0);
        window->SetSize(1, 1);
        idle.setSingleShot(true);
        idle.setInterval(20000);  // a profile picture and its file take seconds on a busy machine
        connect(&idle, &QTimer::timeout, this, [this] { shrink(); });
    }
    ~PictureWindow() override
    {
        releaseQtContext();
        window->Finalize();
    }
    void shrink()
    {
        if (drawing) {
            idle.start();
            return;
        }
        releaseQtContext();
        window->MakeCurrent();
        window->SetSize(1, 1);
        window->Render();
        releaseQtContext();
    }
    vtkNew<vtkRenderWindow> window;
    QTimer idle;
};

PictureWindow* sharedPictureWindow()
{
    static QPointer<PictureWindow> shared;
    if (!shared)
        shared = new PictureWindow(QCoreApplication::instance());
    return shared;
}

vtkRenderWindow* pictureWindow()
{
    return sharedPictureWindow()->window;
}

int queryLargestSide()
{
    releaseQtContext();
    vtkRenderWindow* window = pictureWindow();
    vtkNew<vtkRenderer> renderer;
    window->AddRenderer(renderer);
    window->Render();
    auto* openGL = vtkOpenGLRenderWindow::SafeDownCast(window);
    int largest = 0;
    if (openGL && openGL->GetState()) {
        window->MakeCurrent();
        int renderBuffer = 0, texture = 0, viewport[2] = {0, 0};
        openGL->GetState()->vtkglGetIntegerv(kMaxRenderbufferSize, &renderBuffer);
        openGL->GetState()->vtkglGetIntegerv(kMaxTextureSize, &texture);
        openGL->GetState()->vtkglGetIntegerv(kMaxViewportDims, viewport);
        largest = std::min({renderBuffer, texture, viewport[0], viewport[1]});
    }
    window->MakeCurrent();
    window->RemoveRenderer(renderer);
    return std::max(0, largest);
}

// An image actor that lies wholly beside the tile (`tile` in the picture's
// pixels, from its bottom left) draws nothing there: its texture need not be
// made for it.
bool imageBesideTile(vtkProp* prop, const QRect& tile)
{
    auto* actor = vtkActor2D::SafeDownCast(prop);
    auto* mapper = actor ? vtkImageMapper::SafeDownCast(actor->GetMapper()) : nullptr;
    if (!mapper || actor->GetPositionCoordinate()->GetCoordinateSystem() != VTK_VIEWPORT || !mapper->GetInput())
        return false;
    int dimensions[3] = {0, 0, 0};
    mapper->GetInput()->GetDimensions(dimensions);
    const double* at = actor->GetPosition();
    const QRect image(int(std::floor(at[0])), int(std::floor(at[1])), dimensions[0], dimensions[1]);
    return !image.intersects(tile);
}

// One frame of a big picture can hold up the event loop for half a second
// under a software GL. It is drawn a prop at a time into the same buffers,
// the event loop turning between: first the background, then each 3-D prop
// in the renderer's order, then each 2-D prop (which one frame draws last,
// as overlays) in that order, over what is there. A prop draws its opaque,
// translucent and overlay parts in its own frame, so this is the frame
// drawn at once as long as no 3-D prop's translucent or overlay part lies
// under a later prop: in the pictures only the axes have such parts, and
// they lie beside the section.
void drawPropByProp(vtkRenderWindow* window, vtkRenderer* renderer, const QRect& tile)
{
    std::vector<vtkProp*> shown = hideVisibleProps(renderer);
    std::stable_partition(shown.begin(), shown.end(), [](vtkProp* prop) { return !prop->IsA("vtkActor2D"); });
    const int erase = renderer->GetErase();
    window->Render();
    renderer->EraseOff();
    for (vtkProp* prop : shown) {
        if (imageBesideTile(prop, tile))
            continue;
        QCoreApplication::processEvents();
        releaseQtContext();
        prop->VisibilityOn();
        window->Render();
        prop->VisibilityOff();
    }
    for (vtkProp* prop : shown)
        prop->VisibilityOn();
    renderer->SetErase(erase);
    QCoreApplication::processEvents();
}

} // namespace

int largestOffScreenSide()
{
    // Beyond 16384 pixels a side the picture alone would take gigabytes.
    static const int largest = [] {
        const int gl = queryLargestSide();
        return gl > 0 ? std::min(gl, kLargestPictureSide) : kLargestPictureSide;
    }();
    return largest;
}

QImage renderOffScreen(vtkRenderer* renderer, int width, int height)
{
    const int largest = largestOffScreenSide();
    // Beyond the GL's limits the window reads back blank pixels.
    if (width <= 0 || height <= 0 || (largest > 0 && std::max(width, height) > largest))
        return QImage();
    // The scene's build, each prop's drawing and each tile's read-back hold
    // up the event loop: it turns between them. A picture asked for
    // meanwhile would draw in the same window: it is refused.
    if (drawing)
        return QImage();
    const QScopedValueRollback<bool> busy(drawing, true);
    QCoreApplication::processEvents();
    releaseQtContext();
    PictureWindow* shared = sharedPictureWindow();
    shared->idle.stop();
    vtkRenderWindow* window = shared->window;
    window->AddRenderer(renderer);
    // Tiles bound what one turn of the event loop waits for: the buffers a
    // software GL clears when the window takes a new size, a prop's frame
    // and the read-back.
    QImage tiled = renderInTiles(
        window, QSize(width, height), kPictureTileSide,
        [](int, int) {
            QCoreApplication::processEvents();
            return true;
        },
        [window, renderer](const QRect& tile) { drawPropByProp(window, renderer, tile); });

    // The props' GL objects belong to this window's context: free them here.
    // The buffers stay for the next picture.
    releaseQtContext();
    window->MakeCurrent();
    window->RemoveRenderer(renderer);
    releaseQtContext();
    shared->idle.start();
    QImage image;
    if (tiled.size() == QSize(width, height))
        runBesideTheEventLoop([&] { image = tiled.convertToFormat(QImage::Format_RGB32); });
    return image;
}

#include "views/picture_tiles.h"

#include <QOpenGLContext>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <vtkCamera.h>
#include <vtkCubeAxesActor.h>
#include <vtkNew.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkUnsignedCharArray.h>

namespace {

// The fewest parts of at most `largest` pixels that divide `side` evenly;
// 1 when none does before the parts would be narrower than a tenth of it.
int evenParts(int side, int largest)
{
    if (largest <= 0 || side <= largest)
        return 1;
    const int fewest = (side + largest - 1) / largest;
    for (int parts = fewest; parts <= fewest * 10 && parts <= side; ++parts)
        if (side % parts == 0)
            return parts;
    return 1;
}

// Aims each renderer's camera at one tile of the picture, as if the whole
// picture were one frame, and gives the cameras back as they were.
class TileCameras {
public:
    explicit TileCameras(vtkRenderWindow* window)
    {
        vtkRendererCollection* renderers = window->GetRenderers();
        renderers->InitTraversal();
        while (vtkRenderer* renderer = renderers->GetNextItem()) {
            // A renderer without a camera yet gets one fitted to its scene,
            // as its first frame would.
            if (!renderer->IsActiveCameraCreated())
                renderer->ResetCamera();
            Aim aim;
            aim.renderer = renderer;
            aim.camera = renderer->GetActiveCamera();
            aim.camera->GetWindowCenter(aim.windowCenter);
            aim.viewAngle = aim.camera->GetViewAngle();
            aim.parallelScale = aim.camera->GetParallelScale();
            vtkPropCollection* props = renderer->GetViewProps();
            vtkCollectionSimpleIterator at;
            props->InitTraversal(at);
            while (vtkProp* prop = props->GetNextProp(at))
                if (auto* axes = vtkCubeAxesActor::SafeDownCast(prop))
                    aim.axes.push_back({axes, axes->GetScreenSize(), axes->GetLabelOffset(), axes->GetTitleOffset()});
            aims.push_back(aim);
        }
    }
    ~TileCameras()
    {
        for (const Aim& aim : aims) {
            aim.camera->SetWindowCenter(aim.windowCenter[0], aim.windowCenter[1]);
            aim.camera->SetViewAngle(aim.viewAngle);
            aim.camera->SetParallelScale(aim.parallelScale);
            scaleAxes(aim, 1.0);
        }
    }
    TileCameras(const TileCameras&) = delete;
    TileCameras& operator=(const TileCameras&) = delete;

    // `tile`: the tile's viewport in the whole picture (x0, y0, x1, y1). The
    // part of each renderer's viewport the tile shows is magnified to the
    // tile and the camera's window centre moved onto it.
    void aimAt(const double tile[4])
    {
        for (const Aim& aim : aims) {
            const double* port = aim.renderer->GetViewport();
            const double seen[4] = {std::clamp(port[0], tile[0], tile[2]), std::clamp(port[1], tile[1], tile[3]),
                                    std::clamp(port[2], tile[0], tile[2]), std::clamp(port[3], tile[1], tile[3])};
            const double magnification = (seen[3] - seen[1]) / (port[3] - port[1]);
            double dx = (seen[2] + seen[0]) / 2.0 - (port[2] + port[0]) / 2.0;
            double dy = (seen[3] + seen[1]) / 2.0 - (port[3] + port[1]) / 2.0;
            if (seen[2] > seen[0])
                dx = 2.0 * dx / (seen[2] - seen[0]);
            if (seen[3] > seen[1])
                dy = 2.0 * dy / (seen[3] - seen[1]);
            aim.camera->SetWindowCenter(aim.windowCenter[0] + dx, aim.windowCenter[1] + dy);
            const double halfAngle = aim.viewAngle * M_PI / 360.0;
            aim.camera->SetViewAngle(std::atan(std::tan(halfAngle) * magnification) * 360.0 / M_PI);
            aim.camera->SetParallelScale(aim.parallelScale * magnification);
            // The axes size their texts and offsets by the camera's view:
            // they would shrink with it.
            if (magnification > 0.0)
                scaleAxes(aim, 1.0 / magnification);
        }
    }

private:
    struct Axes {
        vtkCubeAxesActor* actor = nullptr;
        double screenSize = 0.0;
        double labelOffset = 0.0;
        double titleOffset = 0.0;
    };
    struct Aim {
        vtkRenderer* renderer = nullptr;
        vtkCamera* camera = nullptr;
        double windowCenter[2] = {0.0, 0.0};
        double viewAngle = 30.0;
        double parallelScale = 1.0;
        std::vector<Axes> axes;
    };

    static void scaleAxes(const Aim& aim, double factor)
    {
        for (const Axes& axes : aim.axes) {
            if (axes.actor->GetScreenSize() != axes.screenSize * factor)
                axes.actor->SetScreenSize(axes.screenSize * factor);
            if (axes.actor->GetLabelOffset() != axes.labelOffset * factor)
                axes.actor->SetLabelOffset(axes.labelOffset * factor);
            if (axes.actor->GetTitleOffset() != axes.titleOffset * factor)
                axes.actor->SetTitleOffset(axes.titleOffset * factor);
        }
    }

    std::vector<Aim> aims;
};

}  // namespace

void releaseQtContext()
{
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        current->doneCurrent();
}

TilePlan tilePlan(const QSize& picture, int largestSide)
{
    TilePlan plan;
    if (picture.isEmpty())
        return plan;
    plan.columns = evenParts(picture.width(), largestSide);
    plan.rows = evenParts(picture.height(), largestSide);
    plan.tile = QSize(picture.width() / plan.columns, picture.height() / plan.rows);
    return plan;
}

QImage renderInTiles(vtkRenderWindow* window, const QSize& size, int largestTile, const TileStep& betweenTiles,
                     const TileDrawing& drawTile)
{
    if (size.isEmpty())
        return QImage();
    const TilePlan plan = tilePlan(size, largestTile);
    const int tileWidth = plan.tile.width(), tileHeight = plan.tile.height();
    window->SetSize(tileWidth, tileHeight);
    window->SetTileScale(plan.columns, plan.rows);

    // The scene is opaque: the alpha VTK leaves in its frame buffer is dropped.
    QImage image(size, QImage::Format_RGBX8888);
    {
        TileCameras cameras(window);
        vtkNew<vtkUnsignedCharArray> pixels;
        const vtkIdType tileBytes = vtkIdType(tileWidth) * tileHeight * 4;
        for (int done = 0; done < plan.count(); ++done) {
            if (betweenTiles && !betweenTiles(done, plan.count())) {
                image = QImage();
                break;
            }
            releaseQtContext();
            // Tiles count from the bottom left, as VTK's rows do.
            const int column = done % plan.columns, row = done / plan.columns;
            const double tile[4] = {double(column) / plan.columns, double(row) / plan.rows,
                                    double(column + 1) / plan.columns, double(row + 1) / plan.rows};
            window->SetTileViewport(tile[0], tile[1], tile[2], tile[3]);
            cameras.aimAt(tile);
            if (drawTile)
                drawTile(QRect(column * tileWidth, row * tileHeight, tileWidth, tileHeight));
            else
                window->Render();
            window->GetRGBACharPixelData(0, 0, tileWidth - 1, tileHeight - 1, 0, pixels);
            if (pixels->GetNumberOfValues() != tileBytes) {
                image = QImage();
                break;
            }
            for (int y = 0; y < tileHeight; ++y)
                std::memcpy(image.scanLine(size.height() - 1 - (row * tileHeight + y)) +
                                std::size_t(column) * tileWidth * 4,
                            pixels->GetPointer(vtkIdType(y) * tileWidth * 4), std::size_t(tileWidth) * 4);
        }
        if (!image.isNull() && betweenTiles && !betweenTiles(plan.count(), plan.count()))
            image = QImage();
        releaseQtContext();
    }
    window->SetTileScale(1, 1);
    window->SetTileViewport(0.0, 0.0, 1.0, 1.0);
    return image;
}

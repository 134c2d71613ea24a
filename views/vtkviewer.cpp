/*
 * Sets up the profile view and the parts of its state that need no scene build. The constructor
 * gives the widget a white renderer and the view's own interactor style. The palette setter
 * rebuilds the colour mapping only once a grid exists, and a resize moves only the axes text and
 * the title. resetView resets the camera before showProfile runs, and windowSize prefers the
 * render window's own pixel size over the widget's scaled size.
 */
#include "views/vtkviewer.h"

#include "views/vtkviewerinteractor.h"

#include <QResizeEvent>
#include <iostream>
#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkCubeAxesActor.h>
#include <vtkDoubleArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkGenericRenderWindowInteractor.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkPoints.h>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>

vtkViewer::vtkViewer(QWidget* parent)
    : VtkOpenGLBridge(parent)
{
    if (objectName().isEmpty())
        setObjectName("vtkViewer");
    resize(400, 300);
    setWindowTitle(tr("Form"));

    // Turns off VTK warning output for every VTK object in the process, not only this view's.
    vtkObject::GlobalWarningDisplayOff();
    renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->ResetCamera();
    renderer->SetBackground(1.0, 1.0, 1.0);
    renderWindow()->AddRenderer(renderer);
    // vtkNew releases its reference at scope end; the interactor holds its own reference, so the
    // style stays alive.
    vtkNew<vtkViewerInteractor> style;
    interactor()->SetInteractorStyle(style);
}

vtkViewer::~vtkViewer() = default;

void vtkViewer::setPalette(const ColorPalette& newPalette)
{
    // Skips the copy when the caller hands back this view's own palette.
    if (&newPalette != &palette)
        palette = newPalette;
    // Without a grid there is no layer range to map yet; updateAllLayers builds the mapping with
    // the layers.
    if (grid)
        updateColorTransferFunction();
}

void vtkViewer::resetView(int type)
{
    renderer->ResetCamera();
    showProfile(type);
}

void vtkViewer::resizeEvent(QResizeEvent* event)
{
    // Only the axes' text and the title's place follow the size; they are
    // set before the view draws its frame at the new size. Building the
    // whole scene again cost a frame's work at every resize.
    if (grid) {
        // Event sizes are in device-independent units; the ratio turns them into the pixels the
        // axes and title are laid out in.
        const qreal ratio = devicePixelRatioF();
        if (cubeAxes && renderer->HasViewProp(cubeAxes))
            cubeAxes->SetScreenSize(axesScreenSizeFor(int(event->size().width() * ratio)));
        placeTitle(int(event->size().height() * ratio));
    }
    VtkOpenGLBridge::resizeEvent(event);
}

vtkSmartPointer<vtkDoubleArray> vtkViewer::getValues()
{
    std::cout << "getValues" << std::endl << "showType: " << showType << std::endl;
    return layerArray(isolineLayer(showType));
}

std::array<int, 2> vtkViewer::windowSize()
{
    const int* actual = renderWindow()->GetActualSize();
    // When the render window reports no positive size, the widget size is scaled by the pixel
    // ratio instead, e.g. 400×300 at ratio 2 gives 800×600.
    if (actual && actual[0] > 0 && actual[1] > 0)
        return {actual[0], actual[1]};
    const qreal ratio = devicePixelRatioF();
    return {int(width() * ratio), int(height() * ratio)};
}

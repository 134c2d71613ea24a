#include "views/vtkviewer.h"

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>

vtkViewer::vtkViewer(QWidget* parent)
    : VtkOpenGLBridge(parent)
{
    setObjectName(objectName().isEmpty() ? QString("vtkViewer") : objectName());
    renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(1.0, 1.0, 1.0);
    renderWindow()->AddRenderer(renderer);
}

void vtkViewer::setPalette(const ColorPalette& newPalette)
{
    if (&newPalette != &palette)
        palette = newPalette;
}

void vtkViewer::showProfile(int type)
{
    if (type != 6)
        showType = type;
    renderScene();
}

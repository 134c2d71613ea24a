#pragma once
// Mouse and keys of the profile view: VTK's 2-D image style, except that a
// left press acts only with Shift held (Shift+drag pans) and that the x, y
// and z keys, whose image-style views would turn the flat profile edge-on,
// do nothing. Right drag and the wheel zoom, the middle button pans.

#include <vtkInteractorStyleImage.h>

class vtkViewerInteractor : public vtkInteractorStyleImage {
public:
    static vtkViewerInteractor* New();
    vtkTypeMacro(vtkViewerInteractor, vtkInteractorStyleImage);

    void OnLeftButtonDown() override;
    void OnKeyPress() override;
    void OnChar() override;

protected:
    vtkViewerInteractor() = default;
};

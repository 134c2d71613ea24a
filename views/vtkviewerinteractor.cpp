/*
 * Reports each left press and key on standard output while handling mouse and keys through VTK's
 * image interactor style. A left press reaches the image style only with Shift held. OnChar
 * swallows the x, y and z characters so the image style never acts on them, while OnKeyPress only
 * prints what was pressed.
 */
#include "views/vtkviewerinteractor.h"

#include <iostream>
#include <string>
#include <vtkObjectFactory.h>
#include <vtkRenderWindowInteractor.h>

vtkStandardNewMacro(vtkViewerInteractor);

void vtkViewerInteractor::OnLeftButtonDown()
{
    vtkRenderWindowInteractor* interactor = GetInteractor();
    // Without Shift the press is printed but the image style never sees it, so none of its
    // left-button interaction starts.
    if (interactor->GetShiftKey()) {
        std::cout << "Shift held. ";
        vtkInteractorStyleImage::OnLeftButtonDown();
    }
    if (interactor->GetControlKey())
        std::cout << "Control held. ";
    if (interactor->GetAltKey())
        std::cout << "Alt held. ";
    std::cout << "Pressed left mouse button." << std::endl;
}

void vtkViewerInteractor::OnKeyPress()
{
    const char* symbol = GetInteractor()->GetKeySym();
    // GetKeySym can return null; it becomes an empty string, which matches none of the keys below.
    const std::string key = symbol ? symbol : "";
    std::cout << "Pressed " << key << std::endl;
    if (key == "z" || key == "Z")
        std::cout << "Z Reset to an axial view - Disabled" << std::endl;
    else if (key == "y" || key == "Y")
        std::cout << "Y Reset to an coronal view - Disabled" << std::endl;
    else if (key == "x" || key == "X")
        std::cout << "X Reset to an sagittal view - Disabled" << std::endl;
}

void vtkViewerInteractor::OnChar()
{
    switch (GetInteractor()->GetKeyCode()) {
    case 'x': case 'X': case 'y': case 'Y': case 'z': case 'Z':
        return;
    default:
        vtkInteractorStyleImage::OnChar();
    }
}

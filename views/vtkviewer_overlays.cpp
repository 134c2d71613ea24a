// STAND-IN for the profile overlays (isolines and filled bands, rays,
// geophone and shot markers, refractor depths) until they are built: each
// operation adds nothing to the renderer. Replace this file with the overlays.
#include "views/vtkviewer.h"

void vtkViewer::addContourActor(vtkRenderer*, int, vtkTextProperty*)
{
}

void vtkViewer::addRaysActor(vtkRenderer*)
{
}

void vtkViewer::addGeophoneMarkers(vtkRenderer*)
{
}

void vtkViewer::addShotMarkers(vtkRenderer*)
{
}

void vtkViewer::addRefractionActor(vtkRenderer*)
{
}

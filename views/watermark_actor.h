#pragma once
// The program's watermark as a 2-D actor over a VTK scene (the off-screen
// pictures of the profile view).

#include <vtkSmartPointer.h>

class vtkRenderer;

// Adds one 2-D actor with the watermark stretched to width x height at the
// viewport's origin; the renderer keeps it. A missing picture adds an empty one.
// The event loop turns while the picture-sized image is prepared.
void addWatermarkActor(vtkSmartPointer<vtkRenderer> renderer, unsigned width, unsigned height);

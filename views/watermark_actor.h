#pragma once
// The program's watermark as 2-D actors over a VTK scene (the off-screen
// pictures of the profile view).

#include <vtkSmartPointer.h>

class vtkRenderer;

// Adds the watermark stretched to width x height at the viewport's origin,
// cut into 2-D actors of at most 1024 pixels a side that lie edge to edge;
// the renderer keeps them. A missing picture or an empty size adds one
// actor with one transparent pixel. The event loop turns while the
// picture-sized image is prepared.
void addWatermarkActor(vtkSmartPointer<vtkRenderer> renderer, unsigned width, unsigned height);

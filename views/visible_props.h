#pragma once
// Scenes shown or drawn a prop at a time.

#include <vector>

class vtkProp;
class vtkRenderer;

// Hides the renderer's visible props and returns them in its order.
std::vector<vtkProp*> hideVisibleProps(vtkRenderer* renderer);

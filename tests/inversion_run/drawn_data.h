#pragma once
// What the profile view's actors draw, to tell kept pieces from new ones.

#include "views/vtkviewer.h"

#include <set>
#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

namespace inversion_run {

// The data sets the view's actors draw.
inline std::set<vtkDataObject*> drawnData(vtkViewer& view)
{
    std::set<vtkDataObject*> drawn;
    vtkPropCollection* props = view.renderer->GetViewProps();
    props->InitTraversal();
    while (vtkProp* prop = props->GetNextProp())
        if (auto* actor = vtkActor::SafeDownCast(prop); actor && actor->GetMapper())
            drawn.insert(actor->GetMapper()->GetInputDataObject(0, 0));
    return drawn;
}

}  // namespace inversion_run

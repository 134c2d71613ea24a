#pragma once
// How many of a renderer's props are visible: a scene shown a prop a frame
// holds one more in each frame.

#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

inline int visiblePropCount(vtkRenderer* renderer)
{
    int visible = 0;
    vtkPropCollection* props = renderer->GetViewProps();
    vtkCollectionSimpleIterator at;
    props->InitTraversal(at);
    while (vtkProp* prop = props->GetNextProp(at))
        visible += prop->GetVisibility() ? 1 : 0;
    return visible;
}

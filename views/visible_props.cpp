/*
 * Turns off each visible prop of the renderer and returns those props in collection order.
 */
#include "views/visible_props.h"

#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

std::vector<vtkProp*> hideVisibleProps(vtkRenderer* renderer)
{
    std::vector<vtkProp*> hidden;
    vtkPropCollection* props = renderer->GetViewProps();
    vtkCollectionSimpleIterator at;
    props->InitTraversal(at);
    // Props already hidden stay out of the list, so turning the list back on never reveals them.
    while (vtkProp* prop = props->GetNextProp(at))
        if (prop->GetVisibility()) {
            hidden.push_back(prop);
            prop->VisibilityOff();
        }
    return hidden;
}

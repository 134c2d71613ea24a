#pragma once
// What a profile scene holds: its colour bar, title and props.

#include <vtkActor2DCollection.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkScalarBarActor.h>
#include <vtkTextActor.h>

template <class T>
T* find2D(vtkRenderer* renderer)
{
    // GetActors2D rebuilds its collection on every call: take it once.
    vtkActor2DCollection* actors = renderer->GetActors2D();
    actors->InitTraversal();
    while (vtkActor2D* actor = actors->GetNextActor2D())
        if (T* found = T::SafeDownCast(actor))
            return found;
    return nullptr;
}

inline vtkScalarBarActor* scalarBarOf(vtkRenderer* renderer)
{
    return find2D<vtkScalarBarActor>(renderer);
}

inline vtkTextActor* titleOf(vtkRenderer* renderer)
{
    return find2D<vtkTextActor>(renderer);
}

inline int count2D(vtkRenderer* renderer)
{
    return renderer->GetActors2D()->GetNumberOfItems();
}

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vector>

// The 3-D actors of a renderer, in the order they were added.
inline std::vector<vtkActor*> actorsOf(vtkRenderer* renderer)
{
    std::vector<vtkActor*> actors;
    vtkActorCollection* collection = renderer->GetActors();
    collection->InitTraversal();
    while (vtkActor* actor = collection->GetNextActor())
        actors.push_back(actor);
    return actors;
}

// The polydata an actor's mapper draws (its input, updated).
inline vtkPolyData* polyDataOf(vtkActor* actor)
{
    vtkMapper* mapper = actor->GetMapper();
    mapper->Update();
    return vtkPolyData::SafeDownCast(mapper->GetInputAsDataSet());
}

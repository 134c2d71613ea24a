/*
 * Caches the stripped isolines of a contour filter. prepare records the filter, its input, the
 * value array and their modification times, and builds a twin filter on a shallow copy of the
 * input. join runs the twin through a stripper once and keeps the polylines. serves compares the
 * recorded pointers and times with the current ones, and is false until join has produced lines.
 */
#include "views/contour_lines.h"

#include <vtkContourFilter.h>
#include <vtkDataArray.h>
#include <vtkDataSet.h>
#include <vtkPointData.h>
#include <vtkPointSet.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStripper.h>
#include <vtkStructuredGrid.h>

namespace {

// Returns zero for data that is not a point set or has no points, so such inputs always compare
// equal on this time.
vtkMTimeType pointsTimeOf(vtkDataSet* data)
{
    auto* points = vtkPointSet::SafeDownCast(data);
    return points && points->GetPoints() ? points->GetPoints()->GetMTime() : 0;
}

}  // namespace

ContourLines ContourLines::prepare(vtkContourFilter* filter, vtkStructuredGrid* grid, vtkDataArray* values)
{
    ContourLines made;
    made.filter = filter;
    made.filterTime = filter ? filter->GetMTime() : 0;
    made.input = filter ? vtkDataSet::SafeDownCast(filter->GetInput()) : nullptr;
    made.pointsTime = pointsTimeOf(made.input);
    made.values = values;
    made.valuesTime = values ? values->GetMTime() : 0;
    if (!made.input)
        return made;
    // A copy of the input sharing its points and arrays, with the scalars
    // the view's grid would have: the filter's own input is left alone.
    vtkSmartPointer<vtkDataSet> copy;
    // NewInstance returns an object that the caller already holds one reference to; TakeReference
    // adopts that reference without adding another.
    copy.TakeReference(made.input->NewInstance());
    copy->ShallowCopy(made.input);
    if (made.input == grid && values)
        copy->GetPointData()->SetScalars(values);
    made.work = vtkSmartPointer<vtkContourFilter>::New();
    made.work->SetInputData(copy);
    // filter cannot be null here, because input was taken from it.
    made.work->SetNumberOfContours(filter->GetNumberOfContours());
    for (int k = 0; k < filter->GetNumberOfContours(); ++k)
        made.work->SetValue(k, filter->GetValue(k));
    made.work->SetComputeNormals(filter->GetComputeNormals());
    made.work->SetComputeGradients(filter->GetComputeGradients());
    made.work->SetComputeScalars(filter->GetComputeScalars());
    made.work->SetGenerateTriangles(filter->GetGenerateTriangles());
    return made;
}

void ContourLines::join()
{
    if (!work)
        return;
    auto stripper = vtkSmartPointer<vtkStripper>::New();
    stripper->SetInputConnection(work->GetOutputPort());
    stripper->Update();
    lines = stripper->GetOutput();
    // Dropping the twin releases it together with the copied input. A second join finds no work
    // and keeps the lines.
    work = nullptr;
}

bool ContourLines::serves(vtkContourFilter* otherFilter, vtkStructuredGrid* grid, vtkDataArray* otherValues) const
{
    if (!lines || !filter || filter != otherFilter || filter->GetMTime() != filterTime)
        return false;
    if (input != vtkDataSet::SafeDownCast(filter->GetInput()) || pointsTimeOf(input) != pointsTime)
        return false;
    // The values only count on the view's grid, where they are made active.
    if (input != grid)
        return true;
    // With no values, only the null pointer must match. Otherwise it must be the same array,
    // unmodified since prepare.
    return values == otherValues && (!values || values->GetMTime() == valuesTime);
}

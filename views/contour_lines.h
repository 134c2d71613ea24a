#pragma once
// The isolines of the contour command joined into polylines, kept with what
// they were drawn from: a scene of the same filter, grid and values draws
// them again without contouring the whole grid (a big survey's contouring
// holds the window for a quarter of a second and more).

#include <vtkSmartPointer.h>
#include <vtkType.h>

class vtkContourFilter;
class vtkDataArray;
class vtkDataSet;
class vtkPolyData;
class vtkStructuredGrid;

struct ContourLines {
    vtkSmartPointer<vtkContourFilter> filter;
    vtkMTimeType filterTime = 0;
    vtkSmartPointer<vtkDataSet> input;
    vtkMTimeType pointsTime = 0;
    vtkSmartPointer<vtkDataArray> values;
    vtkMTimeType valuesTime = 0;
    vtkSmartPointer<vtkPolyData> lines;  // the stripped lines, with their scalars

    // What `filter` gives, stripped, when `values` are the active scalars of
    // `grid` (the view's; a filter on another grid contours its own scalars).
    // The input is copied here, on the caller's thread; `join` then does the
    // work and may run on any thread while the grid and values stand still.
    static ContourLines prepare(vtkContourFilter* filter, vtkStructuredGrid* grid, vtkDataArray* values);
    void join();
    bool serves(vtkContourFilter* filter, vtkStructuredGrid* grid, vtkDataArray* values) const;

private:
    vtkSmartPointer<vtkContourFilter> work;  // a twin of `filter` on a copy of its input
};

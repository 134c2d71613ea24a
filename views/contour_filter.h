#pragma once
// The contour filter of the profile view: isolines of one layer array over
// the view's structured grid, at equally spaced and/or custom values.

#include <set>
#include <vector>
#include <vtkSmartPointer.h>

class vtkContourFilter;
class vtkDoubleArray;
class vtkStructuredGrid;

// The contour values for an array whose values run from minimum to maximum,
// ascending, each once. With count > 1 and no custom value: count + 1 values
// from minimum to maximum inclusive. Otherwise the custom values together
// with the middle of the range (count 1) or count values from minimum to
// maximum inclusive (count 2 or more).
std::vector<double> contourValues(double minimum, double maximum, const std::set<double>& isovalues, int count);

// A filter (not yet run) on the grid with the array as its active scalars.
// The range is the array's smallest value over all points and its largest
// over the visible (not blanked) points; values that are not finite count
// for neither. An array whose length is not the grid's point count (a layer
// of another grid) gets no values and does not become the grid's scalars.
vtkSmartPointer<vtkContourFilter> createContourFilter(vtkStructuredGrid* grid, vtkDoubleArray* array,
                                                      std::set<double> isovalues, int count);

/*
 * Picks contour values for one layer array over a structured grid and sets them on a new VTK
 * contour filter. createContourFilter checks the grid and array, makes the array the grid's active
 * scalars, finds the value range, and then asks contourValues for the sorted, distinct values to
 * set.
 */
#include "views/contour_filter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkStructuredGrid.h>

std::vector<double> contourValues(double minimum, double maximum, const std::set<double>& isovalues, int count)
{
    std::set<double> values;
    if (count > 1 && isovalues.empty()) {
        // Example: a range of 0 to 10 with count 5 gives 0, 2, 4, 6, 8 and 10. A count below 2
        // with no custom value skips this branch; count 1 then gives only the middle, and a count
        // of 0 or less gives no values at all.
        for (int j = 0; j <= count; ++j)
            values.insert(minimum + j * (maximum - minimum) / count);
        return {values.begin(), values.end()};
    }
    values = isovalues;
    if (count == 1)
        values.insert((minimum + maximum) / 2.0);
    // This step divides by count - 1, so both ends are included. For example, range 0 to 10 with
    // count 3 adds 0, 5 and 10 to the custom values, and the set drops any duplicates.
    for (int j = 0; count > 1 && j < count; ++j)
        values.insert(minimum + j * (maximum - minimum) / (count - 1));
    return {values.begin(), values.end()};
}

vtkSmartPointer<vtkContourFilter> createContourFilter(vtkStructuredGrid* grid, vtkDoubleArray* array,
                                                      std::set<double> isovalues, int count)
{
    auto filter = vtkSmartPointer<vtkContourFilter>::New();
    filter->SetNumberOfContours(0);  // a new filter holds one value, 0
    if (!grid)
        return filter;
    filter->SetInputData(grid);
    if (!array || array->GetNumberOfTuples() != grid->GetNumberOfPoints() || array->GetNumberOfComponents() != 1)
        return filter;
    grid->GetPointData()->SetScalars(array);

    // Starting from opposite extremes lets any qualifying value replace them. If nothing
    // qualifies, minimum stays above maximum.
    double minimum = std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::lowest();
    for (vtkIdType k = 0; k < array->GetNumberOfTuples(); ++k) {
        const double value = array->GetValue(k);
        if (!std::isfinite(value))
            continue;
        minimum = std::min(minimum, value);
        if (grid->IsPointVisible(k))
            maximum = std::max(maximum, value);
    }
    // No value that can be drawn: no isoline either (and no value overflows).
    if (minimum > maximum)
        return filter;
    const std::vector<double> values = contourValues(minimum, maximum, isovalues, count);
    filter->SetNumberOfContours(int(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        filter->SetValue(int(i), values[i]);
    return filter;
}

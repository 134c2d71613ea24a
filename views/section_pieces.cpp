#include "views/section_pieces.h"

#include <algorithm>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStructuredGrid.h>
#include <vtkStructuredGridGeometryFilter.h>

namespace {

vtkSmartPointer<vtkPolyData> surfaceOf(vtkStructuredGrid* grid, const int* extent)
{
    auto surface = vtkSmartPointer<vtkStructuredGridGeometryFilter>::New();
    surface->SetInputData(grid);
    if (extent)
        surface->SetExtent(extent[0], extent[1], extent[2], extent[3], extent[4], extent[5]);
    surface->Update();
    return surface->GetOutput();
}

} // namespace

std::vector<vtkSmartPointer<vtkPolyData>> sectionPieces(vtkStructuredGrid* grid, vtkDataArray* values,
                                                         std::size_t cellsPerPiece)
{
    if (!grid)
        return {};
    // A grid of its own sharing the points and arrays, coloured by `values`.
    auto coloured = vtkSmartPointer<vtkStructuredGrid>::New();
    coloured->ShallowCopy(grid);
    coloured->GetPointData()->SetScalars(values);

    int dimensions[3] = {0, 0, 0};
    coloured->GetDimensions(dimensions);
    const int cellColumns = std::max(dimensions[0] - 1, 1);
    const int cellRows = dimensions[1] - 1;
    const int rowsPerPiece = std::max(1, int(cellsPerPiece / std::size_t(cellColumns)));
    // A grid of one row or column, or a plane other than rows by columns, stays whole.
    if (dimensions[0] < 2 || cellRows < 1 || dimensions[2] != 1 || cellRows <= rowsPerPiece)
        return {surfaceOf(coloured, nullptr)};
    std::vector<vtkSmartPointer<vtkPolyData>> pieces;
    for (int first = 0; first < cellRows; first += rowsPerPiece) {
        const int extent[6] = {0, dimensions[0] - 1, first, std::min(first + rowsPerPiece, cellRows), 0, 0};
        pieces.push_back(surfaceOf(coloured, extent));
    }
    return pieces;
}

ProfileSection ProfileSection::cut(vtkStructuredGrid* grid, vtkDataArray* values, std::size_t cellsPerPiece)
{
    ProfileSection section;
    section.grid = grid;
    section.values = values;
    section.pointsTime = grid && grid->GetPoints() ? grid->GetPoints()->GetMTime() : 0;
    section.valuesTime = values ? values->GetMTime() : 0;
    section.pieces = sectionPieces(grid, values, cellsPerPiece);
    return section;
}

bool ProfileSection::serves(vtkStructuredGrid* otherGrid, vtkDataArray* otherValues) const
{
    if (!grid || grid != otherGrid || values != otherValues)
        return false;
    const unsigned long long points = grid->GetPoints() ? grid->GetPoints()->GetMTime() : 0;
    return points == pointsTime && (!values || values->GetMTime() == valuesTime);
}

/*
 * Turns a structured grid and one value array into polygon pieces for drawing, and keeps recent
 * results for reuse. colouredGrid makes a shallow copy stripped down to the values and the ghost
 * array. piecesOf slices that copy into bands of cell rows through extents of
 * vtkStructuredGridGeometryFilter. ProfileSection does both steps at once (cut) or in two halves
 * (prepare, then cutPieces), and records the modification times of the points and values so that
 * serves can tell whether a cut still matches. KeptSections holds up to kKept such cuts of one
 * grid, the newest first.
 */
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

// A grid of its own sharing the points, coloured by `values`. Of the arrays
// only the blanking goes along: the pieces would copy every other layer
// point by point, and nothing draws them.
vtkSmartPointer<vtkStructuredGrid> colouredGrid(vtkStructuredGrid* grid, vtkDataArray* values)
{
    auto coloured = vtkSmartPointer<vtkStructuredGrid>::New();
    coloured->ShallowCopy(grid);
    vtkPointData* data = coloured->GetPointData();
    // Walks from the last array down, because RemoveArray(k) moves every later array one index
    // down.
    for (int k = data->GetNumberOfArrays() - 1; k >= 0; --k) {
        vtkAbstractArray* array = data->GetAbstractArray(k);
        if (array != values && array != grid->GetPointGhostArray())
            data->RemoveArray(k);
    }
    data->SetScalars(values);
    return coloured;
}

std::vector<vtkSmartPointer<vtkPolyData>> piecesOf(vtkStructuredGrid* coloured, std::size_t cellsPerPiece)
{
    int dimensions[3] = {0, 0, 0};
    coloured->GetDimensions(dimensions);
    // A grid of one point column still gets a divisor of 1; it is returned whole just below.
    const int cellColumns = std::max(dimensions[0] - 1, 1);
    const int cellRows = dimensions[1] - 1;
    // rowsPerPiece is at least 1 even when one row has more cells than cellsPerPiece. Example: 401
    // by 501 points give 400 cell columns, 500 cell rows and 60000 / 400 = 150 rows per piece.
    const int rowsPerPiece = std::max(1, int(cellsPerPiece / std::size_t(cellColumns)));
    // A grid of one row or column, or a plane other than rows by columns, stays whole.
    if (dimensions[0] < 2 || cellRows < 1 || dimensions[2] != 1 || cellRows <= rowsPerPiece)
        return {surfaceOf(coloured, nullptr)};
    std::vector<vtkSmartPointer<vtkPolyData>> pieces;
    for (int first = 0; first < cellRows; first += rowsPerPiece) {
        // Extents count points, so a band covers point rows first..first+rowsPerPiece and its last
        // row is the next band's first. In the example, bands start at 0, 150, 300 and 450, and
        // the last ends at row 500.
        const int extent[6] = {0, dimensions[0] - 1, first, std::min(first + rowsPerPiece, cellRows), 0, 0};
        pieces.push_back(surfaceOf(coloured, extent));
    }
    return pieces;
}

} // namespace

std::vector<vtkSmartPointer<vtkPolyData>> sectionPieces(vtkStructuredGrid* grid, vtkDataArray* values,
                                                         std::size_t cellsPerPiece)
{
    if (!grid)
        return {};
    return piecesOf(colouredGrid(grid, values), cellsPerPiece);
}

ProfileSection ProfileSection::cut(vtkStructuredGrid* grid, vtkDataArray* values, std::size_t cellsPerPiece)
{
    ProfileSection section = prepare(grid, values);
    section.cutPieces(cellsPerPiece);
    return section;
}

ProfileSection ProfileSection::prepare(vtkStructuredGrid* grid, vtkDataArray* values)
{
    ProfileSection section;
    section.grid = grid;
    section.values = values;
    // These times are what serves later compares against; a missing points set or values array is
    // recorded as 0.
    section.pointsTime = grid && grid->GetPoints() ? grid->GetPoints()->GetMTime() : 0;
    section.valuesTime = values ? values->GetMTime() : 0;
    section.coloured = grid ? colouredGrid(grid, values) : nullptr;
    return section;
}

void ProfileSection::cutPieces(std::size_t cellsPerPiece)
{
    if (coloured)
        pieces = piecesOf(coloured, cellsPerPiece);
    // The coloured copy is dropped after cutting, so a second cutPieces leaves the pieces as they
    // are.
    coloured = nullptr;
}

const ProfileSection* KeptSections::find(vtkStructuredGrid* grid, vtkDataArray* values) const
{
    for (const ProfileSection& section : sections)
        if (section.serves(grid, values))
            return &section;
    return nullptr;
}

const ProfileSection& KeptSections::keep(ProfileSection section)
{
    // The same grid and values cut again replace the older cut; the
    // sections of another grid will serve no scene again.
    sections.erase(std::remove_if(sections.begin(), sections.end(),
                                  [&](const ProfileSection& kept) {
                                      // Only sections of the same grid with other values stay. The
                                      // new section then goes first, and the list is cut to kKept,
                                      // dropping the oldest.
                                      return kept.grid != section.grid || kept.values == section.values;
                                  }),
                   sections.end());
    sections.insert(sections.begin(), std::move(section));
    if (sections.size() > kKept)
        sections.resize(kKept);
    // The reference lives until the next keep or clear changes the vector.
    return sections.front();
}

bool ProfileSection::serves(vtkStructuredGrid* otherGrid, vtkDataArray* otherValues) const
{
    if (!grid || grid != otherGrid || values != otherValues)
        return false;
    const unsigned long long points = grid->GetPoints() ? grid->GetPoints()->GetMTime() : 0;
    // Changed points or values carry a newer MTime, so the old cut no longer serves; null values
    // match only null values and have no time to check.
    return points == pointsTime && (!values || values->GetMTime() == valuesTime);
}

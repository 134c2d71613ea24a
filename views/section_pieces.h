#pragma once
// The coloured section of the profile cut in bands of rows, each band drawn
// by an actor of its own: a new scene shown a prop a frame builds one band's
// buffers a frame instead of the whole section's (a big survey's section
// cost half a second in one frame). Neighbouring bands share their boundary
// row, so together they hold the very cells of the whole section, drawn
// pixel for pixel as one piece.

#include <cstddef>
#include <vector>
#include <vtkSmartPointer.h>

class vtkDataArray;
class vtkPolyData;
class vtkStructuredGrid;

// About the cells a frame builds under a software GL well inside a frame's
// time slice.
constexpr std::size_t kSectionCellsPerPiece = 60000;

// The section of `grid` (its blanked points' cells left out) coloured by
// `values` (no colours when null), in pieces of about `cellsPerPiece` cells,
// in the grid's row order. Data only: may be built on any thread while the grid
// and the values stand still; the grid itself is not changed.
std::vector<vtkSmartPointer<vtkPolyData>> sectionPieces(vtkStructuredGrid* grid, vtkDataArray* values,
                                                         std::size_t cellsPerPiece = kSectionCellsPerPiece);

// A section cut beforehand and what it was cut from: it serves a scene of
// the same grid, points and values unchanged since.
struct ProfileSection {
    vtkSmartPointer<vtkStructuredGrid> grid;
    vtkSmartPointer<vtkDataArray> values;
    unsigned long long pointsTime = 0;
    unsigned long long valuesTime = 0;
    std::vector<vtkSmartPointer<vtkPolyData>> pieces;

    static ProfileSection cut(vtkStructuredGrid* grid, vtkDataArray* values,
                              std::size_t cellsPerPiece = kSectionCellsPerPiece);
    // The same in two halves: `prepare` takes what the cut reads on the
    // caller's thread, then `cutPieces` cuts, on any thread, without
    // touching the grid while the caller goes on with it.
    static ProfileSection prepare(vtkStructuredGrid* grid, vtkDataArray* values);
    void cutPieces(std::size_t cellsPerPiece = kSectionCellsPerPiece);
    bool serves(vtkStructuredGrid* grid, vtkDataArray* values) const;

private:
    vtkSmartPointer<vtkStructuredGrid> coloured;  // what the pieces are cut from
};

// The sections of the last few layers shown, the newest first: a switch back
// to one of them draws it without cutting it again (a big survey's cut holds
// the window a quarter of a second). Each holds the whole section's points
// and cells, so only a few are kept.
class KeptSections {
public:
    static constexpr std::size_t kKept = 3;
    // The kept section that serves the grid and values, or null.
    const ProfileSection* find(vtkStructuredGrid* grid, vtkDataArray* values) const;
    // Keeps a section, the newest, dropping those of other grids and the
    // oldest beyond kKept.
    const ProfileSection& keep(ProfileSection section);
    void clear() { sections.clear(); }

private:
    std::vector<ProfileSection> sections;
};

// The sections the profile view keeps for switches back to a layer: found
// by their grid and values, the newest few kept, none of a replaced grid.
#include <gtest/gtest.h>

#include "views/section_pieces.h"

#include <vtkDoubleArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStructuredGrid.h>

namespace {

// Tests KeptSections, the store of cut sections the profile view reuses. keep() adds sections made
// by ProfileSection::cut. find() returns one only for the same grid object and for values
// unchanged since the cut. The store holds the newest kKept sections, and keeping a section of
// another grid drops the old grid's sections. A second test checks that prepare followed by
// cutPieces matches a single cut. smallGrid lays out points row by row at x = column and y = -row.
vtkSmartPointer<vtkStructuredGrid> smallGrid(int columns, int rows)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            points->InsertNextPoint(c, -r, 0.0);
    auto grid = vtkSmartPointer<vtkStructuredGrid>::New();
    grid->SetDimensions(columns, rows, 1);
    grid->SetPoints(points);
    return grid;
}

// Uses value + k, so every point differs, and layers started from different values differ too.
vtkSmartPointer<vtkDoubleArray> layer(vtkStructuredGrid* grid, double value)
{
    auto values = vtkSmartPointer<vtkDoubleArray>::New();
    for (vtkIdType k = 0; k < grid->GetNumberOfPoints(); ++k)
        values->InsertNextValue(value + double(k));
    return values;
}

TEST(KeptSections, TheNewestFewOfTheShownGridServeAgain)
{
    const auto grid = smallGrid(6, 4);
    std::vector<vtkSmartPointer<vtkDoubleArray>> layers;
    // Keeps one more section than the store holds, so exactly the first is pushed out.
    for (int k = 0; k < int(KeptSections::kKept) + 1; ++k)
        layers.push_back(layer(grid, 10.0 * k));
    KeptSections kept;
    for (vtkDoubleArray* values : layers)
        kept.keep(ProfileSection::cut(grid, values));
    EXPECT_EQ(kept.find(grid, layers.front()), nullptr) << "the oldest beyond the kept few stays";
    for (std::size_t k = 1; k < layers.size(); ++k) {
        const ProfileSection* found = kept.find(grid, layers[k]);
        ASSERT_NE(found, nullptr) << k;
        EXPECT_EQ(found->values.Get(), layers[k].Get());
        EXPECT_FALSE(found->pieces.empty());
    }
    // Values changed since the cut: their section no longer serves.
    layers.back()->SetValue(0, -1.0);
    layers.back()->Modified();
    EXPECT_EQ(kept.find(grid, layers.back()), nullptr);

    // A section of a new grid: the old grid's sections go.
    const auto other = smallGrid(6, 4);
    const auto otherValues = layer(other, 0.0);
    kept.keep(ProfileSection::cut(other, otherValues));
    EXPECT_NE(kept.find(other, otherValues), nullptr);
    // The last layer is skipped, because the test has already shown it stale.
    for (std::size_t k = 1; k + 1 < layers.size(); ++k)
        EXPECT_EQ(kept.find(grid, layers[k]), nullptr) << k;
}

TEST(KeptSections, CutInTwoHalvesIsTheWholeCut)
{
    // A 300 x 500 grid has 150000 points. Both cuts get the same argument, 20000, and the test
    // requires more than one piece.
    const auto grid = smallGrid(300, 500);
    const auto values = layer(grid, 1.0);
    // A blanked point makes both cuts deal with the same hole.
    grid->BlankPoint(17);
    // prepare makes no pieces. cutPieces then fills them, and the result must match cut in each
    // piece's polygon and point counts.
    ProfileSection halves = ProfileSection::prepare(grid, values);
    EXPECT_TRUE(halves.pieces.empty());
    halves.cutPieces(20000);
    const ProfileSection whole = ProfileSection::cut(grid, values, 20000);
    ASSERT_EQ(halves.pieces.size(), whole.pieces.size());
    ASSERT_GT(whole.pieces.size(), 1u);
    for (std::size_t k = 0; k < whole.pieces.size(); ++k) {
        EXPECT_EQ(halves.pieces[k]->GetNumberOfPolys(), whole.pieces[k]->GetNumberOfPolys());
        EXPECT_EQ(halves.pieces[k]->GetNumberOfPoints(), whole.pieces[k]->GetNumberOfPoints());
    }
    EXPECT_TRUE(halves.serves(grid, values));
}

}  // namespace

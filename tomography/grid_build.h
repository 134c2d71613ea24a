#pragma once
// TomoDocument::buildGrid in steps, for a caller that builds the cells on
// another thread and may give the build up: the ground the grid stands on
// and the cells are made beside the document, which changes only when the
// finished grid is put in.

#include <atomic>
#include <memory>
#include <vector>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

// The line a grid covers, from the receivers and shots.
struct GridExtent {
    double length = 0.0;        // m, a metre beyond each end
    double cellSizeHint = 0.0;  // m, a quarter of the smallest receiver spacing
    double xOffset = 0.0;       // shift that puts the line's first point at 1 m
};
GridExtent gridExtentOf(const TomoDocument& doc);

// Columns of cellSide that cover a line of `length` metres: a part of a cell
// at the end takes a whole one, so that the last receiver and shot lie on
// the grid (a length a whole number of cells long, up to rounding, adds none).
double gridColumnsFor(double length, double cellSide);

// The survey line shifted by its offset and its topography (none when the
// line gives none: no grid can be built then).
struct GridGround {
    std::vector<double> surveyX, surveyElevation;
    double xOffset = 0.0;
    OwnedPtr<Splines::LinearSpline> topography;
};
GridGround gridGroundOf(const TomoDocument& doc);

// The cells of a grid of rows x cols cells standing on the topography; none
// when `stop` was set before they were all built.
std::unique_ptr<TomoGrid> gridOnTopography(int cols, int rows, double cellSide, int nodesPerSide,
                                           const Splines::LinearSpline& topography,
                                           const std::atomic<bool>* stop = nullptr);

// The ground and the cells built on its topography in place of the
// document's grid, with the list of shots off the surface: the document as
// TomoDocument::buildGrid leaves it.
void installGrid(TomoDocument& doc, GridGround ground, std::unique_ptr<TomoGrid> cells);

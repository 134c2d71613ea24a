#pragma once
// TomoDocument::buildGrid in two steps, for a caller that builds the cells on
// another thread: the document's part first, then the cells, which read the
// topography alone.

#include <memory>

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

// Shifts the survey line by the document's offset and makes its topography
// and list of shots off the surface, the grid gone. False (no topography)
// when the line gives none: no grid can be built then.
bool prepareGridTopography(TomoDocument& doc);

// The cells of a grid of rows x cols cells standing on the topography.
std::unique_ptr<TomoGrid> gridOnTopography(int cols, int rows, double cellSide, int nodesPerSide,
                                           const Splines::LinearSpline& topography);

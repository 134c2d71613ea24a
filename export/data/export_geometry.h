#pragma once
// What the data exports share: whether the line is georeferenced, the
// reference distance of the georeference, and the cells' centres and
// velocities.

#include "tomography/tomogrid.h"

class TomoDocument;

// The georeference flag is set, the four coordinates of the first and last
// geophone are set and finite and the EPSG code is positive. A project can
// hold the flag without coordinates; such a line counts as not georeferenced.
bool isGeoreferenced(const TomoDocument& doc);

// d0: the smallest receiver x over all spreads, the survey x of the first
// geophone of the georeference (0 without receivers). A survey x becomes the
// distance x - d0 along the georeferenced line.
double referenceDistance(const TomoDocument& doc);

// 1 / slowness; the largest double for a slowness of 0.
double cellVelocity(const GridCell& cell);

// Centre of a cell on the profile's axis: x in the survey's own coordinates
// (the grid's x less the document's x offset, as the profile view and
// morvelian-invert give it), z growing downward (the elevation is -z).
struct CellCentre {
    double x = 0.0;
    double z = 0.0;
};
CellCentre cellCentre(const TomoDocument& doc, const GridCell& cell);

// Smallest and largest velocity of the drawn cells; false when none is drawn.
bool drawnVelocityRange(const TomoGrid& grid, double& vmin, double& vmax);

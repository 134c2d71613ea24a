#pragma once
// The velocity model of the document as plain text for other programs: one
// row per drawn cell (two gridded files) or per grid row (the average
// vertical profile). Columns are separated by one blank; numbers are written
// in the stream's default format (6 significant digits) or, where noted, in
// fixed notation with 6 decimals, with "." as decimal point whatever the
// user's locale. x is a cell centre's x on the profile's axis, in the
// survey's own coordinates, as morvelian-invert writes it.
//
// Georeferenced rows (isGeoreferenced) give a cell's easting E and northing N
// at its distance along the line, survey x - d0. The quality factor beside an
// attenuation coefficient a is Q = pi f / (a v) with the frequency of the
// profile's Q layer: the document's signal frequency, or 50 Hz while it is
// unset (qualityFactorFrequency).

#include <string>

class TomoDocument;

// "Export tomographic data": per drawn cell x, 0, e, v [, a, Q] (default
// format) or, georeferenced, E, N, grid z, v [, a, Q] (fixed); a and Q when
// the result has attenuation.
bool writeTomographicData(const std::string& path, const TomoDocument& doc, std::string& error);

// "Tomography to text file": per drawn cell whose lower neighbour is drawn
// too, x, 0, e, v, v - v below [, a, Q] (default format); georeferenced, per
// drawn cell E, N, e, v [, a, Q] (fixed). a and Q when the result has
// attenuation and attenuation processing is on.
bool writeGriddedData(const std::string& path, const TomoDocument& doc, std::string& error);

// "Vertical average velocity profile": per grid row with drawn cells the
// elevation of its last drawn cell, the mean, largest and smallest velocity
// (fixed) and the number of drawn cells.
bool writeVerticalAverageProfile(const std::string& path, const TomoDocument& doc, std::string& error);

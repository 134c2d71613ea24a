#pragma once
// KML 2.2 documents for map viewers: the survey line (a point placemark per
// geophone and per shot with a trace set) and the velocity section (a
// coloured polygon per drawn cell, standing upright above the ground along
// the line). Positions along the line become easting and northing on the
// georeferenced line and then WGS 84 longitude and latitude through PROJ.
// Both refuse, with a message for the user and without writing anything, a
// line that is not georeferenced, a coordinate system PROJ cannot use and a
// point it cannot transform.

#include <functional>
#include <string>

#include "export/data/kml_document.h"

class TomoDocument;

// Placemarks "G-<spread>-<geophone>" and "S-<shot>" (shots without trace set
// are left out; their numbers are not reused).
bool writeSurveyLineKml(const std::string& path, const TomoDocument& doc, const KmlNames& names,
                        std::string& error);

struct KmlColour {
    int red = 0, green = 0, blue = 0;  // 0..255
};

// The colour of the palette at a relative position: 0 at the lowest velocity
// of the section, 1 at the highest.
using PaletteLookup = std::function<KmlColour(double position)>;

// One polygon per drawn cell, coloured at (v - vmin) / (vmax - vmin); a
// uniform section (vmin = vmax) takes the colour at position 0.
bool writeSectionKml(const std::string& path, const TomoDocument& doc, const KmlNames& names,
                     const PaletteLookup& colourAt, double vmin, double vmax, std::string& error);

// The colour text of KML: alpha, blue, green, red as eight hexadecimal digits.
std::string kmlColourText(const KmlColour& colour);

/*
 * Document operations that need no grid or trace code: construction and clearing, storing a pick,
 * setting the georeference, the readiness tests and mapping a distance along the line to map
 * coordinates. The readiness tests read only the spreads and ttArray, and there a travel time of 0
 * counts as no pick. resetDocument, which the destructor also runs, empties the survey lists and
 * grids but keeps the settings, title and geoCoord.
 */
#include "tomodocument.h"

#include <algorithm>
#include <cmath>

TomoDocument::TomoDocument(Logger* logger) : logger(logger) {}

TomoDocument::~TomoDocument() { resetDocument(); }

void TomoDocument::resetDocument()
{
    rays.clear();
    raysModelPrint = 0;
    rayLinks.clear();
    rayHits.clear();
    coverage.clear();
    surveyX.clear();
    surveyElevation.clear();
    info_density.clear();
    traceSets.clear();
    velocityLayers.clear();
    goephonesStringSet.clear();
    ttArray.clear();
    att_array.clear();
    grid.reset();
    referenceGrid.reset();
    discardedModelInverted.reset();
    topography.reset();
    coverageEnvelope.reset();
}

void TomoDocument::setPick(unsigned int shot, unsigned int receiver, double time)
{
    // Both indices go through checkedAt, and the time is written into ttMisurati, where 0 reads as
    // unpicked.
    checkedAt(getTravelTimeRecord(shot).ttMisurati, receiver) = time;
}

void TomoDocument::setGeoCoord(double eastFirst, double eastLast, double northFirst, double northLast, int crs)
{
    geoCoord.mEastFstGeoph = eastFirst;
    geoCoord.mEastLstGeoph = eastLast;
    geoCoord.mNorthFstGeoph = northFirst;
    geoCoord.mNorthLstGeoph = northLast;
    geoCoord.CRS = crs;
    geoCoord_isSet = true;
}

bool TomoDocument::hasGeometry() const
{
    // A line needs receivers at two or more distinct positions.
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (const GeophoneString& spread : goephonesStringSet)
        for (const Pos2d& p : spread) {
            // The first position seeds both bounds. Receivers at x 10, 10, 10 give lo == hi and no
            // geometry, while 10 and 12 give a line.
            lo = any ? std::min(lo, p.x) : p.x;
            hi = any ? std::max(hi, p.x) : p.x;
            any = true;
        }
    return any && lo != hi;
}

bool TomoDocument::hasTravelTimes() const
{
    for (const TravelTimeRecord& shot : ttArray)
        for (double t : shot.ttMisurati)
            if (t != 0.0)
                return true;
    return false;
}

bool TomoDocument::hasEnoughTravelTimes() const
{
    if (ttArray.empty())
        return false;
    std::size_t slots = 0, picks = 0;
    for (const TravelTimeRecord& shot : ttArray) {
        slots += shot.ttMisurati.size();
        picks += std::count_if(shot.ttMisurati.begin(), shot.ttMisurati.end(), [](double t) { return t != 0.0; });
    }
    // More than half the slots must hold a pick. With 24 slots, 12 picks give 12 < 12, which is
    // false, and 13 pass. With 25 slots the integer half is also 12.
    return slots / 2 < picks;
}

// Drops the survey line and topography along with the grid; rays, coverage and referenceGrid are
// kept.
void TomoDocument::clearGrid()
{
    surveyX.clear();
    surveyElevation.clear();
    topography.reset();
    grid.reset();
}

void GeoCoord::pointAtDistance(double distance, double& easting, double& northing) const
{
    const double dE = mEastLstGeoph - mEastFstGeoph;
    const double dN = mNorthLstGeoph - mNorthFstGeoph;
    const double L = std::sqrt(dE * dE + dN * dN);
    // If both endpoints are equal, L is 0, and the zero checks keep 0/0 out, so every distance
    // maps to the first geophone. With first (0,0) and last (30,40), L is 50 and the unit vector
    // is (0.6,0.8), so a distance of 10 gives (6,8).
    const double uE = dE == 0.0 ? 0.0 : dE / L;
    const double uN = dN == 0.0 ? 0.0 : dN / L;
    easting = mEastFstGeoph + distance * uE;
    northing = mNorthFstGeoph + distance * uN;
}

// Every receiver starts with a window of 25, an amplitude of -2, attenuations of 0 and a frequency
// of 50.
AttenuationRecord::AttenuationRecord(unsigned int receiverCount, Logger* logger)
    : sampling_window(receiverCount, 25.0),
      measured_amplitude(receiverCount, -2.0),
      computed_attenuation(receiverCount, 0.0),
      attenuation(receiverCount, 0.0),
      freqs(receiverCount, 50.0),
      logger(logger)
{
}

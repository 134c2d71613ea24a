// Shots the grid cannot hold where they are: its rays start on the surface,
// so a shot above or below the topography at its x loses that height.
#include <cmath>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/survey_surface.h"

std::vector<ShotOffSurface> TomoDocument::shotsOffTheSurface() const
{
    std::vector<ShotOffSurface> shots;
    if (topography == nullptr)
        return shots;
    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        const Pos2d& shot = ttArray[i].shotPos2d;
        const double depth = (*topography)(shot.x + xOffset) - shot.z;
        if (std::fabs(depth) > kElevationTolerance)
            shots.push_back({i, shot.x, depth});
    }
    return shots;
}

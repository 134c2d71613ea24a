// Shots the grid cannot hold where they are: its rays start on the surface,
// so a shot above or below the topography at its x loses that height.
#include <cmath>
#include <locale>
#include <sstream>

#include "document/tomodocument.h"
#include "platform/splines.h"

namespace {

// Elevations are given to the centimetre: a smaller difference is rounding.
constexpr double kElevationTolerance = 0.005;  // m

}  // namespace

std::vector<std::string> TomoDocument::shotsOffTheSurface() const
{
    std::vector<std::string> lines;
    if (topography == nullptr)
        return lines;
    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        const Pos2d& shot = ttArray[i].shotPos2d;
        const double depth = (*topography)(shot.x + xOffset) - shot.z;
        if (!(std::fabs(depth) > kElevationTolerance))
            continue;
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << "Shot " << i + 1 << " at x = " << shot.x << " m lies ";
        out.setf(std::ios::fixed);
        out.precision(2);
        out << std::fabs(depth) << (depth > 0.0 ? " m below the surface, a depth" : " m above the surface, a height")
            << " the grid cannot hold: its rays start on the surface";
        lines.push_back(out.str());
    }
    return lines;
}

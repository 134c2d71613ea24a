/*
 * Builds the overlay geometry as plain vectors: point runs for the geophone and shot markers,
 * refractor runs split wherever a depth is not positive, the indices of the contour lines that get
 * a label, and the sorted, duplicate-free limits of the filled bands. Each function works on its
 * arguments alone and returns new vectors, so they can be called in any order.
 */
#include "views/profile_overlay_geometry.h"

#include "document/records.h"

#include <algorithm>

namespace profile {

PointRun geophoneMarker(double x, double y, double markerScale)
{
    // For example, a scale of 1 gives s = 0.3. The run goes to (x-0.3, y+0.3), then (x+0.3,
    // y+0.3), and back to the apex to close the triangle before the stem drops to y-0.3.
    const double s = markerHalfSize(markerScale);
    return {{x, y}, {x - s, y + s}, {x + s, y + s}, {x, y}, {x, y - s}};
}

PointRun shotMarker(double x, double y, double markerScale)
{
    const double s = markerHalfSize(markerScale);
    // The run starts at the point, traces the square's base from x-s to x+s through its top
    // corners, returns to the point and then draws the stem.
    return {{x, y}, {x - s, y}, {x - s, y + s}, {x + s, y + s}, {x + s, y}, {x, y}, {x, y - s}};
}

std::vector<PointRun> refractorRuns(const std::vector<double>& depths, const std::vector<Pos2d>& points,
                                    const std::function<bool(double x, double gridZ)>& covered)
{
    std::vector<PointRun> runs;
    PointRun run;
    // Only non-empty runs are kept, so consecutive non-positive depths add no empty runs. The call
    // after the loop stores the last open run.
    auto endRun = [&] {
        if (!run.empty())
            runs.push_back(run);
        run.clear();
    };
    const std::size_t count = std::min(depths.size(), points.size());
    for (std::size_t k = 0; k < count; ++k) {
        const double depth = depths[k];
        const Pos2d& at = points[k];
        // The negated test also ends a run on NaN, which fails every comparison. A point outside
        // the coverage is skipped without ending the run, so the line bridges it.
        if (!(depth > 0.0)) {
            endRun();
            continue;
        }
        // The grid's z grows downwards from elevation 0.
        if (!covered || covered(at.x, depth - at.z))
            run.push_back({at.x, at.z - depth});
    }
    endRun();
    return runs;
}

std::vector<std::size_t> labelledLines(const std::vector<std::size_t>& pointCounts, std::size_t minPoints,
                                       int labelEveryNLines)
{
    std::vector<std::size_t> lines;
    if (labelEveryNLines <= 0)
        return lines;
    std::size_t qualifying = 0;
    for (std::size_t line = 0; line < pointCounts.size(); ++line) {
        if (pointCounts[line] < minPoints)
            continue;
        if (qualifying % std::size_t(labelEveryNLines) == 0)
            lines.push_back(line);
        ++qualifying;
    }
    return lines;
}

std::vector<double> bandLimits(double minimum, const std::vector<double>& middleValues, double maximum)
{
    std::vector<double> limits{minimum};
    limits.insert(limits.end(), middleValues.begin(), middleValues.end());
    limits.push_back(maximum);
    // std::unique only removes adjacent duplicates, so the sort must come first. A middle value
    // equal to the minimum or maximum is then kept once.
    std::sort(limits.begin(), limits.end());
    limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
    return limits;
}

} // namespace profile

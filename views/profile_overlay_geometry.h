#pragma once
// The geometry of the profile overlays without any VTK: marker polylines,
// the runs of refractor points, which contour lines carry a label and the
// values that bound the filled bands. View coordinates: x along the line (m),
// y the elevation (m).

#include <cstddef>
#include <functional>
#include <vector>

struct Pos2d;

namespace profile {

struct OverlayPoint {
    double x = 0.0;
    double y = 0.0;
};

// A run of points joined by one line segment between each point and the
// previous one; a run of one point is a point without a line.
using PointRun = std::vector<OverlayPoint>;

// Half the marker size in metres for a marker scale factor.
inline double markerHalfSize(double markerScale) { return markerScale * 0.3; }

// A downward triangle with its apex on the geophone and a stem below it.
PointRun geophoneMarker(double x, double y, double markerScale);
// A square standing on the shot point with a stem below it.
PointRun shotMarker(double x, double y, double markerScale);

// The refractor points of one layer: for each receiver point k a depth
// depths[k] below points[k]. A positive depth inside the ray coverage adds
// (x, elevation - depth) to the current run; one outside it is skipped and
// the run goes on; a depth of 0 or less (or not a number) ends the run. Only
// k below both list lengths is read. `covered` (x, grid z of the point, z
// growing downwards) says whether the rays reach that deep; empty: every point
// counts as covered.
std::vector<PointRun> refractorRuns(const std::vector<double>& depths, const std::vector<Pos2d>& points,
                                    const std::function<bool(double x, double gridZ)>& covered);

// The contour lines (by their point counts, in order) that carry a label:
// every labelEveryNLines-th line of at least minPoints points, counting only
// such lines, from the first; none when labelEveryNLines is 0 or less.
std::vector<std::size_t> labelledLines(const std::vector<std::size_t>& pointCounts, std::size_t minPoints,
                                       int labelEveryNLines);

// The band limits of the filled contours: the layer minimum, the middle
// values of the qualifying lines and the maximum, ascending, each once.
std::vector<double> bandLimits(double minimum, const std::vector<double>& middleValues, double maximum);

} // namespace profile

/*
 * Computes layer velocities. meanLayerVelocity averages the inverse slopes of line fits to coded
 * picks. refractorVelocityFromTv derives one velocity per receiver point from a linear spline
 * through tV and smooths them. It falls back to a single velocity, with a warning, when values are
 * negative or vary too strongly. Failures go to messages and return 0 or an empty list.
 */
#include "refraction/model/layer_velocities.h"

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "refraction/model/refraction_messages.h"
#include "refraction/model/refraction_tools.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/shot_picks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

double meanLayerVelocity(const RefractionData& data, int layerCode, RefractionMessages& messages)
{
    double sum = 0.0;
    int branches = 0;
    for (size_t shot = 0; shot < data.document->ttArray.size(); ++shot)
        for (ShotSide side : {ShotSide::Forward, ShotSide::Reverse}) {
            const CodedPicks picks = codedPicksBeyond(*data.document, data, shot, layerCode, side);
            double slope = 0.0, intercept = 0.0;
            // A branch needs two picks and a non-zero slope; a slope of 0.0005 gives 1 / 0.0005 =
            // 2000.
            if (picks.x.size() < 2 || !RefractionTools::linearFit(picks.x, picks.t, slope, intercept) || slope == 0.0)
                continue;
            sum += 1.0 / std::abs(slope);
            ++branches;
        }
    if (branches == 0) {
        messages.fail(RefractionFailures::noLayerPicks(layerCode));
        return 0.0;
    }
    // An unweighted mean over branches, whatever their pick counts.
    return sum / branches;
}

namespace {

// Window velocities, then the in-place mean over v[i-4] ... v[i+3]: the
// entries before i are already smoothed.
std::vector<double> smoothedWindowVelocities(const std::vector<Pos2d>& points, const std::vector<double>& tV,
                                             const Splines::LinearSpline& spline)
{
    double xmin = INFINITY, xmax = -INFINITY;
    for (const Pos2d& p : points) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
    }
    std::vector<double> v(tV.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const double x = checkedAt(points, i).x;
        // The window is x ± 2, clipped to the line's extent: at xmin only [xmin, xmin + 2]
        // remains.
        const double lo = std::max(xmin, x - 2.0), hi = std::min(xmax, x + 2.0);
        v[i] = (hi - lo) / (spline.eval(hi) - spline.eval(lo));
    }
    for (size_t i = 0; i < v.size(); ++i) {
        // Smoothing is in place: v[i] averages the already smoothed v[i-4..i-1] with the raw
        // v[i..i+3]; at i = 0 only v[0..3] is used.
        const size_t first = i >= 4 ? i - 4 : 0, last = std::min(v.size() - 1, i + 3);
        double sum = 0.0;
        for (size_t j = first; j <= last; ++j)
            sum += v[j];
        v[i] = sum / double(last - first + 1);
    }
    return v;
}

} // namespace

bool strongLateralVariation(const std::vector<double>& v)
{
    // Only positive values count. With none, smallest stays infinite and the ratio is 0, not
    // strong; values 500 and 2500 give 5, which is strong.
    double smallest = INFINITY, largest = 0.0;
    for (double value : v)
        if (value > 0.0) {
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
    return largest / smallest > 4.0;
}

std::vector<double> refractorVelocityFromTv(const RefractionData& data, const std::vector<double>& tV,
                                            RefractionMessages& messages)
{
    // Positions come from phnt_A[0] whatever the refractor; only the first n pairs build the
    // spline.
    const std::vector<Pos2d>& points = checkedAt(data.phnt_A, 0).pos;
    const size_t n = std::min(points.size(), tV.size());
    // The first n pairs (x, tV).
    std::vector<double> xs(n);
    for (size_t i = 0; i < n; ++i)
        xs[i] = points[i].x;
    const std::vector<double> ts(tV.begin(), tV.begin() + std::ptrdiff_t(n));
    Splines::LinearSpline spline("LinearSpline");
    try {
        spline.build(xs, ts);
    } catch (const std::invalid_argument&) {
        messages.fail(RefractionFailures::velocityUndefined());
        return {};
    }

    std::vector<double> v = smoothedWindowVelocities(points, tV, spline);
    const bool negative = std::any_of(v.begin(), v.end(), [](double value) { return value <= 0.0; });
    if (negative || strongLateralVariation(v)) {
        double slope = 0.0, intercept = 0.0;
        // If the fit fails or is flat, v keeps its values. The warning names a negative velocity
        // in preference to strong variation.
        if (RefractionTools::linearFit(xs, ts, slope, intercept) && slope != 0.0)
            std::fill(v.begin(), v.end(), 1.0 / slope);
        messages.warn(negative ? RefractionWarnings::negativeVelocity() : RefractionWarnings::strongLateralVariation());
    }
    // Equal spline values at a window's ends give an infinite or NaN velocity, which is refused
    // here.
    if (!std::all_of(v.begin(), v.end(), [](double value) { return std::isfinite(value); })) {
        messages.fail(RefractionFailures::velocityUndefined());
        return {};
    }
    return v;
}

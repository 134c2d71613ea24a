/*
 * Builds the GRM curves of one refractor from its phantomed forward and reverse branches: buildTv
 * first, then buildTg, which needs tV. Both hand a per-point formula to averageOverOffsets, which
 * evaluates it at each forward branch point for each of the nine XY offsets. It keeps the curves
 * that are finite everywhere and averages them. With no curve left, the failure is reported
 * through messages.
 */
#include "refraction/model/grm_functions.h"

#include "refraction/model/refraction_messages.h"
#include "refraction/model/refractiondata.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <stdexcept>

namespace {

// The curve value at point i for one XY distance.
using CurveTerm = std::function<double(size_t i, double xy)>;

// One curve per XY distance that can be computed at every point, and their mean.
bool averageOverOffsets(size_t n, const CurveTerm& term, std::vector<double>& mean,
                        std::vector<std::vector<double>>& curves)
{
    curves.clear();
    // A curve with one non-finite value or one thrown exception is dropped whole and logged on the
    // error stream.
    for (int offset = -4; offset <= 4; ++offset) {
        std::vector<double> curve(n, 0.0);
        try {
            for (size_t i = 0; i < n; ++i) {
                curve[i] = term(i, double(offset));
                if (!std::isfinite(curve[i]))
                    throw std::domain_error("value is not finite");
            }
        } catch (const std::exception& e) {
            std::cerr << "[LOG] Error during build Tv (XY " << offset << "): " << e.what() << std::endl;
            continue;
        }
        curves.push_back(std::move(curve));
    }
    if (curves.empty()) {
        mean.clear();
        return false;
    }
    // The mean divides by the surviving count: with seven curves left, each point is their sum
    // divided by 7.
    mean.assign(n, 0.0);
    for (const auto& curve : curves)
        for (size_t i = 0; i < n; ++i)
            mean[i] += curve[i];
    for (double& value : mean)
        value /= double(curves.size());
    return true;
}

} // namespace

bool buildTv(const RefractionData& data, int layerCode, double tAB, std::vector<double>& tV,
             std::vector<std::vector<double>>& tVs, RefractionMessages& messages)
{
    // layerCode 2 selects branch index 0; the failure names refractor layerCode - 1.
    const size_t h = size_t(layerCode - 2);
    const PhantomBranch& forward = checkedAt(data.phnt_A, h);
    const PhantomBranch& reverse = checkedAt(data.phnt_R, h);
    const auto term = [&](size_t i, double xy) {
        const double x = forward.pos[i].x;
        return (evalBranchBessel(forward, x + xy) - evalBranchBessel(reverse, x - xy) + tAB) / 2.0;
    };
    // The forward branch's positions set the number of points of every curve.
    if (averageOverOffsets(forward.pos.size(), term, tV, tVs))
        return true;
    messages.fail(RefractionFailures::noVelocityAnalysisCurve(layerCode - 1));
    return false;
}

bool buildTg(const RefractionData& data, int layerCode, double tAB, const std::vector<double>& tV,
             std::vector<double>& tG, std::vector<std::vector<double>>& tGs, RefractionMessages& messages)
{
    const size_t h = size_t(layerCode - 2);
    const PhantomBranch& forward = checkedAt(data.phnt_A, h);
    const PhantomBranch& reverse = checkedAt(data.phnt_R, h);
    const auto term = [&](size_t i, double xy) {
        const double x = forward.pos[i].x;
        // tV is evaluated at x ± XY along the forward branch positions.
        const double delta = evalCurveBessel(x + xy, tV, forward.pos) - evalCurveBessel(x - xy, tV, forward.pos);
        return (evalBranchBessel(forward, x + xy) + evalBranchBessel(reverse, x - xy) - tAB - delta) / 2.0;
    };
    if (averageOverOffsets(forward.pos.size(), term, tG, tGs))
        return true;
    messages.fail(RefractionFailures::noTimeDepthCurve(layerCode - 1));
    return false;
}

/*
 * Converts per-point time-depths into refractor depths for the second and third layers. Where a
 * point's depth is undefined it stays 0, and each kind of problem is warned once per call through
 * the messages passed in, however many points show it. depthLayer3 takes depthLayer2's result as
 * z1 at the same points, so refractor 1 must be computed first.
 */
#include "refraction/model/refractor_depths.h"

#include "document/records.h"
#include "refraction/model/refraction_messages.h"

#include <cmath>

std::vector<double> depthLayer2(const std::vector<double>& tG, const std::vector<double>& v2, double v1,
                                RefractionMessages& messages)
{
    // Output has one entry per tG point, all starting at 0. v2 is read at the same index, so it
    // must be at least as long as tG.
    std::vector<double> z(tG.size(), 0.0);
    bool timeDepthNotPositive = false, velocityNotAbove = false;
    for (size_t i = 0; i < z.size(); ++i) {
        const double v = checkedAt(v2, i);
        if (!(tG[i] > 0.0)) {
            timeDepthNotPositive = true;
            continue;
        }
        // The depth is computed before the velocity test: v at or below v1 makes the root 0 or
        // NaN, and the test below catches it. Example: v=2000, v1=1000, tG=0.01 gives
        // 2e6/1732.05*0.01 ≈ 11.55.
        const double depth = v * v1 / std::sqrt(v * v - v1 * v1) * tG[i];
        if (!(v > v1) || !std::isfinite(depth)) {
            velocityNotAbove = true;
            continue;
        }
        z[i] = depth;
    }
    if (timeDepthNotPositive)
        messages.warn(RefractionWarnings::nonPositiveTimeDepth());
    if (velocityNotAbove)
        messages.warn(RefractionWarnings::velocityNotAboveUpper(2));
    return z;
}

std::vector<double> depthLayer3(const std::vector<double>& tG2, const std::vector<double>& z1,
                                const std::vector<double>& v2, const std::vector<double>& v3, double v1,
                                RefractionMessages& messages)
{
    std::vector<double> z2(tG2.size(), 0.0);
    bool velocityNotAbove = false, notBelowRefractor1 = false;
    for (size_t i = 0; i < z2.size(); ++i) {
        const double upper = checkedAt(z1, i), vv2 = checkedAt(v2, i), vv3 = checkedAt(v3, i);
        // Takes from tG2 the share that z1 accounts for at v1 and v3, then converts what is left
        // to thickness below z1 using v2 and v3.
        const double depth = upper
            + (tG2[i] - upper * std::sqrt(vv3 * vv3 - v1 * v1) / (v1 * vv3)) * vv2 * vv3 / std::sqrt(vv3 * vv3 - vv2 * vv2);
        if (!(vv3 > vv2) || !(vv3 > v1) || !std::isfinite(depth)) {
            velocityNotAbove = true;
            continue;
        }
        // A depth at or above z1 is rejected even when finite, so z2 is either 0 or strictly below
        // z1.
        if (depth <= upper) {
            notBelowRefractor1 = true;
            continue;
        }
        z2[i] = depth;
    }
    if (velocityNotAbove)
        messages.warn(RefractionWarnings::velocityNotAboveUpper(3));
    if (notBelowRefractor1)
        messages.warn(RefractionWarnings::refractor2NotBelowRefractor1());
    return z2;
}

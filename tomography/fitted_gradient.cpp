#include "tomography/fitted_gradient.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/tomodocument.h"

namespace {

struct PickOffset {
    double offset;  // m
    double time;    // s
};

std::vector<PickOffset> pickOffsets(const TomoDocument& doc)
{
    std::vector<PickOffset> picks;
    for (const TravelTimeRecord& shot : doc.ttArray) {
        if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= doc.goephonesStringSet.size())
            continue;
        const GeophoneString& spread = doc.goephonesStringSet[std::size_t(shot.indexStesa)];
        for (std::size_t j = 0; j < spread.size() && j < shot.ttMisurati.size(); ++j) {
            const double t = shot.ttMisurati[j];
            const double offset = std::hypot(spread[j].x - shot.shotPos2d.x, spread[j].z - shot.shotPos2d.z);
            if (t > 0.0 && offset > 0.0)
                picks.push_back({offset, t});
        }
    }
    // A few thousand picks tell the two numbers as well as all of a big survey's.
    const std::size_t kept = 4000;
    if (picks.size() > kept) {
        std::vector<PickOffset> every;
        const double stride = double(picks.size()) / kept;
        for (std::size_t i = 0; i < kept; ++i)
            every.push_back(picks[std::size_t(i * stride)]);
        picks.swap(every);
    }
    return picks;
}

double absoluteMisfit(const VelocityGradient& law, const std::vector<PickOffset>& picks)
{
    double sum = 0.0;
    for (const PickOffset& p : picks)
        sum += std::fabs(law.time(p.offset) - p.time);
    return sum;
}

}  // namespace

double VelocityGradient::time(double offset) const
{
    if (g <= 1e-9 * v0)
        return offset / v0;
    return 2.0 / g * std::asinh(g * offset / (2.0 * v0));
}

std::optional<VelocityGradient> gradientFittedToPicks(const TomoDocument& doc, double minVelocity,
                                                      double maxVelocity)
{
    const std::vector<PickOffset> picks = pickOffsets(doc);
    if (picks.empty() || !(minVelocity > 0.0) || !(maxVelocity > minVelocity))
        return std::nullopt;
    double farthest = 0.0;
    for (const PickOffset& p : picks)
        farthest = std::max(farthest, p.offset);
    // Rays that reach `farthest` turn at about a quarter of it: a gradient
    // that climbs from the slowest to the fastest velocity allowed over a
    // tenth of the farthest offset is steeper than any the picks can tell.
    const double steepest = (maxVelocity - minVelocity) / std::max(0.1 * farthest, 1e-3);

    // A coarse search over log v0 and g, then two finer ones around the best.
    VelocityGradient best{minVelocity, 0.0};
    double bestMisfit = absoluteMisfit(best, picks);
    double logV0 = std::log(minVelocity), logSpan = std::log(maxVelocity) - logV0;
    double gFrom = 0.0, gSpan = steepest;
    const int steps = 40;
    for (int round = 0; round < 3; ++round) {
        const double logFrom = logV0;
        for (int i = 0; i <= steps; ++i)
            for (int k = 0; k <= steps; ++k) {
                const double v0 = std::exp(logFrom + logSpan * i / steps);
                const double g = std::max(0.0, gFrom + gSpan * k / steps);
                if (v0 < minVelocity || v0 > maxVelocity)
                    continue;
                const VelocityGradient law{v0, g};
                const double misfit = absoluteMisfit(law, picks);
                if (misfit < bestMisfit) {
                    bestMisfit = misfit;
                    best = law;
                }
            }
        logSpan *= 4.0 / steps;
        gSpan *= 4.0 / steps;
        logV0 = std::log(best.v0) - logSpan / 2.0;
        gFrom = best.g - gSpan / 2.0;
    }
    // The deepest rays turn where the velocity is the apparent velocity of
    // the farthest picks (the slope of their times against offset): the law
    // stops climbing there.
    double sx = 0.0, st = 0.0, sxx = 0.0, sxt = 0.0;
    int far = 0;
    for (const PickOffset& p : picks)
        if (p.offset >= 0.8 * farthest) {
            sx += p.offset;
            st += p.time;
            sxx += p.offset * p.offset;
            sxt += p.offset * p.time;
            ++far;
        }
    const double slope = far >= 3 ? (far * sxt - sx * st) / (far * sxx - sx * sx) : 0.0;
    if (slope > 0.0 && best.g > 0.0) {
        const double apparent = std::clamp(1.0 / slope, minVelocity, maxVelocity);
        best.deepestTurn = std::max(0.0, (apparent - best.v0) / best.g);
    }
    return best;
}

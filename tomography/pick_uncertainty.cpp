/*
 * Estimates one pick's standard deviation in ms from the picks alone, and chooses the misfit an
 * inversion aims at. Reciprocal differences come first: for each pair of shots, each shot's pick
 * at the other's position. Second differences along evenly spaced receivers on one side of a shot
 * are the fallback. Each set becomes a sigma by the median absolute value times kMadToSigma,
 * divided by the square root of the number of pick variances one difference holds. misfitTarget
 * prefers an uncertainty above zero set for the survey.
 */
#include "tomography/pick_uncertainty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/tomodocument.h"

namespace {

constexpr double kMadToSigma = 1.4826;  // median absolute deviation of a normal law to its sigma
// With fewer differences than this, a method is not used: the next one is tried, or the estimate
// stays 0.
constexpr std::size_t kEnoughPairs = 8;

// Takes the values by value, so nth_element reorders a copy. For an even count it returns the
// upper middle element: of four values, the third smallest. Callers pass at least kEnoughPairs
// values.
double median(std::vector<double> values)
{
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    return values[middle];
}

// The pick of a shot at the receiver standing at x (within `tolerance`); 0 when none.
double pickAt(const TomoDocument& doc, const TravelTimeRecord& shot, double x, double tolerance)
{
    // indexStesa chooses the spread the shot was recorded on. A spread index out of range gives 0,
    // which callers treat as no pick, since they keep only positive picks.
    if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= doc.goephonesStringSet.size())
        return 0.0;
    const GeophoneString& spread = doc.goephonesStringSet[std::size_t(shot.indexStesa)];
    // The first receiver within tolerance wins, and the scan stops at the shorter of the spread
    // and the shot's picks.
    for (std::size_t j = 0; j < spread.size() && j < shot.ttMisurati.size(); ++j)
        if (std::fabs(spread[j].x - x) <= tolerance)
            return shot.ttMisurati[j];
    return 0.0;
}

// Stays INFINITY when no spread has two receivers at different x. The caller then falls back on a
// 0.01 tolerance.
double smallestSpacing(const TomoDocument& doc)
{
    double spacing = INFINITY;
    for (const GeophoneString& spread : doc.goephonesStringSet)
        for (std::size_t j = 1; j < spread.size(); ++j) {
            const double d = std::fabs(spread[j].x - spread[j - 1].x);
            if (d > 0.0)
                spacing = std::min(spacing, d);
        }
    return spacing;
}

std::vector<double> reciprocalDifferences(const TomoDocument& doc, double tolerance)
{
    std::vector<double> differences;
    // Each unordered pair of shots is visited once, since b starts after a.
    for (std::size_t a = 0; a < doc.ttArray.size(); ++a)
        for (std::size_t b = a + 1; b < doc.ttArray.size(); ++b) {
            const TravelTimeRecord& shotA = doc.ttArray[a];
            const TravelTimeRecord& shotB = doc.ttArray[b];
            // Two shots at the same x within tolerance give no reciprocal pair.
            if (std::fabs(shotA.shotPos2d.x - shotB.shotPos2d.x) <= tolerance)
                continue;
            const double ab = pickAt(doc, shotA, shotB.shotPos2d.x, tolerance);
            const double ba = pickAt(doc, shotB, shotA.shotPos2d.x, tolerance);
            if (ab > 0.0 && ba > 0.0)
                differences.push_back(ab - ba);
        }
    return differences;
}

std::vector<double> secondDifferences(const TomoDocument& doc)
{
    std::vector<double> differences;
    for (const TravelTimeRecord& shot : doc.ttArray) {
        if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= doc.goephonesStringSet.size())
            continue;
        const GeophoneString& spread = doc.goephonesStringSet[std::size_t(shot.indexStesa)];
        const std::vector<double>& t = shot.ttMisurati;
        for (std::size_t j = 1; j + 1 < spread.size() && j + 1 < t.size(); ++j) {
            const double x0 = spread[j - 1].x, x1 = spread[j].x, x2 = spread[j + 1].x;
            // The product is positive only when both outer receivers lie on the same side of the
            // shot. With the shot at 10, x0 = 12 and x2 = 16 give 2 × 6 > 0. A triple straddling
            // the shot is skipped, because the travel-time curve bends at the shot.
            const bool oneSide = (x0 - shot.shotPos2d.x) * (x2 - shot.shotPos2d.x) > 0.0;
            // The spacing must be even within 1%. For example, 0, 2, 4.01 gives |2.01 − 2| = 0.01
            // ≤ 0.02 and is kept.
            const bool even = std::fabs((x2 - x1) - (x1 - x0)) <= 0.01 * std::fabs(x1 - x0);
            if (oneSide && even && t[j - 1] > 0.0 && t[j] > 0.0 && t[j + 1] > 0.0)
                differences.push_back(t[j - 1] - 2.0 * t[j] + t[j + 1]);
        }
    }
    return differences;
}

}  // namespace

PickUncertainty estimatedPickUncertainty(const TomoDocument& doc)
{
    PickUncertainty estimate;
    const double spacing = smallestSpacing(doc);
    // A quarter of the smallest spacing: receivers 2 m apart match positions within 0.5 m.
    const double tolerance = std::isfinite(spacing) ? 0.25 * spacing : 0.01;
    std::vector<double> differences = reciprocalDifferences(doc, tolerance);
    if (differences.size() >= kEnoughPairs) {
        // A difference holds two picks' errors: sigma x sqrt(2).
        for (double& d : differences)
            d = std::fabs(d);
        // For example, a median |d| of 0.002 s gives 1.4826 × 0.002 / 1.414 × 1000 ≈ 2.10 ms.
        estimate.ms = kMadToSigma * median(differences) / std::sqrt(2.0) * 1000.0;
        estimate.pairs = int(differences.size());
        estimate.method = "reciprocal times";
        return estimate;
    }
    differences = secondDifferences(doc);
    if (differences.size() >= kEnoughPairs) {
        // t[j-1] - 2 t[j] + t[j+1] holds 1 + 4 + 1 = 6 picks' variances.
        for (double& d : differences)
            d = std::fabs(d);
        estimate.ms = kMadToSigma * median(differences) / std::sqrt(6.0) * 1000.0;
        estimate.pairs = int(differences.size());
        estimate.method = "pick roughness";
    }
    return estimate;
}

MisfitTarget misfitTarget(const TomoDocument& doc)
{
    MisfitTarget target;
    // A set uncertainty of 0 or below is ignored, and the estimate is used instead.
    if (doc.uncertaintyGiven && doc.uncertainty > 0.0) {
        target.ms = doc.uncertainty;
        target.set = true;
        target.source = "the picks' uncertainty set for the survey";
        return target;
    }
    target.estimate = estimatedPickUncertainty(doc);
    target.ms = target.estimate.ms;
    // When neither method has enough differences, ms stays 0 and the source says so.
    target.source = target.ms > 0.0 ? "the picks' uncertainty estimated from " + target.estimate.method + " (" +
                                          std::to_string(target.estimate.pairs) + ")"
                                    : "none: the picks tell no uncertainty";
    return target;
}

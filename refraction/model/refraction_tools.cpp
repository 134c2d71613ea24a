/*
 * Helper functions for the refraction interpretation: a least-squares line, the choice of a
 * reciprocal shot pair from the survey's extent and the shots' layer codes, and velocity rules
 * that flatten lists to their mean. No state is kept; each call works only on its arguments.
 */
#include "refraction/model/refraction_tools.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/shot_picks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

bool RefractionTools::linearFit(std::vector<double> x, std::vector<double> y, double& a, double& b)
{
    const size_t n = x.size();
    // Fewer than two points, or all x equal as in {5, 5, 5}, would make sxx zero, so they are
    // rejected early.
    if (n < 2 || std::all_of(x.begin(), x.end(), [&](double xi) { return xi == x[0]; }))
        return false;
    // Sums about the means: the same line as the textbook sums, without their
    // cancellation when x lies far from 0.
    double meanX = 0.0, meanY = 0.0;
    for (size_t i = 0; i < n; ++i) {
        meanX += x[i];
        meanY += y.at(i);
    }
    meanX /= double(n);
    meanY /= double(n);
    double sxx = 0.0, sxy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sxx += (x[i] - meanX) * (x[i] - meanX);
        sxy += (x[i] - meanX) * (y[i] - meanY);
    }
    // For x = {0, 10} and y = {0.1, 0.2}: the means are 5 and 0.15, sxx = 50 and sxy = 0.5, so the
    // slope is 0.01 and the intercept 0.1. The division may give inf or NaN, which the check below
    // catches.
    const double slope = sxy / sxx;
    const double intercept = meanY - slope * meanX;
    if (!(sxx > 0.0) || !std::isfinite(slope) || !std::isfinite(intercept))
        return false;
    a = slope;
    b = intercept;
    return true;
}

bool RefractionTools::autoSelectReciprocalShots(int layerCode, const TomoDocument& doc, const RefractionData& data,
                                                int& directShot, int& reverseShot)
{
    // The extent covers the spreads of every shot, disabled ones too. When no shot has a spread,
    // xmin stays infinite, no distance is below infinity, and neither side is chosen.
    double xmin = INFINITY, xmax = -INFINITY;
    for (const TravelTimeRecord& shot : doc.ttArray)
        if (const GeophoneString* spread = spreadOfShot(doc, shot))
            for (const Pos2d& p : *spread) {
                xmin = std::min(xmin, p.x);
                xmax = std::max(xmax, p.x);
            }

    int direct = -1, reverse = -1;
    double directDistance = INFINITY, reverseDistance = INFINITY;
    for (size_t i = 0; i < data.ttLayer.size(); ++i) {
        const ShotLayerAssignment& entry = data.ttLayer[i];
        // An entry naming no shot (a damaged project) cannot be placed.
        if (!entry.enabled || entry.shotID >= doc.ttArray.size())
            continue;
        if (std::find(entry.layer.begin(), entry.layer.end(), layerCode) == entry.layer.end())
            continue;
        const double x = doc.ttArray[entry.shotID].shotPos2d.x;
        // With receivers from 0 to 100 and shots at -10, -5, 50 and 110: the direct shot is -5
        // (distance 5), the reverse shot is 110, and 50 is neither. The strict < keeps the earlier
        // shot on a tie.
        if (x <= xmin) {
            if (xmin - x < directDistance) {
                directDistance = xmin - x;
                direct = int(i);
            }
        } else if (x >= xmax && x - xmax < reverseDistance) {
            reverseDistance = x - xmax;
            reverse = int(i);
        }
    }
    // The results are positions in ttLayer, not shotID values.
    if (direct >= 0)
        directShot = direct;
    if (reverse >= 0)
        reverseShot = reverse;
    return direct >= 0 && reverse >= 0;
}

namespace {

void replaceByMean(std::vector<double>& list)
{
    // An empty list is left as it is, which also avoids dividing by zero.
    if (list.empty())
        return;
    const double mean = std::accumulate(list.begin(), list.end(), 0.0) / double(list.size());
    std::fill(list.begin(), list.end(), mean);
}

} // namespace

void RefractionTools::checkLayer2Velocity(double v1, std::vector<double>& v2)
{
    // One v2 at or below v1 flattens the whole list: v1 = 500 and v2 = {400, 1000, 1600} give 1000
    // everywhere. The mean is not checked against v1 again.
    if (std::any_of(v2.begin(), v2.end(), [v1](double v) { return v <= v1; }))
        replaceByMean(v2);
}

void RefractionTools::checkLayer3Velocity(std::vector<double>& v2, std::vector<double>& v3)
{
    // The loop runs over v2's size, so v3.at throws when v3 is shorter. For v2 = {1000, 2000} and
    // v3 = {1500, 1800}, point 1 fails, so v2 becomes 1500 and v3 becomes 1650.
    for (size_t i = 0; i < v2.size(); ++i)
        if (v2[i] >= v3.at(i)) {
            replaceByMean(v3);
            replaceByMean(v2);
            return;
        }
}

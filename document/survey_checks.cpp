/*
 * Checks a survey before a grid is built: it counts the picks that are times and peels off x
 * positions lying far from the rest. farPositions works on the sorted distinct x of all receivers
 * and shots, judging the lowest and the highest in turn, and holdersOf names every receiver and
 * shot at a far x for farPositionText.
 */
#include "document/survey_checks.h"

#include <algorithm>
#include <cmath>

#include "document/field_numbers.h"
#include "document/tomodocument.h"

std::size_t positivePickCount(const TomoDocument& doc)
{
    std::size_t count = 0;
    for (const TravelTimeRecord& shot : doc.ttArray)
        for (double t : shot.ttMisurati)
            count += std::isfinite(t) && t > 0.0 ? 1 : 0;
    return count;
}

namespace {

// The distinct x of every receiver and shot, ascending.
std::vector<double> distinctPositions(const TomoDocument& doc)
{
    std::vector<double> xs;
    for (const GeophoneString& spread : doc.goephonesStringSet)
        for (const Pos2d& p : spread)
            xs.push_back(p.x);
    for (const TravelTimeRecord& shot : doc.ttArray)
        xs.push_back(shot.shotPos2d.x);
    // Non-finite x are dropped so they neither count as positions nor are judged far.
    xs.erase(std::remove_if(xs.begin(), xs.end(), [](double x) { return !std::isfinite(x); }), xs.end());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

std::vector<std::string> holdersOf(const TomoDocument& doc, double x)
{
    std::vector<std::string> holders;
    for (std::size_t s = 0; s < doc.goephonesStringSet.size(); ++s)
        for (std::size_t j = 0; j < doc.goephonesStringSet[s].size(); ++j)
            if (doc.goephonesStringSet[s][j].x == x)
                holders.push_back("receiver " + std::to_string(j + 1) + " of spread " + std::to_string(s + 1));
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k)
        if (doc.ttArray[k].shotPos2d.x == x)
            holders.push_back("shot " + std::to_string(k + 1));
    return holders;
}

}  // namespace

std::vector<FarPosition> farPositions(const TomoDocument& doc)
{
    const std::vector<double> xs = distinctPositions(doc);
    std::vector<FarPosition> far;
    std::size_t first = 0, last = xs.size();  // the positions not yet found far: [first, last)
    // Fewer than three positions left are never judged. With x 0, 40, 80, 120, 400: the low end
    // stays (0 is not below 40 - 360), the high end goes (400 > 120 + 120), then with 0 to 120
    // neither end is far and the loop stops.
    while (last - first >= 3) {
        const double lowSpan = xs[last - 1] - xs[first + 1];
        const double highSpan = xs[last - 2] - xs[first];
        if (xs[first] < xs[first + 1] - lowSpan) {
            far.push_back({xs[first], xs[first + 1], xs[last - 1], holdersOf(doc, xs[first])});
            ++first;
        } else if (xs[last - 1] > xs[last - 2] + highSpan) {
            far.push_back({xs[last - 1], xs[first], xs[last - 2], holdersOf(doc, xs[last - 1])});
            --last;
        } else {
            break;
        }
    }
    return far;
}

std::string farPositionText(const FarPosition& far)
{
    std::string holders;
    // At most three holders are named: five give three names and " and 2 more".
    const std::size_t shown = std::min<std::size_t>(far.holders.size(), 3);
    for (std::size_t i = 0; i < shown; ++i)
        holders += (i ? ", " : "") + far.holders[i];
    if (far.holders.size() > shown)
        holders += " and " + std::to_string(far.holders.size() - shown) + " more";
    // The distance to the nearer edge of the others, as 400 - 120 = 280 m.
    const double beyond = far.x < far.othersFrom ? far.othersFrom - far.x : far.x - far.othersTo;
    return "x = " + decimalWithoutNoise(far.x) + " m (" + holders + ") lies " + decimalWithoutNoise(beyond) +
           " m beyond the other receivers and shots, " + decimalWithoutNoise(far.othersFrom) + " to " +
           decimalWithoutNoise(far.othersTo) + " m: likely a typo";
}

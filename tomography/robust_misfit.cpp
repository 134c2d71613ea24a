/*
 * Judges how computed travel times fit the picks. Times are in seconds and limits in milliseconds,
 * hence the factors of 1000. residualScaleMs gives a robust sigma of the residuals.
 * grossPickErrors flags picks that are far from the model and also out of step with their
 * neighbours' residuals. keptMisfit gives the RMS over the picks not flagged, tested through
 * leftOut. pickOutliers and outlierLine list and format picks past a fixed limit.
 */
#include "tomography/robust_misfit.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "document/tomodocument.h"

namespace {

constexpr double kMadToSigma = 1.4826;  // median absolute deviation of a normal law to its sigma

}  // namespace

// Here, unlike in grossPickErrors, a computed time of 0 is not skipped: such a pick adds its whole
// picked time as residual.
double residualScaleMs(const TomoDocument& doc)
{
    std::vector<double> residuals;
    for (const TravelTimeRecord& record : doc.ttArray) {
        const std::size_t count = std::min(record.ttMisurati.size(), record.ttCalcolati.size());
        for (std::size_t k = 0; k < count; ++k)
            if (record.ttMisurati[k] > 0.0)
                residuals.push_back(std::fabs(record.ttMisurati[k] - record.ttCalcolati[k]));
    }
    if (residuals.empty())
        return 0.0;
    // Upper middle for an even count. Absolute residuals of 1, 2, 3 and 4 ms give 3 ms, so the
    // scale is about 4.45 ms.
    const auto middle = residuals.begin() + std::ptrdiff_t(residuals.size() / 2);
    std::nth_element(residuals.begin(), middle, residuals.end());
    return kMadToSigma * *middle * 1000.0;
}

double judgingScaleMs(const TomoDocument& doc, double uncertaintyMs)
{
    // The larger of the two, so a model that fits worse than the picks' uncertainty widens the
    // limits built on this scale.
    return std::max(uncertaintyMs, residualScaleMs(doc));
}

namespace {

// How far the residual of picked receiver `at` is from those of its picked
// neighbours on the shot (s): from the mean of up to two each side, the side
// it is nearer to. A pick at the edge of a stretch the model misses alike
// agrees with one side; a wrong pick with neither. Without neighbours, the
// residual itself.
constexpr std::size_t kNeighbours = 2;
// Residuals at picked receivers of 1, 1, 10, 2, 2 ms, with at = 2, give 10 − 1 = 9 from before and
// 10 − 2 = 8 from after. The smaller, 8 ms, is kept. Neighbours come from the picked list, so
// unpicked receivers are stepped over.
double apartFromNeighbours(const std::vector<double>& residuals, const std::vector<int>& picked, std::size_t at)
{
    const double r = residuals[std::size_t(picked[at])];
    double before = 0.0, after = 0.0;
    std::size_t nBefore = 0, nAfter = 0;
    for (std::size_t i = at; i > 0 && nBefore < kNeighbours; --i, ++nBefore)
        before += residuals[std::size_t(picked[i - 1])];
    for (std::size_t i = at + 1; i < picked.size() && nAfter < kNeighbours; ++i, ++nAfter)
        after += residuals[std::size_t(picked[i])];
    double apart = r;
    if (nBefore)
        apart = r - before / double(nBefore);
    if (nAfter && (!nBefore || std::fabs(r - after / double(nAfter)) < std::fabs(apart)))
        apart = r - after / double(nAfter);
    return apart;
}

}  // namespace

LeftOutPicks grossPickErrors(const TomoDocument& doc, double scaleMs)
{
    LeftOutPicks out;
    out.byShot.resize(doc.ttArray.size());
    // A scale of zero, below zero or NaN flags nothing. byShot still has one empty row per shot.
    if (!(scaleMs > 0.0))
        return out;
    struct Pick {
        std::size_t shot, receiver;
        double residual, apart;  // s
    };
    std::vector<Pick> picks;
    std::vector<double> aparts;
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
        const TravelTimeRecord& record = doc.ttArray[s];
        const std::size_t count = std::min(record.ttMisurati.size(), record.ttCalcolati.size());
        std::vector<double> residuals(count, 0.0);
        std::vector<int> picked;
        for (std::size_t k = 0; k < count; ++k)
            if (record.ttMisurati[k] > 0.0 && record.ttCalcolati[k] > 0.0) {
                residuals[k] = record.ttMisurati[k] - record.ttCalcolati[k];
                picked.push_back(int(k));
            }
        for (std::size_t i = 0; i < picked.size(); ++i) {
            const std::size_t k = std::size_t(picked[i]);
            const double apart = apartFromNeighbours(residuals, picked, i);
            picks.push_back({s, k, residuals[k], apart});
            aparts.push_back(std::fabs(apart));
        }
    }
    if (aparts.empty())
        return out;
    // The median departure is taken over all shots together.
    const auto middle = aparts.begin() + std::ptrdiff_t(aparts.size() / 2);
    std::nth_element(aparts.begin(), middle, aparts.end());
    out.residualLimitMs = kLeaveOutWidth * scaleMs;
    out.apartLimitMs = kApartWidth * kMadToSigma * *middle * 1000.0;
    for (const Pick& p : picks)
        if (std::fabs(p.residual) * 1000.0 > out.residualLimitMs && std::fabs(p.apart) * 1000.0 > out.apartLimitMs) {
            std::vector<char>& row = out.byShot[p.shot];
            // A row is sized when its shot's first pick is flagged; a shot with no flagged pick
            // keeps an empty row. Later resizes keep the same size, so earlier flags stay.
            row.resize(std::min(doc.ttArray[p.shot].ttMisurati.size(), doc.ttArray[p.shot].ttCalcolati.size()), 0);
            row[p.receiver] = 1;
            ++out.count;
        }
    return out;
}

double KeptMisfit::ms() const
{
    // For example, 2 picks with squares summing to 8e-6 s² give sqrt(4e-6) = 0.002 s, which is 2
    // ms. With no picks the result is 0.
    return picks ? std::sqrt(squares / picks) * 1000.0 : 0.0;
}

void addShotKeptMisfit(const TravelTimeRecord& record, std::size_t shot, const LeftOutPicks& out, KeptMisfit& misfit)
{
    const std::size_t count = std::min(record.ttMisurati.size(), record.ttCalcolati.size());
    for (std::size_t k = 0; k < count; ++k) {
        const double t = record.ttMisurati[k];
        // !(t > 0) also rejects NaN. A computed time of 0 is still counted.
        if (!(t > 0.0) || out.leftOut(shot, k))
            continue;
        const double c = record.ttCalcolati[k];
        ++misfit.picks;
        misfit.squares += (t - c) * (t - c);
    }
}

KeptMisfit keptMisfit(const TomoDocument& doc, const LeftOutPicks& out)
{
    KeptMisfit misfit;
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        addShotKeptMisfit(doc.ttArray[s], s, out, misfit);
    return misfit;
}

// A limit of 0 or below turns the test off. For example, picked 0.050 s, computed 0.044 s and a 5
// ms limit give 6 > 5, an outlier.
bool isOutlier(double pickedS, double computedS, double limitMs)
{
    return limitMs > 0.0 && pickedS > 0.0 && computedS > 0.0 &&
           std::fabs(pickedS - computedS) * 1000.0 > limitMs;
}

std::vector<PickOutlier> pickOutliers(const TomoDocument& doc, double limitMs)
{
    std::vector<PickOutlier> outliers;
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
        const TravelTimeRecord& record = doc.ttArray[s];
        const std::size_t count = std::min(record.ttMisurati.size(), record.ttCalcolati.size());
        for (std::size_t k = 0; k < count; ++k)
            if (isOutlier(record.ttMisurati[k], record.ttCalcolati[k], limitMs))
                outliers.push_back({int(s), int(k), record.ttMisurati[k] * 1000.0, record.ttCalcolati[k] * 1000.0});
    }
    return outliers;
}

std::string outlierLine(const PickOutlier& outlier)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Shot and receiver are printed counting from 1. The classic locale keeps '.' as the decimal
    // point.
    out << "outlier shot " << outlier.shot + 1 << " receiver " << outlier.receiver + 1 << " picked_ms "
        << outlier.pickedMs << " computed_ms " << outlier.computedMs;
    return out.str();
}

#include "tomography/robust_misfit.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "document/tomodocument.h"

namespace {

constexpr double kMadToSigma = 1.4826;  // median absolute deviation of a normal law to its sigma

}  // namespace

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
    const auto middle = residuals.begin() + std::ptrdiff_t(residuals.size() / 2);
    std::nth_element(residuals.begin(), middle, residuals.end());
    return kMadToSigma * *middle * 1000.0;
}

double judgingScaleMs(const TomoDocument& doc, double uncertaintyMs)
{
    return std::max(uncertaintyMs, residualScaleMs(doc));
}

double huberLoss(double residual, double limit)
{
    const double r = std::min(std::fabs(residual), rejectionLimit(limit));
    return r <= limit ? r * r : 2.0 * limit * r - limit * limit;
}

double RobustMisfit::ms() const
{
    return picks ? std::sqrt(loss / picks) * 1000.0 : 0.0;
}

double RobustMisfit::cappedMs() const
{
    return picks ? std::sqrt(capped / picks) * 1000.0 : 0.0;
}

void addShotRobustMisfit(const TravelTimeRecord& record, double limit, RobustMisfit& misfit)
{
    const std::size_t count = std::min(record.ttMisurati.size(), record.ttCalcolati.size());
    for (std::size_t k = 0; k < count; ++k) {
        const double t = record.ttMisurati[k];
        if (!(t > 0.0))
            continue;
        const double r = t - record.ttCalcolati[k];
        ++misfit.picks;
        misfit.loss += huberLoss(r, limit);
        misfit.capped += std::min(r * r, limit * limit);
    }
}

RobustMisfit robustMisfit(const TomoDocument& doc, double limit)
{
    RobustMisfit misfit;
    for (const TravelTimeRecord& record : doc.ttArray)
        addShotRobustMisfit(record, limit, misfit);
    return misfit;
}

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
    out << "outlier shot " << outlier.shot + 1 << " receiver " << outlier.receiver + 1 << " picked_ms "
        << outlier.pickedMs << " computed_ms " << outlier.computedMs;
    return out.str();
}

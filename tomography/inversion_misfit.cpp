/*
 * Computes the travel-time and attenuation misfit of a document's shots and writes it as text with
 * the classic locale. Each misfit struct only gathers sums and counts; its rmse methods turn them
 * into figures when asked. travelTimeMisfit feeds every shot through addShotMisfit into one
 * running total, and attenuationMisfit does the same over att_array. runMisfit gathers both for a
 * run, and the text functions format the figures in ms and percent.
 */
#include "tomography/inversion_misfit.h"

#include "document/tomodocument.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

std::ostringstream classicStream()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

std::string fixedNumber(double value)
{
    std::ostringstream out = classicStream();
    // Six decimals in fixed form: an rmse of 0.0123 s becomes "12.300000" once scaled to ms.
    out << std::fixed << std::setprecision(6) << value;
    return out.str();
}

}  // namespace

double TravelTimeMisfit::rmse() const
{
    // The result is in seconds: squares 0.0002 over 2 picks gives sqrt(0.0001) = 0.01 s.
    return std::sqrt(squares / picks);
}

double TravelTimeMisfit::rmsePercent() const
{
    // Relative to the mean measured time: an rmse of 0.01 s with times 0.4 over 2 picks (mean 0.2)
    // gives 5 %.
    return rmse() * 100.0 / (times / picks);
}

double TravelTimeMisfit::normL2(bool hasUncertainty, double withoutUncertainty) const
{
    // Only called with the weighted sum: a weighted value of 2 gives exp(-1), about 0.368.
    return hasUncertainty ? std::exp(-0.5 * weighted) : withoutUncertainty;
}

double AttenuationMisfit::rmse() const
{
    return std::sqrt(squares / values);
}

double AttenuationMisfit::rmsePercent() const
{
    return rmse() * 100.0 / (sum / values);
}

RunMisfit runMisfit(const TomoDocument& inverted)
{
    RunMisfit misfit;
    misfit.travelTimes = travelTimeMisfit(inverted, inverted.uncertainty);
    // Attenuation figures exist only where some measured attenuation is above 0.
    if (inverted.has_attenuation && inverted.attenuation_enabled)
        misfit.attenuation = attenuationMisfit(inverted);
    misfit.hasUncertainty = inverted.uncertainty > 0.0;
    return misfit;
}

void addShotMisfit(const TravelTimeRecord& record, double uncertaintyMs, TravelTimeMisfit& misfit)
{
    // The uncertainty is converted from ms to s, so weighted divides squared seconds by seconds.
    const double u = uncertaintyMs / 1000.0;
    // The shorter list bounds the loop, and entries past it are ignored.
    const std::size_t count = std::min(record.ttMisurati.size(), record.ttCalcolati.size());
    for (std::size_t k = 0; k < count; ++k) {
        const double t = record.ttMisurati[k];
        // This skips zero or negative picks, and also NaN, which fails every comparison.
        if (!(t > 0.0))
            continue;
        const double c = record.ttCalcolati[k];
        const double square = (t - c) * (t - c);
        ++misfit.picks;
        misfit.squares += square;
        misfit.times += t;
        if (u > 0.0)
            misfit.weighted += square / u;
        // The two maxima may come from different picks: a small error on
        // an early pick can be the largest relative one.
        misfit.maxError = std::max(misfit.maxError, std::abs(c - t));
        // This division is well defined because t > 0 here.
        misfit.maxRelativeError = std::max(misfit.maxRelativeError, std::abs(c - t) / t);
    }
}

TravelTimeMisfit travelTimeMisfit(const TomoDocument& doc, double uncertaintyMs)
{
    TravelTimeMisfit misfit;
    for (const TravelTimeRecord& record : doc.ttArray)
        addShotMisfit(record, uncertaintyMs, misfit);
    return misfit;
}

AttenuationMisfit attenuationMisfit(const TomoDocument& doc)
{
    AttenuationMisfit misfit;
    for (const AttenuationRecord& record : doc.att_array) {
        // All three lists bound the count, though only attenuation and computed_attenuation are
        // read.
        const std::size_t count = std::min({record.measured_amplitude.size(), record.attenuation.size(),
                                            record.computed_attenuation.size()});
        for (std::size_t i = 0; i < count; ++i) {
            const double a = record.attenuation[i];
            // The same test as for picks, so NaN values are skipped as well.
            if (!(a > 0.0))
                continue;
            const double b = record.computed_attenuation[i];
            ++misfit.values;
            misfit.squares += (a - b) * (a - b);
            misfit.sum += a;
        }
    }
    return misfit;
}

std::string generalNumber(double value)
{
    std::ostringstream out = classicStream();
    out << value;
    return out.str();
}

std::string iterationMisfitText(const TravelTimeMisfit& misfit, bool hasUncertainty)
{
    // When no uncertainty is given, the norm is written as 1.
    return "RMSE: [ms] " + generalNumber(misfit.rmse() * 1000.0) + "; [%] " + generalNumber(misfit.rmsePercent()) +
           "\n" + "NORM L2 " + generalNumber(misfit.normL2(hasUncertainty, 1.0));
}

std::string rmseLogLine(const TravelTimeMisfit& misfit)
{
    return "RMSE: " + fixedNumber(misfit.rmse() * 1000.0) + " ms; " + fixedNumber(misfit.rmsePercent()) + " %";
}

std::string maxErrorLogLine(const TravelTimeMisfit& misfit)
{
    return "MaxError: " + fixedNumber(misfit.maxError * 1000.0) + " ms; " +
           fixedNumber(misfit.maxRelativeError * 100.0) + " %";
}

std::string attenuationLogLine(const AttenuationMisfit& misfit)
{
    return "Attenuation RMSE: " + fixedNumber(misfit.rmse()) + " dB; " + fixedNumber(misfit.rmsePercent()) + " %";
}

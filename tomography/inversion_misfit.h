#pragma once
// Misfit of an inversion run: the travel-time and attenuation statistics the
// run command logs between iterations and reports at the end, and their texts.

#include <string>

class TomoDocument;
struct TravelTimeRecord;

struct TravelTimeMisfit {
    int picks = 0;                // picks > 0 counted
    double squares = 0.0;         // sum of (t - c)^2, s^2
    double times = 0.0;           // sum of t, s
    double weighted = 0.0;        // sum of (t - c)^2 / u, only when u > 0
    double maxRelativeError = 0.0; // largest |c - t| / t
    double maxError = 0.0;        // largest |c - t|, s

    double rmse() const;          // s
    double rmsePercent() const;   // of the mean pick
    // exp(-X / 2) when the uncertainty is above 0, else `withoutUncertainty`.
    double normL2(bool hasUncertainty, double withoutUncertainty) const;
};

struct AttenuationMisfit {
    int values = 0;               // measured attenuations > 0 counted
    double squares = 0.0;         // dB^2
    double sum = 0.0;             // dB

    double rmse() const;          // dB
    double rmsePercent() const;
};

// The figures of a run, taken from the document it inverted: its picks,
// computed times, uncertainty and attenuation values.
struct RunMisfit {
    TravelTimeMisfit travelTimes;
    AttenuationMisfit attenuation;  // values 0 when attenuation is off or unsampled
    bool hasUncertainty = false;
};
RunMisfit runMisfit(const TomoDocument& inverted);

// Over every pick > 0 of the shots; `uncertaintyMs` weighs the L2 norm.
TravelTimeMisfit travelTimeMisfit(const TomoDocument& doc, double uncertaintyMs);
// Adds one shot's picks to `misfit`, pick by pick: shot after shot, the sums
// of travelTimeMisfit, taken as far as the shots added.
void addShotMisfit(const TravelTimeRecord& record, double uncertaintyMs, TravelTimeMisfit& misfit);
// Over every positive measured attenuation of the shots.
AttenuationMisfit attenuationMisfit(const TomoDocument& doc);

// Texts, numbers written independently of the user's locale.
// "RMSE: [ms] ...; [%] ...\nNORM L2 ..." logged after each iteration but the first.
std::string iterationMisfitText(const TravelTimeMisfit& misfit, bool hasUncertainty);
// The fixed-notation log lines "RMSE: ... ms; ... %" and "MaxError: ... ms; ... %".
std::string rmseLogLine(const TravelTimeMisfit& misfit);
std::string maxErrorLogLine(const TravelTimeMisfit& misfit);
std::string attenuationLogLine(const AttenuationMisfit& misfit);
// General form, 6 significant digits.
std::string generalNumber(double value);

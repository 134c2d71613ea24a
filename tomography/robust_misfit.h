#pragma once
// The misfit a run steers by, and the picks it cannot fit. A few gross pick
// errors (a late pick, a wrong phase) would pull a least-squares model
// towards them and spread their error over the section: beyond a few times
// the picks' scale a residual counts only linearly (Huber), so the model
// follows the picks that agree with each other. The misfit shown stays the
// plain root mean square of all picks.

#include <string>
#include <vector>

class TomoDocument;
struct TravelTimeRecord;

// Residuals count as squares up to this many times the picks' scale,
// linearly beyond, and no more beyond the last: such a pick is wrong, and
// the model owes it nothing.
constexpr double kHuberWidth = 2.0;
constexpr double kRejectWidth = 5.0;
// The residual beyond which a pick counts no more, for a Huber limit.
inline double rejectionLimit(double huberLimit) { return huberLimit * (kRejectWidth / kHuberWidth); }
// A pick misfit by more than this many times the picks' uncertainty is named.
constexpr double kOutlierWidth = 3.0;

// Over the picks > 0: 1.4826 x the median of |pick - computed|, ms, the
// standard deviation of the residuals that a few large ones do not sway.
// 0 without picks.
double residualScaleMs(const TomoDocument& doc);

// The scale the residuals are judged by: the picks' uncertainty, or the
// residuals' own scale when that is larger (the model does not fit yet, or
// the uncertainty is unknown: 0).
double judgingScaleMs(const TomoDocument& doc, double uncertaintyMs);

// r^2 within the limit, 2 limit |r| - limit^2 beyond: a square near the
// picks' scale, a straight line far from it, meeting smoothly; constant
// beyond the rejection limit.
double huberLoss(double residual, double limit);

struct RobustMisfit {
    int picks = 0;
    double loss = 0.0;    // sum of huberLoss, s^2
    double capped = 0.0;  // sum of min(r^2, limit^2), s^2: a pick far off adds a constant
    // sqrt(loss / picks), ms: the root mean square when no residual is beyond the limit.
    double ms() const;
    // sqrt(capped / picks), ms: how far the picks that fit are from the
    // model; what a step gains is told by it, not swamped by the far picks.
    double cappedMs() const;
};
// Over the picks > 0 of one shot, as travelTimeMisfit counts them; `limit` in s.
void addShotRobustMisfit(const TravelTimeRecord& record, double limit, RobustMisfit& misfit);
RobustMisfit robustMisfit(const TomoDocument& doc, double limit);

// A pick the model misfits by more than the limit. Shot and receiver count
// from 0 (the document's order); the line names them from 1.
struct PickOutlier {
    int shot = 0;
    int receiver = 0;
    double pickedMs = 0.0;
    double computedMs = 0.0;
};
std::vector<PickOutlier> pickOutliers(const TomoDocument& doc, double limitMs);
// "outlier shot S receiver R picked_ms P computed_ms C", numbers in the C locale.
std::string outlierLine(const PickOutlier& outlier);
// Whether a pick and its computed time are apart by more than the limit (ms); never with limit 0.
bool isOutlier(double pickedS, double computedS, double limitMs);

#pragma once
// Layer velocities: layer 1 from the slopes of its picks, the refractors'
// layers at every receiver point from the slope of the velocity-analysis
// function.

#include <vector>

class RefractionData;
struct RefractionMessages;

// The mean apparent velocity 1 / |slope| over every branch of the layer's
// picks: each side of each shot (enabled or not) with at least two picks of
// the code. Fails, returning 0, when no branch can be fitted.
double meanLayerVelocity(const RefractionData& data, int layerCode, RefractionMessages& messages);

// Whether the positive velocities of a list vary too strongly along the line
// to be trusted: the largest is more than 4 times the smallest.
bool strongLateralVariation(const std::vector<double>& v);

// The inverse slope of tV over 4 m around each receiver point of phnt_A[0],
// smoothed over eight neighbours. A velocity not above 0, or a largest over
// smallest velocity above 4, makes the list one velocity (the inverse slope of
// tV's least-squares line) with a warning. Fails, returning an empty list,
// when no finite velocity results.
std::vector<double> refractorVelocityFromTv(const RefractionData& data, const std::vector<double>& tV,
                                            RefractionMessages& messages);

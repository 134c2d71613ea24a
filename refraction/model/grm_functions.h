#pragma once
// The GRM functions of one refractor from its phantomed branches and the
// reciprocal time: the velocity-analysis function tV and the time-depth
// function tG at every receiver point, each the mean of the curves for the XY
// distances -4, -3, ... 4 m.

#include <vector>

class RefractionData;
struct RefractionMessages;

// tV(x) = (tA(x + XY) - tR(x - XY) + tAB) / 2, averaged over XY. A curve that
// cannot be computed is dropped; with none left, fails and leaves both lists empty.
bool buildTv(const RefractionData& data, int layerCode, double tAB, std::vector<double>& tV,
             std::vector<std::vector<double>>& tVs, RefractionMessages& messages);

// tG(x) = (tA(x + XY) + tR(x - XY) - tAB - (tV(x + XY) - tV(x - XY))) / 2,
// averaged over XY; tV is the refractor's velocity-analysis function.
bool buildTg(const RefractionData& data, int layerCode, double tAB, const std::vector<double>& tV,
             std::vector<double>& tG, std::vector<std::vector<double>>& tGs, RefractionMessages& messages);

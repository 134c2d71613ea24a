#pragma once
// The picks a run leaves out, and the picks it names. A gross pick error (a
// late pick, a wrong phase) pulls a least-squares model towards it and
// spreads its error over the section. A residual far beyond the picks' scale
// that stands apart from its neighbours' is such an error: the step leaves
// that pick out of its corrections and of its misfit, and every other pick
// counts in full, exactly as without any such pick. A part of the ground the
// model still misses gives large residuals too, but alike on neighbouring
// receivers: those picks stay. The misfit shown stays the plain root mean
// square of all picks.

#include <string>
#include <vector>

class TomoDocument;
struct TravelTimeRecord;

// A pick is left out of a step when its residual is beyond this many times
// the residuals' scale, and its departure from its neighbours' beyond
// kApartWidth times the usual departure: far beyond where noise and the ray
// tracing's own error reach (1.8 ms isolated on a line whose picks' scale is
// 0.3 ms, nearly six times it).
constexpr double kLeaveOutWidth = 5.0;
constexpr double kApartWidth = 10.0;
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

// The picks a step leaves out: misfit by more than kLeaveOutWidth x the
// judging scale (`scaleMs`), and apart by more than kApartWidth x the scale
// of such departures (1.4826 x their median) from the residuals of their
// neighbours on the shot, two picked receivers each side, on the side they
// are nearer to. A model that misses a part of the ground misses the picks
// there alike, and its noise and the ray tracing's own error leave a pick
// near its neighbours: a wrong pick stands apart from both. None with a
// scale of 0.
struct LeftOutPicks {
    std::vector<std::vector<char>> byShot;  // per shot, per receiver; empty rows for shots with none
    int count = 0;
    double residualLimitMs = 0.0, apartLimitMs = 0.0;
    bool leftOut(std::size_t shot, std::size_t receiver) const
    {
        return shot < byShot.size() && receiver < byShot[shot].size() && byShot[shot][receiver];
    }
};
LeftOutPicks grossPickErrors(const TomoDocument& doc, double scaleMs);

// The sum of squares over the picks > 0 of a shot but those left out, in the
// order travelTimeMisfit adds them: with none left out, its very sums.
struct KeptMisfit {
    int picks = 0;
    double squares = 0.0;  // s^2
    double ms() const;     // root mean square, ms
};
void addShotKeptMisfit(const TravelTimeRecord& record, std::size_t shot, const LeftOutPicks& out, KeptMisfit& misfit);
KeptMisfit keptMisfit(const TomoDocument& doc, const LeftOutPicks& out);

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

#pragma once
// Stateless helpers of the refraction interpretation: the least-squares line,
// the automatic choice of a reciprocal shot pair and the sanity rules of the
// layer velocities.

#include <vector>

class TomoDocument;
class RefractionData;

class RefractionTools {
public:
    // Least-squares line y = a x + b through the pairs (x[i], y[i]) for every
    // index of x (std::out_of_range when y is shorter). Returns false and
    // leaves a and b unchanged when the line is undefined: fewer than two
    // distinct x, or values that are not finite.
    static bool linearFit(std::vector<double> x, std::vector<double> y, double& a, double& b);

    // Chooses, among the enabled shots with at least one pick of layerCode, the
    // one nearest before the first receiver (direct) and the one nearest after
    // the last receiver (reverse); of equal distances the earlier shot wins. A
    // side without a candidate keeps its index. True when both sides have one.
    static bool autoSelectReciprocalShots(int layerCode, const TomoDocument& doc, const RefractionData& data,
                                          int& directShot, int& reverseShot);

    // Any v2 not above v1: every v2 becomes the mean of v2.
    static void checkLayer2Velocity(double v1, std::vector<double>& v2);
    // Any v2[i] not below v3[i]: v2 and v3 each become their mean.
    static void checkLayer3Velocity(std::vector<double>& v2, std::vector<double>& v3);
};

#pragma once
// Refractor depths below the surface from the time-depth functions and the
// layer velocities. A point where the depth is undefined gets depth 0 (no
// refractor shown there) and the cause is reported once as a warning; no value
// that is not a number leaves these functions.

#include <vector>

struct RefractionMessages;

// z = v2 v1 / sqrt(v2^2 - v1^2) tG per point. Depth 0 where tG is not above 0
// or v2 not above v1.
std::vector<double> depthLayer2(const std::vector<double>& tG, const std::vector<double>& v2, double v1,
                                RefractionMessages& messages);

// z2 = z1 + (tG2 - z1 sqrt(v3^2 - v1^2) / (v1 v3)) v2 v3 / sqrt(v3^2 - v2^2)
// per point. Depth 0 where v3 is not above v2 and v1, or where refractor 2
// would lie at or above refractor 1.
std::vector<double> depthLayer3(const std::vector<double>& tG2, const std::vector<double>& z1,
                                const std::vector<double>& v2, const std::vector<double>& v3, double v1,
                                RefractionMessages& messages);

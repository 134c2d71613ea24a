#pragma once
// A synthetic refraction survey over planar layers with closed-form first
// arrivals, for the refraction tests: 24 receivers at 0, 3, ..., 69 m on a
// flat surface (elevation 0), a reciprocal shot beyond each end (-20 m, 89 m)
// and three interior shots (1.5, 34.5, 67.5 m). Every pick is the earliest
// arrival and its layer code names the wave that wins: 1 direct, 2 head wave
// of refractor 1, 3 head wave of refractor 2.
//
// The interfaces are parallel planes dipping by the same angle (positive:
// deeper towards larger x). For a head wave of refractor n, with L = |xr - xs|
// cos(dip), h1(x) the depth of refractor 1 normal to it below x, hk the
// thickness of layer k and i_kn = asin(vk / v(n+1)):
//     t = L / v(n+1) + (h1(xs) + h1(xr)) cos(i_1n) / v1 + sum over 1 < k <= n of 2 hk cos(i_kn) / vk,
// valid while L >= (h1(xs) + h1(xr)) tan(i_1n) + sum of 2 hk tan(i_kn).
// Without dip these are the horizontal-layer formulas.

#include <cmath>
#include <cstddef>
#include <vector>

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"

namespace refraction_synthetic {

struct PlanarModel {
    std::vector<double> velocities;  // m/s, layer 1 first
    std::vector<double> thicknesses; // m, normal to the interfaces; [0] is refractor 1's depth below x = 0
    double dipDegrees = 0.0;

    double dip() const { return dipDegrees * M_PI / 180.0; }

    // Depth of refractor n (1 or 2) normal to the interfaces below the surface point x.
    double normalDepth(int refractor, double x) const
    {
        double depth = thicknesses[0] + x * std::sin(dip());
        for (int k = 1; k < refractor; ++k)
            depth += thicknesses[std::size_t(k)];
        return depth;
    }
    // What the GRM measures along the line for layer `layer` (1-based): the
    // layers below the first are seen through the dip.
    double apparentVelocity(int layer) const
    {
        const double v = velocities[std::size_t(layer - 1)];
        return layer == 1 ? v : v / std::cos(dip());
    }
};

inline PlanarModel twoLayers(double dipDegrees = 0.0) { return {{500.0, 1800.0}, {6.0}, dipDegrees}; }
inline PlanarModel threeLayers(double dipDegrees = 0.0) { return {{500.0, 1500.0, 3000.0}, {3.0, 8.0}, dipDegrees}; }

struct Arrival {
    double time = 0.0; // s
    int code = 0;      // 1 direct, n + 1 head wave of refractor n
};

inline Arrival firstArrival(const PlanarModel& model, double xs, double xr)
{
    const std::vector<double>& v = model.velocities;
    Arrival best{std::abs(xr - xs) / v[0], 1};
    const double L = std::abs(xr - xs) * std::cos(model.dip());
    const double hs = model.normalDepth(1, xs), hr = model.normalDepth(1, xr);
    for (std::size_t n = 1; n < v.size(); ++n) {
        const double i1 = std::asin(v[0] / v[n]);
        double t = L / v[n] + (hs + hr) * std::cos(i1) / v[0];
        double critical = (hs + hr) * std::tan(i1);
        for (std::size_t k = 1; k < n; ++k) {
            const double ik = std::asin(v[k] / v[n]);
            t += 2.0 * model.thicknesses[k] * std::cos(ik) / v[k];
            critical += 2.0 * model.thicknesses[k] * std::tan(ik);
        }
        if (L >= critical && t < best.time)
            best = {t, int(n) + 1};
    }
    return best;
}

inline std::vector<double> receiverPositions()
{
    std::vector<double> x;
    for (int k = 0; k < 24; ++k)
        x.push_back(3.0 * k);
    return x;
}

// Shot positions in document order: the direct end shot first, the reverse
// end shot last.
inline std::vector<double> shotPositions() { return {-20.0, 1.5, 34.5, 67.5, 89.0}; }
constexpr int kDirectShot = 0;
constexpr int kReverseShot = 4;

// Fills the document with the spread, the shots and their first-arrival picks.
inline void buildSurvey(TomoDocument& doc, const PlanarModel& model)
{
    GeophoneString spread;
    for (double x : receiverPositions())
        spread.push_back({x, 0.0});
    doc.goephonesStringSet = {spread};
    doc.ttArray.clear();
    for (double xs : shotPositions()) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {xs, 0.0};
        for (const Pos2d& receiver : spread)
            shot.ttMisurati.push_back(firstArrival(model, xs, receiver.x).time);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
}

// Initialises the refraction data from its document (built by buildSurvey)
// and tags every pick with the code of the arrival that wins.
inline void tagWinningArrivals(RefractionData& data, const PlanarModel& model)
{
    data.initFromDocument();
    const TomoDocument& doc = *data.document;
    for (std::size_t j = 0; j < doc.ttArray.size(); ++j) {
        const GeophoneString& spread = doc.goephonesStringSet[std::size_t(doc.ttArray[j].indexStesa)];
        for (std::size_t k = 0; k < spread.size(); ++k)
            data.ttLayer[j].layer[k] = firstArrival(model, doc.ttArray[j].shotPos2d.x, spread[k].x).code;
    }
}

} // namespace refraction_synthetic

#pragma once
// The state of a refraction interpretation by the generalized reciprocal
// method for one survey: the layer code of every pick, the phantomed branches
// of the reciprocal shot pairs and the results. Plain data; the refraction
// dialog, its plots and the profile view read and write the members directly.
//
// Layer codes: 0 not assigned, 1 direct wave (layer 1), 2 head wave of
// refractor 1 (layer 2), 3 head wave of refractor 2 (layer 3). Per-refractor
// lists are indexed by code - 2.

#include "document/records.h"

#include <cstdint>
#include <vector>

class TomoDocument;

// A phantom time not computed yet.
constexpr double kNoPhantomTime = -99.9;

// The one test of all refraction computations for whether a travel time is a
// pick: the document marks missing, failed and rejected picks with 0, -2 and
// -99 (and NaN is no pick either).
inline bool isPick(double t) { return t > 0.0; }

// One travel-time branch sampled at every receiver point of the survey.
struct PhantomBranch {
    std::vector<Pos2d> pos;   // receiver points, sorted by x, each x once
    std::vector<double> time; // s; kNoPhantomTime = no value yet
    double a = 0.0;           // slope of the reference shot's line, s/m
    double b = 0.0;           // its intercept, s
    double TAB = 0.0;         // that line at the other shot of the pair, s
};

// Per-point results of one refractor, one entry per receiver point.
struct RefractorLayer {
    std::vector<double> z;  // depth below the surface, m; <= 0: no refractor shown there
    std::vector<double> tG; // time-depth function, s
    std::vector<double> tV; // velocity-analysis function, s
    std::vector<std::vector<double>> tGs; // the curves of XY = -4 ... 4 m that tG averages
    std::vector<std::vector<double>> tVs; // the curves that tV averages
};

struct RefractionResults {
    std::vector<RefractorLayer> cData = std::vector<RefractorLayer>(2); // [0] refractor 1, [1] refractor 2
    std::vector<double> v2; // layer 2 at every receiver point, m/s
    std::vector<double> v3; // layer 3 at every receiver point, m/s
    double v1 = 0.0;        // layer 1, one value for the line, m/s
};

// The layer tagging of one shot's picks.
struct ShotLayerAssignment {
    uint32_t shotID = 0;        // index of the shot in the document
    std::vector<int> layer;     // layer code of each pick, in receiver order
    std::vector<double> trasla; // per-pick shift onto the reference shot's line, s
    bool enabled = true;        // takes part in phantoming and the pair choice
};

class RefractionData {
public:
    explicit RefractionData(TomoDocument* document);

    // Rebuilds the branches over the survey's receiver points and one layer
    // assignment per shot (all codes 0, no shift). The shot pairs and the
    // results are kept only while they still fit the document: the same
    // receiver points and pair indexes naming shots; otherwise they are
    // cleared.
    void initFromDocument();

    // Whether refractor k+1 has been phantomed (a time above 0 in its forward
    // branch). std::out_of_range for k outside the branch list.
    bool hasLayer(uint8_t k) const;

    // Whether receivers first..last (either order) of the shot may take the
    // layer code: on each side of the shot codes never decrease with the
    // distance from the shot. Only the receivers just outside the range are
    // compared, and only with a code above 0 on the same side of the shot.
    // Code 0 (clearing) is always allowed; a shot or receiver outside the
    // survey never is.
    bool checkLayerAssignment(int first, int last, int code, int shot) const;

    // Whether the first refractor holds depths ("Show refraction" needs them).
    bool hasRefractorResults() const { return !refractData.cData.empty() && !refractData.cData[0].z.empty(); }

    std::vector<PhantomBranch> phnt_A; // forward branches: [0] refractor 1, [1] refractor 2
    std::vector<PhantomBranch> phnt_R; // reverse branches, same indexing
    int indexA = -1;   // direct shot of the refractor-1 pair; -1 none
    int indexR = -1;   // reverse shot of the refractor-1 pair
    int indexA_3 = -1; // direct shot of the refractor-2 pair
    int indexR_3 = -1; // reverse shot of the refractor-2 pair
    RefractionResults refractData;
    TomoDocument* document = nullptr; // borrowed, not stored in the project
    std::vector<ShotLayerAssignment> ttLayer; // one per shot, in document order

private:
    bool resultsFit(const std::vector<Pos2d>& points) const;
};

// The receivers of every shot's spread, sorted by x, each x once; the first
// spread that holds an x gives its elevation. The points of every branch.
std::vector<Pos2d> receiverPointsOfSurvey(const TomoDocument& doc);

// The branch's travel time at x: a Bessel spline through its first
// min(times, points) pairs, extrapolated beyond the end points.
// std::invalid_argument with fewer than two pairs or a value that is not finite.
double evalBranchBessel(const PhantomBranch& branch, double x);

// A per-point curve (a tV list) at x, the abscissae being the points' x; same
// spline, pairs and failures as evalBranchBessel.
double evalCurveBessel(double x, const std::vector<double>& values, const std::vector<Pos2d>& points);

#pragma once
// STAND-IN for the refraction data model until the refraction processing
// lands: the records, the construction state and initFromDocument, which the
// main window uses. Replace with the full model (phantoming, results, exports).

#include "document/records.h"

#include <cstdint>
#include <vector>

class TomoDocument;

struct PhantomBranch {
    std::vector<Pos2d> pos;   // receiver points, sorted by x, each x once
    std::vector<double> time; // s; -99.9 = no value yet
    double a = 0.0;
    double b = 0.0;
    double TAB = 0.0;
};

struct RefractorLayer {
    std::vector<double> z;
    std::vector<double> tG;
    std::vector<double> tV;
    std::vector<std::vector<double>> tGs;
    std::vector<std::vector<double>> tVs;
};

struct RefractionResults {
    std::vector<RefractorLayer> cData = std::vector<RefractorLayer>(2);
    std::vector<double> v2;
    std::vector<double> v3;
    double v1 = 0.0;
};

struct ShotLayerAssignment {
    uint32_t shotID = 0;
    std::vector<int> layer;
    std::vector<double> trasla;
    bool enabled = true;
};

class RefractionData {
public:
    explicit RefractionData(TomoDocument* document);

    // Rebuilds the phantom branches over the survey's receiver points and one
    // layer assignment per shot (all picks layer 0, no shift).
    void initFromDocument();

    // Whether the first refractor holds results ("Show refraction" needs them).
    bool hasRefractorResults() const { return !refractData.cData.empty() && !refractData.cData[0].z.empty(); }

    std::vector<PhantomBranch> phnt_A;
    std::vector<PhantomBranch> phnt_R;
    int indexA = -1;
    int indexR = -1;
    int indexA_3 = -1;
    int indexR_3 = -1;
    RefractionResults refractData;
    TomoDocument* document = nullptr;
    std::vector<ShotLayerAssignment> ttLayer;
};

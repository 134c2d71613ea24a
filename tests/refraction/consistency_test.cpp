// Refraction data that do not describe their survey (from a project or an
// earlier state) are found and reset before the dialog indexes the survey
// with them.
#include <gtest/gtest.h>

#include <functional>

#include "common/refraction_synthetic_survey.h"
#include "refraction/model/refraction_consistency.h"

namespace {

// A synthetic two-layer survey with its refraction data fully interpreted: pair 0 and 4, a
// first-layer velocity, and per-point velocities, depths and tV curves. `refractionDataMismatch`
// finds nothing to object to in it until a case spoils one part. `doc` is declared before `data`,
// so it is constructed before `data` receives its address.
struct Interpreted {
    TomoDocument doc;
    RefractionData data{&doc};

    Interpreted()
    {
        const auto model = refraction_synthetic::twoLayers();
        refraction_synthetic::buildSurvey(doc, model);
        refraction_synthetic::tagWinningArrivals(data, model);
        data.indexA = 0;
        data.indexR = 4;
        // Every per-point result list takes its length from the first forward branch, so all the
        // lengths agree with the branches.
        const size_t n = data.phnt_A[0].pos.size();
        data.refractData.v1 = 500.0;
        data.refractData.v2.assign(n, 1800.0);
        data.refractData.cData[0].z.assign(n, 6.0);
        // Nine tV curves, each holding one value per branch point.
        data.refractData.cData[0].tVs.assign(9, std::vector<double>(n, 0.01));
    }
};

TEST(RefractionConsistency, EveryMismatchIsFoundAndReset)
{
    // Each case breaks exactly one thing that ties the refraction data to the survey or keeps it
    // internally consistent.
    struct Case {
        const char* name;
        std::function<void(Interpreted&)> spoil;
    };
    const std::vector<Case> cases = {
        {"one assignment missing", [](Interpreted& s) { s.data.ttLayer.pop_back(); }},
        {"one assignment too many", [](Interpreted& s) { s.data.ttLayer.push_back(s.data.ttLayer.back()); }},
        {"a code above 3", [](Interpreted& s) { s.data.ttLayer[2].layer[5] = 4; }},
        {"a negative code", [](Interpreted& s) { s.data.ttLayer[2].layer[5] = -1; }},
        {"a code missing", [](Interpreted& s) { s.data.ttLayer[1].layer.pop_back(); }},
        {"a shift missing", [](Interpreted& s) { s.data.ttLayer[1].trasla.pop_back(); }},
        {"an assignment naming another shot", [](Interpreted& s) { s.data.ttLayer[3].shotID = 1; }},
        {"a pair index beyond the shots", [](Interpreted& s) { s.data.indexR = 5; }},
        {"a third-layer index below -1", [](Interpreted& s) { s.data.indexA_3 = -7; }},
        {"a branch missing", [](Interpreted& s) { s.data.phnt_R.pop_back(); }},
        {"branch points of another survey", [](Interpreted& s) { s.data.phnt_A[1].pos[3].x += 0.5; }},
        {"a branch time missing", [](Interpreted& s) { s.data.phnt_A[0].time.pop_back(); }},
        {"depths longer than the branches", [](Interpreted& s) { s.data.refractData.cData[0].z.push_back(1.0); }},
        {"a velocity list shorter", [](Interpreted& s) { s.data.refractData.v2.pop_back(); }},
        {"a tV curve shorter", [](Interpreted& s) { s.data.refractData.cData[0].tVs[4].pop_back(); }},
        {"one refractor layer", [](Interpreted& s) { s.data.refractData.cData.pop_back(); }},
        {"a shot added to the survey", [](Interpreted& s) { s.doc.ttArray.push_back(s.doc.ttArray[0]); }},
    };
    for (const Case& c : cases) {
        // A fresh interpretation for each case, so one case's damage never carries into the next.
        Interpreted s;
        // The unspoiled data must fit first; otherwise a case could pass without its damage being
        // what was detected.
        ASSERT_EQ(refractionDataMismatch(s.data), "") << "before: " << c.name;
        c.spoil(s);
        // A non-empty text is the reason the data were reset; an empty one means they were kept.
        const std::string why = fitRefractionDataToDocument(s.data);
        EXPECT_NE(why, "") << c.name;
        // A full reset leaves no pair, no refractor results and no velocities. It also leaves one
        // assignment per survey shot, which covers the shot-added case, with every code cleared to
        // 0.
        EXPECT_EQ(refractionDataMismatch(s.data), "") << c.name << ": fits after the reset";
        EXPECT_EQ(s.data.indexA, -1) << c.name;
        EXPECT_EQ(s.data.indexR, -1) << c.name;
        EXPECT_FALSE(s.data.hasRefractorResults()) << c.name;
        EXPECT_TRUE(s.data.refractData.v2.empty()) << c.name;
        ASSERT_EQ(s.data.ttLayer.size(), s.doc.ttArray.size()) << c.name;
        for (const ShotLayerAssignment& entry : s.data.ttLayer)
            for (int code : entry.layer)
                EXPECT_EQ(code, 0) << c.name << ": codes cleared";
    }
}

TEST(RefractionConsistency, FittingDataAreKeptAndShotsWithoutPicksRenumbered)
{
    // Shot 3 has no picks, and its assignment has empty code and shift lists but names shot 0
    // instead of shot 3.
    Interpreted s;
    // An older project left 0 in the assignment of a shot without picks.
    s.doc.ttArray[3].ttMisurati.clear();
    s.data.ttLayer[3].layer.clear();
    s.data.ttLayer[3].trasla.clear();
    s.data.ttLayer[3].shotID = 0;
    const std::vector<int> codes = s.data.ttLayer[1].layer;
    // This mismatch is repaired, not reset: the empty string means the data were kept. Only the
    // shot ID changes to 3, while the other codes, the pair and the results stay.
    EXPECT_EQ(fitRefractionDataToDocument(s.data), "");
    EXPECT_EQ(s.data.ttLayer[3].shotID, 3u);
    EXPECT_EQ(s.data.ttLayer[1].layer, codes);
    EXPECT_EQ(s.data.indexR, 4);
    EXPECT_TRUE(s.data.hasRefractorResults());
}

} // namespace

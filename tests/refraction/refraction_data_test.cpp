// The refraction data model: construction, initialisation from the document,
// what survives a geometry edit, and the Bessel evaluations.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/field_survey.h"
#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"

namespace {

// Before initFromDocument the branches are empty, so hasLayer(0) throws out_of_range rather than
// answering false.
TEST(RefractionData, ConstructionState)
{
    TomoDocument doc;
    RefractionData data(&doc);
    EXPECT_EQ(data.document, &doc);
    EXPECT_TRUE(data.phnt_A.empty());
    EXPECT_TRUE(data.phnt_R.empty());
    for (int index : {data.indexA, data.indexR, data.indexA_3, data.indexR_3})
        EXPECT_EQ(index, -1);
    ASSERT_EQ(data.refractData.cData.size(), 2u);
    EXPECT_TRUE(data.refractData.cData[0].z.empty());
    EXPECT_TRUE(data.refractData.cData[1].tV.empty());
    EXPECT_EQ(data.refractData.v1, 0.0);
    EXPECT_TRUE(data.ttLayer.empty());
    EXPECT_FALSE(data.hasRefractorResults());
    EXPECT_THROW(data.hasLayer(0), std::out_of_range);
}

// Two spreads sharing receivers (x 5 at another elevation in the second), a
// shot without pick slots and a shot whose spread index names no spread.
TomoDocument sharedReceiverSurvey()
{
    // Receiver x = 5 appears in both spreads, at elevation 3 in the first and 9 in the second. The
    // merged line is 0, 5, 10, 15, and x 5 keeps elevation 3.
    TomoDocument doc;
    doc.goephonesStringSet = {{{10.0, 1.0}, {0.0, 2.0}, {5.0, 3.0}}, {{5.0, 9.0}, {15.0, 4.0}}};
    // `empty` has no pick slots. `orphan` has picks but a spread index of -1.
    TravelTimeRecord first, second, empty, orphan;
    first.indexStesa = 0;
    first.ttMisurati = {0.01, 0.02, 0.03};
    second.indexStesa = 1;
    second.ttMisurati = {0.0, 0.04};
    empty.indexStesa = 1;
    orphan.indexStesa = -1;  // as a project may store it
    orphan.ttMisurati = {0.05, 0.06};
    doc.ttArray = {first, second, empty, orphan};
    return doc;
}

// Seven stale entries go in, and only the document's four shots must come out.
TEST(RefractionData, InitFromDocumentBuildsBranchesAndAssignments)
{
    TomoDocument doc = sharedReceiverSurvey();
    RefractionData data(&doc);
    data.ttLayer.resize(7);  // earlier assignments are dropped
    data.initFromDocument();
    // There are two branches per direction, one for each refractor, and each holds the merged,
    // x-sorted receiver points.
    ASSERT_EQ(data.phnt_A.size(), 2u);
    ASSERT_EQ(data.phnt_R.size(), 2u);
    for (const auto* branches : {&data.phnt_A, &data.phnt_R})
        for (const PhantomBranch& branch : *branches) {
            ASSERT_EQ(branch.pos.size(), 4u);
            const double xs[] = {0.0, 5.0, 10.0, 15.0}, zs[] = {2.0, 3.0, 1.0, 4.0};
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(branch.pos[i].x, xs[i]);
                EXPECT_EQ(branch.pos[i].z, zs[i]) << "the first spread's elevation stays";
            }
            // Every time starts at -99.9, which hasLayer does not count as a pick.
            EXPECT_EQ(branch.time, std::vector<double>(4, -99.9));
        }
    EXPECT_FALSE(data.hasLayer(0));
    EXPECT_FALSE(data.hasLayer(1));
    // Index 2 throws, since only refractors 0 and 1 have branches.
    EXPECT_THROW(data.hasLayer(2), std::out_of_range);

    ASSERT_EQ(data.ttLayer.size(), 4u);
    // Each entry's code and shift vectors are sized to its shot's picks. The `empty` shot gets
    // empty vectors but keeps its ID and stays enabled.
    for (uint32_t shot = 0; shot < 4; ++shot) {
        EXPECT_EQ(data.ttLayer[shot].shotID, shot) << "every entry names its own shot, with or without picks";
        EXPECT_TRUE(data.ttLayer[shot].enabled);
        EXPECT_EQ(data.ttLayer[shot].layer.size(), doc.ttArray[shot].ttMisurati.size());
        EXPECT_EQ(data.ttLayer[shot].trasla.size(), doc.ttArray[shot].ttMisurati.size());
    }
    EXPECT_EQ(data.ttLayer[1].layer, std::vector<int>({0, 0}));
    EXPECT_EQ(data.ttLayer[1].trasla, std::vector<double>({0.0, 0.0}));
    EXPECT_TRUE(data.ttLayer[2].layer.empty());
}

// Only a time above zero counts. The markers 0, -2, -99 and -99.9 all leave the refractor without
// a layer.
TEST(RefractionData, HasLayerCountsOnlyTimesAbovePositive)
{
    TomoDocument doc = sharedReceiverSurvey();
    RefractionData data(&doc);
    data.initFromDocument();
    data.phnt_A[1].time = {0.0, -2.0, -99.0, -99.9};
    EXPECT_FALSE(data.hasLayer(1));
    // One positive time among the markers is enough to report the refractor.
    data.phnt_A[1].time[2] = 0.004;
    EXPECT_TRUE(data.hasLayer(1));
    EXPECT_FALSE(data.hasLayer(0));
}

// Results of a former interpretation: 4 receiver points, pairs on shots 0/1.
void giveResults(RefractionData& data, size_t points)
{
    // Fills the pair indexes, v1, v2, the first depths and nine tV curves, each sized to the given
    // point count. This matches what hasRefractorResults is checked against below.
    data.indexA = 0;
    data.indexR = 1;
    data.indexA_3 = 1;
    data.indexR_3 = 0;
    data.refractData.v1 = 400.0;
    data.refractData.v2.assign(points, 1500.0);
    data.refractData.cData[0].z.assign(points, 4.0);
    data.refractData.cData[0].tVs.assign(9, std::vector<double>(points, 0.01));
}

// After a geometry edit the results and pairs survive only while they fit the
// survey: the same receiver points and pair indexes that name shots.
TEST(RefractionData, ResultsSurviveAGeometryEditOnlyWhileTheyFit)
{
    struct Case {
        const char* edit;
        void (*apply)(TomoDocument&);
        bool kept;
    };
    const Case cases[] = {
        {"nothing changed", [](TomoDocument&) {}, true},
        {"elevation edited", [](TomoDocument& d) { d.goephonesStringSet[0][0].z = 7.0; }, true},
        {"receiver moved", [](TomoDocument& d) { d.goephonesStringSet[1][1].x = 20.0; }, false},
        {"receiver added", [](TomoDocument& d) { d.goephonesStringSet[1].push_back({30.0, 0.0}); }, false},
        {"shots removed below a pair index", [](TomoDocument& d) { d.ttArray.resize(1); }, false},
        {"shot removed above the pairs", [](TomoDocument& d) { d.ttArray.pop_back(); }, true},
    };
    for (const Case& c : cases) {
        TomoDocument doc = sharedReceiverSurvey();
        RefractionData data(&doc);
        data.initFromDocument();
        giveResults(data, 4);
        c.apply(doc);
        data.initFromDocument();
        // A cleared result resets v1 to 0, the pair indexes to -1 and the per-point vectors to
        // empty, while the two refractor entries remain.
        EXPECT_EQ(data.hasRefractorResults(), c.kept) << c.edit;
        EXPECT_EQ(data.indexA, c.kept ? 0 : -1) << c.edit;
        EXPECT_EQ(data.indexR_3, c.kept ? 0 : -1) << c.edit;
        EXPECT_EQ(data.refractData.v2.size(), c.kept ? 4u : 0u) << c.edit;
        EXPECT_EQ(data.refractData.cData[0].tVs.size(), c.kept ? 9u : 0u) << c.edit;
        EXPECT_EQ(data.refractData.cData.size(), 2u) << c.edit;
        EXPECT_EQ(data.refractData.v1, c.kept ? 400.0 : 0.0) << c.edit;
        // Codes and phantomed times never survive.
        for (const ShotLayerAssignment& entry : data.ttLayer)
            for (int code : entry.layer)
                EXPECT_EQ(code, 0) << c.edit;
    }
}

TEST(RefractionData, ResultsOfAnotherLengthOrStrayIndexesAreCleared)
{
    struct Case {
        const char* damage;
        void (*apply)(RefractionData&);
    };
    const Case cases[] = {
        {"depths of another length", [](RefractionData& d) { d.refractData.cData[0].z.resize(3); }},
        {"an offset curve of another length", [](RefractionData& d) { d.refractData.cData[0].tVs[4].resize(5); }},
        {"v3 of another length", [](RefractionData& d) { d.refractData.v3.assign(2, 3000.0); }},
        {"a pair index below -1", [](RefractionData& d) { d.indexR = -7; }},
        {"a pair index past the shots", [](RefractionData& d) { d.indexA_3 = 4; }},
    };
    for (const Case& c : cases) {
        TomoDocument doc = sharedReceiverSurvey();
        RefractionData data(&doc);
        data.initFromDocument();
        giveResults(data, 4);
        c.apply(data);
        data.initFromDocument();
        EXPECT_FALSE(data.hasRefractorResults()) << c.damage;
        // Any one defect resets all four indexes, not only the damaged one.
        for (int index : {data.indexA, data.indexR, data.indexA_3, data.indexR_3})
            EXPECT_EQ(index, -1) << c.damage;
    }
}

// Bessel slopes are exact for quadratics, also extrapolated beyond the ends.
TEST(RefractionData, BesselEvaluationsReproduceAQuadratic)
{
    // The quadratic has distinct slopes at every point, so a linear interpolation would miss it.
    const auto q = [](double x) { return 0.002 + 0.0004 * x - 0.00001 * x * x; };
    PhantomBranch branch;
    // The spacing is uneven (3, 3, 4, 2, 6 m), so the slopes cannot rely on equal steps.
    for (double x : {0.0, 3.0, 6.0, 10.0, 12.0, 18.0}) {
        branch.pos.push_back({x, 0.0});
        branch.time.push_back(q(x));
    }
    // The values -4, 20 and 22 lie outside the points at 0 to 18 m and test extrapolation. The
    // points at 0 and 12 test exact hits.
    for (double x : {-4.0, 0.0, 1.5, 7.0, 12.0, 20.0, 22.0}) {
        EXPECT_NEAR(evalBranchBessel(branch, x), q(x), 1e-15) << x;
        EXPECT_NEAR(evalCurveBessel(x, branch.time, branch.pos), q(x), 1e-15) << x;
    }

    // Only the first min(values, points) pairs count: extra points or values
    // that are not on the quadratic are ignored.
    std::vector<Pos2d> morePoints = branch.pos;
    // The extra point at 24 m has no value and must change nothing. Likewise the value 1.0 has no
    // point.
    morePoints.push_back({24.0, 0.0});
    std::vector<double> moreValues = branch.time;
    moreValues.push_back(1.0);
    EXPECT_NEAR(evalCurveBessel(20.0, branch.time, morePoints), q(20.0), 1e-15);
    EXPECT_NEAR(evalCurveBessel(20.0, moreValues, branch.pos), q(20.0), 1e-15);
    // The branch's time vector is one longer than its positions, and the extra 5.0 must be
    // ignored.
    PhantomBranch longer = branch;
    longer.time.push_back(5.0);
    EXPECT_NEAR(evalBranchBessel(longer, 22.0), q(22.0), 1e-15);

    // Fewer than two pairs cannot be interpolated.
    EXPECT_THROW(evalCurveBessel(1.0, {0.01}, branch.pos), std::invalid_argument);
    // A single position with six values is still only one pair.
    EXPECT_THROW(evalCurveBessel(1.0, branch.time, {{0.0, 0.0}}), std::invalid_argument);
    EXPECT_THROW(evalBranchBessel(PhantomBranch(), 1.0), std::invalid_argument);
}

TEST(RefractionData, InitialisedFromTheRealSurvey)
{
    // The test fails outright, not skipped, when the field data is absent.
    if (!field_survey::available())
        FAIL() << "field data missing";
    TomoDocument doc;
    // Nine shot files are loaded, with hand picks only for the first shot.
    ASSERT_TRUE(field_survey::loadShots(doc, {"101", "102", "103", "104", "105", "106", "107", "108", "109"}));
    ASSERT_TRUE(field_survey::loadHandPicks(doc, 0, field_survey::folder() + "101.txt"));
    RefractionData data(&doc);
    data.initFromDocument();

    // The field spread has 24 receivers 3 m apart, 0 to 69 m, and no branch time is set yet.
    ASSERT_EQ(data.phnt_A.size(), 2u);
    ASSERT_EQ(data.phnt_R.size(), 2u);
    for (const auto* branches : {&data.phnt_A, &data.phnt_R})
        for (const PhantomBranch& branch : *branches) {
            ASSERT_EQ(branch.pos.size(), 24u);
            for (size_t i = 0; i < 24; ++i)
                EXPECT_EQ(branch.pos[i].x, 3.0 * double(i));
            EXPECT_EQ(branch.time, std::vector<double>(24, -99.9));
        }
    EXPECT_FALSE(data.hasLayer(0));
    EXPECT_FALSE(data.hasLayer(1));
    ASSERT_EQ(data.ttLayer.size(), 9u);
    for (size_t shot = 0; shot < 9; ++shot) {
        EXPECT_EQ(data.ttLayer[shot].shotID, shot);
        EXPECT_EQ(data.ttLayer[shot].layer.size(), doc.ttArray[shot].ttMisurati.size());
        EXPECT_EQ(data.ttLayer[shot].trasla.size(), doc.ttArray[shot].ttMisurati.size());
    }
}

} // namespace

// The whole GRM interpretation against exact planar models: horizontal layers
// give the model back; dipping ones give what the GRM measures along the line.
#include <gtest/gtest.h>

#include <cmath>

#include "common/refraction_synthetic_survey.h"
#include "grm_pipeline.h"

namespace {

using refraction_synthetic::PlanarModel;

// The tolerance scales with the expected value, so an expected 0 demands an exact match; a model
// velocity of 1800 m/s at 1e-6 allows 0.0018 m/s.
void expectRelative(double value, double expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(value, expected, std::abs(expected) * tolerance) << what;
}

// Runs the whole interpretation on one planar model. The document and the data live side by side,
// the data pointing at the document, and `ok` and `messages` keep the pipeline's verdict for the
// checks.
struct Interpretation {
    TomoDocument doc;
    RefractionData data{&doc};
    RefractionMessages messages;
    bool ok = false;

    // The order matters. The survey must exist before arrivals are tagged. The variant runs after
    // tagging, so it can clear picks or disable shots that the tagging already coded, and before
    // the pipeline, so the run sees the damage.
    explicit Interpretation(const PlanarModel& model, void (*variant)(Interpretation&) = nullptr)
    {
        refraction_synthetic::buildSurvey(doc, model);
        refraction_synthetic::tagWinningArrivals(data, model);
        if (variant)
            variant(*this);
        ok = grm_pipeline::run(data, messages);
    }
    // Positions come from the first refractor's forward branch. Its point count is the row count
    // every per-point result is compared against.
    double x(size_t i) const { return data.phnt_A[0].pos[i].x; }
    size_t points() const { return data.phnt_A[0].pos.size(); }
};

// Picks of the end shots that are no picks (0): some of either refractor.
void endShotPicksMissing(Interpretation& s)
{
    // Zero is the document's mark for a missing pick. The indexes fall in both refractors' ranges,
    // so each branch of the end shots loses some picks.
    for (size_t k : {2, 12, 20})
        s.doc.ttArray[refraction_synthetic::kDirectShot].ttMisurati[k] = 0.0;
    // The reverse shot loses different receivers from the direct shot, so neither end shot covers
    // all the points on its own.
    for (size_t k : {3, 11, 21})
        s.doc.ttArray[refraction_synthetic::kReverseShot].ttMisurati[k] = 0.0;
}

// With shots 1 to 3 disabled, only the end shots can feed phantoming.
void interiorShotsDisabled(Interpretation& s)
{
    for (size_t j : {1, 2, 3})
        s.data.ttLayer[j].enabled = false;
}

// ASSERT_TRUE here returns only from this helper, not from the test. Callers therefore check
// `s.ok` themselves before reading any results.
void expectCleanRun(const Interpretation& s, bool threeLayers, const std::string& what)
{
    ASSERT_TRUE(s.ok) << what << ": " << s.messages.failure.toStdString();
    EXPECT_TRUE(s.messages.warnings.isEmpty()) << what << ": " << s.messages.warnings.join(" | ").toStdString();
    EXPECT_EQ(s.data.indexA, refraction_synthetic::kDirectShot) << what;
    EXPECT_EQ(s.data.indexR, refraction_synthetic::kReverseShot) << what;
    // The third-layer pair must stay -1 when the model has two layers, and must equal the end
    // shots when it has three.
    EXPECT_EQ(s.data.indexA_3, threeLayers ? refraction_synthetic::kDirectShot : -1) << what;
    EXPECT_EQ(s.data.indexR_3, threeLayers ? refraction_synthetic::kReverseShot : -1) << what;
    // Checks one refractor layer for a two-layer model and two for a three-layer one. Each layer
    // needs nine tV and nine tG curves and one depth per point.
    for (size_t c = 0; c < (threeLayers ? 2u : 1u); ++c) {
        const RefractorLayer& layer = s.data.refractData.cData[c];
        EXPECT_EQ(layer.tVs.size(), 9u) << what;
        EXPECT_EQ(layer.tGs.size(), 9u) << what;
        EXPECT_EQ(layer.z.size(), s.points()) << what;
    }
}

TEST(PlanarModels, HorizontalLayersAreReproduced)
{
    struct Variant {
        const char* name;
        void (*apply)(Interpretation&);
    };
    const Variant variants[] = {
        {"all picks", nullptr},
        {"end-shot picks missing", endShotPicksMissing},
        {"interior shots disabled", interiorShotsDisabled},
    };
    for (const PlanarModel& model : {refraction_synthetic::twoLayers(), refraction_synthetic::threeLayers()}) {
        const bool three = model.velocities.size() == 3;
        for (const Variant& variant : variants) {
            const std::string what = std::string(three ? "three layers, " : "two layers, ") + variant.name;
            Interpretation s(model, variant.apply);
            expectCleanRun(s, three, what);
            // Skips the value checks when the run failed; the failure has already been reported by
            // expectCleanRun.
            if (!s.ok)
                continue;
            const RefractionResults& r = s.data.refractData;
            expectRelative(r.v1, model.velocities[0], 1e-6, what + ", v1");
            ASSERT_EQ(r.v2.size(), s.points()) << what;
            for (size_t i = 0; i < s.points(); ++i) {
                const std::string at = what + " at x " + std::to_string(s.x(i));
                expectRelative(r.v2[i], model.velocities[1], 1e-6, at + ", v2");
                // Horizontal layers are expected to give the model's normal depth back at every
                // point to 1e-6.
                expectRelative(r.cData[0].z[i], model.normalDepth(1, s.x(i)), 1e-6, at + ", z1");
                if (three) {
                    expectRelative(r.v3.at(i), model.velocities[2], 1e-6, at + ", v3");
                    expectRelative(r.cData[1].z.at(i), model.normalDepth(2, s.x(i)), 1e-6, at + ", z2");
                }
            }
        }
    }
}

// The GRM measures velocity along the line: for a refractor dipping by the
// angle, the harmonic mean of the up-dip and down-dip apparent velocities,
// v / cos(dip). Its depths are then close to those normal to the refractors.
TEST(PlanarModels, DippingLayersGiveTheVelocityAlongTheLine)
{
    // Dipping depths are only close to the normal ones, so each model carries its own depth
    // tolerance. The three-layer case is looser, 0.5% against 0.1%.
    struct Case {
        PlanarModel model;
        double depthTolerance;
    };
    const Case cases[] = {
        {refraction_synthetic::twoLayers(5.0), 0.001},
        {refraction_synthetic::threeLayers(5.0), 0.005},
    };
    for (const Case& c : cases) {
        const PlanarModel& m = c.model;
        const bool three = m.velocities.size() == 3;
        const std::string what = three ? "three layers dipping 5 degrees" : "two layers dipping 5 degrees";
        Interpretation s(m);
        expectCleanRun(s, three, what);
        if (!s.ok)
            continue;
        const RefractionResults& r = s.data.refractData;
        expectRelative(r.v1, m.apparentVelocity(1), 1e-6, what + ", v1");
        // This is the cosine of the critical angle at the first interface. For example, v1 = 500
        // and v2 = 1000 m/s give asin(0.5) = 30 degrees and a cosine of about 0.866. The
        // time-depth tG is then z · cos(ic) / v1.
        const double cosIc = std::cos(std::asin(m.velocities[0] / m.velocities[1]));
        for (size_t i = 0; i < s.points(); ++i) {
            const std::string at = what + " at x " + std::to_string(s.x(i));
            expectRelative(r.v2[i], m.apparentVelocity(2), 1e-6, at + ", v2");
            // The time-depth is held to 1e-6 even for the dip, while the depth below is held only
            // to the case's tolerance.
            expectRelative(r.cData[0].tG[i], m.normalDepth(1, s.x(i)) * cosIc / m.velocities[0], 1e-6, at + ", tG1");
            expectRelative(r.cData[0].z[i], m.normalDepth(1, s.x(i)), c.depthTolerance, at + ", z1");
            if (three) {
                expectRelative(r.v3.at(i), m.apparentVelocity(3), 1e-6, at + ", v3");
                expectRelative(r.cData[1].z.at(i), m.normalDepth(2, s.x(i)), c.depthTolerance, at + ", z2");
            }
        }
    }
}

// Refractor-2 codes only on a disabled shot: the third layer is not attempted.
TEST(PlanarModels, ThirdLayerOnlyFromEnabledShots)
{
    // The first and last receivers of the disabled shot 2 are coded 3. No enabled shot carries
    // that code.
    Interpretation s(refraction_synthetic::twoLayers(), [](Interpretation& i) {
        i.data.ttLayer[2].enabled = false;
        i.data.ttLayer[2].layer[0] = i.data.ttLayer[2].layer[23] = 3;
    });
    expectCleanRun(s, false, "code 3 on a disabled shot");
    // The refractor-2 results stay empty and no refractor-2 branch time is positive.
    EXPECT_TRUE(s.data.refractData.cData[1].z.empty());
    EXPECT_TRUE(s.data.refractData.v3.empty());
    EXPECT_FALSE(s.data.hasLayer(1));
}

} // namespace

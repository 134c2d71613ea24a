// Layer velocities and refractor depths: small cases worked by hand, and what the
// computations report instead of values that are not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "document/tomodocument.h"
#include "refraction/model/layer_velocities.h"
#include "refraction/model/refraction_messages.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/refractor_depths.h"

namespace {

// Receiver points 0, 3, ..., 69 m in the branches; no shots.
struct Points {
    TomoDocument doc;
    // RefractionData is built from the address of doc, which is declared first so it exists before
    // data and outlives it.
    RefractionData data{&doc};

    Points()
    {
        PhantomBranch branch;
        // Twenty-four receivers 3 m apart give positions from 0 to 69 m. assign copies this one
        // branch into both entries of phnt_A, so both hold the same positions.
        for (int i = 0; i < 24; ++i)
            branch.pos.push_back({3.0 * i, 0.0});
        data.phnt_A.assign(2, branch);
    }
    // Reads from the first branch only, since both branches carry the same positions.
    double x(size_t i) const { return data.phnt_A[0].pos[i].x; }
};

bool allFinite(const std::vector<double>& v)
{
    // std::all_of is true on an empty vector, so an empty result also passes.
    return std::all_of(v.begin(), v.end(), [](double value) { return std::isfinite(value); });
}

TEST(RefractorVelocity, StraightTvGivesItsInverseSlopeEverywhere)
{
    Points p;
    std::vector<double> tV;
    // tV rises 0.0005 s per metre, from 0.004 s at 0 m to 0.0385 s at 69 m, so its inverse slope
    // is 1/0.0005 = 2000 m/s at every point.
    for (int i = 0; i < 24; ++i)
        tV.push_back(0.004 + 0.0005 * p.x(size_t(i)));
    RefractionMessages messages;
    const std::vector<double> v = refractorVelocityFromTv(p.data, tV, messages);
    ASSERT_EQ(v.size(), 24u);
    for (size_t i = 0; i < v.size(); ++i)  // the end points' windows are cut to one side
        EXPECT_NEAR(v[i], 2000.0, 2000.0 * 1e-9) << i;
    // A constant 2000 m/s has a max/min ratio of 1 and no negative value, so no warning is
    // expected.
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_FALSE(messages.failed());
}

TEST(RefractorVelocity, LateralVariationLimitIsAFactorOfFour)
{
    // 2000/500 is exactly 4 and does not count, while 2000/499 is about 4.008 and does. With -300
    // and 0 left out, 2000/600 is about 3.3.
    EXPECT_FALSE(strongLateralVariation({500.0, 800.0, 2000.0}));  // exactly 4 is not above
    EXPECT_TRUE(strongLateralVariation({499.0, 800.0, 2000.0}));
    EXPECT_FALSE(strongLateralVariation({-300.0, 0.0, 600.0, 2000.0}));  // only positive values count
    EXPECT_FALSE(strongLateralVariation({}));
}

// tV of slope 1/300 s/m on the first half and 1/3000 on the second; then
// with one stretch where tV decreases.
TEST(RefractorVelocity, ImplausibleListsBecomeOneVelocityWithAWarning)
{
    struct Case {
        const char* what;
        double slopeFirstHalf, slopeSecondHalf;
        QString warning;
    };
    // In the first case the local velocities are 300 and 3000 m/s, a ratio of 10. The second has
    // 800 m/s and then -100 m/s, where tV falls.
    const Case cases[] = {
        {"strong lateral variation", 1.0 / 300.0, 1.0 / 3000.0, RefractionWarnings::strongLateralVariation()},
        {"negative velocity", 1.0 / 800.0, -1.0 / 100.0, RefractionWarnings::negativeVelocity()},
    };
    for (const Case& c : cases) {
        Points p;
        std::vector<double> tV;
        // The halves meet at 33 m, where i = 11 is the last point of the first half. The second
        // half starts from the value reached at 33 m, so tV has no jump.
        for (size_t i = 0; i < 24; ++i)
            tV.push_back(i < 12 ? 0.01 + c.slopeFirstHalf * p.x(i)
                                : 0.01 + c.slopeFirstHalf * 33.0 + c.slopeSecondHalf * (p.x(i) - 33.0));
        RefractionMessages messages;
        const std::vector<double> v = refractorVelocityFromTv(p.data, tV, messages);
        // The inverse slope of tV's least-squares line, computed here independently.
        double mx = 0, my = 0;
        for (size_t i = 0; i < 24; ++i) {
            mx += p.x(i) / 24.0;
            my += tV[i] / 24.0;
        }
        // sxy/sxx is the fitted slope in s/m, so sxx/sxy is the one velocity that every point is
        // expected to receive.
        double sxy = 0, sxx = 0;
        for (size_t i = 0; i < 24; ++i) {
            sxy += (p.x(i) - mx) * (tV[i] - my);
            sxx += (p.x(i) - mx) * (p.x(i) - mx);
        }
        ASSERT_EQ(v.size(), 24u) << c.what;
        // In the second case tV falls from 0.05125 s at 33 m to about -0.309 s at 69 m, so the
        // fitted velocity is negative. std::abs keeps the tolerance positive.
        for (double value : v)
            EXPECT_NEAR(value, sxx / sxy, 1e-9 * std::abs(sxx / sxy)) << c.what;
        // Exactly one warning per case, the one that the case names.
        ASSERT_EQ(messages.warnings.size(), 1) << c.what;
        EXPECT_EQ(messages.warnings[0], c.warning) << c.what;
    }
}

TEST(RefractorVelocity, FlatOrTooShortTvFails)
{
    Points p;
    RefractionMessages flat;
    // A flat tV has zero slope and so no finite inverse: the result is empty and messages records
    // a failure. A single point gives no slope at all.
    EXPECT_TRUE(refractorVelocityFromTv(p.data, std::vector<double>(24, 0.01), flat).empty());
    EXPECT_TRUE(flat.failed());

    RefractionMessages single;
    EXPECT_TRUE(refractorVelocityFromTv(p.data, {0.01}, single).empty());
    EXPECT_TRUE(single.failed());
}

// Shots with direct-wave picks (code 1) on either side.
struct DirectWaves {
    TomoDocument doc;
    RefractionData data{&doc};

    DirectWaves()
    {
        doc.goephonesStringSet = {{{0, 0}, {3, 0}, {6, 0}, {9, 0}, {12, 0}}};
        // Records one shot on string 0 with times of 0.001 s plus offset over v at every geophone
        // and appends it to ttArray. It hands back the codes, so codes[j] lines up with
        // ttArray[j].
        auto shot = [&](double xs, double v, std::vector<int> codes) {
            TravelTimeRecord r;
            r.indexStesa = 0;
            r.shotPos2d = {xs, 0.0};
            for (const Pos2d& p : doc.goephonesStringSet[0])
                r.ttMisurati.push_back(0.001 + std::abs(p.x - xs) / v);
            doc.ttArray.push_back(r);
            return codes;
        };
        // Shot 0 at 6 m tags 0 and 3 m on one side and 9 and 12 m on the other. Shot 1 at -1 m has
        // every geophone on its right and tags 0 and 3 m. Shot 2 at 10 m tags 9 m on its left and
        // 12 m on its right.
        std::vector<std::vector<int>> codes = {
            shot(6.0, 400.0, {1, 1, 0, 1, 1}),   // two branches at 400 m/s
            shot(-1.0, 600.0, {1, 1, 2, 2, 2}),  // one branch at 600 m/s
            shot(10.0, 900.0, {0, 0, 0, 1, 1}),  // a single pick on each side: not fitted
        };
        data.initFromDocument();
        // The codes are written after initFromDocument, so whatever that call puts in the layer
        // lists is replaced by the test's codes.
        for (size_t j = 0; j < codes.size(); ++j)
            data.ttLayer[j].layer = codes[j];
    }
};

TEST(LayerVelocity, MeanOverEveryFittedBranch)
{
    DirectWaves w;
    w.data.ttLayer[0].enabled = false;  // enabled or not, every shot counts
    RefractionMessages messages;
    // Shot 0 gives two 400 m/s branches and shot 1 one 600 m/s branch. Shot 2's single picks add
    // nothing, so the mean is 1400/3 ≈ 466.67 m/s.
    EXPECT_NEAR(meanLayerVelocity(w.data, 1, messages), (400.0 + 400.0 + 600.0) / 3.0, 1e-9);
    EXPECT_FALSE(messages.failed());

    // Missing picks do not bend a branch: shot 1 keeps two picks at 600 m/s,
    // shot 0's forward branch loses one of two and is dropped.
    for (double missing : {0.0, -2.0, -99.0}) {
        // Each value in the list stands for a missing time. Every round the mean is expected at
        // (400 + 600)/2 = 500 m/s, with messages reused across rounds.
        w.doc.ttArray[1].ttMisurati[2] = missing;
        w.data.ttLayer[1].layer[2] = 1;
        w.doc.ttArray[0].ttMisurati[4] = missing;
        EXPECT_NEAR(meanLayerVelocity(w.data, 1, messages), (400.0 + 600.0) / 2.0, 1e-9) << missing;
    }
}

TEST(LayerVelocity, NoFittedBranchFailsWithTheReason)
{
    DirectWaves w;
    // Every code 1 becomes 2, so no shot keeps a direct-wave branch. Shot 2 then gets back one
    // pick per side, which is still too few to fit.
    for (ShotLayerAssignment& entry : w.data.ttLayer)
        std::replace(entry.layer.begin(), entry.layer.end(), 1, 2);
    w.data.ttLayer[2].layer = {0, 0, 0, 1, 1};
    RefractionMessages messages;
    // The failing call returns 0.0 and fills failure with the text the user sees.
    EXPECT_EQ(meanLayerVelocity(w.data, 1, messages), 0.0);
    EXPECT_EQ(messages.failure, "No layer-1 picks: tag at least two direct-wave picks on one side of a shot.");
}

TEST(RefractorDepth, FirstRefractor)
{
    const double v1 = 500.0;
    struct Case {
        const char* what;
        double tG, v2, z;
        bool timeDepthWarning, velocityWarning;
    };
    // This is the depth per second of tG for v1 = 500 and v2 = 1800 m/s: 900000 / sqrt(2990000) ≈
    // 520.5 m/s. The plain case therefore expects 0.004 × 520.5 ≈ 2.08 m.
    const double k = 1800.0 * v1 / std::sqrt(1800.0 * 1800.0 - v1 * v1);
    // With tG zero and v2 below v1 only the time-depth warning is expected, so at such a point the
    // time-depth cause is the one reported.
    const Case cases[] = {
        {"plain", 0.004, 1800.0, 0.004 * k, false, false},
        {"tG zero", 0.0, 1800.0, 0.0, true, false},
        {"tG negative", -0.001, 1800.0, 0.0, true, false},
        {"tG not a number", NAN, 1800.0, 0.0, true, false},
        {"v2 equal to v1", 0.004, 500.0, 0.0, false, true},
        {"v2 below v1", 0.004, 450.0, 0.0, false, true},
        {"v2 below v1 and tG zero", 0.0, 450.0, 0.0, true, false},
    };
    for (const Case& c : cases) {
        RefractionMessages messages;
        // Point 0 is always the plain one, so each case also checks that a bad second point leaves
        // the first depth at 0.004 k.
        const std::vector<double> z = depthLayer2({0.004, c.tG}, {1800.0, c.v2}, v1, messages);
        ASSERT_EQ(z.size(), 2u) << c.what;
        EXPECT_NEAR(z[0], 0.004 * k, 1e-12) << c.what;
        EXPECT_NEAR(z[1], c.z, 1e-12) << c.what;
        EXPECT_EQ(messages.warnings.contains(RefractionWarnings::nonPositiveTimeDepth()), c.timeDepthWarning) << c.what;
        EXPECT_EQ(messages.warnings.contains(RefractionWarnings::velocityNotAboveUpper(2)), c.velocityWarning) << c.what;
        // The count rules out any warning beyond the expected flags.
        EXPECT_EQ(messages.warnings.size(), int(c.timeDepthWarning) + int(c.velocityWarning)) << c.what;
    }

    // One warning per cause, however many points.
    RefractionMessages messages;
    // Points 0 and 1 have tG zero, and point 2 has v2 = 400, below v1. Three points give only two
    // warnings, each cause once, and every depth is 0.
    const std::vector<double> z = depthLayer2({0.0, 0.0, 0.003}, {400.0, 400.0, 400.0}, v1, messages);
    EXPECT_EQ(z, std::vector<double>(3, 0.0));
    EXPECT_EQ(messages.warnings.size(), 2);
}

// Horizontal layers 500 / 1500 / 3000 m/s, 3 m and 8 m thick: refractor 2 at 11 m.
TEST(RefractorDepth, SecondRefractor)
{
    const double v1 = 500.0, v2 = 1500.0, v3 = 3000.0;
    // tG2 sums each layer's thickness times sqrt(v3² - vi²)/(vi v3): about 0.00592 s for the 3 m
    // at 500 m/s plus 0.00462 s for the 8 m at 1500 m/s, ≈ 0.01053 s.
    const double tG2 = 3.0 * std::sqrt(v3 * v3 - v1 * v1) / (v1 * v3) + 8.0 * std::sqrt(v3 * v3 - v2 * v2) / (v2 * v3);
    const double belowRefractor1 = v2 * v3 / std::sqrt(v3 * v3 - v2 * v2);  // depth per second of tG2 below it
    struct Case {
        const char* what;
        double tG2, z1, v2, v3, z2;
        QString warning;
    };
    // With z1 = 0, the whole tG2 is scaled by belowRefractor1 ≈ 1732 m/s, about 0.01053 × 1732 ≈
    // 18.25 m. When tG2 is exactly the 3 m layer's share, nothing is left below refractor 1, and
    // equality already warns.
    const Case cases[] = {
        {"plain", tG2, 3.0, v2, v3, 11.0, {}},
        {"refractor 1 not shown there", tG2, 0.0, v2, v3, tG2 * belowRefractor1, {}},
        {"v3 equal to v2", tG2, 3.0, v2, v2, 0.0, RefractionWarnings::velocityNotAboveUpper(3)},
        {"v3 below v2", tG2, 3.0, v2, 1400.0, 0.0, RefractionWarnings::velocityNotAboveUpper(3)},
        {"v3 below v1", tG2, 3.0, 400.0, 450.0, 0.0, RefractionWarnings::velocityNotAboveUpper(3)},
        {"tG2 only reaches refractor 1", 3.0 * std::sqrt(v3 * v3 - v1 * v1) / (v1 * v3), 3.0, v2, v3, 0.0,
         RefractionWarnings::refractor2NotBelowRefractor1()},
        {"tG2 negative", -0.001, 3.0, v2, v3, 0.0, RefractionWarnings::refractor2NotBelowRefractor1()},
    };
    for (const Case& c : cases) {
        RefractionMessages messages;
        const std::vector<double> z2 = depthLayer3({c.tG2}, {c.z1}, {c.v2}, {c.v3}, v1, messages);
        ASSERT_EQ(z2.size(), 1u) << c.what;
        EXPECT_NEAR(z2[0], c.z2, 1e-12) << c.what;
        // An empty expected warning means no message at all. Otherwise the list must be exactly
        // that one warning.
        if (c.warning.isEmpty())
            EXPECT_TRUE(messages.warnings.isEmpty()) << c.what;
        else
            EXPECT_EQ(messages.warnings, QStringList{c.warning}) << c.what;
        // Even the warning cases must give finite depths, here 0.
        EXPECT_TRUE(allFinite(z2)) << c.what;
    }
}

} // namespace

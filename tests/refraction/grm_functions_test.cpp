// The velocity-analysis and time-depth functions on given branches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "document/tomodocument.h"
#include "refraction/model/grm_functions.h"
#include "refraction/model/refraction_messages.h"
#include "refraction/model/refractiondata.h"

namespace {

// Branches of refractor 1 sampled at 0, 3, ..., 69 m from two functions.
struct Branches {
    TomoDocument doc;
    RefractionData data{&doc};

    Branches(const std::function<double(double)>& forward, const std::function<double(double)>& reverse)
    {
        PhantomBranch a, r;
        for (int i = 0; i < 24; ++i) {
            const double x = 3.0 * i;
            a.pos.push_back({x, 0.0});
            a.time.push_back(forward(x));
            r.pos.push_back({x, 0.0});
            r.time.push_back(reverse(x));
        }
        data.phnt_A = {a, a};
        data.phnt_R = {r, r};
    }

    // tV, then tG from it, of the refractor whose picks carry `code`.
    bool buildBoth(int code, double tAB)
    {
        return buildTv(data, code, tAB, tV, tVs, messages) && buildTg(data, code, tAB, tV, tG, tGs, messages);
    }
    RefractionMessages messages;
    std::vector<double> tV, tG;
    std::vector<std::vector<double>> tVs, tGs;
};

TEST(GrmFunctions, StraightBranchesGiveNineEqualCurves)
{
    const double V = 1600.0, tAB = 0.0561;
    Branches b([&](double x) { return 0.010 + x / V; }, [&](double x) { return 0.012 + (69.0 - x) / V; });
    ASSERT_TRUE(b.buildBoth(2, tAB));
    const auto &tV = b.tV, &tG = b.tG;
    const auto &tVs = b.tVs, &tGs = b.tGs;
    ASSERT_EQ(tVs.size(), 9u);
    ASSERT_EQ(tGs.size(), 9u);
    ASSERT_EQ(tV.size(), 24u);
    ASSERT_EQ(tG.size(), 24u);
    const double tGExpected = (0.022 + 69.0 / V - tAB) / 2.0;
    for (size_t i = 0; i < 24; ++i) {
        const double x = 3.0 * double(i);
        // (tA(x + XY) - tR(x - XY) + tAB) / 2 does not depend on XY, also
        // where x + XY or x - XY lies up to 4 m beyond the last point.
        const double tVExpected = (0.010 - 0.012 + (2.0 * x - 69.0) / V + tAB) / 2.0;
        EXPECT_NEAR(tV[i], tVExpected, 1e-14) << i;
        EXPECT_NEAR(tG[i], tGExpected, 1e-14) << i;
        for (size_t c = 0; c < 9; ++c) {
            EXPECT_NEAR(tVs[c][i], tVExpected, 1e-14) << i << " " << c;
            EXPECT_NEAR(tGs[c][i], tGExpected, 1e-14) << i << " " << c;
        }
    }
    EXPECT_FALSE(b.messages.failed());
}

// At XY = 0 (the fifth curve) tG is (tA(x) + tR(x) - tAB) / 2 for any branches.
TEST(GrmFunctions, TimeDepthCurveAtZeroXy)
{
    const auto tA = [](double x) { return 0.008 + x / 1500.0 + 1e-6 * x * x; };
    const auto tR = [](double x) { return 0.009 + (69.0 - x) / 1700.0 + 2e-6 * (69.0 - x) * (69.0 - x); };
    Branches b(tA, tR);
    const double tAB = 0.054;
    ASSERT_TRUE(b.buildBoth(3, tAB));
    const auto &tVs = b.tVs, &tGs = b.tGs;
    ASSERT_EQ(tGs.size(), 9u);
    for (size_t i = 0; i < 24; ++i) {
        const double x = 3.0 * double(i);
        EXPECT_NEAR(tGs[4][i], (tA(x) + tR(x) - tAB) / 2.0, 1e-15) << i;
        EXPECT_NEAR(tVs[4][i], (tA(x) - tR(x) + tAB) / 2.0, 1e-15) << i;
    }
}

// Branches that cannot be interpolated leave no curve: a failure that names
// the function and the refractor, and no list of values that are not numbers.
TEST(GrmFunctions, NoCurveIsAFailure)
{
    Branches b([](double x) { return 0.01 + x / 1000.0; }, [](double x) { return 0.03 - x / 1000.0; });
    b.data.phnt_R[1].time.resize(1);  // one pair: no spline
    RefractionMessages messages;
    std::vector<double> tV = {1.0}, tG = {1.0};
    std::vector<std::vector<double>> tVs = {{1.0}}, tGs = {{1.0}};
    EXPECT_FALSE(buildTv(b.data, 3, 0.04, tV, tVs, messages));
    EXPECT_TRUE(messages.failure.contains("Refractor 2")) << messages.failure.toStdString();
    EXPECT_TRUE(messages.failure.contains("(tV)")) << messages.failure.toStdString();
    EXPECT_TRUE(tV.empty());
    EXPECT_TRUE(tVs.empty());

    RefractionMessages tgMessages;
    EXPECT_FALSE(buildTg(b.data, 3, 0.04, std::vector<double>(24, 0.01), tG, tGs, tgMessages));
    EXPECT_TRUE(tgMessages.failure.contains("(tG)")) << tgMessages.failure.toStdString();
    EXPECT_TRUE(tG.empty());
    EXPECT_TRUE(tGs.empty());

    // A tAB that is not a number makes every curve fail as well.
    RefractionMessages nanMessages;
    EXPECT_FALSE(buildTv(b.data, 2, NAN, tV, tVs, nanMessages));
    EXPECT_TRUE(nanMessages.failed());
}

} // namespace

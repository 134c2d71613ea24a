#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/picking/arrival_curve.h"
#include "geology_shots.h"

namespace {

std::vector<CurvePoint> pointsOf(const std::vector<double>& offsets, const std::vector<double>& ms)
{
    std::vector<CurvePoint> points;
    for (std::size_t i = 0; i < offsets.size(); ++i)
        points.push_back({offsets[i], ms[i] / 1000.0});
    return points;
}

}  // namespace

// Receivers every metre climbing a hill from 6.6 to 13.8 m and down again, a
// shot 1.32 m off its foot, a 300 m/s layer over an 1800 m/s refractor 2 m
// under the foot (noise-free picks on the 0.5 ms sample at or before the
// closed-form arrival): the direct wave climbs to 44 ms at the crest, then
// the head wave's times fall with offset as the receivers come down. No
// straight stretch follows the crest, and the curve leaves the three picks
// there off it; each lies on the line between its neighbours on the curve.
TEST(ArrivalCurve, PicksOverAHillCrestStayOn)
{
    geology::Design hill;
    hill.ground = geology::Ground::Hill;
    for (int i = 0; i < 24; ++i)
        hill.receiverXs.push_back(i);
    hill.lineEnd = 23.0;
    hill.shotX = -1.32;
    hill.layers = {{300.0, 0.0}, {1800.0, 0.0}};
    hill.refractorZ = hill.surfaceLow - 2.0;
    std::vector<CurvePoint> points;
    for (double x : hill.receiverXs)
        points.push_back({x - hill.shotX, std::floor(geology::firstArrival(hill, x) / 0.0005) * 0.0005});
    const ArrivalCurve curve = fitArrivalCurve(points);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(curve.on[i]) << "at " << points[i].offset << " m, " << points[i].time * 1000.0 << " ms";
}

// Bedrock at 5500 m/s under 1.7 m of soil at 400 m/s, receivers from 2.4 m
// every 3.22 m, picks on the sample (0.125 ms) at or before the arrival:
// beyond 3.7 m the head wave comes first, 5500 m/s along the line, though
// every pick is slower than 4500 m/s from the source. Its stretch is drawn
// and holds every pick; where stretches could be no faster than 4500 m/s,
// the near head-wave picks were taken off.
TEST(ArrivalCurve, BedrockFasterThanTheValidationsCeilingStaysOn)
{
    const double v1 = 400.0, v2 = 5500.0, depth = 1.7, dt = 0.000125;
    const double intercept = 2.0 * depth * std::sqrt(1.0 - (v1 / v2) * (v1 / v2)) / v1;
    std::vector<double> offsets, ms;
    for (int k = 0; k < 24; ++k) {
        offsets.push_back(2.4 + 3.22 * k);
        const double arrival = std::min(offsets.back() / v1, intercept + offsets.back() / v2);
        ms.push_back(std::floor(arrival / dt) * dt * 1000.0);
    }
    const ArrivalCurve curve = fitArrivalCurve(pointsOf(offsets, ms));
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_TRUE(curve.on[i]) << "at " << offsets[i] << " m, " << ms[i] << " ms";
}

// Three layers: the direct wave at 400 m/s, then head waves at 1500 and
// 6000 m/s, receivers every 6 m to 296 m: every pick lies on the curve, and
// one wrong pick on the deepest head wave is off.
TEST(ArrivalCurve, EveryLayersHeadWaveIsFollowed)
{
    std::vector<double> offsets, ms;
    for (int k = 0; k < 50; ++k) {
        const double x = 2.0 + 6.0 * k;
        offsets.push_back(x);
        ms.push_back(1000.0 * std::min({x / 400.0, 0.010 + x / 1500.0, 0.030 + x / 6000.0}));
    }
    const ArrivalCurve right = fitArrivalCurve(pointsOf(offsets, ms));
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_TRUE(right.on[i]) << "at " << offsets[i] << " m";
    ms[40] += 30.0;
    const ArrivalCurve oneWrong = fitArrivalCurve(pointsOf(offsets, ms));
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(oneWrong.on[i], i == 40 ? 0 : 1) << "at " << offsets[i] << " m";
}

// A side of more picks than the curve is fitted on keeps the same rules.
// Direct-wave picks to 8 m, head-wave picks to 13 m, then mostly picks of the
// later direct wave with one of the head wave at 19.94 m, which only the
// line the stretch was chosen with holds (see
// ValidatePicks.PicksEarlyOfARefittedStretchItsLineHeldStayOn): each pick
// given 1 to 8 times, each copy a microsecond later than the one before,
// gets the same verdict at 23 points as at 115, 138 and 161, where a side of
// more than 128 picks was once judged without the refit's rules and lost it.
TEST(ArrivalCurve, SameVerdictsAtAnyNumberOfPicks)
{
    const std::vector<double> offsets = {0.94,  1.94,  2.94,  3.94,  4.94,  5.94,  6.94,  7.94,
                                         8.94,  9.94,  10.94, 11.94, 12.94, 13.94, 14.94, 15.94,
                                         16.94, 18.94, 19.94, 20.94, 21.94, 22.94, 23.94};
    const std::vector<double> ms = {2.00,  4.00,  6.00,  8.00,  10.00,  12.00, 14.00, 16.00,
                                    17.00, 17.75, 18.25, 19.00, 19.75,  83.50, 30.25, 32.25,
                                    75.75, 112.25, 24.75, 42.50, 44.25, 103.25, 103.25};
    const ArrivalCurve once = fitArrivalCurve(pointsOf(offsets, ms));
    for (std::size_t i = 0; i < offsets.size(); ++i)
        if (i < 13 || i == 18 || i == 13 || i == 16 || i == 17)
            EXPECT_EQ(once.on[i], i == 13 || i == 16 || i == 17 ? 0 : 1) << "at " << offsets[i] << " m";
    for (int repeats : {5, 6, 7}) {
        SCOPED_TRACE(std::to_string(repeats * offsets.size()) + " picks");
        std::vector<double> manyOffsets, manyMs;
        for (std::size_t i = 0; i < offsets.size(); ++i)
            for (int k = 0; k < repeats; ++k)
                manyOffsets.push_back(offsets[i]), manyMs.push_back(ms[i] + 0.001 * k);
        const ArrivalCurve curve = fitArrivalCurve(pointsOf(manyOffsets, manyMs));
        for (std::size_t i = 0; i < manyOffsets.size(); ++i)
            EXPECT_EQ(curve.on[i], once.on[i / static_cast<std::size_t>(repeats)]) << "at " << manyOffsets[i] << " m";
    }
}

// A side of 128 picks is fitted whole, as a shorter one is (see
// ValidatePicks.ALineOvertakenByAHeadWaveHoldsNothingBeyond): 114 receivers
// every 10 cm from 1 m pick the direct wave at 300 m/s, three at 20-22 m a
// head wave at 2000 m/s that overtakes it, and eleven beyond the later direct
// wave on its line. The head wave's run of three picks cuts the direct
// wave's line only when each of them is fitted; the picks beyond it are off.
TEST(ArrivalCurve, AHeadWaveOfThreePicksAmong128OvertakesTheDirectWave)
{
    std::vector<CurvePoint> points;
    for (int k = 0; k < 114; ++k) {
        const double x = 1.0 + 0.1 * k;
        points.push_back({x, x / 300.0});
    }
    for (double x : {20.0, 21.0, 22.0})
        points.push_back({x, 0.035 + x / 2000.0});
    for (double x = 23.0; x < 33.5; x += 1.0)
        points.push_back({x, x / 300.0});
    ASSERT_EQ(points.size(), 128u);
    const ArrivalCurve curve = fitArrivalCurve(points);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(curve.on[i], i < 117 ? 1 : 0) << "at " << points[i].offset << " m";
}

// One side of a shot of the real roll-along line (5 m receivers): a slow
// first stretch (people picked 20-54 ms from 7.5 to 27.5 m) then a head wave,
// with the automatic picks of a noise swell at 7.5 m (5 ms against 20) and
// at 32.5 m (40 ms against 53) and two more far off. A single line through
// the two early picks and the far ones put the right picks of the slow
// stretch off the curve; the right ones from 12.5 to 22.5 m lie on it, and
// the swell at 7.5 m off.
TEST(ArrivalCurve, TwoEarlyPicksDoNotTakeASlowStretchOff)
{
    const std::vector<double> offsets = {2.5,  7.5,  12.5, 17.5, 22.5, 27.5, 32.5, 37.5,
                                         42.5, 47.5, 52.5, 57.5, 62.5, 67.5, 72.5, 82.5};
    const std::vector<double> ms = {3.75, 5.0,   29.5, 38.5, 48.5, 56.5,  40.0,  53.5,
                                    53.5, 59.0, 33.25, 66.5, 74.0, 78.75, 83.75, 18.25};
    const ArrivalCurve curve = fitArrivalCurve(pointsOf(offsets, ms));
    for (std::size_t i : {2u, 3u, 4u})
        EXPECT_TRUE(curve.on[i]) << offsets[i] << " m";
    EXPECT_FALSE(curve.on[1]);
}

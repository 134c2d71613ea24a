// What a survey holds that an inversion cannot use or a grid should not
// stretch to: no pick at all, and positions far from all the others.
#include <gtest/gtest.h>

#include <cmath>

#include "document/survey_checks.h"
#include "document/tomodocument.h"

namespace {

// Receivers 0 to 120 m, 5 m apart, and shots at the given places, one pick each.
TomoDocument line(std::vector<double> shots = {0.0, 60.0, 120.0})
{
    // 25 receivers at x 0 to 120 m, 5 m apart, on one spread; every shot gets one 0.01 s pick per
    // receiver, 25 in all.
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k <= 24; ++k)
        spread.push_back({5.0 * k, 0.0});
    doc.goephonesStringSet.push_back(spread);
    for (double x : shots) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {x, 0.0};
        // Every pick of 0.01 s counts as a time, so only the picks a case sets explicitly decide
        // its count.
        shot.ttMisurati.assign(spread.size(), 0.01);
        doc.ttArray.push_back(shot);
    }
    return doc;
}

}  // namespace

TEST(SurveyChecks, PicksThatAreTimesAreCounted)
{
    struct Case {
        const char* what;
        std::vector<double> picks;
        std::size_t count;
    };
    // Only finite values above zero count: in the third case 0.004 is counted, while 0, -0.0, the
    // markers, NaN and infinity are not.
    const Case cases[] = {
        {"never picked", {0.0, 0.0, 0.0}, 0},
        {"markers and not a number", {kNoPick, kRejectedPick, NAN, INFINITY}, 0},
        {"one time among them", {0.0, kNoPick, 0.004, -0.0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A single shot, so the count is that shot's positive picks alone.
        TomoDocument doc = line({10.0});
        doc.ttArray[0].ttMisurati = c.picks;
        EXPECT_EQ(positivePickCount(doc), c.count);
    }
}

TEST(SurveyChecks, PositionsFarFromTheOthersAreNamed)
{
    struct Far {
        double x, from, to;
        std::vector<std::string> holders;
    };
    struct Case {
        const char* what;
        TomoDocument doc;
        std::vector<Far> far;
    };
    // The last receiver moved from 120 m to 400 m, 280 m beyond the span of the others.
    TomoDocument typo = line();
    typo.goephonesStringSet[0][24].x = 400.0;
    TomoDocument justBeyond = line();
    justBeyond.goephonesStringSet[0][24].x = 240.5;  // others 0 to 120 m: 120.5 m beyond
    TomoDocument justWithin = line();
    // 240 m lies 120 m beyond the others' span of 0 to 120 m, exactly the span, and is not
    // reported.
    justWithin.goephonesStringSet[0][24].x = 240.0;
    // A shot at 4000 m and a receiver at 400 m both lie beyond one end; the expected lists show
    // that the farther one is judged first, against 0 to 400 m, and the receiver then against 0 to
    // 115 m, without the shot.
    TomoDocument twoOnOneSide = line({0.0, 60.0, 4000.0});
    twoOnOneSide.goephonesStringSet[0][24].x = 400.0;
    // A shot and the copied spread's first receiver share x = -1200 m; the place is reported once,
    // with both holders, the receiver named first.
    TomoDocument inTwoSpreads = line({-1200.0});
    inTwoSpreads.goephonesStringSet.push_back(inTwoSpreads.goephonesStringSet[0]);
    inTwoSpreads.goephonesStringSet[1][0].x = -1200.0;
    TomoDocument twoPlaces;
    // Only two distinct places, 0 and 1000 m: nothing is reported, however far apart they are.
    twoPlaces.goephonesStringSet = {{{0.0, 0.0}, {1000.0, 0.0}, {1000.0, 0.0}}};

    // Holders are numbered from 1: receiver index 24 of spread index 0 is named "receiver 25 of
    // spread 1".
    const Case cases[] = {
        {"a regular line", line(), {}},
        {"shots off the ends by a line and a half", line({-60.0, 60.0, 180.0}), {}},
        {"a receiver typed 400 for 120", typo, {{400.0, 0.0, 120.0, {"receiver 25 of spread 1"}}}},
        {"beyond by more than the span", justBeyond, {{240.5, 0.0, 120.0, {"receiver 25 of spread 1"}}}},
        {"beyond by the span", justWithin, {}},
        {"a shot and a receiver on one side",
         twoOnOneSide,
         {{4000.0, 0.0, 400.0, {"shot 3"}}, {400.0, 0.0, 115.0, {"receiver 25 of spread 1"}}}},
        {"one place in two lists",
         inTwoSpreads,
         {{-1200.0, 0.0, 120.0, {"receiver 1 of spread 2", "shot 1"}}}},
        {"two places only", twoPlaces, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FarPosition> far = farPositions(c.doc);
        ASSERT_EQ(far.size(), c.far.size());
        for (std::size_t i = 0; i < far.size(); ++i) {
            EXPECT_EQ(far[i].x, c.far[i].x);
            EXPECT_EQ(far[i].othersFrom, c.far[i].from);
            EXPECT_EQ(far[i].othersTo, c.far[i].to);
            EXPECT_EQ(far[i].holders, c.far[i].holders);
        }
    }
    // 400 - 120 = 280 m is the distance given beyond the others' range.
    EXPECT_EQ(farPositionText(farPositions(typo).front()),
              "x = 400 m (receiver 25 of spread 1) lies 280 m beyond the other receivers and shots, 0 to 120 m: "
              "likely a typo");
}

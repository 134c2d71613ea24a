// Which ranges of one shot's picks may take a layer code: on each side of the
// shot codes never decrease with the distance from the shot.
#include <gtest/gtest.h>

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"

namespace {

// One spread of 14 receivers at x = 1 ... 14 and a shot at `shotX`.
struct OneShot {
    TomoDocument doc;
    RefractionData data{&doc};

    explicit OneShot(double shotX)
    {
        GeophoneString spread;
        for (int k = 1; k <= 14; ++k)
            spread.push_back({double(k), 0.0});
        doc.goephonesStringSet = {spread};
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {shotX, 0.0};
        shot.ttMisurati.assign(spread.size(), 0.01);
        doc.ttArray = {shot};
        data.initFromDocument();
    }
    std::vector<int>& codes() { return data.ttLayer[0].layer; }
};

TEST(LayerAssignment, CodesGrowWithTheDistanceFromTheShot)
{
    struct Case {
        const char* name;
        double shotX;
        std::vector<std::pair<int, int>> neighbours; // receiver, code set before
        int first, last, code;
        bool allowed;
    };
    // Receivers 0..13 lie at x = 1..14; range 5..8 is x = 6..9.
    const std::vector<Case> cases = {
        {"farther neighbour at 2 refuses 3", 0.0, {{9, 2}}, 5, 8, 3, false},
        {"farther neighbour at 2 takes 2", 0.0, {{9, 2}}, 5, 8, 2, true},
        {"farther neighbour at 2 takes 1", 0.0, {{9, 2}}, 5, 8, 1, true},
        {"nearer neighbour at 3 refuses 2", 0.0, {{4, 3}}, 5, 8, 2, false},
        {"nearer neighbour at 3 takes 3", 0.0, {{4, 3}}, 5, 8, 3, true},
        {"range given backwards", 0.0, {{4, 3}}, 8, 5, 2, false},
        {"unassigned neighbours never refuse", 0.0, {{4, 0}, {9, 0}}, 5, 8, 3, true},
        {"codes inside the range are not tested", 0.0, {{6, 3}}, 5, 8, 1, true},
        {"clearing is always allowed", 0.0, {{4, 3}, {9, 1}}, 5, 8, 0, true},
        {"reverse side: farther is lower x", 15.0, {{4, 2}}, 5, 8, 3, false},
        {"reverse side: nearer is higher x", 15.0, {{9, 3}}, 5, 8, 2, false},
        {"reverse side: ordered codes pass", 15.0, {{4, 3}, {9, 1}}, 5, 8, 2, true},
        {"neighbour across the shot never refuses", 9.5, {{9, 1}}, 5, 8, 3, true},
        {"neighbour at the shot's x never refuses", 10.0, {{9, 1}}, 5, 8, 3, true},
        {"first receiver has no lower neighbour", 0.0, {{1, 1}}, 0, 0, 1, true},
        {"last receiver has no upper neighbour", 0.0, {{12, 3}}, 13, 13, 3, true},
        {"one receiver, farther neighbour lower", 0.0, {{6, 1}}, 5, 5, 2, false},
    };
    for (const Case& c : cases) {
        OneShot s(c.shotX);
        for (const auto& [receiver, code] : c.neighbours)
            s.codes()[size_t(receiver)] = code;
        EXPECT_EQ(s.data.checkLayerAssignment(c.first, c.last, c.code, 0), c.allowed) << c.name;
    }
}

// Two receivers at the same distance on one side of the shot cannot be
// ordered by distance, so they never refuse each other.
TEST(LayerAssignment, EqualDistancesAreNotTested)
{
    OneShot s(0.0);
    s.doc.goephonesStringSet[0][4].x = s.doc.goephonesStringSet[0][5].x; // receivers 4 and 5 at x = 6
    s.codes()[4] = 3;
    EXPECT_TRUE(s.data.checkLayerAssignment(5, 8, 1, 0));
}

TEST(LayerAssignment, RangesOutsideTheSurveyAreRefused)
{
    OneShot s(0.0);
    EXPECT_FALSE(s.data.checkLayerAssignment(5, 14, 2, 0)) << "receiver beyond the spread";
    EXPECT_FALSE(s.data.checkLayerAssignment(-1, 3, 2, 0));
    EXPECT_FALSE(s.data.checkLayerAssignment(1, 3, 2, 1)) << "shot beyond the survey";
    EXPECT_FALSE(s.data.checkLayerAssignment(1, 3, 2, -1));
    EXPECT_TRUE(s.data.checkLayerAssignment(1, 3, 0, 7)) << "clearing asks nothing";
}

} // namespace

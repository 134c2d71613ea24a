// The stateless refraction helpers: least-squares line, automatic reciprocal
// pair, velocity sanity rules.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "refraction/model/refraction_tools.h"
#include "refraction/model/refractiondata.h"

namespace {

// Splits a reference line on spaces and checks that the first word is the key. Each remaining word
// is parsed as a double; a word that fails is reported and still added as 0.
std::vector<double> numbersAfter(const std::string& line, const std::string& key)
{
    std::vector<std::string> words;
    splitString(line, words, " ");
    EXPECT_EQ(words.at(0), key);
    std::vector<double> values;
    for (size_t i = 1; i < words.size(); ++i) {
        double v = 0.0;
        EXPECT_TRUE(parseDouble(words[i], v)) << words[i];
        values.push_back(v);
    }
    return values;
}

// The reference file holds numpy.polyfit's lines (make_linear_fit_reference.py).
TEST(RefractionTools, LinearFitAgreesWithNumpyPolyfit)
{
    // The file sits in the test source tree. Each "case" line is followed by lines starting x, y
    // and fit. The fit line holds the slope first and then the intercept, in polyfit's order.
    std::ifstream in(std::string(MORVELIAN_TEST_SOURCE) + "/refraction/linear_fit_reference.txt");
    ASSERT_TRUE(in);
    std::string line, name;
    int cases = 0;
    while (std::getline(in, line)) {
        // rfind from position 0 only matches a line that starts with "case ".
        if (line.rfind("case ", 0) != 0)
            continue;
        name = line.substr(5);
        std::string xLine, yLine, fitLine;
        ASSERT_TRUE(std::getline(in, xLine) && std::getline(in, yLine) && std::getline(in, fitLine));
        const std::vector<double> x = numbersAfter(xLine, "x"), y = numbersAfter(yLine, "y"),
                                  fit = numbersAfter(fitLine, "fit");
        double a = 0.0, b = 0.0;
        ASSERT_TRUE(RefractionTools::linearFit(x, y, a, b)) << name;
        EXPECT_NEAR(a, fit[0], 1e-9 * std::abs(fit[0])) << name;
        // The added 1e-15 lets an intercept of exactly 0 pass, where a purely relative tolerance
        // would demand exact equality.
        EXPECT_NEAR(b, fit[1], 1e-9 * std::abs(fit[1]) + 1e-15) << name;
        ++cases;
    }
    // A count of exactly six catches a truncated or reordered reference file.
    EXPECT_EQ(cases, 6);
}

// An undefined line is reported, and the outputs stay as they were.
TEST(RefractionTools, LinearFitReportsAnUndefinedLine)
{
    struct Case {
        const char* what;
        std::vector<double> x, y;
    };
    // Three x values of 0.1 have no spread, yet their floating-point sums need not cancel to
    // exactly zero; the fit must still refuse them. A NaN time must refuse too.
    const Case cases[] = {
        {"no point", {}, {}},
        {"one point", {3.0}, {0.01}},
        {"one x twice", {3.0, 3.0}, {0.01, 0.02}},
        {"a repeated x that sums inexactly", {0.1, 0.1, 0.1}, {0.01, 0.02, 0.03}},
        {"a time that is not a number", {0.0, 3.0, 6.0}, {0.01, NAN, 0.03}},
    };
    for (const Case& c : cases) {
        // The sentinels 7 and 8 show that a refused fit writes neither output.
        double a = 7.0, b = 8.0;
        EXPECT_FALSE(RefractionTools::linearFit(c.x, c.y, a, b)) << c.what;
        EXPECT_EQ(a, 7.0) << c.what;
        EXPECT_EQ(b, 8.0) << c.what;
    }
}

// Receivers 0..30 m; shots at the given x, each with one pick coded `code`.
struct PairFixture {
    // Receivers run from 0 to 30 m. Every shot gets the same four picks and the codes {0, 2, 2,
    // 0}, so each starts as a candidate for refractor code 2.
    TomoDocument doc;
    RefractionData data{&doc};

    explicit PairFixture(const std::vector<double>& shotX)
    {
        doc.goephonesStringSet = {{{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}, {30.0, 0.0}}};
        for (double x : shotX) {
            TravelTimeRecord shot;
            shot.indexStesa = 0;
            shot.shotPos2d = {x, 0.0};
            shot.ttMisurati = {0.01, 0.02, 0.03, 0.04};
            doc.ttArray.push_back(shot);
        }
        data.initFromDocument();
        for (ShotLayerAssignment& entry : data.ttLayer)
            entry.layer = {0, 2, 2, 0};
    }
};

TEST(RefractionTools, AutomaticPairTakesTheNearestShotsBeyondTheEnds)
{
    struct Case {
        const char* what;
        std::vector<double> shotX;
        std::vector<int> disabledOrUntagged; // entries that do not qualify
        bool untag;                          // drop their codes instead of disabling them
        bool found;
        int direct, reverse;
    };
    // In the first case the line spans 0 to 30 m. Before it, -5 m (index 1) beats -20 m; beyond
    // it, 33 m (index 4) beats 40 m; and 15 m is interior. A shot at 0 m counts as before the line
    // at distance 0, beating -1 m.
    const Case cases[] = {
        {"nearest on each side", {-20.0, -5.0, 15.0, 40.0, 33.0}, {}, false, true, 1, 4},
        {"equal distances: the earlier shot", {-5.0, 35.0, -5.0, 35.0}, {}, false, true, 0, 1},
        {"a shot on the first receiver is at distance 0", {-1.0, 0.0, 30.0}, {}, false, true, 1, 2},
        {"disabled shots do not count", {-20.0, -5.0, 40.0, 33.0}, {1, 3}, false, true, 0, 2},
        {"shots without the code do not count", {-20.0, -5.0, 40.0, 33.0}, {1, 3}, true, true, 0, 2},
        {"only a direct candidate", {-20.0, 15.0}, {}, false, false, 0, 99},
        {"only a reverse candidate", {15.0, 31.0}, {}, false, false, 77, 1},
        {"interior shots only", {5.0, 25.0}, {}, false, false, 77, 99},
    };
    for (const Case& c : cases) {
        PairFixture f(c.shotX);
        // Entries 1 and 3 drop out either by being disabled or by having their codes replaced with
        // ones that never include 2. Either way the next-nearest shots 0 and 2 win.
        for (int i : c.disabledOrUntagged) {
            if (c.untag)
                f.data.ttLayer[size_t(i)].layer = {3, 1, 0, 0};
            else
                f.data.ttLayer[size_t(i)].enabled = false;
        }
        // The sentinels 77 and 99 show which side found no candidate, since that side's index is
        // left as it was.
        int direct = 77, reverse = 99;
        EXPECT_EQ(RefractionTools::autoSelectReciprocalShots(2, f.doc, f.data, direct, reverse), c.found) << c.what;
        EXPECT_EQ(direct, c.direct) << c.what << ": a side without candidate keeps its index";
        EXPECT_EQ(reverse, c.reverse) << c.what;
    }
}

TEST(RefractionTools, AutomaticPairSkipsShotsThatNameNothing)
{
    // The added spread at -50 m is named by no shot, so the line still spans 0 to 30 m. Shot 1 at
    // -5 m stays the direct choice even with a spread index of -1.
    PairFixture f({-20.0, -5.0, 40.0});
    f.doc.ttArray[1].indexStesa = -1;  // its receivers do not widen the line
    f.doc.goephonesStringSet.push_back({{-50.0, 0.0}});
    // Entry 2's shot ID names no shot in the document, so no reverse shot is found and the call
    // returns false with the reverse index untouched.
    f.data.ttLayer[2].shotID = 4294967295u;  // a damaged project entry
    int direct = -1, reverse = -1;
    EXPECT_FALSE(RefractionTools::autoSelectReciprocalShots(2, f.doc, f.data, direct, reverse));
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(reverse, -1);
}

TEST(RefractionTools, VelocitySanityRules)
{
    // With v1 = 850, one v2 below it replaces every v2 with their mean: 800, 900, 1000 become 900.
    std::vector<double> v2 = {800.0, 900.0, 1000.0};
    RefractionTools::checkLayer2Velocity(850.0, v2);
    EXPECT_EQ(v2, std::vector<double>(3, 900.0));

    v2 = {900.0, 1000.0};
    RefractionTools::checkLayer2Velocity(850.0, v2);
    EXPECT_EQ(v2, std::vector<double>({900.0, 1000.0}));
    // A v2 equal to v1 also triggers averaging, giving (900 + 1000) / 2 = 950.
    RefractionTools::checkLayer2Velocity(900.0, v2);  // equal is not above
    EXPECT_EQ(v2, std::vector<double>(2, 950.0));

    v2 = {1000.0, 1200.0};
    std::vector<double> v3 = {2000.0, 3000.0};
    RefractionTools::checkLayer3Velocity(v2, v3);
    EXPECT_EQ(v2, std::vector<double>({1000.0, 1200.0}));
    EXPECT_EQ(v3, std::vector<double>({2000.0, 3000.0}));
    // 1200 is not above the v2 of 1200 at the same point. Both lists are then averaged: v2 becomes
    // 1100 and v3 becomes (2000 + 1200) / 2 = 1600.
    v3 = {2000.0, 1200.0};
    RefractionTools::checkLayer3Velocity(v2, v3);
    EXPECT_EQ(v2, std::vector<double>(2, 1100.0));
    EXPECT_EQ(v3, std::vector<double>(2, 1600.0));
}

} // namespace

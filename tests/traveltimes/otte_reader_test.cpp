/*
 * Checks that readOtteFile turns the text of an otte file into spreads of receiver positions, shot
 * locations and shots, each shot naming a spread and a location and carrying one time per receiver
 * of that spread, scaled by 1/1000. Each test writes its text with writeTestFile and reads into a
 * fresh ReadLists. The later tests cover header fields sharing one line, a file that ends before
 * any shot, decimal commas in lists, and the optional uncertainty line with its error message.
 */
#include <gtest/gtest.h>

#include "test_files.h"

namespace {

// One spread of three receivers (x 0, 5, 10 over z 100, 100.5, 101), one location (-2.5, 99.8),
// then a shot line "0 0" for spread 0 and location 0 whose times 3.2, 6.1, 9.0 come back as
// 0.0032, 0.0061, 0.009.
const char* const kMinimalOtte =
    "otte\n1.0\n2\n1\n0;5;10;\n100;100.5;101;\n-2.5;\n99.8;\n0\n0\n3.2;6.1;9.0;\n";

}  // namespace

TEST(OtteReader, MinimalFileYieldsSpreadLocationAndShot)
{
    ReadLists r;
    ASSERT_EQ(readOtteFile(writeTestFile("minimal.otte", kMinimalOtte), r.shots, r.spreads, r.locations), 0);
    ASSERT_EQ(r.spreads.size(), 1u);
    ASSERT_EQ(r.spreads[0].size(), 3u);
    EXPECT_DOUBLE_EQ(r.spreads[0][0].x, 0.0);
    EXPECT_DOUBLE_EQ(r.spreads[0][0].z, 100.0);
    EXPECT_DOUBLE_EQ(r.spreads[0][1].x, 5.0);
    EXPECT_DOUBLE_EQ(r.spreads[0][1].z, 100.5);
    EXPECT_DOUBLE_EQ(r.spreads[0][2].x, 10.0);
    EXPECT_DOUBLE_EQ(r.spreads[0][2].z, 101.0);
    ASSERT_EQ(r.locations.size(), 1u);
    EXPECT_DOUBLE_EQ(r.locations[0].x, -2.5);
    EXPECT_DOUBLE_EQ(r.locations[0].z, 99.8);
    // A location read from this layout has no file name.
    EXPECT_TRUE(r.locations[0].fileName.empty());
    ASSERT_EQ(r.shots.size(), 1u);
    EXPECT_EQ(r.shots[0].spreadIndex, 0);
    EXPECT_EQ(r.shots[0].shotIndex, 0);
    EXPECT_DOUBLE_EQ(r.shots[0].position.x, -2.5);
    EXPECT_DOUBLE_EQ(r.shots[0].position.z, 99.8);
    ASSERT_EQ(r.shots[0].times.size(), 3u);
    EXPECT_DOUBLE_EQ(r.shots[0].times[0], 0.0032);
    EXPECT_DOUBLE_EQ(r.shots[0].times[1], 0.0061);
    EXPECT_DOUBLE_EQ(r.shots[0].times[2], 0.009);
}

TEST(OtteReader, TwoSpreadsAndTwoShots)
{
    // The header fields share one line here and the fourth gives two spreads. The shot line "0 1"
    // takes spread 0 and location 1, so its position is (50, 0.6); "1 0" takes spread 1, whose
    // three receivers get three times.
    const std::string text =
        "otte 1.0 2 2\n0;5;\n1;2;\n20;30;40;\n7;8;9;\n-1;50;\n0.5;0.6;\n"
        "0 1\n1;2;\n1 0\n4;5;6";
    ReadLists r;
    ASSERT_EQ(readOtteFile(writeTestFile("two.otte", text), r.shots, r.spreads, r.locations), 0);
    ASSERT_EQ(r.spreads.size(), 2u);
    EXPECT_EQ(r.spreads[0].size(), 2u);
    EXPECT_EQ(r.spreads[1].size(), 3u);
    ASSERT_EQ(r.shots.size(), 2u);
    EXPECT_EQ(r.shots[0].spreadIndex, 0);
    EXPECT_EQ(r.shots[0].shotIndex, 1);
    EXPECT_DOUBLE_EQ(r.shots[0].position.x, 50.0);
    EXPECT_DOUBLE_EQ(r.shots[0].position.z, 0.6);
    EXPECT_EQ(r.shots[1].spreadIndex, 1);
    EXPECT_EQ(r.shots[1].times.size(), 3u);
    EXPECT_DOUBLE_EQ(r.shots[1].times[2], 0.006);  // last list without line end
}

TEST(OtteReader, FileEndingAfterShotLocationsHasNoShots)
{
    ReadLists r;
    // Ending right after the locations is no error: the result is still 0, just with no shots.
    ASSERT_EQ(readOtteFile(writeTestFile("noshots.otte", "otte\n1.0\n2\n1\n0;5;\n1;1;\n3;\n1;\n"), r.shots,
                           r.spreads, r.locations),
              0);
    EXPECT_EQ(r.spreads.size(), 1u);
    EXPECT_EQ(r.locations.size(), 1u);
    EXPECT_TRUE(r.shots.empty());
}

TEST(OtteReader, NumbersIgnoreTheUsersLocale)
{
    // Lists are separated by ";": a comma can only be a decimal comma.
    ReadLists r;
    // "5,5" reads as 5.5 whatever the user's locale.
    ASSERT_EQ(readOtteFile(writeTestFile("comma.otte", "otte\n1.0\n2\n1\n0;5,5;\n1;1;\n3;\n1;\n"), r.shots,
                           r.spreads, r.locations),
              0);
    EXPECT_EQ(r.spreads[0][1].x, 5.5);
}

// The optional line after the header: its number, or a refusal naming it.
TEST(OtteReader, UncertaintyLineAfterTheHeader)
{
    const struct {
        const char* line;
        int result;
        double uncertainty;
    } cases[] = {
        {"", 0, 0.0},
        {"uncertainty 0.8\n", 0, 0.8},
        {"uncertainty   1.25  \n", 0, 1.25},
        {"uncertainty 0\n", 1, 0.0},
        {"uncertainty -0.5\n", 1, 0.0},
        {"uncertainty abc\n", 1, 0.0},
        {"uncertainty 0,8\n", 1, 0.0},
        {"uncertainty\n", 1, 0.0},
        {"uncertainty 0.8 ms\n", 1, 0.0},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("otte\n1.0\n2\n1\n") + c.line + "0;5;10;\n100;100.5;101;\n-2.5;\n99.8;\n0\n0\n3.2;6.1;9.0;\n";
        ReadLists r;
        std::string error;
        // Starting at -1 shows that a successful read always writes the value: 0 when the line is
        // absent.
        double uncertainty = -1.0;
        EXPECT_EQ(readOtteFile(writeTestFile("uncertainty.otte", text), r.shots, r.spreads, r.locations, error,
                               uncertainty),
                  c.result)
            << c.line;
        if (c.result == 0) {
            EXPECT_EQ(uncertainty, c.uncertainty) << c.line;
            EXPECT_EQ(r.shots.size(), 1u) << c.line;
        } else {
            EXPECT_NE(error.find("line 5"), std::string::npos) << c.line << error;
        }
    }
}

/*
 * Checks the reader of the sectioned XYZ travel-time text. Shot and receiver sections may list
 * numbers in any order, and the reader returns them sorted by number. FBP times are divided by
 * 1000, so 1 becomes 0.001. Every malformed input makes the reader return 1 and print one line
 * naming the failure and the heading it was found under.
 */
#include <gtest/gtest.h>

#include "test_files.h"

namespace {

// Builds a valid file in which each section lists its numbers in a different order; a test can
// pass other elevation shot ids or other times lines to break one section.
std::string xyzFile(const std::string& shotNumbers = "3 1 2", const std::string& times = "1 2 3 4\n5 6 7 8\n9 10 11 12\n")
{
    return "Shot number, Shot elevation\n" + shotNumbers + "\n10.3 10.1 10.2\n"
           "Shot number, Shot distance\n1 2 3\n-5 20 45\n"
           "Receiver number, receiver distance\n4 3 2 1\n30 20 10 0\n"
           "Receiver number, receiver elevation\n1 2 3 4\n10 10.5 11 11.5\n"
           "FBP times\n" + times;
}

}  // namespace

TEST(XyzReader, ShotsAndReceiversInAscendingNumber)
{
    ReadLists r;
    ASSERT_EQ(readXyzTravelTimes(writeTestFile("sections.xyz", xyzFile()), r.shots, r.spreads, r.locations), 0);
    ASSERT_EQ(r.spreads.size(), 1u);
    ASSERT_EQ(r.spreads[0].size(), 4u);
    for (int j = 0; j < 4; ++j) {
        // Receivers are listed 4 3 2 1 at 30 20 10 0, yet come out by number: receiver j+1 sits at
        // 10 j, with elevation 10 + 0.5 j taken from the other section.
        EXPECT_DOUBLE_EQ(r.spreads[0][j].x, 10.0 * j);
        EXPECT_DOUBLE_EQ(r.spreads[0][j].z, 10.0 + 0.5 * j);
    }
    ASSERT_EQ(r.locations.size(), 3u);
    ASSERT_EQ(r.shots.size(), 3u);
    // Shot number 1 (listed second) is shot 0 and owns the first times line.
    EXPECT_DOUBLE_EQ(r.shots[0].position.x, -5.0);
    EXPECT_DOUBLE_EQ(r.shots[0].position.z, 10.1);
    EXPECT_DOUBLE_EQ(r.shots[2].position.x, 45.0);
    EXPECT_DOUBLE_EQ(r.shots[2].position.z, 10.3);
    EXPECT_EQ(r.shots[2].shotIndex, 2);
    // The 1 that opens the first times line becomes 0.001 for shot 0, and the 12 that closes the
    // third becomes 0.012 for shot 2.
    EXPECT_DOUBLE_EQ(r.shots[0].times[0], 0.001);
    EXPECT_DOUBLE_EQ(r.shots[2].times[3], 0.012);
}

TEST(XyzReader, HeadingsWithCarriageReturnsOrLeadingBlanksMatch)
{
    std::string text = withCRLF(xyzFile());
    // Leading blanks before a heading are accepted, but a trailing blank is not, as the failure
    // cases show.
    text.replace(text.find("FBP times"), 9, "   FBP times");
    ReadLists r;
    EXPECT_EQ(readXyzTravelTimes(writeTestFile("crlf.xyz", text), r.shots, r.spreads, r.locations), 0);
    EXPECT_EQ(r.shots.size(), 3u);
}

TEST(XyzReader, FailuresAreReportedOnStandardError)
{
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    std::string trailingBlank = xyzFile();
    trailingBlank.replace(trailingBlank.find("FBP times"), 9, "FBP times ");
    std::string unknownPhone = xyzFile();
    unknownPhone.replace(unknownPhone.find("\n1 2 3 4\n"), 9, "\n1 2 3 9\n");
    std::string phoneCount = xyzFile();
    // Replaces the 24 characters of the elevation ids and values, so that section lists three
    // receivers where the spread has four.
    phoneCount.replace(phoneCount.find("\n1 2 3 4\n10 10.5 11 11.5"), 24, "\n1 2 3\n10 10.5 11");
    const Case cases[] = {
        {"heading", "Shot numbers\n1\n2\n", "Invalid header : Shot numbers"},
        {"trailing-blank", trailingBlank, "Invalid header : FBP times "},
        {"match", "Shot number, Shot elevation\n1 2\n5\n", "Invalid match : Shot number, Shot elevation"},
        {"shot-ids", xyzFile("3 1 4"), "Invalid shot ids : Shot number, Shot distance"},
        {"phone-ids", unknownPhone, "Invalid phone ids : Receiver number, receiver elevation"},
        {"phone-list", phoneCount, "Invalid phone list : Receiver number, receiver elevation"},
        {"times-short", xyzFile("3 1 2", "1 2 3 4\n5 6 7\n9 10 11 12\n"), "Invalid times : FBP times"},
        {"times-missing", xyzFile("3 1 2", "1 2 3 4\n"), "Invalid times : FBP times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadLists r;
        testing::internal::CaptureStderr();
        EXPECT_EQ(readXyzTravelTimes(writeTestFile(std::string(c.name) + ".xyz", c.text), r.shots, r.spreads,
                                     r.locations),
                  1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.message) + "\n");
    }
}

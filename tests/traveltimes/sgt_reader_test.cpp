// ".sgt" files: points and measurements as written, shots on spreads, and
// every malformed file refused at its line, through the document's loader too.
#include <gtest/gtest.h>

#include "document/sgt_file.h"
#include "document/tomodocument.h"
#include "test_files.h"

namespace {

// Three points, two measurements; comments, blanks and a comment after a count.
const char* const kValid = "3 # shot/geophone points\n#x z\n0 100\n5 100.5\n10 101\n"
                           "2 # measurements\n#s g t\n1 2 0.0032\n1 3 0.0061\n";

}  // namespace

// Each layout gives the same points and times. In the x y z file, "5 8 100.5" gives x 5 and z
// 100.5, so the y column is dropped and the last column is the elevation.
TEST(SgtReader, BothPointLayoutsGiveXAndElevation)
{
    const struct {
        const char* name;
        const char* text;
    } layouts[] = {
        {"xz.sgt", "3\n0 100\n5 100.5\n10 101\n2\n1 2 0.0032\n1 3 0.0061\n"},
        // y (across the line) is left out; comments and blanks anywhere.
        {"xyz.sgt", "\n# made by hand\n3 # points\n# x y z\n0 7 100\n\n5 8 100.5 # a note\n10 9 101\n"
                    "# between\n2 # measurements\n#s g t\n1 2 0.0032\n\n1 3 0.0061\n# the end\n\n"},
    };
    // SCOPED_TRACE names the layout in any failure below, because both layouts run through the
    // same checks.
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        SgtData data;
        std::string error;
        // writeTestFile returns the path of the file it writes. ASSERT ends this layout on a
        // refusal and prints the reader's message.
        ASSERT_TRUE(readSgt(writeTestFile(layout.name, layout.text), data, error)) << error;
        ASSERT_EQ(data.points.size(), 3u);
        EXPECT_EQ(data.points[1].x, 5.0);
        EXPECT_EQ(data.points[1].z, 100.5);
        EXPECT_EQ(data.points[2].z, 101.0);
        ASSERT_EQ(data.measurements.size(), 2u);
        // Point numbers in the file count from 1 and are stored from 0, so "1 3" is source 0 and
        // receiver 2.
        EXPECT_EQ(data.measurements[1].source, 0);
        EXPECT_EQ(data.measurements[1].receiver, 2);
        // Exact equality holds because the time is kept as the file writes it, in seconds, with no
        // conversion to ms.
        EXPECT_EQ(data.measurements[1].time, 0.0061);  // seconds as written
    }
}

// The column comment sets the order; a named column beyond s, g and t is read
// as a number and left out.
TEST(SgtReader, ColumnsInTheOrderTheirCommentNames)
{
    SgtData data;
    std::string error;
    // Under "# G S t err" the first column is g and the second is s, in capitals too. The err
    // value may be written as "1e-3", and only two points are needed here.
    ASSERT_TRUE(readSgt(writeTestFile("gst.sgt", "2\n0 0\n5 0\n2\n# G S t err\n2 1 0.004 0.001\n1 2 0.0045 1e-3\n"),
                        data, error))
        << error;
    ASSERT_EQ(data.measurements.size(), 2u);
    // "2 1" under G S means g = 2 and s = 1, stored as source 0 and receiver 1.
    EXPECT_EQ(data.measurements[0].source, 0);
    EXPECT_EQ(data.measurements[0].receiver, 1);
    EXPECT_EQ(data.measurements[0].time, 0.004);
    // The reversed pair, s = 2 and g = 1, is a different source and receiver, so it is not refused
    // as a second time for the same pair.
    EXPECT_EQ(data.measurements[1].source, 1);
    EXPECT_EQ(data.measurements[1].receiver, 0);
}

TEST(SgtReader, MalformedFilesAreRefusedAtTheirLine)
{
    const struct {
        const char* text;
        int line;
        const char* expected;  // part of the refusal's "where ... was expected"
    } cases[] = {
        {"", 1, "the number of points"},
        {"# only a comment\n", 2, "the number of points"},
        {"three # points\n", 1, "the number of points (a whole number above 0)"},
        {"0\n1\n1 1 0.1\n", 1, "the number of points"},
        {"-3\n", 1, "the number of points"},
        {"2.5\n0 0\n", 1, "the number of points"},
        {"3 points\n", 1, "the number of points"},
        {"3\n0 100\n5 100.5\n2 # measurements\n1 2 0.003\n", 4, "x z, as the points above, of point 3 of 3"},
        {"3\n0 100\n5 100.5\n", 4, "of point 3 of 3"},
        {"3\n0 100\n5 abc\n10 101\n", 3, "a number in point 2 of 3"},
        {"3\n0 100\n5 100.5 7 8\n10 101\n", 3, "of point 2 of 3"},
        {"3\n0 100\n5 1 100.5\n10 101\n", 3, "x z, as the points above, of point 2 of 3"},
        {"3\n0\n", 2, "x z or x y z of point 1 of 3"},
        {"3\n0 100\n5 nan\n10 101\n", 3, "a number in point 2"},
        {"3\n0 100\n5 100.5\n10 101\n", 5, "the number of measurements"},
        {"3\n0 100\n5 100.5\n10 101\n0 # measurements\n", 5, "the number of measurements"},
        {"3\n0 100\n5 100.5\n10 101\n2\n#s g t\n0 2 0.003\n1 3 0.006\n", 7, "a point number from 1 to 3 for s"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 0.003\n1 4 0.006\n", 7,
         "a point number from 1 to 3 for g of measurement 2"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2.0 0.003\n1 3 0.006\n", 6, "a point number from 1 to 3 for g"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 nan\n1 3 0.006\n", 6, "a time in seconds above 0 for t of measurement 1"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 0.003\n1 3 -0.006\n", 7, "a time in seconds above 0"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 0\n1 3 0.006\n", 6, "a time in seconds above 0"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 inf\n1 3 0.006\n", 6, "a time in seconds above 0"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 3ms\n1 3 0.006\n", 6, "a time in seconds above 0"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 0.003 1\n1 3 0.006\n", 6, "the 3 numbers s g t of measurement 1 of 2"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2\n1 3 0.006\n", 6, "the 3 numbers s g t of measurement 1"},
        {"3\n0 100\n5 100.5\n10 101\n2\n#s g t err\n1 2 0.003\n", 7, "the 4 numbers s g t err of measurement 1"},
        {"3\n0 100\n5 100.5\n10 101\n2\n#s g t err\n1 2 0.003 x\n", 7, "a number for err of measurement 1"},
        {"3\n0 100\n5 100.5\n10 101\n3\n1 2 0.003\n1 3 0.006\n", 8, "the 3 numbers s g t of measurement 3 of 3"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 0.003\n1 3 0.006\n\n1 1 0.001\n", 9,
         "the end of the file after 2 measurements"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 0.003\n1 3 0.006\nend\n", 8, "the end of the file"},
        {"3\n0 100\n5 100.5\n10 101\n2\n1 2 0.003\n\n1 2 0.004\n", 8,
         "another source or receiver than on line 6 (one time per source and receiver)"},
    };
    // Each case gets its own file name, badN.sgt, so no case reads another's file.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = writeTestFile("bad" + std::to_string(n++) + ".sgt", c.text);
        // Every refusal must begin with the path, the line and "found ". rfind(line, 0) == 0
        // checks that the error begins with that text.
        const std::string line = path + ", line " + std::to_string(c.line) + ": found ";
        SgtData data;
        std::string error;
        EXPECT_FALSE(readSgt(path, data, error));
        EXPECT_EQ(error.rfind(line, 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A refused file leaves both lists empty, with no points or measurements half read.
        EXPECT_TRUE(data.points.empty() && data.measurements.empty());

        // The loader refuses the file with the same message and keeps the survey.
        TomoDocument doc;
        // An .otte survey is loaded first, so that the failed load below can be seen to leave it
        // in place. A result of 0 means it loaded.
        ASSERT_EQ(doc.loadTravelTimes(writeTestFile("kept.otte", "otte\n1.0\n2\n1\n0;5;\n1;1;\n-2;\n1;\n0 0\n3;4;\n")),
                  0);
        std::string loadError;
        // A result of 1 means the file was refused. The loader must give the reader's message word
        // for word.
        EXPECT_EQ(doc.loadTravelTimes(path, loadError), 1);
        EXPECT_EQ(loadError, error);
        // The sizes stay those of the .otte survey: one shot and one spread.
        EXPECT_EQ(doc.ttArray.size(), 1u);
        EXPECT_EQ(doc.goephonesStringSet.size(), 1u);
    }
}

TEST(SgtReader, RefusalShowsTheTextFound)
{
    const std::string path = writeTestFile("found.sgt", "2\n0 0\n5 0\n1\n1 2 -0.5 # late\n");
    SgtData data;
    std::string error;
    ASSERT_FALSE(readSgt(path, data, error));
    EXPECT_EQ(error, path + ", line 5: found \"-0.5\" where a time in seconds above 0 for t of measurement 1 of 1 was "
                            "expected.");
}

TEST(SgtReader, MissingFileIsRefused)
{
    SgtData data;
    std::string error;
    // The file sits in the test's temporary folder and is never written.
    const std::filesystem::path path = std::filesystem::path(MORVELIAN_TEST_TMP) / "traveltimes" / "no_such.sgt";
    EXPECT_FALSE(readSgt(path.string(), data, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(SgtReader, ASecondTimeForTheSameSourceAndReceiverIsRefused)
{
    ReadLists r;
    std::string error;
    const std::string path =
        writeTestFile("twice.sgt", "3\n0 0\n5 0\n10 0\n3\n1 2 0.001\n1 3 0.002\n# again\n1 2 0.001\n");
    // readSgtTravelTimes returns 1 on a refusal, as the loader does.
    ASSERT_EQ(readSgtTravelTimes(path, r.shots, r.spreads, r.locations, error), 1);
    EXPECT_EQ(error, path + ", line 9: found \"1 2 0.001\" where another source or receiver than on line 6 (one "
                            "time per source and receiver) was expected.");
}

// A source is a shot. Shots within the stretch of line of a shot reaching
// further share its spread, which holds all their receivers, even where no
// shot has a time at every one (each stands on a receiver it has no time
// for); a spread rolled along the line stays apart. Receivers are in x order
// whatever their numbers.
TEST(SgtReader, SourcesBecomeShotsOnSpreads)
{
    // Points 2, 4, 1 at x 0, 5, 10 and 1, 3, 7 at x 10, 15, 20: two spreads sharing x = 10.
    const std::string text = "7\n10 102\n0 100\n15 103\n5 101\n-2.5 99\n12.5 101.5\n20 104\n"
                             "9\n"
                             "5 2 0.001\n5 4 0.002\n"       // beyond the line's start, x 0 to 5
                             "4 2 0.0011\n4 1 0.0012\n"     // standing on x 5
                             "1 2 0.0031\n1 4 0.0032\n"     // standing on x 10
                             "6 1 0.0025\n6 3 0.0026\n6 7 0.0027\n";  // the rolled spread
    ReadLists r;
    std::string error;
    // Point numbers and x run in different orders. The shots are 5, 4, 1 and 6, at x -2.5, 5, 10
    // and 12.5. Shots 5, 4 and 1 together reach x 0 to 10. Shot 6 reaches x 10 to 20, so it gets a
    // spread of its own.
    ASSERT_EQ(readSgtTravelTimes(writeTestFile("shots.sgt", text), r.shots, r.spreads, r.locations, error), 0)
        << error;
    ASSERT_EQ(r.spreads.size(), 2u);
    // Receivers are stored in x order. The elevations follow their points: point 2 at x 0 has z
    // 100, point 4 has 101 and point 1 has 102.
    const double spreadX[2][3] = {{0.0, 5.0, 10.0}, {10.0, 15.0, 20.0}};
    const double spreadZ[2][3] = {{100.0, 101.0, 102.0}, {102.0, 103.0, 104.0}};
    for (std::size_t s = 0; s < 2; ++s) {
        ASSERT_EQ(r.spreads[s].size(), 3u);
        for (std::size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(r.spreads[s][g].x, spreadX[s][g]);
            EXPECT_EQ(r.spreads[s][g].z, spreadZ[s][g]);
        }
    }
    const struct {
        double x, z;
        int spread;
        std::vector<double> times;
    } expected[] = {
        {-2.5, 99.0, 0, {0.001, 0.002, kNeverPicked}},
        {5.0, 101.0, 0, {0.0011, kNeverPicked, 0.0012}},
        {10.0, 102.0, 0, {0.0031, 0.0032, kNeverPicked}},
        {12.5, 101.5, 1, {0.0025, 0.0026, 0.0027}},
    };
    // There is one shot per distinct source point, in x order, and one location per shot at the
    // shot's position.
    ASSERT_EQ(r.shots.size(), 4u);
    ASSERT_EQ(r.locations.size(), 4u);
    for (std::size_t k = 0; k < r.shots.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.shots[k].position.x, expected[k].x);
        EXPECT_EQ(r.shots[k].position.z, expected[k].z);
        EXPECT_EQ(r.shots[k].spreadIndex, expected[k].spread);
        // times holds one entry per receiver of the shot's spread, in x order. kNeverPicked marks
        // receivers without a time. For example, the shot at x 5 stands on the x 5 receiver.
        EXPECT_EQ(r.shots[k].times, expected[k].times);
        // shotIndex numbers the shots from 0 in the order they are stored.
        EXPECT_EQ(r.shots[k].shotIndex, static_cast<int>(k));
        EXPECT_EQ(r.locations[k].x, expected[k].x);
        EXPECT_EQ(r.locations[k].z, expected[k].z);
    }
}

TEST(SgtReader, LoaderChoosesItByExtension)
{
    // The extension is matched whatever its case, so ".SGT" loads as ".sgt" does.
    for (const char* name : {"upper.SGT", "lower.sgt"}) {
        TomoDocument doc;
        std::string error;
        ASSERT_EQ(doc.loadTravelTimes(writeTestFile(name, kValid), error), 0) << error;
        // kValid has one source, point 1 at x 0, so it gives one shot. Its spread holds only the
        // two receivers at x 5 and 10, since the source is not a receiver.
        ASSERT_EQ(doc.ttArray.size(), 1u);
        EXPECT_EQ(doc.ttArray[0].ttMisurati, (std::vector<double>{0.0032, 0.0061}));
        EXPECT_EQ(doc.ttArray[0].shotPos2d.x, 0.0);
        // traceSetID stays -1 because the file brings times but no traces.
        EXPECT_EQ(doc.ttArray[0].traceSetID, -1);
        ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
        EXPECT_EQ(doc.goephonesStringSet[0].size(), 2u);
    }
}

// Every travel-time reader reads a file exactly as written or refuses it,
// naming the file, the line and the text found there. One table of small
// files per reader, each file with one habit of another program or a
// spreadsheet: what is read is compared bit for bit with what the file says.
#include <gtest/gtest.h>

#include <functional>

#include "test_files.h"

namespace {

// Each test writes a good file in one reader's format, derives variants from it by text
// substitution, a byte-order mark or CRLF line ends, and pairs each with the survey it must yield
// or the text its refusal must quote. The table runner writes each variant to disk and calls the
// reader through a lambda that fits it to one common signature. The case runner then either
// compares the reader's spreads and shots field by field with exact equality, or checks the error
// message's form. A survey's shots point into its spreads by index, and times are in seconds even
// when the file holds milliseconds.
struct Shot {
    int spread;
    Pos2d position;
    std::vector<double> seconds;
};

// The expected reading: each Shot's spread is an index into spreads, in the order the reader
// creates them.
struct Survey {
    std::vector<GeophoneString> spreads;
    std::vector<Shot> shots;
};

// An empty refusal means the file must read; otherwise expected is left empty and ignored.
struct Case {
    const char* name;
    std::string text;
    Survey expected;       // when the file reads
    std::string refusal;   // when it is refused: the line and the text found
};

using Reader = std::function<int(const std::string&, ReadLists&, std::string&)>;

bool operator==(const Pos2d& a, const Pos2d& b) { return a.x == b.x && a.z == b.z; }

// Sizes are asserted before indexing, so a short result ends this check instead of reading out of
// range. Equality is exact, so a reader that converts 3.2 ms must land on the same double as the
// literal 0.0032 in the expected survey.
void expectSurvey(const ReadLists& r, const Survey& expected)
{
    ASSERT_EQ(r.spreads.size(), expected.spreads.size());
    for (std::size_t s = 0; s < expected.spreads.size(); ++s) {
        ASSERT_EQ(r.spreads[s].size(), expected.spreads[s].size()) << "spread " << s;
        for (std::size_t g = 0; g < expected.spreads[s].size(); ++g) {
            EXPECT_EQ(r.spreads[s][g].x, expected.spreads[s][g].x) << "spread " << s << " receiver " << g;
            EXPECT_EQ(r.spreads[s][g].z, expected.spreads[s][g].z) << "spread " << s << " receiver " << g;
        }
    }
    ASSERT_EQ(r.shots.size(), expected.shots.size());
    for (std::size_t k = 0; k < expected.shots.size(); ++k) {
        EXPECT_EQ(r.shots[k].spreadIndex, expected.shots[k].spread) << "shot " << k;
        EXPECT_EQ(r.shots[k].position.x, expected.shots[k].position.x) << "shot " << k;
        EXPECT_EQ(r.shots[k].position.z, expected.shots[k].position.z) << "shot " << k;
        EXPECT_EQ(r.shots[k].times, expected.shots[k].seconds) << "shot " << k;
    }
}

// Stderr is captured and thrown away, so anything a reader prints stays out of the test output and
// only the error string is judged. A refused file must return 1 and give an error that starts with
// the path and ", ", quotes the expected fragment and says " was expected.". A read file must
// return 0 and leave the error empty.
void runCase(const char* extension, const Reader& read, const Case& c)
{
    const std::string path = writeTestFile(std::string("exact") + extension, c.text);
    ReadLists r;
    std::string error;
    testing::internal::CaptureStderr();
    const int result = read(path, r, error);
    testing::internal::GetCapturedStderr();
    if (c.refusal.empty()) {
        ASSERT_EQ(result, 0) << error;
        EXPECT_TRUE(error.empty());
        expectSurvey(r, c.expected);
    } else {
        EXPECT_EQ(result, 1);
        // rfind from position 0 matches only at the start, so this holds only when the error
        // begins with the path.
        EXPECT_EQ(error.rfind(path + ", ", 0), 0u) << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        EXPECT_NE(error.find(" was expected."), std::string::npos) << error;
    }
}

// SCOPED_TRACE adds the case name to every failure inside runCase. A failed ASSERT returns only
// from runCase, so the remaining cases in the table still run.
void runTable(const char* extension, const Reader& read, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runCase(extension, read, c);
    }
}

// Replaces only the first occurrence. If the pattern is missing, a non-fatal failure is recorded
// and the text is returned unchanged, so a mistyped pattern shows up instead of quietly testing
// the good file again.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The three bytes of UTF-8's byte-order mark, put before a good file to check that each reader
// skips it.
const std::string kBom = "\xEF\xBB\xBF";

// One spread of three receivers, two shots: what every good file below holds.
const GeophoneString kSpread = {{0, 100}, {5, 100.5}, {10, 101}};
// Both shots use spread 0. The first shot reads 3.2, 6.1 and 9.0 ms from receivers 0, 5 and 10 m,
// and the second shot's times fall along the spread because it stands past the far end.
const Survey kTwoShots = {{kSpread},
                          {{0, {-2.5, 99.8}, {0.0032, 0.0061, 0.009}}, {0, {12.5, 101.2}, {0.0079, 0.0061, 0.004}}}};
// The same with the first shot's first receiver marked not picked and its
// last rejected, as the program writes them: -2000 and -99000 ms.
const Survey kTwoShotsMarked = {
    {kSpread}, {{0, {-2.5, 99.8}, {kNoPick, 0.0061, kRejectedPick}}, {0, {12.5, 101.2}, {0.0079, 0.0061, 0.004}}}};

}  // namespace

TEST(ExactReading, CsvTable)
{
    const std::string good =
        "x;z;-2.5;12.5\n"
        "z;m;99.8;101.2\n"
        "0;100;3.2;7.9\n"
        "5;100.5;6.1;6.1\n"
        "10;101;9.0;4.0\n";
    // Line numbers in refusals count every physical line from 1, the two header rows included. The
    // 1e-322 case is a time whose division by 1000 falls below the smallest positive double, and
    // it must be refused rather than read as zero.
    const std::vector<Case> cases = {
        {"as written", good, kTwoShots, ""},
        {"decimal commas", "x;z;-2,5;12,5\nz;m;99,8;101,2\n0;100;3,2;7,9\n5;100,5;6,1;6,1\n10;101;9;4\n", kTwoShots,
         ""},
        {"empty label cells", replaced(replaced(good, "x;z;", ";;"), "z;m;", ";;"), kTwoShots, ""},
        {"one label missing", replaced(good, "x;z;", "x;;"), kTwoShots, ""},
        {"byte-order mark", kBom + good, kTwoShots, ""},
        {"blanks after separators", replaced(good, "0;100;3.2;7.9", "0; 100; 3.2; 7.9"), kTwoShots, ""},
        {"CRLF, trailing separators, empty rows at the end",
         withCRLF(replaced(good, "4.0\n", "4.0;\n") + ";;;;\n\n"), kTwoShots, ""},
        {"number followed by text", replaced(good, "6.1;6.1", "6.1ms;6.1"), {}, "line 4: found \"6.1ms\""},
        {"empty row inside the table", replaced(good, "0;100;3.2;7.9\n", "0;100;3.2;7.9\n\n"), {}, "line 4: found nothing"},
        {"separators only inside the table", replaced(good, "0;100;3.2;7.9\n", "0;100;3.2;7.9\n;;;\n"), {},
         "line 4: found \";;;\""},
        {"empty cell", replaced(good, "0;100;3.2;7.9", "0;100;;7.9"), {}, "line 3: found nothing"},
        {"not a number", replaced(good, "3.2;7.9", "nan;7.9"), {}, "line 3: found \"nan\""},
        {"infinite shot position", replaced(good, "-2.5", "inf"), {}, "line 1: found \"inf\""},
        {"surplus cell", replaced(good, "9.0;4.0", "9.0;4.0;99"), {}, "line 5: found \"10;101;9.0;4.0;99\""},
        {"no shot", "x;z\nz;m\n0;100\n", {}, "line 1: found \"x;z\""},
        {"shot without elevation", replaced(good, "z;m;99.8;101.2", "z;m;99.8"), {}, "line 2"},
        {"two commas in a cell", replaced(good, "3.2;7.9", "3,2,1;7.9"), {}, "line 3: found \"3,2,1\""},
        {"time beyond what seconds hold", replaced(good, "3.2;7.9", "1e-322;7.9"), {}, "line 3: found \"1e-322\""},
        {"negative time", replaced(good, "6.1;6.1", "6.1;-6.1"), {}, "line 4: found \"-6.1\""},
        {"markers of no pick and of a rejected one",
         replaced(replaced(good, "0;100;3.2;", "0;100;-2000;"), "10;101;9.0;", "10;101;-99000;"), kTwoShotsMarked, ""},
    };
    // The separator is passed explicitly. The locations the reader fills are not checked.
    runTable(".csv",
             [](const std::string& path, ReadLists& r, std::string& error) {
                 return readTravelTimeCsv(path, ";", r.shots, r.spreads, r.locations, error);
             },
             cases);
}

// After a tag line and a version come two count lines, a receiver-x line and a receiver-z line,
// and a shot-x line and a shot-z line. Then each shot has a block of a spread-index line, a
// shot-index line and its picks in ms, each item ending in ';'. The spread-index case requires the
// index to be an integer, and a shot index of 2 is out of range for two shots.
TEST(ExactReading, ExchangeFile)
{
    const std::string good =
        "otte\n1.0\n2\n1\n"
        "0;5;10;\n100;100.5;101;\n"
        "-2.5;12.5;\n99.8;101.2;\n"
        "0\n0\n3.2;6.1;9.0;\n"
        "0\n1\n7.9;6.1;4.0;\n";
    // The "indexes on one line" case shows that both indexes may share a line and that the last
    // picks line may lack its separator and line end.
    const std::vector<Case> cases = {
        {"as written", good, kTwoShots, ""},
        {"blanks after separators", replaced(good, "7.9;6.1;4.0;", "7.9; 6.1; 4.0;"), kTwoShots, ""},
        {"decimal commas", replaced(good, "3.2;6.1;9.0;", "3,2;6,1;9,0;"), kTwoShots, ""},
        {"byte-order mark", kBom + good, kTwoShots, ""},
        {"CRLF", withCRLF(good), kTwoShots, ""},
        {"indexes on one line, no last separator or line end",
         replaced(replaced(good, "0\n1\n7.9;6.1;4.0;\n", "0 1\n7.9;6.1;4.0"), "0\n0\n", "0 0\n"), kTwoShots, ""},
        {"spread index written 0.0", replaced(good, "0\n1\n7.9", "0.0\n1\n7.9"), {}, "line 12: found \"0.0\""},
        {"empty item", replaced(good, "3.2;6.1;9.0;", "3.2;;9.0;"), {}, "line 11: found \"3.2;;9.0;\""},
        {"number followed by text", replaced(good, "3.2;6.1;9.0;", "3.2ms;6.1;9.0;"), {}, "line 11: found \"3.2ms\""},
        {"not a number", replaced(good, "3.2;6.1;9.0;", "nan;6.1;9.0;"), {}, "line 11: found \"nan\""},
        {"infinite receiver", replaced(good, "0;5;10;", "0;inf;10;"), {}, "line 5: found \"inf\""},
        {"too few picks", replaced(good, "3.2;6.1;9.0;", "3.2;6.1;"), {}, "line 11: found \"2 picks\""},
        {"picks separated by blanks", replaced(good, "3.2;6.1;9.0;", "3.2 6.1 9.0"), {}, "found \"3.2 6.1 9.0\""},
        {"surplus elevation", replaced(good, "100;100.5;101;", "100;100.5;101;102;"), {}, "line 6: found \"4 elevations\""},
        {"text after the shots", good + "end of blocks\n", {}, "line 15: found \"end\""},
        {"words after the indexes", replaced(good, "0\n1\n", "0\n1 ignored\n"), {}, "line 13: found \"ignored\""},
        {"shot index out of range", replaced(good, "0\n1\n", "0\n2\n"), {}, "line 13: found \"2\""},
        {"negative time", replaced(good, "7.9;6.1;4.0;", "7.9;-6.1;4.0;"), {}, "line 14: found \"-6.1\""},
        {"markers of no pick and of a rejected one", replaced(good, "3.2;6.1;9.0;", "-2000;6.1;-99000;"),
         kTwoShotsMarked, ""},
    };
    runTable(".otte",
             [](const std::string& path, ReadLists& r, std::string& error) {
                 return readOtteFile(path, r.shots, r.spreads, r.locations, error);
             },
             cases);
}

// One ELEVATION in the header gives the z of every receiver and shot, as the expected 100.5 shows.
// Each shot block lists REC_NO REC_LOC TIME FLAG rows with times already in seconds.
TEST(ExactReading, TxCurve)
{
    const std::string header = "TX_CURVE\nVERSION: 1.0\nELEVATION: 100.5\nTOTAL_NUMBER_OF_SHOTS: 2\n";
    const std::string shot0 =
        "SEISMIC_DATA_FILE_NAME: shot1.dat\nSHOT_LOCATION: -2.5\nNUMBER_OF_RECEIVERS: 3\nREC_NO REC_LOC TIME FLAG\n"
        "1 0 0.0032 1\n2 5 0.0061 1\n3 10 0.009 1\n";
    const std::string shot1 =
        "SEISMIC_DATA_FILE_NAME: shot2.dat\nSHOT_LOCATION: 12.5\nNUMBER_OF_RECEIVERS: 3\nREC_NO REC_LOC TIME FLAG\n"
        "1 0 0.0079 1\n2 5 0.0061 1\n3 10 0.004 1\n";
    const std::string good = header + shot0 + shot1;
    const GeophoneString spread = {{0, 100.5}, {5, 100.5}, {10, 100.5}};
    const Survey two = {{spread},
                        {{0, {-2.5, 100.5}, {0.0032, 0.0061, 0.009}}, {0, {12.5, 100.5}, {0.0079, 0.0061, 0.004}}}};
    // The second shot's receivers rolled 15 m along the line.
    const Survey rolled = {{spread, {{15, 100.5}, {20, 100.5}, {25, 100.5}}},
                           {{0, {-2.5, 100.5}, {0.0032, 0.0061, 0.009}}, {1, {12.5, 100.5}, {0.0079, 0.0061, 0.004}}}};
    // Listing a block's receivers in reverse must give the same survey. A block whose receiver
    // positions differ from the first block's, as in the rolled case, must make a second spread
    // that the shot points to with index 1. A block appended past TOTAL_NUMBER_OF_SHOTS is refused
    // at its first line.
    const std::vector<Case> cases = {
        {"as written", good, two, ""},
        {"receivers listed from the far end",
         header + shot0 + replaced(shot1, "1 0 0.0079 1\n2 5 0.0061 1\n3 10 0.004 1\n",
                                   "3 10 0.004 1\n2 5 0.0061 1\n1 0 0.0079 1\n"),
         two, ""},
        {"every shot from the far end",
         header + replaced(shot0, "1 0 0.0032 1\n2 5 0.0061 1\n3 10 0.009 1\n", "3 10 0.009 1\n2 5 0.0061 1\n1 0 0.0032 1\n") +
             shot1,
         two, ""},
        {"rolled spread", header + shot0 + replaced(shot1, "1 0 0.0079 1\n2 5 0.0061 1\n3 10 0.004 1\n",
                                                    "1 15 0.0079 1\n2 20 0.0061 1\n3 25 0.004 1\n"),
         rolled, ""},
        {"decimal commas",
         replaced(header, "100.5", "100,5") + replaced(shot0, "-2.5", "-2,5") +
             replaced(shot1, "0 0.0079", "0 0,0079"),
         two, ""},
        {"byte-order mark and CRLF", withCRLF(kBom + good), two, ""},
        {"number followed by a unit", replaced(good, "SHOT_LOCATION: 12.5", "SHOT_LOCATION: 12.5 m"), {},
         "line 13: found \"12.5 m\""},
        {"no shot position", replaced(good, "SHOT_LOCATION: 12.5", "SHOT_LOCATION: end of line"), {},
         "line 13: found \"end of line\""},
        {"elevation with text", replaced(good, "ELEVATION: 100.5", "ELEVATION: 100.5m"), {}, "line 3: found \"100.5m\""},
        {"row with a fifth field", replaced(good, "2 5 0.0061 1\n3 10 0.009", "2 5 0.0061 1 7\n3 10 0.009"), {},
         "line 10: found \"2 5 0.0061 1 7\""},
        {"time not a number", replaced(good, "0.0032", "nan"), {}, "line 9: found \"1 0 nan 1\""},
        {"negative time", replaced(good, "0.0032", "-0.0032"), {}, "line 9: found \"1 0 -0.0032 1\""},
        {"a shot beyond the count", good + shot1, {}, "line 19: found \"SEISMIC_DATA_FILE_NAME: shot2.dat\""},
        {"heading missing", replaced(good, "REC_NO REC_LOC TIME FLAG\n1 0 0.0032 1\n", "1 0 0.0032 1\n"), {},
         "line 8: found \"1 0 0.0032 1\""},
        {"count with text", replaced(good, "SHOTS: 2", "SHOTS: 2 shots"), {}, "line 4: found \"2 shots\""},
    };
    runTable(".txt",
             [](const std::string& path, ReadLists& r, std::string& error) {
                 return readTxCurveFile(path, r.shots, r.spreads, r.locations, error);
             },
             cases);
}

// Four headed sections each give a row of numbers, then their values: shot elevations, shot
// distances, receiver distances and receiver elevations. A "FBP times" section follows with one
// line per shot, in ms and in receiver order.
TEST(ExactReading, SectionedFile)
{
    const std::string good =
        "Shot number, Shot elevation\n1 2\n99.8 101.2\n"
        "Shot number, Shot distance\n1 2\n-2.5 12.5\n"
        "Receiver number, receiver distance\n1 2 3\n0 5 10\n"
        "Receiver number, receiver elevation\n1 2 3\n100 100.5 101\n"
        "FBP times\n3.2 6.1 9.0\n7.9 6.1 4.0\n";
    // A repeated shot number is refused where it first repeats. A times line that is short, or one
    // beyond the shot count, is refused whole.
    const std::vector<Case> cases = {
        {"as written", good, kTwoShots, ""},
        {"decimal commas", replaced(replaced(good, "100 100.5 101", "100 100,5 101"), "3.2 6.1", "3,2 6,1"), kTwoShots,
         ""},
        {"byte-order mark and CRLF", withCRLF(kBom + good), kTwoShots, ""},
        {"not a number", replaced(good, "7.9 6.1", "nan 6.1"), {}, "line 15: found \"nan\""},
        {"infinite position", replaced(good, "-2.5 12.5", "-2.5 inf"), {}, "line 6: found \"inf\""},
        {"number followed by text", replaced(good, "3.2 6.1", "3.2ms 6.1"), {}, "line 14: found \"3.2ms\""},
        {"a times line too many", good + "1 2 3\n", {}, "line 16: found \"1 2 3\""},
        {"a shot number twice", replaced(good, "1 2\n99.8 101.2", "1 1\n99.8 101.2"), {}, "line 2: found \"1\""},
        {"a times line short", replaced(good, "7.9 6.1 4.0", "7.9 6.1"), {}, "line 15: found \"7.9 6.1\""},
        {"negative time", replaced(good, "7.9 6.1", "7.9 -6.1"), {}, "line 15: found \"-6.1\""},
        {"markers of no pick and of a rejected one", replaced(good, "3.2 6.1 9.0", "-2000 6.1 -99000"),
         kTwoShotsMarked, ""},
    };
    runTable(".xyz",
             [](const std::string& path, ReadLists& r, std::string& error) {
                 return readXyzTravelTimes(path, r.shots, r.spreads, r.locations, error);
             },
             cases);
}

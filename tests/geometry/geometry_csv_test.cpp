// The shot and geophone geometry CSV files: what the readers accept and
// refuse (naming the line), and what the writers put on disk.
#include "geometry/geometry_csv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace {

// Only builds the path, in a folder made under MORVELIAN_TEST_TMP; the file itself is not created,
// so the same helper also names files that must not exist.
std::string scratch(const std::string& name)
{
    const std::string folder = std::string(MORVELIAN_TEST_TMP) + "/geometry_csv";
    QDir().mkpath(QString::fromStdString(folder));
    return folder + "/" + name;
}

// Binary mode puts "\r\n", blanks and the byte-order mark on disk exactly as given, with no
// newline translation.
std::string writeText(const std::string& name, const std::string& text)
{
    const std::string path = scratch(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Binary mode returns the writer's exact bytes, so line ends and separators are compared as
// written.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

using Rows = std::vector<std::vector<double>>;

// One reader case: result is 0 when the file is accepted and 1 when refused, ids and rows are what
// the reader must leave behind, and errorLine is the 1-based line it names, 0 when there is no
// error.
struct ShotCase {
    const char* name;
    const char* text;
    const char* label;
    int result;
    std::vector<std::string> ids;
    Rows rows;
    GeometryCsvError::Kind error;
    int errorLine;
};

}  // namespace

TEST(GeometryCsv, ShotReaderCases)
{
    const ShotCase cases[] = {
        {"exponent and sign", "shot_id_0;1e3;-2.5\n", ";", 0, {"shot_id_0"}, {{1000, -2.5}}, GeometryCsvError::None, 0},
        // A y column, or a channel number before x, would have moved x and z.
        {"id, x, y and z", "a.dat;1;2;3\n", ";", 1, {}, {}, GeometryCsvError::TooManyNumbers, 1},
        {"byte-order mark", "\xEF\xBB\xBF" "f1;1;2\n", ";", 0, {"f1"}, {{1, 2}}, GeometryCsvError::None, 0},
        {"decimal commas", "f1;12,5;3,25\n", ";", 0, {"f1"}, {{12.5, 3.25}}, GeometryCsvError::None, 0},
        {"decimal comma in a comma file", "f1,12,5,3\n", ",", 1, {}, {}, GeometryCsvError::TooManyNumbers, 1},
        {"empty field", "f1;;2\n", ";", 1, {}, {}, GeometryCsvError::NotANumber, 1},
        {"large coordinates", "f1;1234567.8;-0.0000123\n", ";", 0, {"f1"}, {{1234567.8, -0.0000123}},
         GeometryCsvError::None, 0},
        {"empty file", "", ";", 0, {}, {}, GeometryCsvError::None, 0},
        {"empty lines", "\n\n\r\n   \n", ";", 0, {}, {}, GeometryCsvError::None, 0},
        {"carriage returns", "f1;1.5;2\r\nf2;3;4\r\n", ";", 0, {"f1", "f2"}, {{1.5, 2}, {3, 4}},
         GeometryCsvError::None, 0},
        {"blanks around numbers", "f1; 1.5 ; 2 \n", ";", 0, {"f1"}, {{1.5, 2}}, GeometryCsvError::None, 0},
        {"no final line end", "f1,7,8", ",", 0, {"f1"}, {{7, 8}}, GeometryCsvError::None, 0},
        // A header line used to read as (0, 0) and move every shot down one.
        {"header line", "name;x;z\nf1;1;2\n", ";", 1, {}, {}, GeometryCsvError::NotANumber, 1},
        {"letters", "a;b;c\n", ";", 1, {}, {}, GeometryCsvError::NotANumber, 1},
        {"two commas", "f1;1,2,5;3\n", ";", 1, {}, {}, GeometryCsvError::NotANumber, 1},
        {"nan", "f1;nan;3\n", ";", 1, {}, {}, GeometryCsvError::NotANumber, 1},
        {"infinity", "f1;1;inf\n", ";", 1, {}, {}, GeometryCsvError::NotANumber, 1},
        {"number with a tail", "f1;1.5m;3\n", ";", 1, {}, {}, GeometryCsvError::NotANumber, 1},
        {"one number", "f1;1;2\nf2;3\n", ";", 1, {"f1"}, {{1, 2}}, GeometryCsvError::TooFewNumbers, 2},
        {"bad third line keeps two", "f1;1;2\nf2;3;4\nf3;x;5\n", ";", 1, {"f1", "f2"}, {{1, 2}, {3, 4}},
         GeometryCsvError::NotANumber, 3},
        {"tab file read with semicolon", "f1\t1\t2\n", ";", 1, {}, {}, GeometryCsvError::TooFewNumbers, 1},
    };
    // Every case overwrites the same file, so each read sees only that case's text.
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeText("shots_case.csv", c.text);
        // Stale outputs show the reader replaces them: an empty file must leave both empty, and
        // "bad third line keeps two" must leave only f1 and f2.
        std::vector<std::string> ids{"stale"};
        Rows rows{{9, 9}};
        GeometryCsvError error;
        // The reader's console output is captured and thrown away so it stays out of the test log.
        testing::internal::CaptureStdout();
        EXPECT_EQ(readShotsGeometryCsv(path, c.label, ids, rows, error), c.result);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(error.kind, c.error);
        EXPECT_EQ(error.line, c.errorLine);
    }
}

TEST(GeometryCsv, GeophoneReaderCases)
{
    // No error record here, only the result and rows; each refusal in this table fails on the
    // first line, so rows must end empty.
    const struct {
        const char* text;
        const char* label;
        int result;
        Rows rows;
    } cases[] = {
        {"12.5;;3\n", ";", 1, {}},
        {"  1.5   2.5 \n", "(blank space)", 0, {{1.5, 2.5}}},
        {"0\t100\n2.5\t100\n", "(tab)", 0, {{0, 100}, {2.5, 100}}},
        {"12,5;3\n", ";", 0, {{12.5, 3}}},
        {"1;0;100\n", ";", 1, {}},
        {"0 100 7\n", "(blank space)", 1, {}},
        {"\xEF\xBB\xBF" "0;100\n5;100\n", ";", 0, {{0, 100}, {5, 100}}},
        {"0;nan\n", ";", 1, {}},
        {"1.5\n", ";", 1, {}},
        {"x,z\n0,100\n", ",", 1, {}},
        {"", ",", 0, {}},
    };
    // Rows starts as {9, 9} in each case, so an accepted file must replace it and an empty one
    // must clear it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = writeText("geophones_case.csv", c.text);
        Rows rows{{9, 9}};
        EXPECT_EQ(readGeophonesGeometryCsv(path, c.label, rows), c.result);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(GeometryCsv, LinesOfAnyLengthAreRead)
{
    // The line is over 700 characters long, so a reader that cut lines at a fixed length would
    // lose part of the id or of x.
    const std::string id = "/survey/" + std::string(400, 'a') + ".dat";
    const std::string path = writeText("long_line.csv", id + ";" + std::string(300, ' ') + "1.25;2\n");
    std::vector<std::string> ids;
    Rows rows;
    testing::internal::CaptureStdout();
    // This overload takes no error record; it must still fill ids and rows.
    EXPECT_EQ(readShotsGeometryCsv(path, ";", ids, rows), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ids, std::vector<std::string>{id});
    EXPECT_EQ(rows, (Rows{{1.25, 2}}));
}

TEST(GeometryCsv, MissingFileIsRefused)
{
    std::vector<std::string> ids;
    Rows rows;
    GeometryCsvError error;
    // Both readers refuse a file that is not there with 1, and the shot reader names it
    // CannotOpen.
    EXPECT_EQ(readShotsGeometryCsv(scratch("does_not_exist.csv"), ";", ids, rows, error), 1);
    EXPECT_EQ(error.kind, GeometryCsvError::CannotOpen);
    EXPECT_EQ(readGeophonesGeometryCsv(scratch("does_not_exist.csv"), ";", rows), 1);
}

TEST(GeometryCsv, TabRoundTrip)
{
    const std::string path = scratch("tab_round_trip.csv");
    const std::vector<std::string> ids = {"/data/101.dat", "shot_id_1"};
    // These values check the shortest form: -19.5, 1234567 with no exponent, and 0.00001 written
    // out rather than as 1e-05.
    const Rows rows = {{-19.5, 0}, {1234567, 0.00001}};
    ASSERT_EQ(writeShotsGeometryCsv(path, "(tab)", ids, rows), 0);
    EXPECT_EQ(readText(path), "/data/101.dat\t-19.5\t0\nshot_id_1\t1234567\t0.00001\n");
    std::vector<std::string> readIds;
    Rows readRows;
    testing::internal::CaptureStdout();
    EXPECT_EQ(readShotsGeometryCsv(path, "(tab)", readIds, readRows), 0);
    EXPECT_EQ(readIds, ids);
    EXPECT_EQ(readRows, rows);
    EXPECT_EQ(readShotsGeometryCsv(path, ";", readIds, readRows), 1);  // one field a line
    testing::internal::GetCapturedStdout();
}

TEST(GeometryCsv, NumbersHaveTheShortestDigitsThatReadBackAndAPoint)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.5, "2.5"},          {123456, "123456"}, {1234567, "1234567"},  {1234567.8, "1234567.8"},
                 {0.00001, "0.00001"},  {-0.25, "-0.25"},   {100, "100"},          {1e-7, "1e-7"},
                 {0.1 + 0.2, "0.30000000000000004"}};
    // 1e-7 comes out in exponent form, while 0.1 + 0.2 needs all 17 digits to read back to the
    // same double.
    for (const auto& c : cases)
        EXPECT_EQ(formatGeometryNumber(c.value), c.text);

    // Also on a desktop whose locale writes a decimal comma.
    std::locale italian;
    // std::locale throws runtime_error when the named locale is not installed.
    try {
        italian = std::locale("it_IT.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    }
    // Both the C++ global locale and the C locale are switched, so the writer meets a decimal
    // comma whichever formatting it uses. Both are restored before any check runs.
    const std::locale previous = std::locale::global(italian);
    std::setlocale(LC_ALL, "it_IT.UTF-8");
    const std::string path = scratch("italian.csv");
    const int result = writeGeophonesGeometryCsv(path, ";", {{2.5, 100.75}});
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readText(path), "2.5;100.75\n");
}

TEST(GeometryCsv, GeophoneFileWithCommas)
{
    const std::string path = scratch("spread.csv");
    ASSERT_EQ(writeGeophonesGeometryCsv(path, ",", {{0, 100}, {2.5, 100}, {5, 100}}), 0);
    EXPECT_EQ(readText(path), "0,100\n2.5,100\n5,100\n");
}

TEST(GeometryCsv, ShotWriterRefusalsTouchNoFile)
{
    const std::string path = scratch("refused.csv");
    // Removing the file first lets the final exists check prove that none of the refusals below
    // created it.
    std::filesystem::remove(path);
    GeometryCsvError error;
    // A path with a blank would read back as two fields with "(blank space)".
    EXPECT_EQ(writeShotsGeometryCsv(path, "(blank space)", {"/my survey/101.dat"}, {{1, 2}}, error), 1);
    // The refusal carries the id that holds the separator.
    EXPECT_EQ(error.kind, GeometryCsvError::SeparatorInId);
    EXPECT_EQ(error.field, "/my survey/101.dat");
    EXPECT_EQ(writeShotsGeometryCsv(path, ",", {"a,b.dat"}, {{1, 2}}, error), 1);
    EXPECT_EQ(error.kind, GeometryCsvError::SeparatorInId);
    // Two ids against one row cannot be paired.
    EXPECT_EQ(writeShotsGeometryCsv(path, ";", {"a", "b"}, {{1, 2}}, error), 1);
    EXPECT_EQ(error.kind, GeometryCsvError::CountMismatch);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The same path is fine with a separator it does not hold.
    EXPECT_EQ(writeShotsGeometryCsv(path, ";", {"/my survey/101.dat"}, {{1, 2}}, error), 0);
    EXPECT_EQ(readText(path), "/my survey/101.dat;1;2\n");
}

TEST(GeometryCsv, WriteFailuresAreReported)
{
    GeometryCsvError error;
    // The writer does not create missing folders: it fails to open the path.
    EXPECT_EQ(writeGeophonesGeometryCsv(scratch("no_such_folder/a.csv"), ";", {{1, 2}}, error), 1);
    EXPECT_EQ(error.kind, GeometryCsvError::CannotOpen);
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // The file opens, but nothing can be written to it.
    EXPECT_EQ(writeGeophonesGeometryCsv("/dev/full", ";", {{1, 2}}, error), 1);
    EXPECT_EQ(error.kind, GeometryCsvError::CannotWrite);
    // The shot writer must report the failed write the same way.
    EXPECT_EQ(writeShotsGeometryCsv("/dev/full", ";", {"a"}, {{1, 2}}, error), 1);
    EXPECT_EQ(error.kind, GeometryCsvError::CannotWrite);
}

// Written and read back, a survey on a projected grid is the same survey.
TEST(GeometryCsv, LargeCoordinatesReadBackExactly)
{
    Rows rows;
    std::vector<std::string> ids;
    // Eastings near 1.2 million and elevations with seven decimals need many significant digits;
    // EXPECT_EQ compares the doubles exactly, so any rounding on write fails.
    for (int i = 0; i < 500; ++i) {
        rows.push_back({1234567.8 + i * 2.5, 101.2345678 + i * 0.0011});
        ids.push_back("shot_id_" + std::to_string(i));
    }
    // "(tab)" and "(blank space)" are labels naming a separator, not the separator itself.
    for (const char* label : {";", ",", "(tab)", "(blank space)"}) {
        SCOPED_TRACE(label);
        const std::string path = scratch("large.csv");
        ASSERT_EQ(writeGeophonesGeometryCsv(path, label, rows), 0);
        Rows read;
        ASSERT_EQ(readGeophonesGeometryCsv(path, label, read), 0);
        EXPECT_EQ(read, rows);
        // The shot writer overwrites the geophone file at the same path, and read is reused: the
        // shot reader must replace what the geophone read left in it.
        ASSERT_EQ(writeShotsGeometryCsv(path, label, ids, rows), 0);
        std::vector<std::string> readIds;
        testing::internal::CaptureStdout();
        ASSERT_EQ(readShotsGeometryCsv(path, label, readIds, read), 0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(readIds, ids);
        EXPECT_EQ(read, rows);
    }
    // A file of an earlier version, 6 significant digits, still reads.
    Rows read;
    // The exponent form "1.23457e+06" is accepted and reads as 1234570.
    ASSERT_EQ(readGeophonesGeometryCsv(writeText("earlier.csv", "1.23457e+06;101.235\n"), ";", read), 0);
    EXPECT_EQ(read, (Rows{{1234570, 101.235}}));
}

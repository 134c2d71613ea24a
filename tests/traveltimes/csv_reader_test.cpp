#include <gtest/gtest.h>

#include "test_files.h"

TEST(CsvTravelTimeReader, TableOfTwoShotsAndThreeReceivers)
{
    const std::string text =
        "x;z;-5;20\n"
        "z;m;101;102.5\n"
        "0;100;3.1;7.9\n"
        "5;100.2;5.0;6.1\n"
        "10;100.4;6.8;4.0\n";
    ReadLists r;
    ASSERT_EQ(readTravelTimeCsv(writeTestFile("table.csv", text), ";", r.shots, r.spreads, r.locations), 0);
    ASSERT_EQ(r.spreads.size(), 1u);
    ASSERT_EQ(r.spreads[0].size(), 3u);
    EXPECT_DOUBLE_EQ(r.spreads[0][1].x, 5.0);
    EXPECT_DOUBLE_EQ(r.spreads[0][2].z, 100.4);
    ASSERT_EQ(r.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(r.shots[0].position.x, -5.0);
    EXPECT_DOUBLE_EQ(r.shots[1].position.z, 102.5);
    EXPECT_EQ(r.shots[1].shotIndex, 1);
    const double shot0[] = {0.0031, 0.005, 0.0068};
    const double shot1[] = {0.0079, 0.0061, 0.004};
    for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(r.shots[0].times[j], shot0[j]);
        EXPECT_DOUBLE_EQ(r.shots[1].times[j], shot1[j]);
    }
}

TEST(CsvTravelTimeReader, LinesOfAnyLengthAndCarriageReturns)
{
    // 80 shots make a header far beyond 255 characters; every shot must survive.
    const int shotCount = 80;
    std::string line1 = "x;z", line2 = "z;m", row = "7.5;99.25";
    for (int i = 0; i < shotCount; ++i) {
        line1 += ";" + std::to_string(100 + i) + ".125";
        line2 += ";" + std::to_string(200 + i) + ".5";
        row += ";" + std::to_string(i + 1) + ".25";
    }
    ASSERT_GT(line1.size(), 300u);
    const std::string text = withCRLF(line1 + "\n" + line2 + "\n" + row + "\n" + row + "\n\n");
    ReadLists r;
    ASSERT_EQ(readTravelTimeCsv(writeTestFile("wide.csv", text), ";", r.shots, r.spreads, r.locations), 0);
    ASSERT_EQ(r.shots.size(), static_cast<std::size_t>(shotCount));
    ASSERT_EQ(r.spreads[0].size(), 2u);
    EXPECT_DOUBLE_EQ(r.shots[79].position.x, 179.125);
    EXPECT_DOUBLE_EQ(r.shots[79].position.z, 279.5);
    EXPECT_DOUBLE_EQ(r.shots[79].times[1], 0.08025);
}

TEST(CsvTravelTimeReader, EmptyLineInsideTheTableIsRefused)
{
    ReadLists r;
    std::string error;
    EXPECT_EQ(readTravelTimeCsv(writeTestFile("end.csv", "a;b;1\nc;d;2\n0;1;3\n\n5;1;4\n"), ";", r.shots, r.spreads,
                                r.locations, error),
              1);
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

namespace {

// The refusal of a ';' table the reader does not take: nothing is read.
std::string refusalOf(const char* name, const std::string& text)
{
    ReadLists r;
    std::string error;
    EXPECT_EQ(readTravelTimeCsv(writeTestFile(name, text), ";", r.shots, r.spreads, r.locations, error), 1);
    EXPECT_TRUE(r.shots.empty());
    return error;
}

}  // namespace

// A table written with commas or with quoted cells is refused with the way
// the reader splits lines: the separator it expected and that quotes are not read.
TEST(CsvTravelTimeReader, RefusalNamesTheSeparatorAndTheQuotes)
{
    const struct {
        const char* name;
        const char* text;
        const char* found;
    } files[] = {
        {"commas.csv", "x,z,-19.5,20\nz,m,101,102\n0,100,3.1,7.9\n", "line 1: found \"x,z,-19.5,20\""},
        {"quoted.csv", "\"x\";\"z\";\"-19,50\";\"20\"\n\"z\";\"m\";\"101\";\"102\"\n\"0\";\"100\";\"3,1\";\"7,9\"\n",
         "line 1: found \"\"-19,50\"\" where a shot position (m) in cell 3"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string error = refusalOf(f.name, f.text);
        EXPECT_NE(error.find(f.found), std::string::npos) << error;
        EXPECT_NE(error.find("separated by \";\""), std::string::npos) << error;
        EXPECT_NE(error.find("quotes are not read"), std::string::npos) << error;
    }
    // A cell that is simply no number needs no word on the separator.
    const std::string error = refusalOf("word.csv", "x;z;-5\nz;m;101\n0;100;abc\n");
    EXPECT_EQ(error.find("separated by"), std::string::npos) << error;
}

// A row or an elevation line with a cell too few was split: the decimal
// commas of a ';' table are no sign of another separator.
TEST(CsvTravelTimeReader, CellCountRefusalSaysNothingOfTheSeparator)
{
    const std::string row = refusalOf("time_missing.csv", "x;z;-5;20\nz;m;101;102\n0;100;3,1\n");
    EXPECT_NE(row.find("line 3: found \"0;100;3,1\" where x, elevation and 2 times, 4 cells"), std::string::npos)
        << row;
    const std::string elevations = refusalOf("elevation_missing.csv", "x;z;-5;20\nz;m;101,5\n0;100;3,1;7,9\n");
    EXPECT_NE(elevations.find("line 2: found \"z;m;101,5\" where 2 shot elevations"), std::string::npos)
        << elevations;
    for (const std::string& error : {row, elevations}) {
        EXPECT_EQ(error.find("separated by"), std::string::npos) << error;
        EXPECT_EQ(error.find("quotes"), std::string::npos) << error;
    }
}

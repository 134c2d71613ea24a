/*
 * Tests for readTxCurveFile, which reads a text file of shot travel times into three lists: shots,
 * spreads and locations. Each test writes its text with writeTestFile, calls the reader, and
 * expects it to return 0 before checking the lists. The same two-shot example also comes back in
 * CRLF, INFO-line and blank-line variants, and the tests check that the reader appends to lists
 * that already hold entries. They also cover a file with zero shots and a data file name that
 * holds a drive letter.
 */
#include <gtest/gtest.h>

#include "test_files.h"

namespace {

const std::string kHeader = "TX_CURVE\nVERSION: 1.0\n";
const std::string kInfo = "INFO: picked by hand\nINFO: line 3\nINFO:\n";
// Both shots share the elevation of 100.5, and each lists three receivers.
const std::string kShots =
    "ELEVATION: 100.5\n"
    "TOTAL_NUMBER_OF_SHOTS: 2\n"
    "SEISMIC_DATA_FILE_NAME: shot1.dat\n"
    "SHOT_LOCATION: -2.5\n"
    "NUMBER_OF_RECEIVERS: 3\n"
    "REC_NO REC_LOC TIME FLAG\n"
    "1 0.0 0.0031 1\n"
    "2 5.0 0.0050 1\n"
    "3 10.0 0.0068 1\n"
    "SEISMIC_DATA_FILE_NAME: shot2.dat\n"
    "SHOT_LOCATION: 12.5\n"
    "NUMBER_OF_RECEIVERS: 3\n"
    "REC_NO REC_LOC TIME FLAG\n"
    "1 0.5 0.0079 1\n"
    "2 5.5 0.0061 1\n"
    "3 10.5 0.0040 1\n";

// Checks shared by ReadsTwoShots and every variant: the elevation becomes the z of each receiver,
// shot position and location.
void expectTwoShotExample(const ReadLists& r)
{
    // The second shot's receivers lie 0.5 m further: a spread of its own.
    ASSERT_EQ(r.spreads.size(), 2u);
    ASSERT_EQ(r.spreads[0].size(), 3u);
    EXPECT_DOUBLE_EQ(r.spreads[0][0].x, 0.0);
    EXPECT_DOUBLE_EQ(r.spreads[1][0].x, 0.5);
    EXPECT_DOUBLE_EQ(r.spreads[1][2].x, 10.5);
    EXPECT_DOUBLE_EQ(r.spreads[0][1].z, 100.5);
    ASSERT_EQ(r.locations.size(), 2u);
    EXPECT_EQ(r.locations[0].fileName, "shot1.dat");
    EXPECT_DOUBLE_EQ(r.locations[1].x, 12.5);
    EXPECT_DOUBLE_EQ(r.locations[1].z, 100.5);
    ASSERT_EQ(r.shots.size(), 2u);
    EXPECT_EQ(r.shots[1].shotIndex, 1);
    EXPECT_EQ(r.shots[0].spreadIndex, 0);
    EXPECT_EQ(r.shots[1].spreadIndex, 1);
    EXPECT_DOUBLE_EQ(r.shots[0].position.x, -2.5);
    EXPECT_DOUBLE_EQ(r.shots[0].position.z, 100.5);
    ASSERT_EQ(r.shots[0].times.size(), 3u);
    EXPECT_DOUBLE_EQ(r.shots[0].times[0], 0.0031);  // stored as written
    EXPECT_DOUBLE_EQ(r.shots[1].times[2], 0.0040);
}

}  // namespace

TEST(TxCurveReader, ReadsTwoShots)
{
    ReadLists r;
    ASSERT_EQ(readTxCurveFile(writeTestFile("two.txt", kHeader + kShots), r.shots, r.spreads, r.locations), 0);
    expectTwoShotExample(r);
}

// Line ends and blank lines must not matter, whatever program wrote the file.
TEST(TxCurveReader, InfoLinesCarriageReturnsAndBlankLinesReadAlike)
{
    // The last variant splits kShots just before the second shot's file name and inserts blank
    // lines and a line of spaces there; the fourth leaves VERSION without a value.
    const std::string variants[] = {
        kHeader + kInfo + kShots,
        withCRLF(kHeader + kShots),
        withCRLF(kHeader + kInfo + kShots),
        "TX_CURVE\r\nVERSION:\r\n" + withCRLF(kShots),
        kHeader + "\n" + kShots.substr(0, kShots.find("SEISMIC_DATA_FILE_NAME: shot2")) + "\n\n  \n" +
            kShots.substr(kShots.find("SEISMIC_DATA_FILE_NAME: shot2")),
    };
    int i = 0;
    for (const std::string& text : variants) {
        SCOPED_TRACE(i);
        ReadLists r;
        // i is incremented inside the call, so each variant gets its own file while SCOPED_TRACE
        // shows the index used.
        ASSERT_EQ(readTxCurveFile(writeTestFile("variant" + std::to_string(i++) + ".txt", text), r.shots,
                                  r.spreads, r.locations),
                  0);
        expectTwoShotExample(r);
    }
}

TEST(TxCurveReader, AppendsToTheLists)
{
    ReadLists r;
    r.locations.push_back({});
    ASSERT_EQ(readTxCurveFile(writeTestFile("append.txt", kHeader + kShots), r.shots, r.spreads, r.locations), 0);
    // One location was already there and two are read, so 3 shows that the reader appends rather
    // than clearing.
    EXPECT_EQ(r.locations.size(), 3u);
}

TEST(TxCurveReader, ZeroShotsGiveOneEmptySpread)
{
    ReadLists r;
    ASSERT_EQ(readTxCurveFile(writeTestFile("zero.txt", kHeader + "ELEVATION: 3\nTOTAL_NUMBER_OF_SHOTS: 0\n"),
                              r.shots, r.spreads, r.locations),
              0);
    // A file with no shots still yields one spread, and it is empty.
    ASSERT_EQ(r.spreads.size(), 1u);
    EXPECT_TRUE(r.spreads[0].empty());
    EXPECT_TRUE(r.shots.empty());
}

TEST(TxCurveReader, DriveLetterPathIsKeptWhole)
{
    std::string text = kHeader + kShots;
    // 9 is the length of "shot1.dat"; the new name holds a second colon, yet the whole value must
    // come back.
    text.replace(text.find("shot1.dat"), 9, "C:\\survey\\shot1.dat");
    ReadLists r;
    ASSERT_EQ(readTxCurveFile(writeTestFile("drive.txt", text), r.shots, r.spreads, r.locations), 0);
    EXPECT_EQ(r.locations[0].fileName, "C:\\survey\\shot1.dat");
}

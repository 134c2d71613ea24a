// The readers must read a dot as the decimal separator on a desktop whose
// locale uses a decimal comma, for the C library and for C++ streams alike.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/italian_locale.h"
#include "document/sgt_file.h"
#include "document/sgt_writer.h"
#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "test_files.h"

// Confirms that the fixture's locale is really in effect: the C library prints 2.5 as "2,5".
// Without this, the dot-reading tests below would pass in any locale.
TEST_F(ItalianLocale, TheLocaleReallyUsesADecimalComma)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_STREQ(buffer, "2,5");
}

TEST_F(ItalianLocale, TextReadersKeepTheDecimalPoint)
{
    ReadLists otte;
    // In .otte files the picks are in milliseconds, so 6.1 must come back as 0.0061 s and not be
    // cut at the dot.
    ASSERT_EQ(readOtteFile(writeTestFile("it.otte", "otte\n1.0\n2\n1\n0;5;10;\n100;100.5;101;\n-2.5;\n99.8;\n0\n0\n"
                                                     "3.2;6.1;9.0;\n"),
                           otte.shots, otte.spreads, otte.locations),
              0);
    EXPECT_DOUBLE_EQ(otte.spreads[0][1].z, 100.5);
    EXPECT_DOUBLE_EQ(otte.locations[0].z, 99.8);
    EXPECT_DOUBLE_EQ(otte.shots[0].times[1], 0.0061);

    ReadLists tx;
    // TX curve times are already in seconds. The header's ELEVATION becomes each receiver's z.
    ASSERT_EQ(readTxCurveFile(writeTestFile("it.txt", "TX_CURVE\nVERSION: 1.0\nELEVATION: 100.5\n"
                                                      "TOTAL_NUMBER_OF_SHOTS: 1\nSEISMIC_DATA_FILE_NAME: a.dat\n"
                                                      "SHOT_LOCATION: -2.5\nNUMBER_OF_RECEIVERS: 2\n"
                                                      "REC_NO REC_LOC TIME FLAG\n1 0.5 0.0031 1\n2 5.5 0.0050 1\n"),
                              tx.shots, tx.spreads, tx.locations),
              0);
    EXPECT_DOUBLE_EQ(tx.spreads[0][0].x, 0.5);
    EXPECT_DOUBLE_EQ(tx.spreads[0][0].z, 100.5);
    EXPECT_DOUBLE_EQ(tx.shots[0].position.x, -2.5);
    EXPECT_DOUBLE_EQ(tx.shots[0].times[0], 0.0031);

    SgtData sgt;
    std::string error;
    // Two points, then one measurement: shot point 1, receiver point 2, 0.0061 s.
    ASSERT_TRUE(readSgt(writeTestFile("it.sgt", "2\n0.5 100.5\n5 101\n1\n1 2 0.0061\n"), sgt, error)) << error;
    EXPECT_DOUBLE_EQ(sgt.points[0].x, 0.5);
    EXPECT_DOUBLE_EQ(sgt.points[0].z, 100.5);
    EXPECT_DOUBLE_EQ(sgt.measurements[0].time, 0.0061);

    ReadLists csv;
    // The separator is passed in. The first two rows hold the shots' x and z, and the following
    // rows hold each receiver's x, z and its times in milliseconds.
    ASSERT_EQ(readTravelTimeCsv(writeTestFile("it.csv", "x;z;-5;20\nz;m;101;102.5\n0;100;3.1;7.9\n5;100.2;5.0;6.1\n"),
                                ";", csv.shots, csv.spreads, csv.locations),
              0);
    EXPECT_DOUBLE_EQ(csv.spreads[0][1].z, 100.2);
    EXPECT_DOUBLE_EQ(csv.shots[1].position.z, 102.5);
    EXPECT_DOUBLE_EQ(csv.shots[0].times[0], 0.0031);

    // The shared text helpers must parse and print with a dot as well.
    EXPECT_TRUE(isNumber("12.5"));
    double v = 0;
    EXPECT_TRUE(parseDouble("12.5", v));
    EXPECT_EQ(v, 12.5);
    EXPECT_EQ(formatDouble(0.25), "0.25");
}

// A .sgt file of more than a thousand points and times: no digit grouping in
// its counts, decimal points in its numbers, read back bit for bit.
TEST_F(ItalianLocale, SgtFileIsWrittenAndReadWithDecimalPoints)
{
    TomoDocument doc;
    GeophoneString spread;
    std::vector<double> picks;
    for (int g = 0; g < 1200; ++g) {
        spread.push_back({0.5 * g, 100.0 + g / 7.0});
        picks.push_back(1.0 / (g + 7.0));  // as typed or as no short decimal: read back exactly
    }
    doc.goephonesStringSet.push_back(spread);
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.shotPos2d = {-1.25, 99.5};
    shot.ttMisurati = picks;
    doc.ttArray.push_back(shot);

    std::string text, error;
    // 1200 geophones plus the shot make 1201 points, and the shot's point is written first.
    ASSERT_TRUE(formatSgt(doc, text, error)) << error;
    // rfind at position 0 tests for a prefix. The count has no grouping separator, and 100 + 1/7
    // is written with enough digits to read back exactly.
    EXPECT_EQ(text.rfind("1201 # shot/geophone points\n#x y\n-1.25 99.5\n0 100\n0.5 100.14285714285714", 0), 0u)
        << text.substr(0, 80);
    EXPECT_NE(text.find("\n1200 # measurements\n"), std::string::npos);
    // No comma anywhere in the text means no number was written with a decimal comma.
    EXPECT_EQ(text.find(','), std::string::npos);

    const std::string path = writeTestFile("it_written.sgt", text);
    TomoDocument read;
    ASSERT_EQ(read.loadTravelTimes(path, error), 0) << error;
    ASSERT_EQ(read.ttArray.size(), 1u);
    // Exact vector equality: each pick must survive the write and the read bit for bit.
    EXPECT_EQ(read.ttArray[0].ttMisurati, picks);
    ASSERT_EQ(read.goephonesStringSet.size(), 1u);
    for (std::size_t g = 0; g < spread.size(); ++g) {
        EXPECT_EQ(read.goephonesStringSet[0][g].x, spread[g].x);
        EXPECT_EQ(read.goephonesStringSet[0][g].z, spread[g].z);
    }
}

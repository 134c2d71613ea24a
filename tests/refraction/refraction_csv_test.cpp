// The refraction CSV text: exact header, six significant digits with a
// decimal point in any locale, "NA" where a list does not cover the rows.
#include <gtest/gtest.h>

#include <sstream>

#include "common/italian_locale.h"
#include "document/tomodocument.h"
#include "refraction/model/refraction_csv.h"
#include "refraction/model/refractiondata.h"

namespace {

// There are two receivers, with elevations 100.25 and 101.5, and one shot. Results exist only for
// the first refractor, so every z2, tV2, tG2 and V3 cell must print NA.
struct TwoPoints {
    TomoDocument doc;
    RefractionData data{&doc};

    TwoPoints()
    {
        doc.goephonesStringSet = {{{0.0, 100.25}, {3.0, 101.5}}};
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.ttMisurati = {0.01, 0.02};
        doc.ttArray = {shot};
        data.initFromDocument();
        RefractionResults& r = data.refractData;
        r.v1 = 512.345678;
        r.v2 = {1800.5, 1790.25};
        // 6.123456789 must round to 6.12346 at six significant digits, and 0.0 must print as a
        // bare 0.
        r.cData[0].z = {6.123456789, 0.0};
        r.cData[0].tV = {0.0123, 0.0156};
        // The negative tG must keep its sign in the text.
        r.cData[0].tG = {0.0061, -0.0001};
    }
    // The formatter's failure is recorded without stopping the test. The text is then split on
    // newlines, so a trailing newline adds no empty row.
    std::vector<std::string> lines(const std::string& separator)
    {
        std::string text, error;
        EXPECT_TRUE(formatRefractionCsv(data, separator, text, error)) << error;
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
};

// The fixture switches to the Italian locale, whose decimal separator is a comma. The CSV must
// still use a point.
class RefractionCsvItalian : public ItalianLocale {};

TEST(RefractionCsv, TwoLayerRowsWithNa)
{
    TwoPoints s;
    const std::vector<std::string> lines = s.lines(";");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "X;Elev;z;z2;tV;tV2;tG;tG2;V1_(m/s);V2_(m/s);V3_(m/s)");
    // A v1 of 512.345678 rounds to 512.346 and is repeated on every row.
    EXPECT_EQ(lines[1], "0;100.25;6.12346;NA;0.0123;NA;0.0061;NA;512.346;1800.5;NA");
    EXPECT_EQ(lines[2], "3;101.5;0;NA;0.0156;NA;-0.0001;NA;512.346;1790.25;NA");
    EXPECT_EQ(s.lines("\t")[0], "X\tElev\tz\tz2\ttV\ttV2\ttG\ttG2\tV1_(m/s)\tV2_(m/s)\tV3_(m/s)");
}

// With empty results only the header is written, and no NA rows appear.
TEST(RefractionCsv, WithoutResultsOnlyTheHeader)
{
    TwoPoints s;
    s.data.refractData = RefractionResults();
    EXPECT_EQ(s.lines(","), std::vector<std::string>{"X,Elev,z,z2,tV,tV2,tG,tG2,V1_(m/s),V2_(m/s),V3_(m/s)"});
}

TEST(RefractionCsv, MoreDepthsThanPointsIsRefused)
{
    TwoPoints s;
    // This gives three depths against two receiver points. The error must quote the depth count.
    s.data.refractData.cData[0].z.push_back(1.0);
    std::string text, error;
    EXPECT_FALSE(formatRefractionCsv(s.data, ";", text, error));
    EXPECT_NE(error.find("3 points"), std::string::npos) << error;
}

TEST_F(RefractionCsvItalian, DecimalPointsUnderAnItalianLocale)
{
    TwoPoints s;
    // With v3 set, the last column is filled, and it too is written with a decimal point.
    s.data.refractData.v3 = {3000.5, 2999.75};
    const std::vector<std::string> lines = s.lines(";");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "0;100.25;6.12346;NA;0.0123;NA;0.0061;NA;512.346;1800.5;3000.5");
}

} // namespace

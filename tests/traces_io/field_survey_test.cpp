// The nine shot files of the real field line load with the figures the
// recorder wrote, and their headers give one shared spread.

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>

#include "document/tomodocument.h"

namespace {

// Folder of the field recordings under the test data root.
const std::string kSurvey = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";

// Lists 101.dat to 109.dat in shot order, so index s is file 101 + s.
QStringList surveyFiles()
{
    QStringList files;
    for (int shot = 101; shot <= 109; ++shot)
        files << QString::fromStdString(kSurvey + "/" + std::to_string(shot) + ".dat");
    return files;
}

}  // namespace

class FieldSurvey : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing survey fails rather than skips, and a failure in SetUp keeps the test body
        // from running.
        if (!std::filesystem::exists(kSurvey + "/101.dat"))
            FAIL() << "field data missing at " << kSurvey;
    }
};

TEST_F(FieldSurvey, NineShotsOfTwentyFourTraces)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFiles(surveyFiles()), 0);
    ASSERT_EQ(doc.traceSets.size(), 9u);
    // Shots 102 and 103 (indices 1 and 2) share -1.5 m.
    const double sources[9] = {-19.5, -1.5, -1.5, 16.5, 34.5, 52.5, 70.5, 88.5, 106.5};
    for (std::size_t s = 0; s < 9; ++s) {
        const TraceSet& set = doc.traceSets[s];
        EXPECT_EQ(set.filename, surveyFiles()[int(s)].toStdString());
        ASSERT_EQ(set.traceSet.size(), 24u);
        for (std::size_t r = 0; r < 24; ++r) {
            const SeismicTrace& t = set.traceSet[r];
            EXPECT_EQ(t.waveType, 3);
            // 4800 samples at 0.0000625 s make a 0.3 s record.
            EXPECT_EQ(t.samples.size(), 4800u);
            EXPECT_DOUBLE_EQ(t.sampleInterval, 0.0000625);
            EXPECT_DOUBLE_EQ(t.receiverX, 3.0 * r);
            EXPECT_DOUBLE_EQ(t.sourceX, sources[s]);
            EXPECT_EQ(t.receiverZ, 0.0);
            EXPECT_EQ(t.delay, 0.0);
        }
    }
    EXPECT_DOUBLE_EQ(doc.traceSets.front().traceSet.front().sourceX, -19.5);
    EXPECT_DOUBLE_EQ(doc.traceSets.back().traceSet.back().sourceX, 106.5);
}

TEST_F(FieldSurvey, SamplesMatchAnIndependentDecoding)
{
    // Values decoded from the file with numpy (little-endian float32).
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFile(kSurvey + "/101.dat"), 0);
    const std::vector<double>& first = doc.traceSets[0].traceSet[0].samples;
    // Exact equality holds because each float32 sample widens to double without rounding.
    EXPECT_EQ(first[0], 501.5407409667969);
    EXPECT_EQ(first[1], 471.478759765625);
    EXPECT_EQ(first[2], -125.409912109375);
    const std::vector<double>& last = doc.traceSets[0].traceSet[23].samples;
    EXPECT_EQ(last.back(), -4108.06494140625);
    double sum = 0.0;
    for (double v : last)
        sum += std::abs(v);
    // The summed magnitudes of the last trace must agree within 1.
    EXPECT_NEAR(sum, 6577977.0, 1.0);
}

TEST_F(FieldSurvey, HeadersGiveNineShotsOnOneSpread)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFiles(surveyFiles()), 0);
    // One spread is derived from the loaded headers: 24 receivers at 3 m, and one shot per file
    // whose picks start at zero.
    doc.buildShotsFromHeaders();
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    ASSERT_EQ(doc.goephonesStringSet[0].size(), 24u);
    for (std::size_t r = 0; r < 24; ++r)
        EXPECT_DOUBLE_EQ(doc.goephonesStringSet[0][r].x, 3.0 * r);
    ASSERT_EQ(doc.ttArray.size(), 9u);
    ASSERT_EQ(doc.att_array.size(), 9u);
    EXPECT_DOUBLE_EQ(doc.ttArray.front().shotPos2d.x, -19.5);
    EXPECT_DOUBLE_EQ(doc.ttArray.back().shotPos2d.x, 106.5);
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(doc.ttArray[k].indexStesa, 0);
        EXPECT_EQ(doc.ttArray[k].traceSetID, int(k));
        EXPECT_EQ(doc.ttArray[k].ttMisurati, std::vector<double>(24, 0.0));
        // Each shot's amplitude array has one entry per receiver, like its picks.
        EXPECT_EQ(doc.att_array[k].measured_amplitude.size(), 24u);
    }
    EXPECT_TRUE(doc.hasGeometry());
}

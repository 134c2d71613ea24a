// The picks people made on a real roll-along line, in the unified data
// format: read as written, as shots of the records they belong to, and
// written back bit for bit. Skipped where the shared data folder is absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "document/sgt_file.h"
#include "document/sgt_writer.h"
#include "document/tomodocument.h"
#include "test_files.h"

namespace {

const std::string kPicks = std::string(MORVELIAN_SHARED_DATA) + "/real-records/rollalong-5m/field_example_02.sgt";

class RealPicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips every test of the fixture, so a clone without the shared
        // folder still passes.
        if (!std::filesystem::exists(kPicks))
            GTEST_SKIP() << kPicks << " is absent: the shared data folder is not beside the clone "
                         << "(set MORVELIAN_SHARED_DATA to it)";
    }
};

}  // namespace

TEST_F(RealPicks, ReadAsWritten)
{
    SgtData data;
    std::string error;
    ASSERT_TRUE(readSgt(kPicks, data, error)) << error;
    // 57 points and 207 measurements, as counted in the file.
    ASSERT_EQ(data.points.size(), 57u);
    ASSERT_EQ(data.measurements.size(), 207u);
    // First and last lines of each part, as the file holds them.
    EXPECT_EQ(data.points[0].x, -2.5);
    EXPECT_EQ(data.points[0].z, 606.70);
    EXPECT_EQ(data.points[56].x, 235.0);
    EXPECT_EQ(data.points[56].z, 594.79);
    // The file's first measurement, "1 2", is stored as source 0 and receiver 1.
    EXPECT_EQ(data.measurements[0].source, 0);
    EXPECT_EQ(data.measurements[0].receiver, 1);
    EXPECT_EQ(data.measurements[0].time, 0.005067);
    EXPECT_EQ(data.measurements[206].source, 53);
    EXPECT_EQ(data.measurements[206].receiver, 52);
    EXPECT_EQ(data.measurements[206].time, 0.005708);
    double sum = 0.0;
    for (const SgtMeasurement& m : data.measurements)
        sum += m.time;
    // A sum over all 207 times catches any one time misread. The 1e-9 margin allows for rounding
    // in the summing.
    EXPECT_NEAR(sum, 10.853073, 1e-9);  // summed by python apart
}

// Nine records, a source each, on three spreads rolling along by 60 m.
TEST_F(RealPicks, LoadedAsNineShotsOnThreeSpreads)
{
    TomoDocument doc;
    std::string error;
    ASSERT_EQ(doc.loadTravelTimes(kPicks, error), 0) << error;
    ASSERT_EQ(doc.ttArray.size(), 9u);
    // These are the shot positions in the order the loader stores them.
    const double sources[] = {-2.5, 27.5, 57.5, 87.5, 117.5, 147.5, 177.5, 207.5, 221.0};
    const int spreadOfShot[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    // 3 × 24 + 3 × 24 + 3 × 21 = 207, so every measurement lands on some shot.
    const std::size_t picksOfShot[] = {24, 24, 24, 24, 24, 24, 21, 21, 21};
    std::size_t picks = 0;
    for (std::size_t k = 0; k < 9; ++k) {
        const TravelTimeRecord& shot = doc.ttArray[k];
        EXPECT_EQ(shot.shotPos2d.x, sources[k]) << k;
        EXPECT_EQ(shot.indexStesa, spreadOfShot[k]) << k;
        std::size_t picked = 0;
        // Only times above 0 count as picks. Receivers without a time fall out, as the total of
        // 207 confirms.
        for (double t : shot.ttMisurati)
            picked += t > 0.0 ? 1 : 0;
        EXPECT_EQ(picked, picksOfShot[k]) << k;
        picks += picked;
    }
    EXPECT_EQ(picks, 207u);
    ASSERT_EQ(doc.goephonesStringSet.size(), 3u);
    // The spreads start 60 m apart; the last one ends at 220.
    const double first[] = {0.0, 60.0, 120.0}, last[] = {115.0, 175.0, 220.0};
    for (std::size_t s = 0; s < 3; ++s) {
        const GeophoneString& spread = doc.goephonesStringSet[s];
        EXPECT_EQ(spread.front().x, first[s]) << s;
        EXPECT_EQ(spread.back().x, last[s]) << s;
    }
}

TEST_F(RealPicks, WrittenAndReadBackBitForBit)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadTravelTimes(kPicks), 0);
    std::string error;
    // writeTestFile with empty text just gives a path for the writer to fill.
    const std::string path = writeTestFile("real_again.sgt", "");
    ASSERT_TRUE(writeSgtFile(path, doc, error)) << error;
    TomoDocument again;
    ASSERT_EQ(again.loadTravelTimes(path, error), 0) << error;
    // Exact equality of every x, z and time requires the writer to keep each value in full through
    // the text.
    ASSERT_EQ(again.goephonesStringSet.size(), doc.goephonesStringSet.size());
    for (std::size_t s = 0; s < doc.goephonesStringSet.size(); ++s) {
        ASSERT_EQ(again.goephonesStringSet[s].size(), doc.goephonesStringSet[s].size());
        for (std::size_t g = 0; g < doc.goephonesStringSet[s].size(); ++g) {
            EXPECT_EQ(again.goephonesStringSet[s][g].x, doc.goephonesStringSet[s][g].x);
            EXPECT_EQ(again.goephonesStringSet[s][g].z, doc.goephonesStringSet[s][g].z);
        }
    }
    ASSERT_EQ(again.ttArray.size(), doc.ttArray.size());
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
        EXPECT_EQ(again.ttArray[k].indexStesa, doc.ttArray[k].indexStesa);
        EXPECT_EQ(again.ttArray[k].shotPos2d.x, doc.ttArray[k].shotPos2d.x);
        EXPECT_EQ(again.ttArray[k].shotPos2d.z, doc.ttArray[k].shotPos2d.z);
        // The whole vectors are compared, so receivers without a time must also come back as they
        // were.
        EXPECT_EQ(again.ttArray[k].ttMisurati, doc.ttArray[k].ttMisurati) << k;
    }
}

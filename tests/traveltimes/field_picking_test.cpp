#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "field_comparison.h"

// The automatic picker on the real survey line, against the hand picks.
TEST(FieldPicking, AutomaticPicksFollowTheHandPicks)
{
    const std::string folder = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";
    if (!std::filesystem::exists(folder + "/101.dat"))
        FAIL() << "field data missing in " << folder;

    testing::internal::CaptureStdout();
    const FieldPickComparison raw = compareFieldPicks(folder, false);
    const FieldPickComparison validated = compareFieldPicks(folder, true);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(raw.loaded && validated.loaded);
    EXPECT_EQ(raw.handPicks, 72);

    const double median = percentile(raw.differencesMs, 50);
    const double p90 = percentile(raw.differencesMs, 90);
    std::cout << "automatic vs hand picks: " << raw.differencesMs.size() << " picks, median " << median
              << " ms, 90th percentile " << p90 << " ms; after validation " << validated.differencesMs.size()
              << " picks, " << validated.rejectedPicks << " rejected, median "
              << percentile(validated.differencesMs, 50) << " ms" << std::endl;

    // Loose bounds: a picker that misses the arrivals lands tens of ms away.
    EXPECT_GE(raw.differencesMs.size(), 60u);
    EXPECT_LT(median, 5.0);
    EXPECT_LT(p90, 20.0);
}

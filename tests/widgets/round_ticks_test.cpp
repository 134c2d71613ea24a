#include "widgets/round_ticks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<double> steps(double first, double step, double last)
{
    std::vector<double> values;
    for (double v = first; v <= last + 1e-9; v += step)
        values.push_back(v);
    return values;
}

} // namespace

// The smallest step of 1, 2 or 5 x 10^k whose labels (centred on their
// ticks, `extent` pixels long) keep 4 pixels apart, and every multiple of it
// in the range, both ends included.
TEST(RoundTicks, TheSmallestRoundStepWhoseLabelsFit)
{
    struct Case {
        double low, high, pixelsPerUnit, extent;
        double step, minor;
        double first, last;
    } cases[] = {
        {0, 240, 3, 20, 10, 2, 0, 240},       // needs 8: 10
        {1, 240, 1, 10, 20, 5, 20, 240},      // needs 14: 20, the last at the end
        {0, 235, 6.77, 75, 20, 5, 0, 220},    // needs 11.7: 20
        {0, 358.5, 2.5, 25, 20, 5, 0, 340},   // needs 11.6: 20
        {0, 12.5, 40, 30, 1, 0.2, 0, 12},     // needs 0.85: 1
        {0, 0.9, 1000, 20, 0.05, 0.01, 0, 0.9},
        {-47, 93, 1, 36, 50, 10, -0, 50},     // needs 40: 50, through 0
        {0, 100, 1, 96, 100, 20, 0, 100},     // needs exactly 100
    };
    for (const Case& c : cases) {
        const RoundTicks ticks = roundTicksThatFit(c.low, c.high, c.pixelsPerUnit, [&c](double) { return c.extent; }, 4.0);
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        EXPECT_NEAR(ticks.step, c.step, 1e-12);
        EXPECT_NEAR(ticks.minor, c.minor, 1e-12);
        const std::vector<double> expected = steps(c.first, c.step, c.last);
        ASSERT_EQ(ticks.values.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(ticks.values[i], expected[i], 1e-9) << i;
    }
}

// Wider labels take a wider step: the test is on each pair of neighbours.
TEST(RoundTicks, TheWidestNeighboursDecide)
{
    const auto extent = [](double v) { return v >= 100 ? 60.0 : 20.0; };
    // Step 10 at 4 px/unit: 40 px between ticks; "90"/"100" need 44, so 20.
    EXPECT_EQ(roundTicksThatFit(0, 150, 4, extent, 4.0).step, 20.0);
    EXPECT_EQ(roundTicksThatFit(0, 95, 4, extent, 4.0).step, 10.0);
}

TEST(RoundTicks, NoTicksWithoutARangeOrAScale)
{
    const auto extent = [](double) { return 10.0; };
    struct Case {
        double low, high, scale;
    } cases[] = {{5, 5, 1}, {5, 1, 1}, {0, NAN, 1}, {0, 10, 0}, {0, INFINITY, 1}};
    for (const Case& c : cases) {
        const RoundTicks ticks = roundTicksThatFit(c.low, c.high, c.scale, extent, 4.0);
        EXPECT_EQ(ticks.step, 0.0);
        EXPECT_TRUE(ticks.values.empty());
    }
}

TEST(RoundTicks, LabelsReadAsTheirValues)
{
    EXPECT_EQ(tickLabel(3 * 0.1), "0.3");
    EXPECT_EQ(tickLabel(-0.0), "0");
    EXPECT_EQ(tickLabel(240.0), "240");
    EXPECT_EQ(tickLabel(1e6), "1000000");
    EXPECT_EQ(tickLabel(2.5), "2.5");
    EXPECT_EQ(tickLabel(-0.05), "-0.05");
}

/*
 * Tests the Butterworth low- and high-pass filters and the automatic gain control on a shared
 * 400-sample signal. The filters are compared against a reference file of expected outputs, one
 * pair of lines per design. Further tests check that repeated calls give identical output, and
 * that unusable designs are refused with an empty output and an error text. The AGC is checked for
 * coping with an empty trace and for bringing a quiet half and a loud half to comparable levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "signal/gain_filter.h"

namespace {

std::vector<double> testSignal()
{
    // Two sines plus a unit spike at sample 10, with each value rounded through float so it
    // matches the input the reference file was made from.
    std::vector<double> x(400);
    for (std::size_t k = 0; k < x.size(); ++k)
        x[k] = static_cast<float>(std::sin(0.05 * k) + 0.5 * std::sin(1.3 * k) + (k == 10 ? 1.0 : 0.0));
    return x;
}

}  // namespace

// The reference file is written by make_butterworth_reference.py (scipy's
// butter with output='sos' and sosfilt).
TEST(Butterworth, AgreesWithScipy)
{
    std::ifstream in(std::string(MORVELIAN_TEST_SOURCE) + "/signal/butterworth_reference.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    // The first line names the columns and is skipped.
    std::getline(in, line);  // header
    const std::vector<double> x = testSignal();
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream head(line);
        std::string band;
        unsigned int order = 0;
        double cutoff = 0.0;
        // Each case starts with a line giving band, order and cutoff; the line after it holds one
        // expected output per input sample.
        head >> band >> order >> cutoff;
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream values(line);
        // The classic locale makes the decimal point parse as '.' whatever the global locale is.
        values.imbue(std::locale::classic());
        std::vector<double> expected;
        for (double v; values >> v;)
            expected.push_back(v);
        ASSERT_EQ(expected.size(), x.size());

        std::vector<double> y;
        // Any band other than "lowpass" goes to the high-pass filter.
        const bool ok = band == "lowpass" ? lowPassFilter(x, order, cutoff, y) : highPassFilter(x, order, cutoff, y);
        ASSERT_TRUE(ok) << band << " " << order << " " << cutoff;
        ASSERT_EQ(y.size(), x.size());
        double worst = 0.0;
        for (std::size_t k = 0; k < y.size(); ++k)
            worst = std::max(worst, std::abs(y[k] - expected[k]));
        EXPECT_LT(worst, 1e-5) << band << " " << order << " " << cutoff;
        ++cases;
    }
    // The reference file holds exactly six designs, so a truncated file fails here.
    EXPECT_EQ(cases, 6);
}

TEST(Butterworth, NoStateSurvivesBetweenCalls)
{
    const std::vector<double> x = testSignal();
    std::vector<double> a, b;
    ASSERT_TRUE(highPassFilter(x, 4, 0.1, a));
    ASSERT_TRUE(highPassFilter(x, 4, 0.1, b));
    // Equal outputs from two identical calls show no filter state carries over between them.
    EXPECT_EQ(a, b);
}

TEST(Butterworth, RefusesUnusableDesigns)
{
    const std::vector<double> x = testSignal();
    const struct {
        bool lowPass;
        unsigned int order;
        double cutoff;
    } cases[] = {
        {true, 4, 0.0},    {true, 4, 0.5},    {true, 4, -0.1},   {true, 4, 0.7},  {false, 4, 0.5},
        {false, 4, 0.0},   {true, 0, 0.1},    {false, 0, 0.1},   {true, 4, std::nan("")},
        {true, 30, 0.001}, {false, 60, 0.49},  // designs that collapse to zero in single precision
    };
    for (const auto& c : cases) {
        // The output is filled beforehand so the test can show that a refusal clears it.
        std::vector<double> y{1.0, 2.0};
        std::string error;
        const bool ok = c.lowPass ? lowPassFilter(x, c.order, c.cutoff, y, &error)
                                  : highPassFilter(x, c.order, c.cutoff, y, &error);
        EXPECT_FALSE(ok) << c.lowPass << " " << c.order << " " << c.cutoff;
        EXPECT_TRUE(y.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Butterworth, EmptyTraceGivesEmptyOutput)
{
    std::vector<double> y{1.0};
    EXPECT_TRUE(lowPassFilter({}, 2, 0.1, y));
    EXPECT_TRUE(y.empty());
}

TEST(Agc, EmptyTraceIsSafe)
{
    std::vector<double> y{1.0, 2.0};
    agcTrace({}, y);
    EXPECT_TRUE(y.empty());
}

TEST(Agc, LevelsQuietAndLoudParts)
{
    // A trace whose second half is 100 times louder comes out with both halves
    // of comparable level.
    std::vector<double> x(4000);
    for (std::size_t k = 0; k < x.size(); ++k)
        x[k] = (k < 2000 ? 0.01 : 1.0) * std::sin(0.2 * k);
    // The stale single value must be replaced by one output per input sample.
    std::vector<double> y{5.0};
    agcTrace(x, y);
    ASSERT_EQ(y.size(), x.size());
    auto rms = [&](std::size_t from, std::size_t to) {
        double s = 0.0;
        for (std::size_t k = from; k < to; ++k)
            s += y[k] * y[k];
        return std::sqrt(s / double(to - from));
    };
    // The windows sit 500 samples before each half ends, away from the jump at sample 2000 where
    // the gain is still adjusting.
    const double quiet = rms(1500, 2000), loud = rms(3500, 4000);
    for (double v : y)
        ASSERT_TRUE(std::isfinite(v));
    // The input halves differ by a factor of 100; after AGC they must be within a factor of 10
    // either way.
    EXPECT_GT(quiet, 0.1 * loud);
    EXPECT_LT(quiet, 10.0 * loud);
}

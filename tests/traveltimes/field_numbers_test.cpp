// The number fields every text reader shares: what counts as one number,
// milliseconds read as the seconds they mean, and the shortest writing.
#include "document/field_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FieldNumbers, SignsAndOddFields)
{
    struct Case {
        const char* field;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"+1.5", true, 1.5}, {" -2 ", true, -2.0}, {"3,25", true, 3.25}, {"+-1", false, 0.0},
        {"++1", false, 0.0}, {"-+1", false, 0.0},  {"+", false, 0.0},    {"inf", false, 0.0},
        {"nan", false, 0.0}, {"1e999", false, 0.0}, {"", false, 0.0},    {"1 2", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        double value = 0.0;
        EXPECT_EQ(readFieldNumber(c.field, true, value), c.number);
        if (c.number)
            EXPECT_EQ(value, c.value);
        long long whole = 0;
        const bool integer = std::string(c.field).find_first_of(".,e") == std::string::npos;
        EXPECT_EQ(readFieldInteger(c.field, whole), c.number && integer);
    }
}

TEST(FieldNumbers, MillisecondsReadAsTheSecondsWritten)
{
    double seconds = 1.0;
    ASSERT_TRUE(readMillisecondsAsSeconds("12.345", false, seconds));
    EXPECT_EQ(seconds, 0.012345);
    ASSERT_TRUE(readMillisecondsAsSeconds("1.5e2", false, seconds));
    EXPECT_EQ(seconds, 0.15);
    // A zero is zero whatever its exponent, even one at the end of the range.
    ASSERT_TRUE(readMillisecondsAsSeconds("0e-9223372036854775808", false, seconds));
    EXPECT_EQ(seconds, 0.0);
    ASSERT_TRUE(readMillisecondsAsSeconds("0e9223372036854775807", false, seconds));
    EXPECT_EQ(seconds, 0.0);
    // Milliseconds too small to be held as seconds are refused, not read as 0.
    EXPECT_FALSE(readMillisecondsAsSeconds("1e-322", false, seconds));
}

TEST(FieldNumbers, ShortestDecimalReadsBack)
{
    for (double value : {0.0, 1.0, -2.5, 0.1 + 0.2, 1e-7, 123456789.125, 1e300}) {
        SCOPED_TRACE(value);
        double back = 0.0;
        ASSERT_TRUE(readFieldNumber(shortestDecimal(value), false, back)) << shortestDecimal(value);
        EXPECT_EQ(back, value);
        ASSERT_TRUE(readMillisecondsAsSeconds(shortestDecimal(value, 3), false, back));
        EXPECT_EQ(back, value) << shortestDecimal(value, 3);
    }
    // Values that are no number are written as such, never as digits.
    EXPECT_EQ(shortestDecimal(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(shortestDecimal(-std::numeric_limits<double>::infinity(), 3), "-inf");
    EXPECT_EQ(shortestDecimal(std::nan("")), "nan");
}

// Computed picks lose the noise of their last bits: a pick at a sample is
// written as the decimal it means; what is written reads back as a value
// written the same way, and values that are no such noise come back exactly.
TEST(FieldNumbers, DecimalWithoutNoiseDropsTheLastBitsOnly)
{
    EXPECT_EQ(decimalWithoutNoise(407 * 0.0000625, 3), "25.4375");
    EXPECT_EQ(decimalWithoutNoise(0.1 + 0.2), "0.3");
    EXPECT_EQ(decimalWithoutNoise(-2.0, 3), "-2000");
    EXPECT_EQ(decimalWithoutNoise(0.0, 3), "0");
    EXPECT_EQ(decimalWithoutNoise(1.234567e-5, 3), "0.01234567");
    // Intervals in nanoseconds, times built from their digits as the oracle.
    for (long long intervalNs : {62500LL, 125000LL, 250000LL, 20000LL, 31250LL, 100000LL})
        for (long long sample = 1; sample < 20000; sample += 7) {
            const double pick = double(sample) * (double(intervalNs) / 1e9);
            double meant = 0.0;
            ASSERT_TRUE(readMillisecondsAsSeconds(std::to_string(sample * intervalNs) + "e-6", false, meant));
            const std::string text = decimalWithoutNoise(pick, 3);
            double back = 0.0;
            ASSERT_TRUE(readMillisecondsAsSeconds(text, false, back)) << text;
            EXPECT_EQ(back, meant) << text;
            EXPECT_EQ(decimalWithoutNoise(back, 3), text);
        }
    // Digitised picks of full precision and repeating fractions keep every digit.
    for (double exact : {2.429780902913225304e-2, 0.0006458333333333333, 1.0 / 3.0, 123456789.125}) {
        double back = 0.0;
        ASSERT_TRUE(readMillisecondsAsSeconds(decimalWithoutNoise(exact, 3), false, back));
        EXPECT_EQ(back, exact) << decimalWithoutNoise(exact, 3);
    }
}

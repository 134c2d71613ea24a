#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "field_noise.h"

// The field line's noise ends ahead of each hand-picked arrival: over the
// last 2 ms of every stretch no sample passes 5 times the stretch's RMS
// (the field line's noise reaches 3.7 there; its first arrivals stand 3-1500
// times over it), at both sampling intervals the tables use.
TEST(FieldNoise, StretchesEndAheadOfTheArrivals)
{
    for (double dt : {0.000125, 0.00025}) {
        const std::vector<std::vector<double>>& stock = fieldnoise::stretches(dt);
        ASSERT_EQ(stock.size(), 72u);
        double loudest = 0.0;
        for (const std::vector<double>& s : stock) {
            const std::size_t tail = static_cast<std::size_t>(std::lround(0.002 / dt));
            ASSERT_GT(s.size(), tail);
            for (std::size_t k = s.size() - tail; k < s.size(); ++k)
                loudest = std::max(loudest, std::abs(s[k]));
        }
        SCOPED_TRACE(dt);
        EXPECT_LE(loudest, 5.0);
    }
}

// A trace of field noise is n samples of unit RMS, whatever the draw.
TEST(FieldNoise, TraceHasItsLengthAndUnitRms)
{
    std::mt19937 random(3);
    for (std::size_t n : {100u, 2400u}) {
        const std::vector<double> x = fieldnoise::trace(n, 0.000125, random);
        ASSERT_EQ(x.size(), n);
        double energy = 0.0;
        for (double v : x)
            energy += v * v;
        EXPECT_NEAR(std::sqrt(energy / static_cast<double>(n)), 1.0, 1e-9);
    }
}

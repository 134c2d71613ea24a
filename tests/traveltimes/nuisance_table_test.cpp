#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "nuisance_table.h"

namespace {

std::string label(const std::string& name, double dt)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s dt %g ms", name.c_str(), dt * 1000.0);
    return text;
}

}  // namespace

// Silent stretches before the arrival or at the end of the record leave the
// picks where they were: nineteen in twenty to two samples (a quarter of a
// millisecond at the finest intervals) and no more than one trace of a
// condition right in one and wrong in the other. (A zeroed start that ends a
// sample or two before a near arrival leaves too little noise to tell them
// apart: that trace may move.)
TEST(NuisanceTable, SilentStretchesLeaveThePicks)
{
    for (double dt : nuisance::samplingIntervals()) {
        nuisance::Condition plain;
        const nuisance::Result reference = nuisance::run(plain, dt);
        for (bool tail : {true, false}) {
            nuisance::Condition c;
            (tail ? c.zeroTail : c.zeroStart) = true;
            SCOPED_TRACE(label(tail ? "zero tail" : "zero start", dt));
            const nuisance::Result r = nuisance::run(c, dt);
            int traces = 0, alike = 0;
            for (std::size_t s = 0; s < r.picks.size(); ++s)
                for (std::size_t i = 0; i < r.picks[s].size(); ++i) {
                    ++traces;
                    alike += std::abs(r.picks[s][i] - reference.picks[s][i]) <= std::max(2.0 * dt, 0.00025) + 1e-9;
                }
            EXPECT_GE(alike, traces * 95 / 100);
            EXPECT_LE(std::abs(r.ours.right - reference.ours.right), 1);
        }
    }
}

// A trigger's burst half a millisecond into a 16 kHz record, its tail a few
// milliseconds long: the narrower band of sample pairs hears the tail rise
// over the short past before it, and must not take it for the arrival. (It
// is listened to only after a whole window of noise.)
TEST(NuisanceTable, BurstTailIsNoArrivalInTheNarrowerBand)
{
    const auto conditions = nuisance::conditions();
    const auto burst = std::find_if(conditions.begin(), conditions.end(),
                                    [](const nuisance::Condition& c) { return c.name == "burst_0.5ms"; });
    ASSERT_NE(burst, conditions.end());
    const double dt = 0.0000625;
    synthetic::Shot shot = nuisance::shot(*burst, synthetic::shotPositions()[0], dt, 11);
    picks::pickShot(shot.doc, false, false);
    EXPECT_NEAR(shot.doc.ttArray[0].ttMisurati[2], shot.arrivals[2], 0.003);
}

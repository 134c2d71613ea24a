#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "nuisance_table.h"

namespace {

std::string label(const std::string& name, double dt)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s dt %g ms", name.c_str(), dt * 1000.0);
    return text;
}

}  // namespace

// The field's nuisances one at a time and together, at every sampling
// interval, beside the STA/LTA + AIC picker: the share of live traces whose
// validated pick lies within 3 ms of the true onset. Every condition at
// signal/noise 20 keeps the right picks behind wrong ones; at 5 in
// low-frequency noise, where many picks are wrong, the shares are printed.
TEST(NuisanceTable, SharesWithinThreeMilliseconds)
{
    const std::map<std::string, double> required = {
        {"white", 95.0},       {"white_snr5", 95.0},   {"lowfreq", 85.0},        {"burst_0ms", 85.0},
        {"burst_0.5ms", 75.0}, {"burst_2ms", 60.0},    {"zero_tail", 95.0},      {"zero_start", 95.0},
        {"integer_counts", 95.0}, {"ground_roll", 95.0}, {"hum_50hz", 95.0},     {"spreading", 95.0},
        {"bad_traces", 90.0},  {"reversed", 95.0},     {"ricker", 95.0},         {"ricker_reversed", 95.0},
        {"all", 75.0},         {"all_ricker_reversed", 75.0},
    };
    for (const nuisance::Condition& c : nuisance::conditions())
        for (double dt : nuisance::samplingIntervals()) {
            const nuisance::Result r = nuisance::run(c, dt);
            std::printf("%-22s dt %6g ms: ours %5.1f %%, STA/LTA %5.1f %%, right picks rejected %d\n",
                        c.name.c_str(), dt * 1000.0, r.ours.share(), r.staLta.share(), r.ours.rightRejected);
            SCOPED_TRACE(label(c.name, dt));
            const auto need = required.find(c.name);
            if (need == required.end())
                continue;
            EXPECT_GE(r.ours.share(), need->second);
            EXPECT_EQ(r.ours.rightRejected, 0);
        }
}

// Silent stretches before the arrival or at the end of the record leave
// every pick where it was, to the sample (at the finest interval to two: the
// noise measured without the silenced stretch moves a change point by one
// more sample on one trace).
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
            for (std::size_t s = 0; s < r.picks.size(); ++s)
                for (std::size_t i = 0; i < r.picks[s].size(); ++i)
                    EXPECT_NEAR(r.picks[s][i], reference.picks[s][i], std::max(dt, 0.000125) * 1.001) << "shot " << s << " trace " << i;
        }
    }
}

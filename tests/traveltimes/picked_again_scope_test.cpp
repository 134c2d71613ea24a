// Which picks the screening looks for again, and where: a pick of the
// picker's own that it rejects as late is looked for before it only; a pick
// set by hand is never looked for again; a pick rejected as early is never
// replaced by an earlier one.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>

#include "pick_scenarios.h"
#include "synthetic_arrivals.h"

namespace {

constexpr double kDt = 0.00025;
constexpr std::size_t kLate = 20, kHandSet = 30, kEarly = 44;
// Where the early pick lies, and the strong burst ahead of it on its record.
constexpr double kEarlyShare = 0.5, kBurstShare = 0.3;

// The time the screening reports for a receiver at `offset` m: the first of
// its "offset time velocity" lines; -1 when none.
double reportedTime(const std::string& report, double offset)
{
    std::istringstream lines(report);
    lines.imbue(std::locale::classic());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        double x = 0.0, t = 0.0;
        if (in >> x >> t && std::fabs(x - offset) < 1e-6)
            return t;
    }
    return -1.0;
}

}  // namespace

TEST(PickedAgainScope, OnlyThePickersOwnLatePicksAreLookedForAndOnlyBeforeThem)
{
    // A clean line (signal/noise 20) whose far trace holds a strong burst
    // well ahead of its first arrival.
    std::mt19937 random(5);
    const double burstAt = kBurstShare * synthetic::firstArrival(4.0 * kEarly + 0.4);
    synthetic::Shot shot = synthetic::shotOf(-0.4, kDt, [&](int receiver, double offset) {
        std::vector<double> s = synthetic::syntheticTrace(offset, kDt, 20.0, random);
        if (std::size_t(receiver) == kEarly)
            for (std::size_t k = 0; k < s.size(); ++k)
                s[k] += 200.0 * synthetic::wavelet(double(k) * kDt - burstAt, 80.0);
        return s;
    });
    TomoDocument& doc = shot.doc;
    picks::pickShot(doc, false, false);
    std::vector<double>& picked = doc.ttArray[0].ttMisurati;
    std::vector<double>& automatic = doc.traceSets[0].pickingMemo.automatic;
    for (std::size_t i : {kLate, kHandSet})
        ASSERT_NEAR(picked[i], shot.arrivals[i], 0.001) << "trace " << i;

    // The picker's late pick, 60 ms after the arrival; a late pick set by
    // hand; the picker's early pick, after the burst.
    const double late = shot.arrivals[kLate] + 0.060;
    picked[kLate] = automatic[kLate] = late;
    const double handSet = shot.arrivals[kHandSet] + 0.060;
    const double pickersOwn = automatic[kHandSet];
    picked[kHandSet] = handSet;
    const double early = kEarlyShare * shot.arrivals[kEarly];
    picked[kEarly] = automatic[kEarly] = early;

    // The screening reports each pick on standard output.
    std::ostringstream report;
    std::streambuf* const out = std::cout.rdbuf(report.rdbuf());
    const std::locale locale = std::cout.imbue(std::locale::classic());
    doc.validatePicks(0);
    std::cout.imbue(locale);
    std::cout.rdbuf(out);
    const std::string text = report.str();

    // Found again before it: the arrival.
    EXPECT_NEAR(picked[kLate], shot.arrivals[kLate], 0.001) << text;
    EXPECT_LT(automatic[kLate], late);
    // Rejected as it stands, never looked for again.
    EXPECT_EQ(picked[kHandSet], kRejectedPick);
    EXPECT_NEAR(reportedTime(text, shot.offsets[kHandSet]), handSet, 1e-6) << text;
    EXPECT_EQ(automatic[kHandSet], pickersOwn);
    // Whatever becomes of it, never an earlier pick: the burst is no first arrival.
    if (picked[kEarly] > 0.0)
        EXPECT_GE(picked[kEarly], early);
    EXPECT_GE(automatic[kEarly], early);
    EXPECT_GE(reportedTime(text, shot.offsets[kEarly]), early - 1e-6) << text;
}

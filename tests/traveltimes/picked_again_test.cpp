// A pick the screening rejects as later than its side's picks allow is
// looked for again on the record up to it: a strong later wave (an S,
// the direct wave, ground roll) lifts the detector's bar over a weaker first
// arrival, and without it the first arrival stands out.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pick_conditions.h"
#include "pick_scenarios.h"
#include "real_records.h"

// A uniform ground under the field line's noise (signal/noise 5, 0.125 ms):
// each P stands under the bar its S, 16-30 times stronger, sets, and the S
// was picked and rejected. AutoPick, as the command runs it, finds the P.
TEST(PickedAgain, APWhoseSLiftedTheBarIsFoundBeforeTheRejectedS)
{
    const double dt = 0.000125;
    for (const auto& [draw, trace] : std::vector<std::pair<int, std::size_t>>{{0, 25}, {1, 21}, {2, 33}, {3, 16}}) {
        SCOPED_TRACE("draw " + std::to_string(draw) + " trace " + std::to_string(trace));
        wave::Shot first = conditions::elasticDraw("uniform_field_noise_snr5", draw, dt);
        ASSERT_GT(first.shot.arrivals.size(), trace);
        const double truth = first.shot.arrivals[trace];
        picks::pickShot(first.shot.doc, false, false);
        EXPECT_GT(first.shot.doc.ttArray[0].ttMisurati[trace], truth + 1.5 * corpus::kTolerance) << "not the S";

        wave::Shot shot = conditions::elasticDraw("uniform_field_noise_snr5", draw, dt);
        const std::atomic<bool> cancel{false};
        {
            picks::SilencedStdout quiet;
            ASSERT_EQ(shot.shot.doc.autoPickShotsOn(1, {0}, false, cancel, {}), 1u);
        }
        EXPECT_NEAR(shot.shot.doc.ttArray[0].ttMisurati[trace], truth, corpus::kTolerance);
    }
}

// Each pick found again is judged alone among the picks kept before: on
// these layered shots under every nuisance (1 ms), picks found again 13-42
// ms late on a later wave lay in line with each other and, judged
// together, were kept.
TEST(PickedAgain, EachPickFoundAgainIsJudgedAloneAmongTheKeptOnes)
{
    const double dt = 0.001;
    for (const auto& [shot, traces] :
         std::vector<std::pair<int, std::vector<std::size_t>>>{{4, {18, 20, 23}}, {5, {8, 9}}}) {
        layered::Shot drawn = conditions::layeredDraw("everything", shot, dt);
        ASSERT_FALSE(drawn.shot.arrivals.empty()) << "no layered condition everything";
        picks::pickShot(drawn.shot.doc, false, true);
        for (std::size_t trace : traces) {
            const double kept = drawn.shot.doc.ttArray[0].ttMisurati[trace];
            if (kept > 0.0)
                EXPECT_NEAR(kept, drawn.shot.arrivals[trace], corpus::kTolerance) << "shot " << shot << " trace " << trace;
        }
    }
}

// A pick earlier than its side's picks allow is a swell of the noise the
// detector heard before the arrival: on these far traces of a real roll-along
// line (5 m receivers, people's picks) the first pass hears such swells 20-43
// ms before the arrival, the screening rejects them as too early, and the
// record looked at again after them gives the arrival people picked (within
// 5 ms, as the real records are scored).
TEST(PickedAgain, AnEarlyPickIsLookedForAgainAfterItself)
{
    const std::string folder = real_records::sharedFolder() + "/rollalong-5m/";
    if (!std::filesystem::exists(folder + "field_example_02.sgt"))
        GTEST_SKIP() << "no shared real records in " << folder;
    std::vector<real_records::PersonPick> people;
    ASSERT_TRUE(real_records::readPeoplePicks(folder + "field_example_02.sgt", people));
    for (const auto& [shot, receivers] : std::vector<std::pair<std::string, std::vector<double>>>{
             {"7", {85.0, 105.0, 125.0}}, {"10", {145.0, 160.0, 170.0}}}) {
        TomoDocument doc;
        ASSERT_TRUE(picks::loadFieldShotFile(folder + shot + ".dat", doc));
        picks::pickShot(doc, false, false);
        const std::vector<double> firstPass = doc.ttArray[0].ttMisurati;
        {
            picks::SilencedStdout quiet;
            doc.validatePicks(0);
        }
        const GeophoneString& spread = doc.goephonesStringSet[static_cast<std::size_t>(doc.ttArray[0].indexStesa)];
        for (double x : receivers) {
            SCOPED_TRACE("shot " + shot + " receiver at " + std::to_string(x) + " m");
            const std::size_t i = nearestReceiver(spread, x);
            double theirs = 0.0;
            for (const real_records::PersonPick& pick : people)
                if (std::abs(pick.sourceX - doc.ttArray[0].shotPos2d.x) < 0.01 && std::abs(pick.receiverX - x) < 0.01)
                    theirs = pick.seconds;
            ASSERT_GT(theirs, 0.0);
            EXPECT_LT(firstPass[i], theirs - 0.015) << "the first pass heard the arrival";
            EXPECT_NEAR(doc.ttArray[0].ttMisurati[i], theirs, 0.005);
        }
    }
}

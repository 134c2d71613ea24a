// What becomes of the traces the automatic picker does not get right on the
// elastic shots under noise, beside the textbook STA/LTA + AIC picker: per
// row, the live traces whose pick (before validation) is declined, early
// by more than 3 ms, late by 3-6, 6-15 or more than 15 ms (an S or surface
// wave), and the picks the validation rejects. Tells a change to the onset
// (late picks) from one to the detection (the S picked) or the validation.

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench_util.h"
#include "tests/traveltimes/pick_conditions.h"

namespace {

// The fate of a pick against the truth, seconds.
std::string fate(double pick, double truth)
{
    if (!(pick > 0.0))
        return "declined";
    const double late = pick - truth;
    if (std::abs(late) <= corpus::kTolerance + 1e-9)
        return "within_3ms";
    if (late < 0.0)
        return "early";
    return late <= 0.006 ? "late_3_6ms" : late <= 0.015 ? "late_6_15ms" : "late_over_15ms";
}

}  // namespace

int main()
{
    for (const elastic::Condition& c : elastic::conditions()) {
        if (c.noise == elastic::Noise::None)
            continue;
        for (double dt : elastic::samplingIntervals()) {
            std::map<std::string, int> ours, textbook;
            const std::vector<double> shots = elastic::shotXs();
            for (int s = 0; s < static_cast<int>(shots.size()) * conditions::kWaveNoiseDraws; ++s) {
                wave::Shot drawn = elastic::drawShot(c, shots[static_cast<std::size_t>(s / conditions::kWaveNoiseDraws)],
                                                     dt, conditions::modelledSeed(s, dt));
                TomoDocument& doc = drawn.shot.doc;
                const std::vector<double> standard = corpus::textbookPicks(doc);
                picks::pickShot(doc, false, false);
                const std::vector<double> before = doc.ttArray[0].ttMisurati;
                picks::SilencedStdout quiet;
                doc.validatePicks(0);
                const std::vector<double>& kept = doc.ttArray[0].ttMisurati;
                for (std::size_t i = 0; i < before.size(); ++i) {
                    if (!drawn.counted[i])
                        continue;
                    const double truth = drawn.shot.arrivals[i];
                    ++ours[fate(before[i], truth)];
                    ++textbook[fate(standard[i], truth)];
                    if (before[i] > 0.0 && !(kept[i] > 0.0))
                        ++ours[fate(before[i], truth) == "within_3ms" ? "right_rejected" : "wrong_rejected"];
                }
            }
            char row[160];
            std::snprintf(row, sizeof row, "pick_misses_elastic_%s_dt%gms", c.name.c_str(), dt * 1000.0);
            for (const auto& [name, count] : ours)
                bench::report((std::string(row) + "_" + name).c_str(), count, "traces");
            for (const auto& [name, count] : textbook)
                bench::report((std::string(row) + "_textbook_" + name).c_str(), count, "traces");
        }
    }
    return 0;
}

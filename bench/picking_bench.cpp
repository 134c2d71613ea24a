// Automatic first-break picking: agreement with the hand picks of shots 101,
// 108 and 109 (at the recorded and at coarser sampling), the near offsets of
// the in-line shots, agreement after gain and filters, synthetic shots with
// known arrivals, and the time to pick one 24-trace shot (every condition of
// the picking tables: bench_pick_conditions).

#include <cstdio>
#include <random>
#include <vector>
#include <filesystem>
#include <string>

#include "bench_util.h"
#include "document/picking/hum_removal.h"
#include "tests/traveltimes/field_comparison.h"
#include "tests/traveltimes/pick_scenarios.h"

namespace {

void reportHandPicks(const std::string& folder, const std::string& label, std::size_t resample,
                     picks::Processing processing)
{
    const FieldPickComparison raw = compareFieldPicks(folder, false, resample, processing);
    if (!raw.loaded)
        return;
    int within3 = 0;
    for (double d : raw.differencesMs)
        within3 += d <= 3.0 ? 1 : 0;
    // Hand picks without an automatic pick count as misses.
    bench::report("autopick_vs_hand_median" + label, percentile(raw.differencesMs, 50), "ms");
    bench::report("autopick_vs_hand_p90" + label, percentile(raw.differencesMs, 90), "ms");
    bench::report("autopick_vs_hand_within_3ms" + label, 100.0 * within3 / raw.handPicks, "%");
}

}  // namespace

int main()
{
    const std::string folder = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";
    if (std::filesystem::exists(folder + "/101.dat")) {
        reportHandPicks(folder, "", 1, picks::Processing::Raw);
        const FieldPickComparison validated = compareFieldPicks(folder, true);
        bench::report("autopick_validated_rejected", validated.rejectedPicks, "picks");
        for (std::size_t factor : {2, 4, 8, 16})
            reportHandPicks(folder, "_dt_x" + std::to_string(factor), factor, picks::Processing::Raw);

        const picks::NearOffsetCheck near = picks::checkInlineShots(folder);
        bench::report("autopick_inline_rising_sides", near.risingSides, "of_" + std::to_string(near.sides));
        bench::report("autopick_inline_1.5m_under_10ms", near.nearPickedUnder10ms,
                      "of_" + std::to_string(near.nearReceivers));
        for (const std::string& line : near.failures)
            std::fprintf(stderr, "  not rising: %s\n", line.c_str());

        for (picks::Processing p : {picks::Processing::Agc, picks::Processing::BandPass,
                                    picks::Processing::NarrowBandPass}) {
            const picks::Agreement a = picks::agreementWithRaw(folder, p, 2.0);
            bench::report(std::string("autopick_") + picks::processingName(p) + "_within_2ms_of_raw",
                          100.0 * a.share(), "%");
        }

        for (picks::Processing p : {picks::Processing::BandPass20To200Order4, picks::Processing::BandPass14To85Order2}) {
            const FilteredFieldComparison f = compareFilteredFieldPicks(folder, p);
            const std::string name = std::string("autopick_") + picks::processingName(p);
            bench::report(name + "_within_3ms_of_hand_plus_delay", 100.0 * f.withinHand / f.handPicks, "%");
            bench::report(name + "_filter_delay_median", percentile(f.delaysMs, 50), "ms");
            bench::report(name + "_earlier_than_raw_by_2ms", f.earlierThanRaw, "picks");
            bench::report(name + "_right_picks_rejected", f.rightRejected, "picks");
            const picks::NearOffsetCheck near = picks::checkInlineShots(folder, p);
            bench::report(name + "_inline_rising_sides_kept_picks", near.risingAcceptedSides,
                          "of_" + std::to_string(near.sides));
        }

        TomoDocument shot;
        if (picks::loadFieldShot(folder, 105, shot)) {
            // Picked and validated as the AutoPick command does, on a fresh
            // copy each time so that the shot's context is worked out anew.
            const double seconds = bench::medianSeconds(5, [&] {
                TomoDocument fresh = shot;
                picks::pickShot(fresh, false, true);
            });
            bench::report("autopick_shot_24_traces", seconds * 1000.0, "ms");
        }
    } else {
        std::fprintf(stderr, "picking bench: no field data in %s\n", folder.c_str());
    }

    // The search for a machine's hum in the noise before an arrival, over
    // noise of 0.25, 2 and 8 s at 0.25 ms: its cost grows with the noise's
    // length, not with its square.
    for (double seconds : {0.25, 2.0, 8.0}) {
        const std::size_t n = static_cast<std::size_t>(seconds / 0.00025);
        std::mt19937 random(3);
        std::normal_distribution<double> gauss(0.0, 1.0);
        std::vector<double> noise(n);
        for (double& v : noise)
            v = gauss(random);
        const std::vector<char> silent(n, 0);
        const double cost = bench::medianSeconds(3, [&] { machineHum(noise, silent, 0, n, 0.00025, 4.0); });
        char name[64];
        std::snprintf(name, sizeof name, "autopick_machine_hum_search_%gs_noise", seconds);
        bench::report(name, cost * 1000.0, "ms");
    }
    for (double dt : {0.0000625, 0.000125, 0.00025, 0.0005, 0.001})
        for (double snr : {100.0, 20.0, 8.0, 4.0, 2.0}) {
            const picks::SyntheticScore s = picks::scoreSynthetic(dt, snr);
            char name[96];
            std::snprintf(name, sizeof name, "autopick_synthetic_dt%gms_snr%g", dt * 1000.0, snr);
            bench::report(std::string(name) + "_within", 100.0 * s.share(), "%");
            bench::report(std::string(name) + "_near_within", 100.0 * s.nearShare(), "%");
        }
    // Processed synthetic shots at a good ratio: gain and filters keep the picks.
    for (double dt : {0.0000625, 0.00025, 0.001})
        for (picks::Processing p : {picks::Processing::Agc, picks::Processing::BandPass,
                                    picks::Processing::NarrowBandPass}) {
            const picks::SyntheticScore s = picks::scoreSynthetic(dt, 20.0, p);
            char name[96];
            std::snprintf(name, sizeof name, "autopick_synthetic_dt%gms_snr20_%s_within", dt * 1000.0,
                          picks::processingName(p));
            bench::report(name, 100.0 * s.share(), "%");
        }
    return 0;
}

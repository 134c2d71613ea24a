#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>

#include "document/picking/onset_picking.h"
#include "document/picking/shot_context.h"
#include "field_comparison.h"
#include "field_nuisances.h"
#include "pick_scenarios.h"

namespace {

std::string fieldFolder() { return std::string(MORVELIAN_TEST_DATA) + "/field-seg2"; }

bool haveFieldData() { return std::filesystem::exists(fieldFolder() + "/101.dat"); }

// Gaussian noise with a causal 100 Hz arrival from sample onset on.
std::vector<double> noisyOnset(std::size_t n, std::size_t onset, double dt, double snr, unsigned int seed = 7)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<double> s(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = (static_cast<double>(k) - static_cast<double>(onset)) * dt;
        s[k] = gauss(random) + snr * synthetic::wavelet(t, 100.0);
    }
    return s;
}

std::vector<double> withNan(std::vector<double> s, std::size_t at)
{
    s[at] = NAN;
    return s;
}

}  // namespace

// Synthetic shots at every sampling interval the picker serves: at good
// signal-to-noise nearly every pick lies within 1 ms (or a sample) of the true
// arrival, the near offsets (arrivals under 20 ms) included, and none of them
// is rejected by the validation. Lower ratios are printed, not judged.
TEST(AutoPickAccuracy, SyntheticShotsAtEverySamplingInterval)
{
    for (double dt : {0.0000625, 0.000125, 0.00025, 0.0005, 0.001}) {
        for (double snr : {100.0, 20.0}) {
            SCOPED_TRACE("dt " + std::to_string(dt * 1000.0) + " ms, signal/noise " + std::to_string(snr));
            const picks::SyntheticScore score = picks::scoreSynthetic(dt, snr);
            ASSERT_EQ(score.traces, 2 * synthetic::kReceivers);
            EXPECT_GE(score.share(), 0.95);
            EXPECT_GE(score.nearTraces, 6);
            EXPECT_GE(score.nearShare(), 0.95);
            EXPECT_EQ(score.rejected, 0);
        }
        for (double snr : {8.0, 4.0, 2.0})
            std::cout << "dt " << dt * 1000.0 << " ms, signal/noise " << snr << ": "
                      << 100.0 * picks::scoreSynthetic(dt, snr).share() << " % within 1 ms" << std::endl;
    }
}

// Onsets anywhere in the record: in its first samples, in its last few, and
// at the length of the detector's windows, where the old detector had a floor.
TEST(AutoPickAccuracy, OnsetsFromTheFirstToTheLastSamples)
{
    const double dt = 0.0000625;
    const std::size_t n = 4800;
    for (std::size_t onset : {2u, 5u, 40u, 79u, 80u, 81u, 160u, 320u, 321u, 2400u, 4700u, 4790u}) {
        SCOPED_TRACE("onset " + std::to_string(onset));
        const int pick = firstBreakSample(noisyOnset(n, onset, dt, 50.0), dt);
        // 0.5 ms at this sampling, the first quarter period of the arrival.
        EXPECT_NEAR(pick, static_cast<int>(onset), 8);
    }
    for (double coarse : {0.0005, 0.001}) {
        SCOPED_TRACE("dt " + std::to_string(coarse));
        EXPECT_NEAR(firstBreakSample(noisyOnset(300, 1, coarse, 50.0), coarse), 1, 1);
        EXPECT_NEAR(firstBreakSample(noisyOnset(300, 296, coarse, 50.0), coarse), 296, 1);
    }
}

TEST(AutoPickAccuracy, NoOnsetInNoiseOrSilence)
{
    const struct {
        const char* name;
        std::vector<double> samples;
        double dt;
    } cases[] = {
        {"empty", {}, 0.00025},
        {"three samples", {0.0, 1.0, 0.0}, 0.00025},
        {"constant", std::vector<double>(1000, 3.0), 0.00025},
        {"no interval", noisyOnset(1000, 500, 0.00025, 50.0), 0.0},
        {"interval not finite", noisyOnset(1000, 500, 0.00025, 50.0), NAN},
        {"noise only", noisyOnset(4800, 4800, 0.0000625, 0.0), 0.0000625},
        {"noise with a sample not a number", withNan(noisyOnset(4800, 4800, 0.0000625, 0.0), 100), 0.0000625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstBreakSample(c.samples, c.dt), -1);
    }
    // The search never starts past the record.
    EXPECT_EQ(firstBreakSample(noisyOnset(100, 50, 0.001, 50.0), 0.001, 1000000), -1);
}

// A far trace of 16-bit samples in a shot without noise: silent until a head
// wave of a count for two samples, then a direct wave of a few counts far
// behind it. The head wave is the first break, though it never rises far
// over the rounding of the samples; where the shot holds noise, a blip of one
// count is no arrival.
TEST(AutoPickAccuracy, FaintArrivalOutOfSilenceInAShotWithoutNoise)
{
    const double dt = 0.00025;
    std::vector<double> samples(1200, 0.0);
    samples[260] = samples[261] = -1.0;
    for (std::size_t k = 650; k < 700; ++k)
        samples[k] = std::round(6.0 * std::sin(2.0 * M_PI * 80.0 * (double(k) - 650.0) * dt) *
                                std::exp(-(double(k) - 650.0) / 40.0));
    TraceContext context;
    context.earliest = 40;
    context.shotNoise = ShotNoise::Absent;
    EXPECT_EQ(firstBreakSample(samples, dt, context), 259);
    context.shotNoise = ShotNoise::Present;
    EXPECT_GT(firstBreakSample(samples, dt, context), 600);
}

// A wavelet that leaves silence between two samples, in a shot without
// noise, is picked at the nearer of them: the first two heard samples rise
// along its first slope from where it left. A step out of silence (a Ricker
// onset at a hundredth of its peak, a count of rounding) tells nothing of
// where between the samples it left, and the last silent sample stands.
TEST(AutoPickAccuracy, LeavingSilenceBetweenSamplesIsPickedAtTheNearer)
{
    const double dt = 0.00025;
    struct Case {
        double onset;  // samples
        int pick;
        int afterAStep;  // the last silent sample
    };
    TraceContext context;
    context.earliest = 40;
    context.shotNoise = ShotNoise::Absent;
    for (const Case c : {Case{300.0, 300, 299}, Case{300.3, 300, 300}, Case{300.7, 301, 300}, Case{300.95, 301, 300}}) {
        SCOPED_TRACE(c.onset);
        std::vector<double> samples(1200);
        for (std::size_t k = 0; k < samples.size(); ++k)
            samples[k] = synthetic::wavelet((static_cast<double>(k) - c.onset) * dt, 60.0);
        EXPECT_EQ(firstBreakSample(samples, dt, context), c.pick);
        // A step of 1 % of the peak, rising slowly from there.
        for (std::size_t k = 0; k < samples.size(); ++k)
            samples[k] = static_cast<double>(k) >= c.onset ? 0.01 + 0.001 * (static_cast<double>(k) - c.onset) : 0.0;
        EXPECT_EQ(firstBreakSample(samples, dt, context), c.afterAStep);
    }
}

// A trace of a shot with a machine's hum of hz at a random phase, white
// noise, a head wave at onset and a direct wave four times as strong 30 ms
// later.
std::vector<double> humTrace(std::size_t onset, double hz, double dt, std::mt19937& random)
{
    std::normal_distribution<double> gauss(0.0, 0.05);
    const double phase = std::uniform_real_distribution<double>(0.0, 2.0 * M_PI)(random);
    const double direct = static_cast<double>(onset) * dt + 0.03;
    std::vector<double> s(1200);
    for (std::size_t k = 0; k < s.size(); ++k) {
        const double t = static_cast<double>(k) * dt;
        s[k] = gauss(random) + 1.0 * std::sin(2.0 * M_PI * hz * t + phase) +
               synthetic::wavelet(t - static_cast<double>(onset) * dt, 60.0) + 4.0 * synthetic::wavelet(t - direct, 60.0);
    }
    return s;
}

// A machine hums at one frequency on every trace of a shot: the far traces,
// with noise enough before their arrival to tell a machine's sine from
// low-frequency noise, tell it to a near one with only two of its periods,
// whose head wave the hum hides otherwise. Traces humming at different
// frequencies tell nothing.
TEST(AutoPickAccuracy, MachineHumToldByTheFarTraces)
{
    const double dt = 0.00025;
    std::mt19937 random(11);
    const std::size_t nearOnset = 200;  // 50 ms: two periods of 40 Hz
    std::vector<std::vector<double>> samples = {humTrace(nearOnset, 40.0, dt, random)};
    for (std::size_t onset : {560, 620, 680, 740})
        samples.push_back(humTrace(onset, 40.0, dt, random));
    std::vector<ShotTrace> shot;
    for (const auto& s : samples)
        shot.push_back({&s, dt, 0.0, 20});
    const ShotContext context = shotContext(shot);
    EXPECT_NEAR(context.humHz, 40.0, 0.5);
    const TraceContext nearTrace = traceContext(context, shot[0]);
    EXPECT_NEAR(firstBreakSample(samples[0], dt, nearTrace), static_cast<int>(nearOnset), 4);

    for (std::size_t i = 1; i < samples.size(); ++i)
        samples[i] = humTrace(560 + 60 * i, 30.0 + 12.0 * static_cast<double>(i), dt, random);
    EXPECT_EQ(shotContext(shot).humHz, 0.0);
}

// A sharp, weak first break ahead of a strong later arrival: a band-pass
// that takes most of the first break's band out leaves it too faint to pass
// the bar the strong arrival sets on the filtered trace alone (over the
// detector window, or over a shorter one clear of the noise's swell: 3.5
// times the noise, where 4 stands clear of it); the recorded
// trace shows where to look for it. Where the filter took the recorded rise
// out as noise, the filtered trace's own rise stands.
TEST(AutoPickAccuracy, FilteredTraceLooksWhereTheRecordedOneRises)
{
    const double dt = 0.00025;
    const std::size_t n = 2000, onset = 400, later = 560;
    std::mt19937 random(11);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<double> recorded(n), filtered(n), burst(n), white(n);
    for (double& v : white)
        v = gauss(random);
    for (std::size_t k = 0; k < n; ++k) {
        // The filter leaves the noise in its band: a running mean of four
        // samples, at the white noise's level.
        double inBand = 0.0;
        for (std::size_t j = k >= 3 ? k - 3 : 0; j <= k; ++j)
            inBand += white[j] / 2.0;
        const double first = synthetic::wavelet((double(k) - double(onset)) * dt, 250.0);
        const double strong = 1000.0 * synthetic::wavelet((double(k) - double(later)) * dt, 60.0);
        recorded[k] = white[k] + 30.0 * first + strong;
        filtered[k] = inBand + 3.5 * first + strong;
        burst[k] = inBand + strong;
    }
    const TraceContext context;
    ASSERT_NEAR(firstBreakSample(recorded, dt, context), int(onset), 2);
    ASSERT_NEAR(firstBreakSample(filtered, dt, context), int(later), 2);
    EXPECT_NEAR(filteredFirstBreakSample(filtered, recorded, dt, context), int(onset), 2);
    EXPECT_NEAR(filteredFirstBreakSample(burst, recorded, dt, context), int(later), 2);
}

// Hum over quiet low-frequency noise, rounded to a few counts: a staircase
// whose rounding error stays on one side for many samples. Once the hum is
// taken out, such a run of error must not pass for an arrival ahead of the
// real one.
TEST(AutoPickAccuracy, RoundedHumLeavesNoArrivalOnceTakenOut)
{
    const double dt = 0.00025;
    const std::size_t n = 1200, onset = 440;
    TraceContext context;
    context.earliest = 80;
    context.shotNoise = ShotNoise::Present;
    for (unsigned int seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        const std::vector<double> noise = nuisance::noise(n, dt, true, random);
        std::vector<double> s(n);
        for (std::size_t k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) * dt;
            const double arrival = 8.0 * nuisance::ricker(t - static_cast<double>(onset) * dt, 60.0);
            s[k] = std::round(1.2 * std::sin(2.0 * M_PI * 50.0 * t + 0.3) + 0.4 * noise[k] + arrival);
        }
        SCOPED_TRACE(seed);
        EXPECT_NEAR(firstBreakSample(s, dt, context), int(onset), 0.003 / dt);
    }
}

// A first break in low-frequency noise, sampled at 1 ms: what the noise's
// prediction leaves of the stretch before the rise sets the bar, so that
// the swells of that error do not hide the kink and let the wavelet's peak,
// a few milliseconds late, pass for it.
TEST(AutoPickAccuracy, WhitenedRiseStandsOverTheErrorOfTheNoiseBeforeIt)
{
    const double dt = 0.001;
    const double offset = 96.4;  // m, a refracted first arrival
    nuisance::Condition c;
    c.lowFrequencyNoise = true;
    TraceContext context;
    context.earliest = 21;
    context.shotNoise = ShotNoise::Present;
    for (unsigned int seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        const std::vector<double> s = nuisance::trace(c, 24, offset, dt, 20.0, random);
        SCOPED_TRACE(seed);
        EXPECT_NEAR(firstBreakSample(s, dt, context) * dt, synthetic::firstArrival(offset), 0.003);
    }
}

TEST(AutoPickAccuracy, GainIsToldFromFiltering)
{
    const std::vector<double> s = noisyOnset(2000, 1000, 0.00025, 10.0);
    std::vector<double> gained(s.size()), inverted(s.size()), smoothed(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        gained[k] = s[k] * (1.0 + 50.0 * std::exp(-double(k) / 300.0));
        inverted[k] = -s[k];
        smoothed[k] = k ? 0.5 * (s[k] + s[k - 1]) : s[k];
    }
    EXPECT_TRUE(isGainOf(gained, s));
    EXPECT_TRUE(isGainOf(s, s));
    EXPECT_FALSE(isGainOf(inverted, s));
    EXPECT_FALSE(isGainOf(smoothed, s));
    EXPECT_FALSE(isGainOf({}, {}));
    EXPECT_FALSE(isGainOf(std::vector<double>(10, 1.0), std::vector<double>(9, 1.0)));
}

// The field line against its hand picks (shots 101, 108, 109: far offsets),
// at the recorded 0.0625 ms and at coarser sampling.
TEST(AutoPickAccuracy, FieldShotsFollowTheHandPicks)
{
    if (!haveFieldData())
        FAIL() << "field data missing in " << fieldFolder();
    for (std::size_t factor : {1u, 2u, 4u, 8u, 16u}) {
        SCOPED_TRACE("every " + std::to_string(factor) + " samples");
        const FieldPickComparison c = compareFieldPicks(fieldFolder(), true, factor);
        ASSERT_TRUE(c.loaded);
        ASSERT_EQ(c.handPicks, 72);
        int within3 = 0;
        for (double d : c.differencesMs)
            within3 += d <= 3.0 ? 1 : 0;
        std::cout << "sampling x" << factor << ": median " << percentile(c.differencesMs, 50) << " ms, p90 "
                  << percentile(c.differencesMs, 90) << " ms, " << within3 << " of 72 within 3 ms, "
                  << c.rejectedPicks << " rejected" << std::endl;
        EXPECT_LE(percentile(c.differencesMs, 50), 1.5);
        // Hand picks without an automatic pick count as misses.
        EXPECT_GE(within3, 62);  // 85 % of 72
        // The picks the line holds today, at each sampling: the few traces
        // whose white noise centres 3 standard errors off the record's
        // median hold the last of them at the finer ones.
        const std::map<std::size_t, int> held = {{1, 69}, {2, 69}, {4, 67}, {8, 67}, {16, 65}};
        EXPECT_GE(within3, held.at(factor));
    }
}

// The in-line shots 102 to 107: near the source the picks rise with offset on
// each side, and the receivers 1.5 m away are picked under 10 ms.
TEST(AutoPickAccuracy, InlineShotsRiseWithOffsetNearTheSource)
{
    if (!haveFieldData())
        FAIL() << "field data missing in " << fieldFolder();
    for (picks::Processing processing : {picks::Processing::Raw, picks::Processing::Agc}) {
        SCOPED_TRACE(picks::processingName(processing));
        const picks::NearOffsetCheck check = picks::checkInlineShots(fieldFolder(), processing);
        EXPECT_EQ(check.sides, 9);
        EXPECT_EQ(check.risingSides, check.sides);
        EXPECT_EQ(check.nearReceivers, 9);
        EXPECT_EQ(check.nearPickedUnder10ms, check.nearReceivers);
        for (const std::string& line : check.failures)
            ADD_FAILURE() << "not rising: " << line;
    }
}

// Gain and filtering do not move the first break.
TEST(AutoPickAccuracy, GainAndFiltersKeepTheFirstBreak)
{
    if (!haveFieldData())
        FAIL() << "field data missing in " << fieldFolder();
    for (picks::Processing processing :
         {picks::Processing::Agc, picks::Processing::BandPass, picks::Processing::NarrowBandPass}) {
        SCOPED_TRACE(picks::processingName(processing));
        const picks::Agreement a = picks::agreementWithRaw(fieldFolder(), processing, 2.0);
        EXPECT_GE(a.compared, 200);
        EXPECT_GE(a.share(), 0.90);
    }
}

// Every trace of the nine shots: the picks spread from the first milliseconds
// on, and no pile of them sits on the detector's window length (5 ms) or on
// the 20 ms floor of the old detector (where 54 of 203 picks once lay).
TEST(AutoPickAccuracy, FieldPicksHaveNoFloor)
{
    if (!haveFieldData())
        FAIL() << "field data missing in " << fieldFolder();
    int picked = 0, under20ms = 0, under5ms = 0;
    int atEdge[2] = {0, 0};
    const double edges[2] = {0.005, 0.020};
    for (int shot = 101; shot <= 109; ++shot) {
        TomoDocument doc;
        ASSERT_TRUE(picks::loadFieldShot(fieldFolder(), shot, doc));
        picks::pickShot(doc, false);
        const double dt = doc.traceSets[0].traceSet[0].sampleInterval;
        for (double t : doc.ttArray[0].ttMisurati) {
            if (!(t > 0.0))
                continue;
            ++picked;
            under20ms += t < 0.020 ? 1 : 0;
            under5ms += t < 0.005 ? 1 : 0;
            for (int e = 0; e < 2; ++e)
                atEdge[e] += std::abs(t - edges[e]) <= 1.5 * dt ? 1 : 0;
        }
    }
    std::cout << picked << " picks, " << under20ms << " under 20 ms, " << under5ms << " under 5 ms, "
              << atEdge[0] << " within a sample of 5 ms, " << atEdge[1] << " of 20 ms" << std::endl;
    EXPECT_GE(picked, 200);
    EXPECT_GE(under20ms, 30);
    EXPECT_GE(under5ms, 6);
    // Chance puts one or two of 200 picks within a sample of any given time.
    EXPECT_LE(atEdge[0], 2);
    EXPECT_LE(atEdge[1], 2);
}

// The field line band-passed as users do before picking (20-200 Hz order 4,
// 14-85 Hz order 2) and picked on the filtered samples: the picks follow the
// hand picks delayed by the filter, a pick well before the raw one is a
// better one, no right pick is rejected, and near the source the picks the
// validation keeps rise with offset.
TEST(AutoPickAccuracy, BandPassedFieldShotsFollowTheHandPicks)
{
    if (!haveFieldData())
        FAIL() << "field data missing in " << fieldFolder();
    const struct {
        picks::Processing processing;
        int within;  // of 72 hand picks
        int earlierAndWrong;
    } cases[] = {
        // Shot 101's hand picks lie some 3 ms after the raw picks on its near
        // traces: a filtered pick that follows the raw one misses them by a
        // few tenths over 3 ms; through the narrow band one pick (33 m)
        // lies 5 ms before the raw pick. Two far traces of shots 108 and 109
        // (20 m and 0 m) have a sharp first break of 200-300 Hz that the 200 Hz
        // corner leaves too faint to tell from the noise even where the raw
        // pick shows it: their picks lie on the stronger arrival 10-18 ms
        // later.
        {picks::Processing::BandPass20To200Order4, 65, 0},  // 90 %
        {picks::Processing::BandPass14To85Order2, 65, 1},   // 90 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(picks::processingName(c.processing));
        const FilteredFieldComparison f = compareFilteredFieldPicks(fieldFolder(), c.processing);
        ASSERT_TRUE(f.loaded);
        ASSERT_EQ(f.handPicks, 72);
        const picks::NearOffsetCheck near = picks::checkInlineShots(fieldFolder(), c.processing);
        std::cout << picks::processingName(c.processing) << ": " << f.withinHand
                  << " of 72 within 3 ms of hand pick + filter delay (median delay " << percentile(f.delaysMs, 50)
                  << " ms), " << f.earlierThanRaw << " picks more than 2 ms before the raw pick (" << f.earlierAndWrong
                  << " of them wrong), " << f.rightRejected << " right picks rejected; in-line sides rising "
                  << near.risingSides << " of " << near.sides << ", with rejected picks left out "
                  << near.risingAcceptedSides << std::endl;
        EXPECT_GE(f.withinHand, c.within);
        EXPECT_LE(f.earlierAndWrong, c.earlierAndWrong);
        EXPECT_EQ(f.rightRejected, 0);
        EXPECT_EQ(near.risingAcceptedSides, near.sides);
    }
}

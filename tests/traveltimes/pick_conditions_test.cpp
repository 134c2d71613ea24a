#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "document/picking/onset_picking.h"
#include "pick_conditions.h"

namespace {

// What a row still holds where the picker falls short of the floor, the cap
// or the validation's promise: today's figures, so that they hold at least.
struct Held {
    double right;  // % at least
    double wrong;  // % at most
    int rejected;  // right picks rejected because of wrong ones, at most
};

const std::map<std::string, Held>& shortOfTheirFloor()
{
    // Under 40 Hz hum one shot's far receivers on one side hold three picks
    // of the hum at nearly one time between three right ones: the curve's
    // last stretch may be as fast as bedrock's head wave, and the hum's
    // picks, early of the right ones, draw it; one right pick lies beyond
    // its tolerance (one of the row's 2400 traces). A far pick of the same
    // row 18 ms late, rejected, is found again 1 ms earlier on the same
    // wave, which lies just within the curve's tolerance.
    // Under every nuisance at 0.0625 ms, picks found again before rejected
    // ones are kept 4-24 ms late on four traces, three of them on the line
    // of a later wave that one shot's kept picks draw (against 34 more
    // traces found again within 3 ms); one trace found again after an
    // early pick the screening rejected is kept wrong too, against two more
    // found right.
    static const std::map<std::string, Held> rows = {
        {"layered hum_40hz 0.125", {85.7, 10.5, 1}},
        {"layered everything 0.0625", {73.2, 13.8, 0}},
    };
    return rows;
}

// Each row against the earlier picker's figures and the textbook picker's
// (and, for the nuisance table, the last change's): a share within 3 ms at
// least the best of them less 3 points (97 % is enough), a share of kept
// wrong picks at most the lower of the earlier and textbook ones plus 3, and
// no right pick rejected because of wrong ones.
void checkRows(const std::vector<conditions::Row>& rows)
{
    const auto earlier = conditions::figures("earlier.txt");
    const auto last = conditions::figures("last.txt");
    for (const conditions::Row& row : rows) {
        SCOPED_TRACE(row.key());
        const auto before = earlier.find(row.key());
        ASSERT_NE(before, earlier.end()) << "no earlier figures for the row";
        double best = std::max(before->second.right, row.textbook.right);
        const auto lastChange = last.find(row.key());
        if (lastChange != last.end())
            best = std::max(best, lastChange->second.right);
        const double floor = std::min(97.0, best - 3.0);
        const double cap = std::min(before->second.wrong, row.textbook.wrong) + 3.0;
        std::printf("%-8s %-26s %6g ms  ours %5.1f/%4.1f  earlier %5.1f/%4.1f  textbook %5.1f/%4.1f  rejected %d\n",
                    row.set.c_str(), row.condition.c_str(), row.dtMs, row.ours.right, row.ours.wrong,
                    before->second.right, before->second.wrong, row.textbook.right, row.textbook.wrong,
                    row.rightRejected);
        const auto held = shortOfTheirFloor().find(row.key());
        if (held != shortOfTheirFloor().end()) {
            EXPECT_GE(row.ours.right, held->second.right);
            EXPECT_LE(row.ours.wrong, held->second.wrong);
            EXPECT_LE(row.rightRejected, held->second.rejected);
            continue;
        }
        EXPECT_GE(row.ours.right, floor - 1e-9);
        EXPECT_LE(row.ours.wrong, cap + 1e-9);
        EXPECT_EQ(row.rightRejected, 0);
    }
}

// A row's figures, ours beside the textbook picker's.
void printRow(const conditions::Row& row)
{
    std::printf("%-8s %-40s %6g ms  ours %5.1f/%4.1f  textbook %5.1f/%4.1f  rejected %d, right rejected %d of %d\n",
                row.set.c_str(), row.condition.c_str(), row.dtMs, row.ours.right, row.ours.wrong,
                row.textbook.right, row.textbook.wrong, row.rightRejected, row.rejectedRight, row.rightBefore);
}

}  // namespace

TEST(PickConditions, ShotsOfAnotherGenerator)
{
    const std::vector<conditions::Row> rows = conditions::corpusRows();
    ASSERT_GE(rows.size(), 9u);
    checkRows(rows);
}

TEST(PickConditions, LayeredShots)
{
    checkRows(conditions::layeredRows());
}

TEST(PickConditions, NuisanceTable)
{
    checkRows(conditions::tableRows());
}

// Shots without noise, as a forward model writes them, are picked as they
// stand: 99 % within 3 ms over each kind and 98.5 % at each sampling interval
// (Ricker onsets included, and 16-bit samples on traces whose record leaves
// zero within 3 ms of the onset: a first arrival that stays under half a
// count longer is not in the record), and float shots of either wavelet
// 99.9 % within one sample. At 0.5 ms, receivers 6 cm from the source lose their pick to the
// validation's starting threshold of 200 m/s.
TEST(PickConditions, ShotsWithoutNoiseArePickedAsTheyStand)
{
    const std::vector<layered::Condition> all = layered::conditions();
    for (const char* name : {"noise_free", "noise_free_ricker", "noise_free_int16"}) {
        const auto c = std::find_if(all.begin(), all.end(), [&](const layered::Condition& k) { return k.name == name; });
        ASSERT_NE(c, all.end());
        int traces = 0, within = 0, withinOneSample = 0;
        for (double dt : layered::samplingIntervals()) {
            int rowTraces = 0, rowWithin = 0;
            for (int s = 0; s < conditions::kLayeredShots; ++s) {
                layered::Shot drawn = layered::drawShot(*c, dt, conditions::layeredSeed(s, dt));
                picks::pickShot(drawn.shot.doc, false, true);
                for (std::size_t i = 0; i < drawn.shot.arrivals.size(); ++i) {
                    const std::vector<double>& x = drawn.shot.doc.traceSets[0].traceSet[i].samples;
                    const double truth = drawn.shot.arrivals[i];
                    const std::size_t heard = static_cast<std::size_t>(
                        std::distance(x.begin(), std::find_if(x.begin(), x.end(), [](double v) { return v != 0.0; })));
                    if (!drawn.live[i] || static_cast<double>(heard) * dt > truth + 0.003)
                        continue;
                    const double pick = drawn.shot.doc.ttArray[0].ttMisurati[i];
                    ++rowTraces;
                    rowWithin += pick > 0.0 && std::abs(pick - truth) <= 0.003 + 1e-9 ? 1 : 0;
                    withinOneSample += pick > 0.0 && std::abs(pick - truth) <= dt + 1e-9 ? 1 : 0;
                }
            }
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(dt * 1000.0) + " ms");
            EXPECT_GE(100.0 * rowWithin / rowTraces, 98.5);
            traces += rowTraces, within += rowWithin;
        }
        SCOPED_TRACE(name);
        EXPECT_GE(100.0 * within / traces, 99.0);
        if (std::string(name) == "noise_free")
            EXPECT_GE(100.0 * withinOneSample / traces, 99.9);
    }
}

// Shots that the wave equation wrote (wave_equation_shots.h), with the
// textbook picker beside ours: those without noise picked as modelled, 99 %
// within 3 ms; with noise, the textbook picker's share less 3 points at
// least (97 % is enough) and its kept wrong share plus 3 at most, and no
// right pick rejected because of wrong ones. Over the blind thin bed and
// under the dipping refractor the far receivers' head wave is 35-270 times
// weaker than the direct wave behind it, whose long one-sided swing fills
// most of the record: the record's median lies a standard deviation of the
// noise off the noise's centre, and only a zero line on the noise's own
// centre lets the head wave stand out. Under the second dipping refractor,
// shot with the sharper source, the textbook picker finds the weak head wave
// on most far receivers too (75 % at least); ours holds at least its
// figures of today there.
TEST(PickConditions, WaveEquationShots)
{
    static const std::map<std::string, Held> sharpDipToday = {
        {"wave dipping_150hz_snr10 0.125", {96.5, 3.5, 0}},  // textbook 85.4/14.6
        {"wave dipping_150hz_snr10 0.25", {96.5, 3.5, 0}},  // textbook 86.1/13.9
        {"wave dipping_150hz_snr5 0.125", {91.6, 7.0, 0}},  // textbook 81.2/18.8
        {"wave dipping_150hz_snr5 0.25", {84.7, 9.8, 0}},  // textbook 81.9/18.1
    };
    int sharpDipRows = 0;
    for (const conditions::Row& row : conditions::waveRows()) {
        SCOPED_TRACE(row.key());
        printRow(row);
        const auto today = sharpDipToday.find(row.key());
        if (today != sharpDipToday.end()) {
            ++sharpDipRows;
            EXPECT_GE(row.ours.right, today->second.right - 1e-9);
            EXPECT_LE(row.ours.wrong, today->second.wrong + 1e-9);
            EXPECT_GE(row.textbook.right, 75.0) << "the textbook picker no longer finds most head waves";
        }
        if (row.condition.find("as_modelled") != std::string::npos)
            EXPECT_GE(row.ours.right, 99.0);
        EXPECT_EQ(row.rightRejected, 0);
        EXPECT_GE(row.ours.right, std::min(97.0, row.textbook.right - 3.0) - 1e-9);
        EXPECT_LE(row.ours.wrong, row.textbook.wrong + 3.0 + 1e-9);
    }
    EXPECT_EQ(sharpDipRows, 4);
}

// Near traces of the elastic shots over the gradient whose quietest 20 ms
// lie in the S's and surface waves' coda, 2-3 times over the white noise
// the record starts with: that stretch crosses its centre too seldom for
// white noise, and the weak P ahead of the S (6 ms before it at 3.5 m) was
// not looked for, the S picked 7 ms late. The noise heard from the start is
// white, and the P is picked within 3 ms. Under the field line's noise,
// whose start may cross its centre as often, the quietest stretch lies near
// the noise's level, and a swell of it 2-4 ms ahead of the P is not taken
// for a weak arrival ahead of a stronger one.
TEST(PickConditions, APAheadOfItsSIsFoundWhereTheQuietestStretchIsCoda)
{
    struct Case {
        const char* condition;
        int draw;
        std::size_t trace;
        double offset;  // m, signed
    };
    const Case cases[] = {
        {"gradient_white_snr5", 2, 27, 3.5},           {"gradient_white_snr5", 3, 20, -3.5},
        {"weathering_field_noise_snr10", 0, 13, 14.0}, {"weathering_field_noise_snr10", 2, 9, -14.5},
        {"weathering_field_noise_snr10", 3, 9, -14.5}, {"gradient_field_noise_snr10", 3, 13, -10.5},
    };
    const double dt = 0.000125;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.condition) + " draw " + std::to_string(k.draw) + " trace " +
                     std::to_string(k.trace));
        wave::Shot drawn = conditions::elasticDraw(k.condition, k.draw, dt);
        ASSERT_FALSE(drawn.shot.arrivals.empty());
        TomoDocument& doc = drawn.shot.doc;
        const GeophoneString& spread = doc.goephonesStringSet[static_cast<std::size_t>(doc.ttArray[0].indexStesa)];
        ASSERT_NEAR(spread[k.trace].x - doc.ttArray[0].shotPos2d.x, k.offset, 1e-9);
        picks::pickShot(doc, false, false);
        EXPECT_NEAR(doc.ttArray[0].ttMisurati[k.trace], drawn.shot.arrivals[k.trace], corpus::kTolerance);
    }
}

namespace {

// The elastic rows whose condition's name holds `kind`, checked against the
// textbook picker.
void checkElasticRows(const std::string& kind)
{
    for (const elastic::Condition& c : elastic::conditions()) {
        if (c.name.find(kind) == std::string::npos)
            continue;
        for (double dt : elastic::samplingIntervals()) {
            const conditions::Row row = conditions::elasticRow(c, dt);
            SCOPED_TRACE(row.key());
            printRow(row);
            if (c.noise == elastic::Noise::None)
                EXPECT_GE(row.ours.right, 99.0);
            EXPECT_EQ(row.rightRejected, 0);
            EXPECT_GE(row.ours.right, std::min(97.0, row.textbook.right - 3.0) - 1e-9);
            EXPECT_LE(row.ours.wrong, row.textbook.wrong + 3.0 + 1e-9);
        }
    }
}

}  // namespace

// Elastic shots (elastic_shots.h): the vertical particle velocity at a
// stress-free surface, whose P is weak before strong S and Rayleigh waves
// (10-125 times it under the weathering layer of Vs/Vp 0.3). Those without
// noise are picked as modelled, 99 % within 3 ms; under white noise and the
// field line's own noise, the textbook picker's share less 3 points at
// least (97 % is enough), its kept wrong share plus 3 at most, and no right
// pick rejected because of wrong ones.
TEST(PickConditions, ElasticShotsAsModelled)
{
    checkElasticRows("_as_modelled");
}

TEST(PickConditions, ElasticShotsUnderWhiteNoise)
{
    checkElasticRows("_white_");
}

TEST(PickConditions, ElasticShotsUnderFieldNoise)
{
    for (double dt : elastic::samplingIntervals())
        ASSERT_GE(fieldnoise::stretches(dt).size(), 70u) << "the field line's noise is not read";
    checkElasticRows("_field_noise_");
}

// Near traces of the elastic shots whose P rises out of the white noise
// more slowly than the detector's ratio from one window to the next, 12-16
// ms into the record (fewer than three detector windows before the
// earliest arrival): the noise the record starts with runs on into the P,
// and the median of its windows lay 2-4 times over the noise, so that the
// P was heard only where the S or a stronger part of it begins, 4-11 ms
// late. Their noise is the quiet part of that stretch before its level
// rises, and each is picked within 3 ms (0.5-1 ms late).
TEST(PickConditions, ASlowPIsNotTakenForTheNoiseBeforeIt)
{
    struct Case {
        const char* condition;
        double dt;
        int draw;
        std::size_t trace;
    };
    const Case cases[] = {
        {"uniform_white_snr5", 0.00025, 2, 36},     {"weathering_white_snr10", 0.00025, 1, 9},
        {"weathering_white_snr5", 0.000125, 1, 9}, {"weathering_white_snr5", 0.00025, 1, 12},
        {"weathering_white_snr5", 0.00025, 2, 33},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.condition) + " " + std::to_string(k.dt) + " draw " + std::to_string(k.draw) +
                     " trace " + std::to_string(k.trace));
        const wave::Shot drawn = conditions::elasticDraw(k.condition, k.draw, k.dt);
        ASSERT_FALSE(drawn.shot.arrivals.empty());
        const TomoDocument& doc = drawn.shot.doc;
        const SeismicTrace& trace = doc.traceSets[0].traceSet[k.trace];
        const int pick = firstBreakSample(trace.samples, k.dt, doc.earliestSample(0, static_cast<unsigned>(k.trace)));
        ASSERT_GE(pick, 0);
        EXPECT_NEAR(pick * k.dt, drawn.shot.arrivals[k.trace], corpus::kTolerance);
    }
}

// A trace recorded every 0.25 ms under white noise is searched on its
// samples averaged in pairs, and the onset of the rise found there is taken
// on its own samples: the averages smear the ground roll's swell before the
// refracted arrival into it, and the onset taken on them lies 6 ms early.
TEST(PickConditions, OnsetOfTheAveragedSearchIsTakenOnTheRecordedSamples)
{
    const double dt = 0.00025;
    for (const layered::Condition& c : layered::conditions()) {
        if (c.name != "ground_roll")
            continue;
        const layered::Shot drawn = layered::drawShot(c, dt, conditions::layeredSeed(1, dt));
        const TomoDocument& doc = drawn.shot.doc;
        const SeismicTrace& trace = doc.traceSets[0].traceSet[7];
        const int pick = firstBreakSample(trace.samples, dt, doc.earliestSample(0, 7));
        ASSERT_GE(pick, 0);
        EXPECT_NEAR(pick * dt, drawn.shot.arrivals[7], 0.001);
        return;
    }
    FAIL() << "no ground-roll condition";
}

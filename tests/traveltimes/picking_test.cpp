#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "document/tomodocument.h"

namespace {

// Silence, then a decaying 60 Hz wavelet from sample onset on. With noise the
// wavelet starts at phase 0, emerging from the noise as field arrivals do.
std::vector<double> traceWithOnset(std::size_t n, std::size_t onset, double dt, double noise = 0.0)
{
    std::vector<double> s(n, 0.0);
    unsigned int state = 12345;
    for (std::size_t k = 0; k < n; ++k) {
        state = state * 1103515245u + 12345u;
        s[k] = noise * ((state >> 8) / double(1u << 24) - 0.5);
        if (k >= onset) {
            const double t = (k - onset) * dt;
            s[k] += std::sin(2.0 * M_PI * 60.0 * t + (noise > 0.0 ? 0.0 : 0.3)) * std::exp(-t / 0.05);
        }
    }
    return s;
}

void expectNear(int pick, int onset) { EXPECT_NEAR(pick, onset, 4); }

// One shot at shotX over receivers at xs, one trace per receiver, picks 0.
TomoDocument surveyOf(double shotX, const std::vector<double>& xs, const std::vector<double>& picks = {})
{
    TomoDocument doc;
    GeophoneString spread;
    for (double x : xs)
        spread.push_back({x, 0.0});
    doc.goephonesStringSet.push_back(spread);
    TraceSet set;
    for (double x : xs) {
        SeismicTrace trace;
        trace.waveType = 3;
        trace.sampleInterval = 0.00025;
        trace.receiverX = x;
        trace.sourceX = shotX;
        trace.samples = traceWithOnset(1000, 400, 0.00025, 0.01);
        set.traceSet.push_back(trace);
    }
    doc.traceSets.push_back(set);
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.traceSetID = 0;
    shot.shotPos2d = {shotX, 0.0};
    shot.ttMisurati = picks.empty() ? std::vector<double>(xs.size(), 0.0) : picks;
    shot.ttCalcolati.assign(xs.size(), -1.0);
    doc.ttArray.push_back(shot);
    AttenuationRecord record(static_cast<unsigned int>(xs.size()), nullptr);
    record.shotPos2d = shot.shotPos2d;
    record.indexStesa = 0;
    record.traceSetID = 0;
    doc.att_array.push_back(record);
    return doc;
}

}  // namespace

TEST(AutoPick, PickTimeIncludesTheDelay)
{
    TomoDocument doc = surveyOf(0.0, {5.0, 10.0});
    doc.traceSets[0].traceSet[0].delay = -0.01;
    const int p0 = doc.autoPickTrace(0, 0, 0);
    expectNear(p0, 400);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].ttMisurati[0], p0 * 0.00025 - 0.01);
    const int p1 = doc.autoPickTrace(1, 0, 0);
    EXPECT_EQ(p1, p0);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].ttMisurati[1], p1 * 0.00025);
    // The amplitude after the pick was measured for the attenuation analysis.
    EXPECT_GT(doc.att_array[0].measured_amplitude[1], 0.0);
}

// A trigger transient at the start of a far trace is no first break: nothing
// reaches 80 m in 2 ms at an accepted velocity. Without the receiver's
// position nothing says the receiver is near, and the record's first window,
// with no past to judge a rise by, is not searched: the burst there is not
// picked either. A receiver at the source is searched from the first sample.
TEST(AutoPick, SearchStartsWhereTheFastestVelocityAllows)
{
    TomoDocument doc = surveyOf(0.0, {80.0});
    std::vector<double>& s = doc.traceSets[0].traceSet[0].samples;
    for (std::size_t k = 4; k < 12; ++k)
        s[k] += (k % 2 ? 3.0 : -3.0);
    expectNear(doc.autoPickTrace(0, 0, 0), 400);
    doc.goephonesStringSet[0][0].x = kUnsetDouble;
    EXPECT_EQ(doc.earliestSample(0, 0), 20u);  // 5 ms at 0.25 ms
    expectNear(doc.autoPickTrace(0, 0, 0), 400);
    doc.goephonesStringSet[0][0].x = 0.0;
    EXPECT_EQ(doc.earliestSample(0, 0), 0u);
    // A record that starts 10 ms after the source is searched from 80 m /
    // 4500 m/s less those 10 ms: a head wave at 3560 m/s is its sample 50.
    doc.goephonesStringSet[0][0].x = 80.0;
    doc.traceSets[0].traceSet[0].delay = 0.010;
    doc.traceSets[0].traceSet[0].samples = traceWithOnset(1000, 50, 0.00025, 0.01);
    EXPECT_EQ(doc.earliestSample(0, 0), 31u);
    expectNear(doc.autoPickTrace(0, 0, 0), 50);
}

// A burst the recorder puts on every trace at 2 ms lies before the fastest
// wave on the far traces, which tell it for a transient of the shot: the
// near traces, whose arrivals it could precede, are searched past it. On one
// trace alone it is no transient of the shot, and that trace picks it. A
// burst of 12 noise deviations is as much a transient as a loud one.
TEST(AutoPick, ATransientTheTracesShareIsNoArrival)
{
    std::vector<double> xs;
    for (int i = 1; i <= 24; ++i)
        xs.push_back(2.0 * i);
    const double dt = 0.00025;
    const double deviation = 0.01 / std::sqrt(12.0);  // of traceWithOnset's noise
    for (double burst : {3.0, 12.0 * deviation}) {
        SCOPED_TRACE("burst of " + std::to_string(burst));
        auto withBurst = [&](TomoDocument& doc, std::size_t i) {
            std::vector<double>& s = doc.traceSets[0].traceSet[i].samples;
            for (std::size_t k = 8; k < 14; ++k)
                s[k] += (k % 2 ? burst : -burst);
        };
        auto shot = [&](bool everyTrace) {
            TomoDocument doc = surveyOf(0.0, xs);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                // Arrivals at 500 m/s.
                const std::size_t onset = static_cast<std::size_t>(std::lround(xs[i] / 500.0 / dt));
                doc.traceSets[0].traceSet[i].samples = traceWithOnset(1000, onset, dt, 0.01);
                if (everyTrace || i == 0)
                    withBurst(doc, i);
            }
            return doc;
        };
        TomoDocument shared = shot(true);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(xs[i]);
            ASSERT_LT(shared.earliestSample(0, static_cast<unsigned>(i)), 8u);  // the burst lies past the search start
            expectNear(shared.autoPickTrace(static_cast<unsigned>(i), 0, 0),
                       static_cast<int>(std::lround(xs[i] / 500.0 / dt)));
        }
        TomoDocument alone = shot(false);
        expectNear(alone.autoPickTrace(0, 0, 0), 8);
    }
}

TEST(AutoPick, FailuresLeaveNoPickOrNothing)
{
    TomoDocument empty;
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty.autoPickTrace(0, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] No trace exists. \n");

    TomoDocument doc = surveyOf(0.0, {5.0, 10.0});
    testing::internal::CaptureStderr();
    EXPECT_EQ(doc.autoPickTrace(2, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] Trace 2 does not exist.\n");
    EXPECT_EQ(doc.ttArray[0].ttMisurati, std::vector<double>(2, 0.0));

    doc.traceSets[0].traceSet[0].samples.resize(40);
    EXPECT_EQ(doc.autoPickTrace(0, 0, 0), -1);
    EXPECT_EQ(doc.ttArray[0].ttMisurati[0], -2.0);
}

TEST(AutoPick, FilteredSamplesWhenAskedAndPresent)
{
    TomoDocument doc = surveyOf(0.0, {5.0, 10.0});
    doc.traceSets[0].traceSet[0].filtered = traceWithOnset(1000, 200, 0.00025, 0.01);
    expectNear(doc.autoPickTrace(0, 0, 1), 200);
    expectNear(doc.autoPickTrace(0, 0, 0), 400);
    // Never filtered: the recorded samples are picked.
    expectNear(doc.autoPickTrace(1, 0, 1), 400);
}

TEST(AutoPick, SWavePairPicksTheDifferenceOverTheShorterComponent)
{
    TomoDocument doc = surveyOf(0.0, {5.0});
    SeismicTrace& trace = doc.traceSets[0].traceSet[0];
    trace.waveType = 2;
    trace.samples.clear();
    trace.samplesSX = traceWithOnset(1000, 300, 0.00025, 0.01);
    trace.samplesDX.assign(800, 0.0);
    for (std::size_t k = 0; k < trace.samplesDX.size(); ++k)
        trace.samplesDX[k] = -trace.samplesSX[k];
    const int first = doc.autoPickTrace(0, 0, 0);
    expectNear(first, 300);
    ASSERT_EQ(trace.samples.size(), 800u);
    EXPECT_DOUBLE_EQ(trace.samples[350], 2.0 * trace.samplesSX[350]);
    EXPECT_EQ(doc.autoPickTrace(0, 0, 0), first);
    EXPECT_EQ(trace.samples.size(), 800u);
}

TEST(ValidatePicks, ApparentVelocityScreening)
{
    const struct {
        const char* name;
        double shotX;
        std::vector<double> xs;
        std::vector<double> picks;
        std::vector<double> expected;
    } cases[] = {
        {"outward thresholds", 0.0, {5, 10, 15}, {0.010, 0.011, 0.040}, {0.010, 0.011, -99.0}},
        {"markers are not times", 0.0, {5, 10, 1000, 15}, {0.010, 0.0, -2.0, -99.0}, {0.010, 0.0, -2.0, -99.0}},
        {"marker does not raise threshold", 0.0, {1000, 1010}, {-2.0, 4.5}, {-2.0, 4.5}},
        {"at the shot", 0.0, {0, 5}, {0.001, 0.01}, {-99.0, 0.01}},
        {"4500 m/s accepted", 0.0, {562.5}, {0.125}, {0.125}},
        {"faster rejected", 0.0, {45.001}, {0.01}, {-99.0}},
        {"at threshold accepted", 0.0, {2, 4}, {0.005, 0.02}, {0.005, 0.02}},
        {"sides independent", 0.0, {-5, 5, 10, -10}, {0.01, 0.005, 0.006, 0.04}, {0.01, 0.005, 0.006, 0.04}},
        {"slow on the left", 0.0, {-5, 5, -10}, {0.005, 0.01, 0.05}, {0.005, 0.01, -99.0}},
        // Where a curve is drawn its velocity sets the threshold: a near pick
        // 4.5 ms late lies within the curve's 5 ms, yet at under half the
        // velocity the curve has nearer the source.
        {"late near pick under a drawn curve",
         0.0,
         {1.5, 3.5, 5.5, 7.5, 9.5, 11.5},
         {0.0015, 0.008, 0.0055, 0.0075, 0.0095, 0.0115},
         {0.0015, -99.0, 0.0055, 0.0075, 0.0095, 0.0115}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc = surveyOf(c.shotX, c.xs, c.picks);
        testing::internal::CaptureStdout();
        doc.validatePicks(0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(doc.ttArray[0].ttMisurati, c.expected);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            if (c.expected[i] == -99.0 && c.picks[i] != -99.0)
                EXPECT_EQ(doc.att_array[0].measured_amplitude[i], -99.0);
    }
}

// One wrong pick near the source, or a few together, is rejected on its own:
// the right picks behind it keep their times. Receivers every 3 m from 1.5 m,
// direct wave at 500 m/s, then a refraction at 1500 m/s with a 20 ms intercept.
TEST(ValidatePicks, PicksOutOfLineAreRejectedAlone)
{
    std::vector<double> xs, truth;
    for (int i = 0; i < 24; ++i) {
        xs.push_back(1.5 + 3.0 * i);
        truth.push_back(std::min(xs.back() / 500.0, 0.020 + xs.back() / 1500.0));
    }
    const struct {
        const char* name;
        std::vector<std::pair<std::size_t, double>> wrong;  // receiver, pick
    } cases[] = {
        {"none", {}},
        {"early pick at 24 m", {{7, 0.0241}}},
        {"two early picks together", {{7, 0.0241}, {8, 0.0216}}},
        {"the nearest picked on a burst at 0.5 ms", {{0, 0.0005}}},
        {"the three nearest on a burst at 2 ms", {{0, 0.002}, {1, 0.002}, {2, 0.002}}},
        {"a late pick on a later phase", {{10, 0.090}}},
        {"not a number and infinity", {{5, NAN}, {6, INFINITY}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> picks = truth;
        for (const auto& [i, t] : c.wrong)
            picks[i] = t;
        TomoDocument doc = surveyOf(0.0, xs, picks);
        testing::internal::CaptureStdout();
        doc.validatePicks(0);
        testing::internal::GetCapturedStdout();
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const bool wrong = std::any_of(c.wrong.begin(), c.wrong.end(), [&](const auto& w) { return w.first == i; });
            if (!wrong)
                EXPECT_EQ(doc.ttArray[0].ttMisurati[i], truth[i]) << "receiver at " << xs[i] << " m";
            else if (i > 2 && !std::isnan(picks[i]))  // far from the source a wrong time is out of line
                EXPECT_EQ(doc.ttArray[0].ttMisurati[i], -99.0) << "receiver at " << xs[i] << " m";
        }
    }
}

TEST(ValidatePicks, WritesOneLinePerJudgedPick)
{
    TomoDocument doc = surveyOf(0.0, {5, 10, 15, 20}, {0.010, 0.011, 0.040, 0.0});
    testing::internal::CaptureStdout();
    doc.validatePicks(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "5 0.01 500\n10 0.011 909.091\n15 0.04 375\n15 0.04 375 - Rejected\n");
}

// Runs of wrong picks, one to seven in a row, near the source, in the middle
// of a side or at its far end, early (noise) or late (a slower wave, or
// scattered), never take right picks down with them, and are rejected. A
// split spread, receivers every 2 m from 1 m on each side; first arrivals of
// three layers (400, 1600 and 3500 m/s).
TEST(ValidatePicks, RunsOfWrongPicksLeaveTheRightOnes)
{
    std::vector<double> xs, truth;
    for (int i = -24; i < 24; ++i) {
        xs.push_back(2.0 * i + 1.0);
        const double d = std::abs(xs.back());
        truth.push_back(std::min({d / 400.0, 0.012 + d / 1600.0, 0.030 + d / 3500.0}));
    }
    const struct Kind {
        const char* name;
        double (*wrong)(double truth, double offset, std::size_t k);
    } kinds[] = {
        {"early noise", [](double t, double, std::size_t k) {
             const double share[] = {0.25, 0.6, 0.4, 0.15, 0.55, 0.3, 0.45};
             return t * share[k % 7];
         }},
        {"ground roll", [](double, double d, std::size_t) { return 0.005 + d / 250.0; }},
        {"scattered late", [](double t, double, std::size_t k) { return t + 0.015 + 0.007 * static_cast<double>(k % 4); }},
    };
    const struct Where {
        const char* name;
        std::size_t first;  // on the side x > 0: receiver 24 is at 1 m
    } places[] = {{"near", 25}, {"middle", 32}, {"far", 41}};
    for (const Kind& kind : kinds)
        for (const Where& where : places)
            for (std::size_t length : {1u, 3u, 7u}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + where.name + ", " + std::to_string(length) + " in a row");
                std::vector<double> picks = truth;
                std::vector<char> wrong(xs.size(), 0);
                for (std::size_t k = 0; k < length && where.first + k < xs.size(); ++k) {
                    const std::size_t i = where.first + k;
                    picks[i] = kind.wrong(truth[i], std::abs(xs[i]), k);
                    wrong[i] = std::abs(picks[i] - truth[i]) > 1.5 * std::max(0.005, 0.3 * truth[i]);
                }
                TomoDocument doc = surveyOf(0.0, xs, picks);
                testing::internal::CaptureStdout();
                doc.validatePicks(0);
                testing::internal::GetCapturedStdout();
                // Early picks in a row next to the source draw a faster first
                // layer as well as noise would: only their neighbours are judged.
                const bool judgeWrong = !(kind.wrong == kinds[0].wrong && where.first == places[0].first);
                for (std::size_t i = 0; i < xs.size(); ++i) {
                    if (picks[i] == truth[i])
                        EXPECT_EQ(doc.ttArray[0].ttMisurati[i], truth[i]) << "right pick at " << xs[i] << " m";
                    else if (wrong[i] && judgeWrong)
                        EXPECT_EQ(doc.ttArray[0].ttMisurati[i], -99.0) << "wrong pick at " << xs[i] << " m";
                }
            }
}

namespace {

// The picks of one side, given in ms at xs, as the validation leaves them (s).
std::vector<double> validatedSide(const std::vector<double>& xs, const std::vector<double>& ms)
{
    std::vector<double> picks;
    for (double t : ms)
        picks.push_back(t / 1000.0);
    TomoDocument doc = surveyOf(0.0, xs, picks);
    testing::internal::CaptureStdout();
    doc.validatePicks(0);
    testing::internal::GetCapturedStdout();
    return doc.ttArray[0].ttMisurati;
}

}  // namespace

// The first stretch of the curve starts at the source: a line through the
// far picks of a later, slower wave that misses the source by 35 ms would
// cost the near right picks little, each being merely late of it, and take
// them all down (picks of a 16-bit shot whose far head waves round away).
TEST(ValidatePicks, TheCurveStartsAtTheSource)
{
    const std::vector<double> xs = {1.79,  4.29,  6.79,  9.29,  11.79, 14.29, 16.79, 19.29, 21.79, 24.29,
                                    26.79, 29.29, 31.79, 34.29, 36.79, 39.29, 41.79, 44.29, 46.79};
    const std::vector<double> ms = {3.81,  9.19,  14.56, 17.00, 18.81, 20.69, 22.62, 24.56, 26.81, 28.94,
                                    58.38, 64.25, 69.56, 75.06, 81.06, 86.38, 92.56, 98.25, 103.88};
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(kept[i], i < 10 ? ms[i] / 1000.0 : -99.0) << "at " << xs[i] << " m";
}

// Far picks of the later direct wave, where the head wave came first, and
// the head wave's first picks lie near a line meeting offset 0 33 ms before
// the source; as the cheapest line of the stretch beyond the direct wave it
// hid the head wave there, and one line from the source took the far picks
// and left the head wave off (a 16-bit shot whose far head waves round away).
TEST(ValidatePicks, TheLastStretchIsAHeadWave)
{
    const std::vector<double> xs = {0.73, 5.73, 10.73, 15.73, 20.73, 25.73, 30.73, 35.73, 40.73, 45.73};
    const std::vector<double> ms = {1.5, 14.5, 19.5, 22.5, 25.5, 67.0, 80.0, 93.0, 106.0, 119.5};
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(kept[i], i < 5 ? ms[i] / 1000.0 : -99.0) << "at " << xs[i] << " m";
}

// Four picks of the direct wave, five of the head wave beyond 12 m, then
// eight of the later direct wave on the line of the first four: one line
// from the source holds twelve of them and misses the head wave early,
// which then overtakes it; the right curve bends onto the head wave and
// leaves the far picks off.
TEST(ValidatePicks, ALineOvertakenByAHeadWaveHoldsNothingBeyond)
{
    const std::vector<double> xs = {0.81,  3.81,  6.81,  9.81,  12.81, 15.81, 18.81, 21.81, 24.81,
                                    27.81, 30.81, 33.81, 36.81, 39.81, 42.81, 45.81, 48.81};
    const std::vector<double> ms = {2.12,  10.12, 18.25, 26.25, 29.25,  31.88,  33.12,  34.12, 35.12,
                                    74.75, 82.88, 90.75, 98.88, 107.00, 115.12, 123.25, 131.38};
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(kept[i], i < 9 ? ms[i] / 1000.0 : -99.0) << "at " << xs[i] << " m";
}

// Direct-wave picks to 8 m, head-wave picks to 13 m within the direct line's
// tolerance, then mostly picks of the later direct wave and, at 19.94 m, one
// of the head wave: one stretch holds them all, and its line refitted on the
// direct wave, which most of them follow, found the head-wave pick off it
// (a shot with every nuisance at once).
TEST(ValidatePicks, PicksEarlyOfARefittedStretchItsLineHeldStayOn)
{
    const std::vector<double> xs = {0.94,  1.94,  2.94,  3.94,  4.94,  5.94,  6.94,  7.94,  8.94,  9.94,  10.94, 11.94,
                                    12.94, 13.94, 14.94, 15.94, 16.94, 18.94, 19.94, 20.94, 21.94, 22.94, 23.94};
    const std::vector<double> ms = {2.00,  4.00,  6.00,  8.00,  10.00, 12.00,  14.00, 16.00, 17.00,  17.75,  18.25, 19.00,
                                    19.75, 83.50, 30.25, 32.25, 75.75, 112.25, 24.75, 42.50, 44.25, 103.25, 103.25};
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (i < 13 || i == 18)
            EXPECT_EQ(kept[i], ms[i] / 1000.0) << "at " << xs[i] << " m";
    // The picks of a much later wave stay off.
    for (std::size_t i : {13, 16, 17})
        EXPECT_EQ(kept[i], -99.0) << "at " << xs[i] << " m";
}

// Direct-wave picks to 7.4 m, head-wave picks from 8.4 to 13.4 m (from
// 9.4 m on 3 to 10 ms early of the direct wave, yet within its 30 %
// tolerance), then picks of the later direct wave on its line with one
// head-wave pick at 16.4 m among them (hum off the mains at 16 kHz): one line
// from the source held all but that one, which it rejected. The head-wave
// run overtakes the line, and every head-wave pick stays: nor may a stretch
// that starts within the run, missing its first picks as early, follow the
// line beyond it.
TEST(ValidatePicks, AHeadWaveWithinTheDirectWavesToleranceStillOvertakesIt)
{
    const std::vector<double> xs = {0.37,  1.37,  2.37,  3.37,  4.37,  5.37,  6.37,  7.37,
                                    8.37,  9.37,  10.37, 11.37, 12.37, 13.37, 14.37, 15.37,
                                    16.37, 17.37, 18.37, 19.37, 20.37, 21.37, 22.37, 23.37};
    const std::vector<double> ms = {1.00,  3.62,  6.00,  8.44,  10.88, 13.12, 15.75, 17.88,
                                    18.69, 19.62, 20.69, 21.31, 21.75, 22.88, 34.94, 34.75,
                                    25.00, 42.19, 44.56, 47.25, 49.62, 52.19, 54.50, 56.94};
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (i < 14 || i == 16)
            EXPECT_EQ(kept[i], ms[i] / 1000.0) << "at " << xs[i] << " m";
}

// Head-wave picks from the first receiver on, then picks of a much later,
// slower wave on a line from the source (every nuisance at once, 1 ms): the
// head wave's run starts at 1.9 m, with no receiver before it on the slow
// line but the source, and still overtakes that line.
TEST(ValidatePicks, AHeadWaveFromTheFirstReceiverOvertakesALineFromTheSource)
{
    const std::vector<double> xs = {1.87, 4.87, 7.87, 10.87, 13.87, 16.87, 19.87, 22.87, 25.87, 28.87, 31.87, 34.87};
    const std::vector<double> ms = {4.0, 11.0, 15.0, 17.0, 65.0, 85.0, 89.0, 101.0, 141.0, 116.0, 154.0, 161.0};
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(kept[i], i < 4 ? ms[i] / 1000.0 : -99.0) << "at " << xs[i] << " m";
}

// Direct-wave picks to 6.7 m, where the head wave starts to arrive first
// barely (1.9 ms) early of the direct wave's line; head-wave picks at 9.7 and
// 12.7 m far early of it; then mostly picks of the later direct wave, with
// one more head-wave pick at 24.7 m (every nuisance at once at 16 kHz). The
// two far early picks alone are no run, and one line from the source took
// the late picks and rejected the head wave; with the pick at 6.7 m they
// are one, and the head wave overtakes the line.
TEST(ValidatePicks, AHeadWaveRunStartsWhereItIsBarelyEarly)
{
    const std::vector<double> xs = {3.72, 6.72, 9.72, 12.72, 15.72, 18.72, 21.72, 24.72, 27.72, 30.72, 33.72};
    const std::vector<double> ms = {7.75, 12.06, 13.88, 15.69, 32.62, 38.94, 45.19, 22.88, 57.69, 63.62, 69.88};
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(kept[i], i < 4 || i == 7 ? ms[i] / 1000.0 : -99.0) << "at " << xs[i] << " m";
}

// Smooth first arrivals that no few straight stretches follow, exact picks
// at 24 receivers every 2 m from 1.5 m: every pick is kept. A direct wave
// whose slowness rises along the line from 1/1000 (or 1/1500) to 1/300 s/m,
// so that the velocity seen from the source falls to under half the one seen
// near it; a wave whose times undulate 8 ms about a line at 800 m/s, so that
// the side's last picks lie off any stretch.
TEST(ValidatePicks, SmoothCurvesKeepEveryPick)
{
    const struct {
        const char* name;
        double (*time)(double x);
    } curves[] = {
        {"slowness rising from 1/1000 s/m",
         [](double x) { return x / 1000.0 + (1.0 / 300.0 - 1.0 / 1000.0) * x * x / (2.0 * 47.5); }},
        {"slowness rising from 1/1500 s/m",
         [](double x) { return x / 1500.0 + (1.0 / 300.0 - 1.0 / 1500.0) * x * x / (2.0 * 47.5); }},
        {"undulating about 800 m/s", [](double x) { return x / 800.0 + 0.008 * std::sin(x / 6.0); }},
    };
    for (const auto& curve : curves) {
        SCOPED_TRACE(curve.name);
        std::vector<double> xs, ms;
        for (int i = 0; i < 24; ++i) {
            xs.push_back(1.5 + 2.0 * i);
            ms.push_back(1000.0 * curve.time(xs.back()));
        }
        const std::vector<double> kept = validatedSide(xs, ms);
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(kept[i], ms[i] / 1000.0) << "at " << xs[i] << " m";
    }
}

namespace {

// The picks of the shot below, ms at 1-95 m every 2 m.
std::vector<double> headWaveUnderTheDirectWave()
{
    return {5.50,   9.00,   13.25,  17.25,  20.75,  24.75,  28.75,  33.00,  37.50,  40.75,  45.25,  48.50,
            53.50,  57.50,  60.50,  62.50,  67.25,  61.50,  62.25,  76.75,  81.75,  84.25,  88.50,  92.50,
            96.50,  100.50, 105.00, 109.75, 114.25, 118.00, 122.25, 126.50, 130.50, 134.75, 70.50,  71.50,
            72.25,  73.50,  72.75,  156.00, 75.50,  163.75, 170.25, 174.00, 176.75, 179.50, 183.50, 187.75};
}

}  // namespace

// A refractor dipping from 12 m under the source to 3 m under the far end,
// 500 over 2000 m/s, its head wave a hundredth of the direct wave at SNR 5
// (a wave-equation shot, 0.25 ms): the picks follow the direct wave to 33 m,
// hold the head wave at 35-37 m and 69-81 m, and the much stronger direct
// wave everywhere else, on one straight line from the source. The head
// wave's run at 69-77 m predicts the far receivers' arrivals 80 ms before
// those picks: the direct wave's picks later than its line are off, however
// coherent, and the head wave's picks are on.
TEST(ValidatePicks, ADirectWaveLaterThanAHeadWaveRunIsNoFirstArrival)
{
    std::vector<double> xs;
    for (int i = 0; i < 48; ++i)
        xs.push_back(1.0 + 2.0 * i);
    const std::vector<double> ms = headWaveUnderTheDirectWave();
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const bool head = (xs[i] >= 69.0 && xs[i] <= 77.0) || xs[i] == 81.0;
        const bool lateDirect = xs[i] >= 41.0 && !head;
        if (head || lateDirect)
            EXPECT_EQ(kept[i], head ? ms[i] / 1000.0 : -99.0) << "at " << xs[i] << " m";
    }
}

namespace {

// The shot of the test above with its head wave's far run cut to three
// picks (69-73 m, at the given times), the direct wave's picks taking the
// other far receivers, validated: the run's picks and the head wave's at
// 35-37 m are on, the direct wave's beyond 39 m off.
void expectThreePickRunFollowed(double at69, double at71, double at73)
{
    std::vector<double> xs;
    for (int i = 0; i < 48; ++i)
        xs.push_back(1.0 + 2.0 * i);
    std::vector<double> ms = headWaveUnderTheDirectWave();
    const double run[] = {at69, at71, at73, 147.75, 151.75, 156.00, 160.00};  // 69-81 m
    std::copy(std::begin(run), std::end(run), ms.begin() + 34);
    const std::vector<double> kept = validatedSide(xs, ms);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const bool head = (xs[i] >= 69.0 && xs[i] <= 73.0) || xs[i] == 35.0 || xs[i] == 37.0;
        if (head || xs[i] >= 39.0)
            EXPECT_EQ(kept[i], head ? ms[i] / 1000.0 : -99.0) << "at " << xs[i] << " m";
    }
}

}  // namespace

// Three picks in a row early of the direct wave's line, on a faster line of
// their own, are a head wave's run: the direct wave's picks later than it
// are off.
TEST(ValidatePicks, AHeadWaveRunOfThreePicksOvertakesTheDirectWave)
{
    expectThreePickRunFollowed(70.50, 71.50, 72.25);
}

// A run of three picks through its first and last pick leans with their
// errors: here 0.2 ms a pick make its line 1670 m/s where the head wave
// runs at 2000, and the head wave's right picks at 35-37 m lie 11 ms late of
// it, under its tolerance there (30 % of its time, 15 ms). They stay on; the
// direct wave's picks beyond 39 m, 24 ms and more late, are off.
TEST(ValidatePicks, PicksLateOfAHeadWaveRunWithinItsToleranceStayOn)
{
    expectThreePickRunFollowed(70.50, 71.70, 72.90);
}


namespace {

// The direct wave (600 m/s) at 24 receivers every 2 m from 1 m, validated
// for each burst that reaches the receivers at 41-45 m at a time at 41 m of
// the range given (ms) with a moveout of 0.25 to 0.5 ms/m. check(xs, ms,
// kept, burst) is called for each, burst telling the burst's receivers.
template <class Check>
void forEachBurst(double earliest, double latest, double step, Check check)
{
    std::vector<double> xs, direct;
    for (int i = 0; i < 24; ++i) {
        xs.push_back(1.0 + 2.0 * i);
        direct.push_back(xs.back() / 0.6);
    }
    auto burst = [](std::size_t i) { return i >= 20 && i <= 22; };
    for (double moveout : {0.25, 0.375, 0.5})
        for (double at41 = earliest; at41 <= latest; at41 += step) {
            SCOPED_TRACE("burst at 41 m at " + std::to_string(at41) + " ms, " + std::to_string(moveout) + " ms/m");
            std::vector<double> ms = direct;
            for (std::size_t i = 0; i < xs.size(); ++i)
                if (burst(i))
                    ms[i] = at41 + moveout * (xs[i] - 41.0);
            check(xs, ms, validatedSide(xs, ms), burst);
        }
}

}  // namespace

// A burst that reaches three far receivers (41-45 m) before the direct wave
// (600 m/s, 24 receivers every 2 m from 1 m), with a moveout of 0.25 to
// 0.5 ms/m: its picks lie on a line 2000-4000 m/s fast that meets offset 0
// after the source, as a head wave's would. A head wave would come first
// from where that line crosses the direct wave's on, yet the direct wave's
// picks from there to the burst lie later than its line and no pick ahead
// of the burst lies on it: every direct-wave pick is kept, and the burst's
// picks, early of the direct wave's line by more than its tolerance, are
// off.
TEST(ValidatePicks, ABurstAtAFewFarReceiversIsNoHeadWave)
{
    forEachBurst(11.0, 41.0, 3.0, [](const auto& xs, const auto& ms, const auto& kept, auto burst) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(kept[i], burst(i) ? -99.0 : ms[i] / 1000.0) << "at " << xs[i] << " m";
    });
}

// The burst of the test above coming later, 44-58 ms at 41 m, where its
// picks lie within the direct wave's tolerance or just clear of it: its fast
// line, drawn as the side's last stretch, would take the right pick beyond
// it (47 m), and the right picks at 37-39 m, late of that line, off. Every
// direct-wave pick is kept.
TEST(ValidatePicks, ABurstWithinTheDirectWavesToleranceEndsNoStretch)
{
    forEachBurst(44.0, 58.0, 1.0, [](const auto& xs, const auto& ms, const auto& kept, auto burst) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (!burst(i))
                EXPECT_EQ(kept[i], ms[i] / 1000.0) << "at " << xs[i] << " m";
    });
}

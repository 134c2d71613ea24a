// A weak first arrival a few milliseconds ahead of a far stronger one (a P
// ahead of its S, a head wave ahead of the direct wave past the crossover):
// the change point around the rise lies where the stronger one begins, and
// the onset is moved back to the weak one where the samples between stand
// clear of white noise.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "document/picking/onset_picking.h"
#include "pick_conditions.h"
#include "pick_scenarios.h"

namespace {

// White noise of unit deviation, a minimum-phase arrival of peak `weak` at
// sample `onset` and one of peak `strong` `lag` samples after it.
std::vector<double> weakAheadOfStrong(std::size_t n, std::size_t onset, std::size_t lag, double dt, double weak,
                                      double strong, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<double> s(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) * dt;
        s[k] = gauss(random) + weak * layered::minimumPhase(t - static_cast<double>(onset) * dt, 60.0) +
               strong * layered::minimumPhase(t - static_cast<double>(onset + lag) * dt, 40.0);
    }
    return s;
}

}  // namespace

// A P of three times the noise's deviation, 5 ms ahead of an arrival 40
// times stronger: the window after the crossing holds both, and the change
// point lies where the strong one begins (5 ms late); the P is picked within
// 1.5 ms of its onset.
TEST(ArrivalAhead, AWeakArrivalAheadOfAStrongerOneIsPicked)
{
    const double dt = 0.00025;
    const std::size_t onset = 160, lag = 20;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<double> s = weakAheadOfStrong(400, onset, lag, dt, 3.0, 120.0, seed);
        const int pick = firstBreakSample(s, dt, 0);
        ASSERT_GE(pick, 0);
        EXPECT_NEAR(pick * dt, onset * dt, 0.0015);
    }
}

namespace {

struct DrawnTrace {
    const char* set;  // "elastic", "wave" or "geology"
    const char* condition;
    double dt;  // the geology's shots carry their own
    int draw;
    std::size_t trace;
};

// The trace's pick and true first arrival, s.
std::pair<double, double> pickOf(const DrawnTrace& k)
{
    const std::string set = k.set;
    wave::Shot drawn;
    if (set == "geology") {
        for (const geology::Condition& c : geology::conditions())
            if (c.name == k.condition)
                drawn.shot = geology::drawShot(c, 5000 + static_cast<unsigned>(k.draw) * 53).shot;
    } else if (set == "elastic") {
        for (const elastic::Condition& c : elastic::conditions())
            if (c.name == k.condition)
                drawn = elastic::drawShot(c, elastic::shotXs()[static_cast<std::size_t>(k.draw / conditions::kWaveNoiseDraws)],
                                          k.dt, conditions::modelledSeed(k.draw, k.dt));
    } else {
        for (const wave::Condition& c : wave::conditions())
            if (c.name == k.condition)
                drawn = wave::drawShot(c, wave::shotXs(c.ground)[static_cast<std::size_t>(k.draw / conditions::kWaveNoiseDraws)],
                                       k.dt, conditions::modelledSeed(k.draw, k.dt));
    }
    const TomoDocument& doc = drawn.shot.doc;
    if (doc.traceSets.empty() || k.trace >= doc.traceSets[0].traceSet.size())
        return {-1.0, 0.0};
    const SeismicTrace& trace = doc.traceSets[0].traceSet[k.trace];
    const double dt = trace.sampleInterval;
    const int pick = firstBreakSample(trace.samples, dt, doc.earliestSample(0, static_cast<unsigned>(k.trace)));
    return {pick < 0 ? -1.0 : pick * dt, drawn.shot.arrivals[k.trace]};
}

void expectWithin3ms(const DrawnTrace& k)
{
    SCOPED_TRACE(std::string(k.set) + " " + k.condition + " " + std::to_string(k.dt) + " draw " +
                 std::to_string(k.draw) + " trace " + std::to_string(k.trace));
    const auto [pick, truth] = pickOf(k);
    ASSERT_GE(pick, 0.0);
    EXPECT_NEAR(pick, truth, corpus::kTolerance);
}

// A trace of a layered shot picked with its shot, within 3 ms of its
// first arrival.
void expectLayeredWithin3ms(const char* condition, double dt, int shot, std::size_t trace)
{
    SCOPED_TRACE(std::string(condition) + " " + std::to_string(dt) + " shot " + std::to_string(shot) + " trace " +
                 std::to_string(trace));
    layered::Shot drawn = conditions::layeredDraw(condition, shot, dt);
    ASSERT_GT(drawn.shot.arrivals.size(), trace) << "no such condition";
    picks::pickShot(drawn.shot.doc, false, false);
    const double pick = drawn.shot.doc.ttArray[0].ttMisurati[trace];
    ASSERT_GT(pick, 0.0);
    EXPECT_NEAR(pick, drawn.shot.arrivals[trace], corpus::kTolerance);
}

}  // namespace

// Elastic shots over the weathering layer under white noise: 10.5-12.5 m
// out, past the crossover, the head wave comes 2-5 ms ahead of the direct
// wave of the layer, many times stronger, and was picked 4.7-5.7 ms late on
// it; it is picked within 1 ms.
TEST(ArrivalAhead, AHeadWaveAheadOfTheDirectWaveOfTheWeatheringLayer)
{
    for (const DrawnTrace& k : {DrawnTrace{"elastic", "weathering_white_snr10", 0.00025, 2, 13},
                                DrawnTrace{"elastic", "weathering_white_snr10", 0.00025, 2, 36},
                                DrawnTrace{"elastic", "weathering_white_snr10", 0.00025, 3, 34},
                                DrawnTrace{"elastic", "weathering_white_snr10", 0.00025, 3, 36}})
        expectWithin3ms(k);
}

// Elastic shots over the uniform ground: 3-6 m out the P comes a few ms
// after the record's start and 3-6 ms ahead of its S, many times stronger,
// whose coda fills the record's quietest stretch; the noise's usual level,
// measured there, stood over the P and the S was picked. The noise measured
// before the P tells its level; the P is picked within 3 ms.
TEST(ArrivalAhead, ANearPAheadOfItsSWhereTheRecordsQuietestStretchHoldsArrivals)
{
    for (const DrawnTrace& k : {DrawnTrace{"elastic", "uniform_field_noise_snr10", 0.00025, 1, 2},
                                DrawnTrace{"elastic", "uniform_field_noise_snr10", 0.00025, 1, 5},
                                DrawnTrace{"elastic", "uniform_field_noise_snr10", 0.00025, 2, 18},
                                DrawnTrace{"elastic", "uniform_field_noise_snr5", 0.00025, 1, 5},
                                DrawnTrace{"elastic", "uniform_white_snr10", 0.000125, 1, 4}})
        expectWithin3ms(k);
}

// Elastic shots 3-8 m out under white noise and, 16 m out, over the
// weathering layer: the P is an emergent pulse about four times the noise
// whose 5 ms energy ratio crosses the bar only once the S (or the layer's
// direct wave) enters the window, so the crossing lies past the P's first
// samples and a whole window of noise before a split after it holds the P.
// The split is looked for from two windows before the crossing, against the
// noise before the split, and each is picked within 3 ms where the stronger
// arrival was picked 5-6 ms late.
TEST(ArrivalAhead, APWhoseRatioCrossesOnlyAsItsSEntersTheWindow)
{
    expectWithin3ms({"elastic", "uniform_white_snr10", 0.00025, 3, 30});
    expectWithin3ms({"elastic", "uniform_white_snr5", 0.00025, 2, 16});
    expectWithin3ms({"elastic", "uniform_field_noise_snr10", 0.00025, 1, 6});
    expectWithin3ms({"elastic", "weathering_white_snr5", 0.00025, 2, 10});
}

// The same on samples averaged in pairs, where the P stood eight times over
// the white noise (twice the least ratio: the recorded samples hold twice
// that noise) while the recorded samples' own check fell short of the
// least ratio: the averaged onset is kept, within 3 ms, where the S 6 ms
// late was taken. Where the averaged samples' weak arrival stood less (a
// layered trace recorded every 0.0625 ms, whose averages put it 4.4 ms
// early on a swell of the noise), the recorded samples' check decides.
TEST(ArrivalAhead, APHeardOnTheAveragedSamplesIsKeptOnTheRecordedOnes)
{
    expectWithin3ms({"elastic", "uniform_white_snr10", 0.00025, 2, 17});
    expectLayeredWithin3ms("spreading_snrfar10", 0.0000625, 4, 15);
}

// Near traces under white noise, the P 5-7.5 ms into the record: the
// record's start runs on into the emergent P, too short to tell that the
// noise is white, and its quietest stretch is the S's coda, which crosses
// zero as no white noise does. The window before the split, from the
// record's start, crosses as white noise does, on the recorded samples and
// on their averages in pairs (records every 0.125 ms), and the P is picked
// within 3 ms where the S was picked 5-9 ms late.
TEST(ArrivalAhead, APUnderWhiteNoiseWhoseRecordStartsTooShortToTellIt)
{
    expectWithin3ms({"elastic", "gradient_white_snr5", 0.00025, 2, 20});
    expectWithin3ms({"elastic", "gradient_white_snr5", 0.00025, 3, 19});
    expectWithin3ms({"elastic", "gradient_white_snr5", 0.000125, 3, 27});
    expectWithin3ms({"elastic", "uniform_white_snr10", 0.000125, 2, 18});
}

// What a hum fitted to the noise before the first rise left crosses its
// median as its error does, white or not, and swells as it: on the layered
// shots under every noise at once, a trace whose fit error crossed as white
// noise does over the window before a swell of it was picked there, 3.5 ms
// early, and under a 40 Hz hum a swell of the error two windows before the
// crossing was taken for a weak arrival, 6.6 ms early. Only samples no fit
// left tell, and both are picked within 3 ms.
TEST(ArrivalAhead, WhatAHumFitLeftTellsNoWhiteNoise)
{
    expectLayeredWithin3ms("everything", 0.00025, 4, 36);
    expectLayeredWithin3ms("hum_40hz", 0.00025, 0, 2);
}

// Where no weak arrival runs ahead, the onset stays, each of these picked
// within 3 ms where moving back put it 3-4 ms early: under the field line's
// noise (white at the record's start, not along the record) a swell of the
// noise ahead of the P rises over it as much as a weak arrival would; on the
// recorded samples of a trace heard on its samples averaged in pairs (twice
// their white noise), a few of the arrival's first samples behind the
// change point lift the stretch before it as much; at 0.5 ms sampling, a
// stretch of noise whose level lies under the noise's usual one, or shorter
// than a detector window, tells too low a level.
TEST(ArrivalAhead, NoArrivalAheadWhereNoiseOrTheArrivalsOwnStartRises)
{
    for (const DrawnTrace& k : {DrawnTrace{"elastic", "weathering_field_noise_snr10", 0.000125, 2, 9},
                                DrawnTrace{"elastic", "weathering_field_noise_snr10", 0.000125, 0, 13},
                                DrawnTrace{"wave", "hidden_low_velocity_layer_snr10", 0.00025, 0, 2},
                                DrawnTrace{"geology", "lateral_2800_1600_snr10", 0.0, 0, 26},
                                DrawnTrace{"geology", "bedrock_5000_6000_snr10", 0.0, 10, 39},
                                DrawnTrace{"geology", "falling_snr10", 0.0, 18, 4}})
        expectWithin3ms(k);
}

// The field line's noise, recorded every 0.0625 ms, crosses zero on 30 % of
// its quietest stretch's samples: white enough for one recorded sample, but
// the working samples (averages of four) keep its swells. On shot 101's
// eighth trace such a swell 3.5 ms ahead of the pick rose over the noise
// as a weak arrival would, and moving the raw pick back there put it 3.5 ms
// from the band-passed trace's; they agree within 2 ms.
TEST(ArrivalAhead, TheFieldLinesNoiseAveragedToTheWorkingSamplesIsNoWhiteNoise)
{
    const std::string folder = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";
    TomoDocument raw, filtered;
    ASSERT_TRUE(picks::loadFieldShot(folder, 101, raw));
    ASSERT_TRUE(picks::loadFieldShot(folder, 101, filtered));
    ASSERT_TRUE(picks::processShot(filtered, picks::Processing::BandPass));
    picks::pickShot(raw, false, false);
    picks::pickShot(filtered, true, false);
    const double a = raw.ttArray[0].ttMisurati[7], b = filtered.ttArray[0].ttMisurati[7];
    ASSERT_GT(a, 0.0);
    ASSERT_GT(b, 0.0);
    EXPECT_NEAR(a, b, 0.002);
}

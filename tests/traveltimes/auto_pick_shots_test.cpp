// AutoPick over many shots (autoPickShots): the same picks on any number of
// threads, cancel between shots, the shot context kept while nothing it was
// worked out of changed, and no unsound pick whatever the header said.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <random>
#include <streambuf>

#include "common/thread_refusals.h"
#include "document/tomodocument.h"
#include "platform/thread_start.h"

namespace {

constexpr double kDt = 0.00025;
constexpr std::size_t kTraces = 12;
constexpr std::size_t kSamples = 2000;

// Noise, then a decaying 60 Hz wavelet at offset / 600 m/s + 5 ms.
std::vector<double> traceAt(double offset, std::mt19937& random)
{
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<double> s(kSamples);
    const double arrival = offset / 600.0 + 0.005;
    for (std::size_t k = 0; k < kSamples; ++k) {
        const double t = static_cast<double>(k) * kDt - arrival;
        s[k] = noise(random) + (t >= 0.0 ? std::sin(2.0 * M_PI * 60.0 * t) * std::exp(-t / 0.05) : 0.0);
    }
    return s;
}

// `shots` shots over one spread of receivers 2 m apart, each shot at its
// own position, never picked.
TomoDocument survey(std::size_t shots)
{
    TomoDocument doc;
    GeophoneString spread;
    for (std::size_t i = 0; i < kTraces; ++i)
        spread.push_back({2.0 * static_cast<double>(i), 0.0});
    doc.goephonesStringSet.push_back(spread);
    std::mt19937 random(5);
    for (std::size_t s = 0; s < shots; ++s) {
        const double shotX = -1.0 - 3.0 * static_cast<double>(s);
        TraceSet set;
        for (std::size_t i = 0; i < kTraces; ++i) {
            SeismicTrace trace;
            trace.waveType = 3;
            trace.sampleInterval = kDt;
            trace.samples = traceAt(spread[i].x - shotX, random);
            set.traceSet.push_back(trace);
        }
        doc.traceSets.push_back(set);
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.traceSetID = static_cast<int>(s);
        shot.shotPos2d = {shotX, 0.0};
        shot.ttMisurati.assign(kTraces, 0.0);
        shot.ttCalcolati.assign(kTraces, -1.0);
        doc.ttArray.push_back(shot);
        AttenuationRecord record(kTraces, nullptr);
        record.indexStesa = 0;
        record.traceSetID = static_cast<int>(s);
        record.shotPos2d = shot.shotPos2d;
        doc.att_array.push_back(record);
    }
    return doc;
}

std::vector<std::size_t> everyShot(const TomoDocument& doc)
{
    std::vector<std::size_t> shots;
    for (std::size_t s = 0; s < doc.traceSets.size(); ++s)
        shots.push_back(s);
    return shots;
}

struct QuietStdout {
    QuietStdout() : saved(std::cout.rdbuf(nullptr)) {}
    ~QuietStdout() { std::cout.rdbuf(saved); }
    std::streambuf* saved;
};

std::size_t pickOn(TomoDocument& doc, unsigned int threads, const std::atomic<bool>& cancel,
                   const std::function<void(std::size_t)>& done = {})
{
    QuietStdout quiet;
    return doc.autoPickShotsOn(threads, everyShot(doc), false, cancel, done);
}

}  // namespace

TEST(AutoPickShots, SamePicksOnOneThreadOnManyAndTraceByTrace)
{
    const TomoDocument original = survey(9);
    std::atomic<bool> cancel{false};
    TomoDocument one = original, many = original, byTrace = original, twice = original;
    EXPECT_EQ(pickOn(one, 1, cancel), 9u);
    EXPECT_EQ(pickOn(many, 8, cancel), 9u);
    {
        // A shot named twice is picked once.
        QuietStdout quiet;
        EXPECT_EQ(twice.autoPickShotsOn(8, {3, 5, 3, 3, 5}, false, cancel, {}), 2u);
    }
    {
        QuietStdout quiet;
        for (unsigned int s = 0; s < 9; ++s) {
            for (unsigned int i = 0; i < kTraces; ++i)
                byTrace.autoPickTrace(i, s, 0);
            byTrace.validatePicks(s);
        }
    }
    std::size_t picked = 0;
    for (std::size_t s = 0; s < 9; ++s) {
        EXPECT_EQ(one.ttArray[s].ttMisurati, many.ttArray[s].ttMisurati);
        EXPECT_EQ(one.ttArray[s].ttMisurati, byTrace.ttArray[s].ttMisurati);
        EXPECT_EQ(one.att_array[s].measured_amplitude, many.att_array[s].measured_amplitude);
        EXPECT_EQ(one.att_array[s].measured_amplitude, byTrace.att_array[s].measured_amplitude);
        if (s == 3 || s == 5)
            EXPECT_EQ(one.ttArray[s].ttMisurati, twice.ttArray[s].ttMisurati);
        for (double t : one.ttArray[s].ttMisurati)
            picked += t > 0.0 ? 1 : 0;
    }
    EXPECT_GE(picked, 9 * kTraces - 9);
}

// Shots whose thread the system refused are picked by the threads there are:
// every shot once, with the picks of one thread.
TEST(AutoPickShots, SamePicksWhenThreadsAreRefused)
{
    const TomoDocument original = survey(9);
    std::atomic<bool> cancel{false};
    TomoDocument one = original;
    ASSERT_EQ(pickOn(one, 1, cancel), 9u);
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        TomoDocument refused = original;
        RefusedThreads refusal(c.first, c.count);
        EXPECT_EQ(pickOn(refused, 8, cancel), 9u);
        EXPECT_GT(refusal.refused(), 0u);
        for (std::size_t s = 0; s < 9; ++s) {
            EXPECT_EQ(refused.ttArray[s].ttMisurati, one.ttArray[s].ttMisurati) << "shot " << s;
            EXPECT_EQ(refused.att_array[s].measured_amplitude, one.att_array[s].measured_amplitude) << "shot " << s;
        }
    }
}

// Filtered samples are picked only in the shots whose trace set holds them
// (hasFiltered), as the traces view shows them.
TEST(AutoPickShots, FilteredSamplesOnlyWhereTheSetHasThem)
{
    TomoDocument original = survey(2);
    for (TraceSet& set : original.traceSets)
        for (SeismicTrace& trace : set.traceSet) {
            // The arrival 20 ms later than on the recorded samples.
            trace.filtered.assign(trace.samples.size(), 0.0);
            std::copy(trace.samples.begin(), trace.samples.end() - 80, trace.filtered.begin() + 80);
        }
    original.traceSets[0].hasFiltered = true;
    TomoDocument together = original, apart = original;
    std::atomic<bool> cancel{false};
    {
        QuietStdout quiet;
        EXPECT_EQ(together.autoPickShotsOn(2, {0, 1}, true, cancel, {}), 2u);
        for (unsigned int s = 0; s < 2; ++s) {
            for (unsigned int i = 0; i < kTraces; ++i)
                apart.autoPickTrace(i, s, s == 0 ? 1 : 0);
            apart.validatePicks(s);
        }
    }
    EXPECT_EQ(together.ttArray[0].ttMisurati, apart.ttArray[0].ttMisurati);
    EXPECT_EQ(together.ttArray[1].ttMisurati, apart.ttArray[1].ttMisurati);
    EXPECT_NE(together.ttArray[0].ttMisurati, together.ttArray[1].ttMisurati);
}

// Cancel asked for after the second shot, or while the first shot done is
// being stored (its sixth trace has no frequency slot, and the message about
// it asks for the cancel): on one thread exactly two shots, or one, keep
// their picks; on many, the shots reported done keep theirs, each as a whole
// and as picked without a cancel, and every other shot is left as it was.
TEST(AutoPickShots, CancelKeepsTheFinishedShotsAndLeavesTheOthers)
{
    // Asks for the cancel at the first character written to it.
    struct CancelOnWrite : std::streambuf {
        explicit CancelOnWrite(std::atomic<bool>& flag) : cancel(flag) {}
        int overflow(int c) override
        {
            cancel = true;
            return c == traits_type::eof() ? 0 : c;
        }
        std::atomic<bool>& cancel;
    };
    const TomoDocument whole = [] {
        TomoDocument doc = survey(8);
        std::atomic<bool> never{false};
        pickOn(doc, 1, never);
        return doc;
    }();
    for (bool whileStoring : {false, true})
        for (unsigned int threads : {1u, 4u}) {
            SCOPED_TRACE(std::string(whileStoring ? "while a shot is stored" : "after the second shot") + ", " +
                         std::to_string(threads) + " threads");
            TomoDocument doc = survey(8);
            std::atomic<bool> cancel{false};
            CancelOnWrite asking(cancel);
            std::streambuf* errors = std::cerr.rdbuf();
            if (whileStoring) {
                for (AttenuationRecord& record : doc.att_array)
                    record.freqs.resize(5);
                std::cerr.rdbuf(&asking);
            }
            std::vector<std::size_t> reported;
            const std::size_t done = pickOn(doc, threads, cancel, [&](std::size_t count) {
                reported.push_back(count);
                if (count == 2)
                    cancel = true;
            });
            std::cerr.rdbuf(errors);
            EXPECT_EQ(done, reported.size());
            if (threads == 1)
                EXPECT_EQ(done, whileStoring ? 1u : 2u);
            std::size_t changed = 0;
            for (std::size_t s = 0; s < 8; ++s) {
                bool any = false, all = true;
                for (double t : doc.ttArray[s].ttMisurati) {
                    any = any || t != 0.0;
                    all = all && t != 0.0;
                }
                EXPECT_EQ(any, all) << "shot " << s << " was picked in part";
                if (any)
                    EXPECT_EQ(doc.ttArray[s].ttMisurati, whole.ttArray[s].ttMisurati) << "shot " << s;
                changed += any ? 1 : 0;
            }
            EXPECT_EQ(changed, done);
        }
}

// The shot context is worked out once for the shot's traces, and again only
// when the samples, the filtered choice or the geometry changed.
TEST(AutoPickShots, ShotContextIsWorkedOutAgainOnlyAfterAChange)
{
    TomoDocument doc = survey(2);
    QuietStdout quiet;
    const PickingMemo& memo = doc.traceSets[0].pickingMemo;
    auto pickShot = [&] {
        for (unsigned int i = 0; i < kTraces; ++i)
            doc.autoPickTrace(i, 0, 0);
    };
    pickShot();
    EXPECT_EQ(memo.refreshes, 1u);
    pickShot();
    EXPECT_EQ(memo.refreshes, 1u);
    EXPECT_EQ(doc.traceSets[1].pickingMemo.refreshes, 0u);  // one memo per shot

    doc.traceSets[0].markChanged();  // what AGC, filters and project loading do
    pickShot();
    EXPECT_EQ(memo.refreshes, 2u);

    doc.goephonesStringSet[0][5].x += 40.0;  // geometry: a receiver moved
    pickShot();
    EXPECT_EQ(memo.refreshes, 3u);

    doc.ttArray[0].shotPos2d.x -= 10.0;  // geometry: the shot moved
    doc.autoPickTrace(0, 0, 0);
    EXPECT_EQ(memo.refreshes, 4u);

    doc.traceSets[0].traceSet[3].filtered = doc.traceSets[0].traceSet[3].samples;
    doc.traceSets[0].traceSet[3].filtered[700] += 1.0;  // not a gain of the samples
    doc.traceSets[0].markChanged();
    doc.autoPickTrace(0, 0, 1);
    EXPECT_EQ(memo.refreshes, 5u);
    doc.autoPickTrace(1, 0, 0);  // the recorded samples again
    EXPECT_EQ(memo.refreshes, 6u);
    doc.autoPickTrace(2, 0, 0);
    EXPECT_EQ(memo.refreshes, 6u);
}

// Whatever interval or delay reaches the picker, each trace gets a pick
// inside its record, after the source's instant (never 0, "never picked"),
// that is a number, or "no pick", in about the time of an ordinary trace.
TEST(AutoPickShots, NoHeaderStopsOrFoolsThePicker)
{
    struct Case {
        const char* name;
        double dt, delay;
    };
    const Case cases[] = {
        {"ordinary", kDt, 0.0},
        {"seconds for milliseconds", 1.0, 0.0},
        {"huge interval", 1e12, 0.0},
        {"largest interval", 1e300, 0.0},
        {"record long before the source", kDt, -1000.0},
        {"record long after the source", kDt, 1000.0},
        {"delay not a number", kDt, std::nan("")},
        {"delay infinite", kDt, -HUGE_VAL},
        {"tiny interval", 1e-12, 0.0},
        // The record starts 100 ms before the source, and the nearest trace
        // rises at the source's instant: no wave crosses 1 m in no time.
        {"rise at the source's instant", kDt, -400.0 * kDt},
        {"rise a rounding before the source's instant", kDt, -400.0 * kDt - 1e-14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc = survey(1);
        for (SeismicTrace& trace : doc.traceSets[0].traceSet) {
            trace.sampleInterval = c.dt;
            trace.delay = c.delay;
        }
        if (c.delay < 0.0 && c.delay > -1.0)
            for (std::size_t k = 400; k < kSamples; ++k)
                doc.traceSets[0].traceSet[0].samples[k] += 5.0 * std::cos(2.0 * M_PI * 60.0 * kDt * (k - 400.0));
        std::atomic<bool> cancel{false};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(pickOn(doc, 1, cancel), 1u);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
        for (double t : doc.ttArray[0].ttMisurati) {
            EXPECT_FALSE(std::isnan(t));
            if (t == kNoPick || t == kRejectedPick)
                continue;
            EXPECT_GT(t, 0.0);
            EXPECT_GE(t, c.delay);
            EXPECT_LE(t, c.delay + c.dt * static_cast<double>(kSamples - 1));
        }
    }
}

TEST(ValidatePicks, APickThatIsNotANumberIsRejected)
{
    TomoDocument doc = survey(1);
    doc.ttArray[0].ttMisurati.assign(kTraces, 0.01);
    doc.ttArray[0].ttMisurati[4] = std::nan("");
    QuietStdout quiet;
    doc.validatePicks(0);
    EXPECT_EQ(doc.ttArray[0].ttMisurati[4], kRejectedPick);
}

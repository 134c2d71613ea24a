// The field line's records with the faults recorded traces carry: a few
// adjacent bad words, a first sample that is exactly zero. Neither moves a
// pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pick_scenarios.h"

namespace {

std::string fieldFolder() { return std::string(MORVELIAN_TEST_DATA) + "/field-seg2"; }

struct FieldShot {
    TomoDocument doc;
    std::vector<double> picks;  // unvalidated
};

std::vector<FieldShot>& fieldShots()
{
    static std::vector<FieldShot> shots = [] {
        std::vector<FieldShot> loaded;
        for (int number = 101; number <= 109; ++number) {
            FieldShot shot;
            if (!picks::loadFieldShot(fieldFolder(), number, shot.doc))
                return std::vector<FieldShot>{};
            TomoDocument picked = shot.doc;
            picks::pickShot(picked, false, false);
            shot.picks = picked.ttArray[0].ttMisurati;
            loaded.push_back(std::move(shot));
        }
        return loaded;
    }();
    return shots;
}

// The largest move of a pick (s) on shot s after change(trace samples, trace
// index, its clean pick); counts the picks lost or won in changedCount.
template <class Change>
double largestMove(const FieldShot& shot, Change change, int& changedCount)
{
    TomoDocument doc = shot.doc;
    std::vector<SeismicTrace>& traces = doc.traceSets[0].traceSet;
    for (std::size_t i = 0; i < traces.size(); ++i)
        change(traces[i].samples, i, shot.picks[i], traces[i].sampleInterval);
    picks::pickShot(doc, false, false);
    double largest = 0.0;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const double a = shot.picks[i], b = doc.ttArray[0].ttMisurati[i];
        if ((a > 0.0) != (b > 0.0)) {
            ++changedCount;
            continue;
        }
        if (a > 0.0)
            largest = std::max(largest, std::abs(a - b));
    }
    return largest;
}

// The samples [from, from + run) of x bridged by the straight line between
// their neighbours.
void bridge(std::vector<double>& x, std::size_t from, std::size_t run)
{
    const double a = x[from - 1], b = x[from + run];
    for (std::size_t k = 0; k < run; ++k)
        x[from + k] = a + (b - a) * static_cast<double>(k + 1) / static_cast<double>(run + 1);
}

// Where a trace of the shot gets its bad samples: half way to its pick, 20
// ms after it (in its arrivals), or 2 ms into the record on every trace (a
// fault of the recorder's block, before most traces' earliest arrival);
// mid-record where it has no pick.
enum class Where { BeforePick, AfterPick, OneTime };
std::size_t badAt(const std::vector<double>& x, double pick, double dt, Where where)
{
    const double at = where == Where::OneTime ? 0.002 / dt
                      : !(pick > 0.0)          ? 0.5 * static_cast<double>(x.size())
                      : where == Where::BeforePick ? 0.5 * pick / dt
                                                   : (pick + 0.020) / dt;
    return std::clamp<std::size_t>(static_cast<std::size_t>(at), 1, x.size() - 5);
}

}  // namespace

// Two to four adjacent absurd samples (1e30: a bad word or an overflow
// spans a few samples of a recorder's block) on every trace of the nine
// field shots, in the noise before the first break, in the arrivals after
// it or at one time on every trace: no pick is lost or won, and every pick is the one the trace gets with
// those samples bridged by the straight line between their neighbours. (Any
// change to the noise moves a pick or two: bridged, 3 samples half way to
// the pick move one of 216 by 2.25 ms, and so does halving them.)
TEST(FieldLineFaults, AdjacentBadSamplesAreBridged)
{
    ASSERT_EQ(fieldShots().size(), 9u);
    for (std::size_t run : {2u, 3u, 4u})
        for (Where where : {Where::BeforePick, Where::AfterPick, Where::OneTime}) {
            SCOPED_TRACE(std::to_string(run) + " bad samples, placing " + std::to_string(static_cast<int>(where)));
            for (std::size_t s = 0; s < fieldShots().size(); ++s) {
                const FieldShot& shot = fieldShots()[s];
                FieldShot bridged{shot.doc, {}};
                std::vector<SeismicTrace>& traces = bridged.doc.traceSets[0].traceSet;
                for (std::size_t i = 0; i < traces.size(); ++i)
                    bridge(traces[i].samples, badAt(traces[i].samples, shot.picks[i], traces[i].sampleInterval, where), run);
                TomoDocument picked = bridged.doc;
                picks::pickShot(picked, false, false);
                bridged.picks = picked.ttArray[0].ttMisurati;
                int changed = 0;
                const double moved = largestMove(
                    bridged,
                    [&](std::vector<double>& x, std::size_t i, double, double dt) {
                        const std::size_t from = badAt(x, shot.picks[i], dt, where);
                        for (std::size_t k = 0; k < run; ++k)
                            x[from + k] = k % 2 ? -1e30 : 1e30;
                    },
                    changed);
                EXPECT_EQ(changed, 0) << "shot " << 101 + s;
                EXPECT_EQ(moved, 0.0) << "shot " << 101 + s;
            }
        }
}

// A recorded trace may start at exactly zero (integer samples under quiet
// noise, a shifted trace): with the first sample of every trace of the nine
// field shots set to 0 no pick is lost or won, and none moves by more than
// 1 ms. (Shot 106's first samples hold a trigger's burst that six of its 22
// noisy traces share, one of them from sample 0 on only: without it the
// burst is one trace short of shared, and picks there move by up to 1 ms;
// every other shot's by no more than half a millisecond.)
TEST(FieldLineFaults, AFirstSampleOfZeroMovesNoPick)
{
    ASSERT_EQ(fieldShots().size(), 9u);
    for (std::size_t s = 0; s < fieldShots().size(); ++s) {
        int changed = 0;
        const double moved = largestMove(
            fieldShots()[s], [](std::vector<double>& x, std::size_t, double, double) { x[0] = 0.0; }, changed);
        EXPECT_EQ(changed, 0) << "shot " << 101 + s;
        EXPECT_LE(moved, (s == 5 ? 0.001 : 0.0005) + 1e-9) << "shot " << 101 + s;
    }
}

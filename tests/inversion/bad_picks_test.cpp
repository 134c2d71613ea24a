// A few gross pick errors do not steer the run: on picks of a known ground
// with 3 % of them moved by +10 ms the model stays as near the ground as on
// the right picks, a single moved pick leaves the section nearly as it was,
// the moved picks and only they are named, and the misfit the run shows is
// the plain root mean square of all picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "inversion/synthetic_survey.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/inversion_run.h"
#include "tomography/tomogrid.h"

namespace {

using Pick = std::pair<int, int>;  // shot, receiver

// 24 receivers 2 m apart, shots at every third receiver and the last, so that
// reciprocal pairs tell the picks' uncertainty. The picks are the engine's
// times on a grid twice as fine (synthetic::trueVelocity) plus noise of
// 0.25 ms standard deviation, uniform so that no right pick strays beyond
// three times it.
TomoDocument noisyLine()
{
    TomoDocument line;
    GeophoneString spread;
    for (int k = 0; k < 24; ++k)
        spread.push_back({2.0 * k, 0.0});
    line.goephonesStringSet.push_back(spread);
    for (int k : {0, 3, 6, 9, 12, 15, 18, 21, 23}) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = spread[std::size_t(k)];
        shot.ttMisurati.assign(spread.size(), 0.0);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        line.ttArray.push_back(shot);
    }
    TomoDocument fine = line;
    synthetic::buildStartingGrid(fine, 0.5, 40, 5);
    synthetic::setTrueModel(fine);
    fine.traceRaysThreaded(1);
    std::mt19937 random(11);
    const double half = 0.25e-3 * std::sqrt(3.0);
    std::uniform_real_distribution<double> noise(-half, half);
    for (std::size_t s = 0; s < line.ttArray.size(); ++s)
        for (std::size_t j = 0; j < spread.size(); ++j) {
            const double t = fine.ttArray[s].ttCalcolati[j];
            line.ttArray[s].ttMisurati[j] = t > 0.0 ? t + noise(random) : 0.0;
        }
    synthetic::buildStartingGrid(line, 1.0, 20, 4);
    return line;
}

// `count` picks moved by +10 ms, drawn with a fixed seed.
std::set<Pick> movePicks(TomoDocument& doc, std::size_t count)
{
    std::vector<Pick> picked;
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        for (std::size_t j = 0; j < doc.ttArray[s].ttMisurati.size(); ++j)
            if (doc.ttArray[s].ttMisurati[j] > 0.0)
                picked.emplace_back(int(s), int(j));
    std::mt19937 random(5);
    std::shuffle(picked.begin(), picked.end(), random);
    std::set<Pick> moved(picked.begin(), picked.begin() + std::ptrdiff_t(count));
    for (const Pick& p : moved)
        doc.ttArray[std::size_t(p.first)].ttMisurati[std::size_t(p.second)] += 0.010;
    return moved;
}

std::size_t pickCount(const TomoDocument& doc)
{
    std::size_t n = 0;
    for (const TravelTimeRecord& shot : doc.ttArray)
        n += std::size_t(std::count_if(shot.ttMisurati.begin(), shot.ttMisurati.end(), [](double t) { return t > 0.0; }));
    return n;
}

struct Inverted {
    TomoDocument doc;
    std::vector<double> velocity;
    std::set<Pick> named;
    double shownMs = 0.0;
};

Inverted invert(TomoDocument doc)
{
    InversionSettings settings;
    settings.externalIterations = 8;
    settings.solverIterations = 10;
    settings.smoothing = 2;
    settings.threads = 2;
    InversionRun run(doc, settings);
    EXPECT_TRUE(run.start());
    while (!run.done())
        EXPECT_TRUE(run.step());
    run.finish();
    Inverted result;
    for (const PickOutlier& o : run.outliers)
        result.named.emplace(o.shot, o.receiver);
    result.shownMs = run.misfitMs();
    for (const GridCell& cell : doc.grid->cells)
        result.velocity.push_back(1.0 / cell.slowness);
    result.doc = std::move(doc);
    return result;
}

// Mean |v - v_true| / v_true, %, over the cells both runs' rays cross.
double velocityErrorPercent(const Inverted& run, const Inverted& other)
{
    double sum = 0.0;
    int cells = 0;
    for (std::size_t i = 0; i < run.velocity.size(); ++i) {
        if (run.doc.rayHits.at(i) == 0 || other.doc.rayHits.at(i) == 0)
            continue;
        double x, depth;
        synthetic::cellCentre(run.doc, i, x, depth);
        const double truth = synthetic::trueVelocity(x, depth);
        sum += std::fabs(run.velocity[i] - truth) / truth;
        ++cells;
    }
    return cells ? sum / cells * 100.0 : NAN;
}

// Share of the cells both runs' rays cross whose velocity differs by more than 5 %, %.
double changedSharePercent(const Inverted& a, const Inverted& b)
{
    int changed = 0, cells = 0;
    for (std::size_t i = 0; i < a.velocity.size(); ++i) {
        if (a.doc.rayHits.at(i) == 0 || b.doc.rayHits.at(i) == 0)
            continue;
        ++cells;
        changed += std::fabs(a.velocity[i] - b.velocity[i]) > 0.05 * b.velocity[i];
    }
    return cells ? 100.0 * changed / cells : NAN;
}

class BadPicks : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        clean = new Inverted(invert(noisyLine()));
    }
    static void TearDownTestSuite()
    {
        delete clean;
        clean = nullptr;
    }
    static Inverted* clean;
};
Inverted* BadPicks::clean = nullptr;

TEST_F(BadPicks, ThreePerCentMovedByTenMillisecondsLeaveTheModelAndAreNamed)
{
    TomoDocument doc = noisyLine();
    const std::size_t count = std::size_t(std::lround(0.03 * double(pickCount(doc))));
    ASSERT_GE(count, 5u);
    const std::set<Pick> moved = movePicks(doc, count);
    const Inverted bad = invert(std::move(doc));

    const double cleanError = velocityErrorPercent(*clean, bad), badError = velocityErrorPercent(bad, *clean);
    // Least squares on all picks ends some 0.8 points further from the ground here.
    EXPECT_LE(badError, cleanError + 0.4) << "clean " << cleanError << " %, bad " << badError << " %";
    EXPECT_EQ(bad.named, moved) << "every moved pick named, and no right pick";
    EXPECT_TRUE(clean->named.empty()) << clean->named.size() << " right picks named on the right picks";
}

TEST_F(BadPicks, OneMovedPickLeavesTheSectionNearlyAsItWas)
{
    TomoDocument doc = noisyLine();
    const std::set<Pick> moved = movePicks(doc, 1);
    const Inverted bad = invert(std::move(doc));
    EXPECT_LT(changedSharePercent(bad, *clean), 3.0) << "share of the covered cells moved by more than 5 %";
    EXPECT_EQ(bad.named, moved);
}

TEST_F(BadPicks, TheMisfitShownIsThePlainRootMeanSquareOfAllPicks)
{
    TomoDocument doc = noisyLine();
    movePicks(doc, 6);
    const Inverted bad = invert(std::move(doc));
    // The root mean square found here, from the picked and computed times.
    EXPECT_NEAR(bad.shownMs, synthetic::travelTimeRmse(bad.doc) * 1000.0, 1e-9);
    // Six picks off by 10 ms among some two hundred: the plain figure holds them in full.
    EXPECT_GT(bad.shownMs, 1.0);
    EXPECT_NEAR(clean->shownMs, synthetic::travelTimeRmse(clean->doc) * 1000.0, 1e-9);
}

// The sums a worker adds for one ray: a pick kept adds its residual and its
// length, exactly as without any pick left out; one left out adds nothing.
TEST(BadPickWeight, APickLeftOutAddsNothingAndAKeptOneItsWholeResidual)
{
    TomoDocument doc = synthetic::pickedSurvey();
    ASSERT_TRUE(doc.grid);
    const std::size_t receiver = 12;
    const double computed = [&] {
        TomoDocument traced = doc;
        traced.traceRaysThreaded(1);
        return traced.ttArray[0].ttCalcolati[receiver];
    }();
    ASSERT_GT(computed, 0.0);
    auto sums = [&](double residual, bool leftOut) {
        TomoDocument d = doc;
        d.ttArray[0].ttMisurati[receiver] = computed - residual;
        std::vector<double> residuals(d.grid->cells.size()), lengths(residuals.size());
        DijkstraComputePathsThread worker(&d, 0, {&residuals, &lengths, nullptr, nullptr}, false);
        worker.trace();
        std::vector<char> out(receiver + 1, 0);
        out[receiver] = leftOut;
        worker.leftOut = &out;
        std::fill(residuals.begin(), residuals.end(), 0.0);
        std::fill(lengths.begin(), lengths.end(), 0.0);
        worker.accumulateReceiver(int(receiver));
        double r = 0.0, l = 0.0;
        for (std::size_t c = 0; c < residuals.size(); ++c) {
            r += residuals[c];
            l += lengths[c];
        }
        return std::array<double, 2>{r, l};  // sum of residual / L x length = the residual; L
    };
    const auto small = sums(0.0005, false), large = sums(0.020, false), out = sums(0.020, true);
    EXPECT_NEAR(small[0], 0.0005, 1e-12);
    EXPECT_NEAR(large[0], 0.020, 1e-12) << "a kept residual counts in full, however large";
    EXPECT_GT(large[1], 0.0);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0) << "nor its length: it would dilute the others' corrections";
}

}  // namespace

namespace {

// One shot of 40 receivers whose picks are their computed times plus `residual(k)`, s.
template <class Residual>
TomoDocument shotWithResiduals(Residual residual)
{
    TomoDocument doc;
    TravelTimeRecord shot;
    for (int k = 0; k < 40; ++k) {
        const double computed = 0.002 + 0.0005 * k;
        shot.ttCalcolati.push_back(computed);
        shot.ttMisurati.push_back(computed + residual(k));
    }
    doc.ttArray.push_back(shot);
    return doc;
}

std::set<int> leftOutReceivers(const TomoDocument& doc, double scaleMs)
{
    const LeftOutPicks out = grossPickErrors(doc, scaleMs);
    std::set<int> receivers;
    for (std::size_t k = 0; k < doc.ttArray[0].ttMisurati.size(); ++k)
        if (out.leftOut(0, k))
            receivers.insert(int(k));
    EXPECT_EQ(out.count, int(receivers.size()));
    return receivers;
}

// Noise of +-0.2 ms, alternating, on every pick but those the case sets.
double noise(int k) { return k % 2 ? 0.0002 : -0.0002; }

}  // namespace

// A step leaves out a pick far from both the model and its neighbours; a
// stretch of picks the model misses alike (a part of the ground it has not
// found yet), however far, stays in full.
TEST(GrossPickErrors, APickFarFromTheModelAndItsNeighboursIsLeftOutAStretchMissedAlikeIsNot)
{
    struct Case {
        const char* what;
        double (*residual)(int);
        std::set<int> leftOut;
    };
    const Case cases[] = {
        {"noise only", [](int k) { return noise(k); }, {}},
        {"one pick 10 ms late", [](int k) { return noise(k) + (k == 17 ? 0.010 : 0.0); }, {17}},
        {"two late picks apart", [](int k) { return noise(k) + (k == 5 || k == 30 ? 0.010 : 0.0); }, {5, 30}},
        {"the last pick 10 ms early", [](int k) { return noise(k) - (k == 39 ? 0.010 : 0.0); }, {39}},
        {"far picks missed by up to 8 ms alike", [](int k) { return noise(k) + (k > 25 ? 0.0006 * (k - 25) : 0.0); }, {}},
        {"a stretch 6 ms late", [](int k) { return noise(k) + (k >= 20 && k < 30 ? 0.006 : 0.0); }, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leftOutReceivers(shotWithResiduals(c.residual), 0.25), c.leftOut) << c.what;
    // Within five times the scale nothing is left out, however alone.
    EXPECT_TRUE(leftOutReceivers(shotWithResiduals([](int k) { return noise(k) + (k == 17 ? 0.010 : 0.0); }), 2.5)
                    .empty());
    EXPECT_TRUE(leftOutReceivers(shotWithResiduals([](int k) { return noise(k) + (k == 17 ? 0.010 : 0.0); }), 0.0)
                    .empty())
        << "no scale, no judgement";
}

/*
 * Tests TomoDocument's inversion on one-cell grids and on synthetic surveys. The slowness and
 * attenuation correction rules are checked case by case with worked numbers. Repeated
 * runTomography steps must lower the travel-time misfit each time and recover the synthetic
 * velocities in covered cells. Further tests require the same models, rays and counts whatever the
 * thread count, even when threads are refused. They also check that rayHits counts the rays of the
 * forward pass, that a document without a grid is left alone, and that a stopped step leaves no
 * trace.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/thread_refusals.h"
#include "document/tomodocument.h"
#include "platform/splines.h"
#include "platform/thread_start.h"
#include "synthetic_survey.h"
#include "tomography/tomogrid.h"

namespace {

// A one-cell document for the correction rules.
TomoDocument oneCell(double velocity)
{
    Splines::LinearSpline flat;
    flat.build(std::vector<double>{0.0, 10.0}, std::vector<double>{0.0, 0.0});
    TomoDocument doc;
    // The grid has one row and one column of side 1.0, and the given velocity is its only
    // slowness. The two-point line at zero elevation over 0..10 serves as flat topography.
    doc.grid.reset(new TomoGrid(1, 1, 3, 1.0, std::vector<double>{1.0 / velocity}, flat));
    return doc;
}

}  // namespace

TEST(SlownessUpdate, CorrectionRules)
{
    const struct {
        double velocity, meanResidual, expectedVelocity;
    } cases[] = {
        {500.0, 0.0005, 625.0},   // plain relaxed correction
        {500.0, 0.0015, 750.0},   // velocity may rise by half at most
        {500.0, 0.0025, 500.0},   // the full correction would be negative: left alone
        {500.0, 0.002, 750.0},    // 1 / 0 is +infinity: corrected, then limited
        {500.0, -0.003, 250.0},   // velocity may fall by half at most
        {500.0, 0.0, 500.0},      // no residual
        {3000.0, 0.00008333333333333333, 3500.0},  // 4000 m/s capped by the maximum
        {300.0, -0.00208333333333333333, 250.0},   // 200 m/s raised to the minimum
    };
    for (const auto& c : cases) {
        TomoDocument doc = oneCell(c.velocity);
        // Relaxation 0.8 for the first cases; the limit cases use 1.
        const bool limits = c.velocity != 500.0;
        // The residual passed is the mean times the length 2, so the per-length residual the
        // update works from is meanResidual itself.
        doc.updateSlowness({c.meanResidual * 2.0}, {2.0}, limits ? 1.0 : 0.8);
        EXPECT_NEAR(1.0 / doc.grid->cells[0].slowness, c.expectedVelocity, 1e-6)
            << c.velocity << " " << c.meanResidual;
    }
    // A zero length marks a cell that no ray crosses, so its slowness must stay exactly 1 / 500.
    TomoDocument uncrossed = oneCell(500.0);
    uncrossed.updateSlowness({0.0}, {0.0}, 0.8);
    EXPECT_EQ(uncrossed.grid->cells[0].slowness, 0.002);
}

TEST(AttenuationUpdate, CorrectionRules)
{
    const struct {
        double coef, perLength, length, expected;
    } cases[] = {
        {0.05, 0.01, 1.0, 0.042},   // inside [0.3, 1.8] x coef
        {0.05, 0.2, 1.0, 0.05},     // below 0.0005: left
        {0.05, -0.1, 1.0, 0.09},    // raised at most to 1.8 x coef
        {0.05, 0.055, 1.0, 0.015},  // 0.006 lowered at most to 0.3 x coef
        {0.05, 0.01, 0.0, 0.05},    // not crossed
    };
    for (const auto& c : cases) {
        TomoDocument doc = oneCell(500.0);
        doc.grid->cells[0].attenuationCoef = c.coef;
        // The correction is passed as per-length value times length, so a zero length means the
        // cell is not crossed.
        doc.updateAttenuation({c.perLength * c.length}, {c.length}, 0.8);
        EXPECT_NEAR(doc.grid->cells[0].attenuationCoef, c.expected, 1e-12) << c.perLength;
    }
}

TEST(Inversion, SyntheticModelIsRecovered)
{
    TomoDocument doc = synthetic::pickedSurvey();
    std::vector<double> rmse;
    // Eight steps run with relaxation 0.8. Every step must lower the misfit, and the last misfit
    // must be under a quarter of the first.
    for (int step = 0; step < 8; ++step) {
        doc.runTomography(3, 1, true, true, 0, false, 0.8);
        rmse.push_back(synthetic::travelTimeRmse(doc));
    }
    for (std::size_t i = 1; i < rmse.size(); ++i)
        EXPECT_LT(rmse[i], rmse[i - 1]) << "step " << i;
    EXPECT_LT(rmse.back(), 0.25 * rmse.front());

    double relativeError = 0.0;
    std::size_t covered = 0;
    // Only cells some ray crosses are compared with the true velocity at their centre. Over more
    // than 200 such cells, the mean relative error must stay under 10 %.
    for (std::size_t i = 0; i < doc.grid->cells.size(); ++i) {
        if (doc.rayHits[i] == 0)
            continue;
        double x, depth;
        synthetic::cellCentre(doc, i, x, depth);
        const double truth = synthetic::trueVelocity(x, depth);
        relativeError += std::abs(1.0 / doc.grid->cells[i].slowness - truth) / truth;
        ++covered;
    }
    ASSERT_GT(covered, 200u);
    relativeError /= double(covered);
    std::cout << "RMSE first " << rmse.front() * 1000 << " ms, last " << rmse.back() * 1000
              << " ms; mean velocity error in " << covered << " covered cells " << relativeError * 100 << " %"
              << std::endl;
    EXPECT_LT(relativeError, 0.10);
    EXPECT_TRUE(doc.has_tomographic_info);
}

TEST(Inversion, ThreadCountDoesNotChangeTheResult)
{
    TomoDocument start = synthetic::pickedSurvey();
    synthetic::addAttenuationData(start);
    std::vector<TomoDocument> runs;
    // runTomography_fast leaves the new slowness in result. The grid is rebuilt from it each step,
    // with the attenuation coefficients saved beforehand and set back on the new grid.
    for (int threads : {1, 3, 8}) {
        TomoDocument doc = start;
        for (int step = 0; step < 2; ++step) {
            std::vector<double> result;
            doc.runTomography_fast(result, threads, 3, 2, false, step == 0 ? 3 : 2, false, 0.8);
            const std::vector<double> coefficients = doc.grid->attenuationVector();
            const TomoGrid& g = *doc.grid;
            // The new grid is built before reset frees the old one, so g's members are still valid
            // when they are read.
            doc.grid.reset(new TomoGrid(g.righe, g.col, g.nV, g.aLato, result, *doc.topography));
            doc.grid->setAttenuationVector(coefficients);
        }
        runs.push_back(doc);
    }
    for (std::size_t r = 1; r < runs.size(); ++r) {
        EXPECT_EQ(runs[r].grid->slownessVector(), runs[0].grid->slownessVector());
        EXPECT_EQ(runs[r].grid->attenuationVector(), runs[0].grid->attenuationVector());
        EXPECT_EQ(runs[r].rays, runs[0].rays);
        EXPECT_EQ(runs[r].rayHits, runs[0].rayHits);
        EXPECT_EQ(runs[r].coverage, runs[0].coverage);
        EXPECT_EQ(runs[r].attenuationCoverage, runs[0].attenuationCoverage);
        for (std::size_t s = 0; s < runs[0].ttArray.size(); ++s) {
            EXPECT_EQ(runs[r].ttArray[s].ttCalcolati, runs[0].ttArray[s].ttCalcolati);
            EXPECT_EQ(runs[r].att_array[s].computed_attenuation, runs[0].att_array[s].computed_attenuation);
        }
    }
    // The attenuation model did change.
    EXPECT_NE(runs[0].grid->attenuationVector(), start.grid->attenuationVector());

    TomoDocument single = start, multi = start;
    single.runTomography(2, 3, false, true, 1, false, 0.8);
    // The two runs differ only in the third argument, and they must give the same slowness, rays
    // and hits.
    multi.runTomography(2, 3, true, true, 1, false, 0.8);
    EXPECT_EQ(single.grid->slownessVector(), multi.grid->slownessVector());
    EXPECT_EQ(single.rays, multi.rays);
    EXPECT_EQ(single.rayHits, multi.rayHits);
}

// A shot whose worker the system gives no thread is traced on the caller:
// the rays and the step are those of one thread.
TEST(Inversion, RefusedThreadsLeaveNoShotOut)
{
    const TomoDocument start = synthetic::pickedSurvey();
    TomoDocument traced = start, stepped = start;
    traced.traceRaysThreaded(1);
    std::vector<double> oneThread;
    stepped.runTomography_fast(oneThread, 1, 3, 1, true, 0, false, 0.8);
    // Each refusal case must refuse at least one thread, or the case would test nothing. The rays,
    // hits, coverage and computed times must then match the one-thread trace.
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        TomoDocument doc = start;
        {
            RefusedThreads refusal(c.first, c.count);
            doc.traceRaysThreaded(8);
            EXPECT_GT(refusal.refused(), 0u) << "trace";
        }
        EXPECT_EQ(doc.rays, traced.rays);
        EXPECT_EQ(doc.rayHits, traced.rayHits);
        EXPECT_EQ(doc.coverage, traced.coverage);
        for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
            EXPECT_EQ(doc.ttArray[s].ttCalcolati, traced.ttArray[s].ttCalcolati) << "shot " << s;
        // The step starts again from the unstepped document, so its result can be compared with
        // the one-thread step.
        doc = start;
        std::vector<double> result;
        RefusedThreads refusal(c.first, c.count);
        doc.runTomography_fast(result, 8, 3, 1, true, 0, false, 0.8);
        EXPECT_GT(refusal.refused(), 0u) << "step";
        EXPECT_EQ(result, oneThread);
        EXPECT_EQ(doc.rayHits, stepped.rayHits);
    }
}

TEST(Inversion, AStepCountsTheRaysOfItsForwardPass)
{
    TomoDocument doc = synthetic::pickedSurvey();
    TomoDocument traced = doc;
    traced.traceRaysThreaded(1);
    std::vector<double> result;
    doc.runTomography_fast(result, 2, 3, 1, true, 0, false, 0.8);
    // The hits are rays, not solver iterations: the same counts as a trace
    // of the model the step started from, whatever the iterations.
    EXPECT_EQ(doc.rayHits, traced.rayHits);
    // The forward pass must hold 24 rays per shot. A cell with more than three hits shows that the
    // counts are not just crossed-or-not flags.
    unsigned int most = 0;
    for (unsigned int h : doc.rayHits)
        most = std::max(most, h);
    EXPECT_GT(most, 3u);
    EXPECT_EQ(doc.rays.size(), doc.ttArray.size() * 24);

    // No solver iteration: the model is only smoothed (N = 0 leaves it as is).
    TomoDocument still = synthetic::pickedSurvey();
    const std::vector<double> before = still.grid->slownessVector();
    still.runTomography_fast(result, 2, 0, 0, true, 0, false, 0.8);
    EXPECT_EQ(result, before);
}

TEST(Inversion, WithoutGridNothingHappens)
{
    TomoDocument doc = synthetic::lineDocument();
    // This document has no grid, so the step returns an empty result and sets no tomographic
    // information.
    EXPECT_TRUE(doc.runTomography(3, 2, true, true, 0, false, 0.8).empty());
    EXPECT_FALSE(doc.has_tomographic_info);
}

// A step asked to stop leaves the document as the last whole step left it,
// and the next step goes on from there exactly as if no stop had come.
TEST(InversionStep, StoppedStepLeavesTheLastWholeStep)
{
    TomoDocument doc = synthetic::pickedSurvey();
    synthetic::addAttenuationData(doc);
    // The twin is copied before a stop flag is attached. It later runs two uninterrupted steps as
    // the reference.
    TomoDocument twin = doc;
    std::atomic<bool> stop{false};
    // The flag is shared by pointer, so the atomic must outlive every step that may read it.
    doc.stopRequest = &stop;
    doc.runTomography(3, 1, true, true, 3, false, 0.8);
    ASSERT_FALSE(doc.lastStepStopped);
    ASSERT_FALSE(doc.rays.empty());

    const TomoDocument whole = doc;
    const TomoGrid* gridBefore = doc.grid.get();
    stop = true;
    EXPECT_TRUE(doc.runTomography(3, 1, true, true, 3, false, 0.8).empty());
    EXPECT_TRUE(doc.lastStepStopped);
    // The grid object itself must not be replaced, not only its values.
    EXPECT_EQ(doc.grid.get(), gridBefore);
    EXPECT_EQ(doc.grid->slownessVector(), whole.grid->slownessVector());
    EXPECT_EQ(doc.grid->attenuationVector(), whole.grid->attenuationVector());
    EXPECT_EQ(doc.rays, whole.rays);
    EXPECT_EQ(doc.rayHits, whole.rayHits);
    EXPECT_EQ(doc.coverage, whole.coverage);
    EXPECT_EQ(doc.attenuationCoverage, whole.attenuationCoverage);
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
        EXPECT_EQ(doc.ttArray[s].ttCalcolati, whole.ttArray[s].ttCalcolati) << s;
        EXPECT_EQ(doc.att_array[s].computed_attenuation, whole.att_array[s].computed_attenuation) << s;
    }

    // With the flag cleared, one more step must bring doc to the model twin reaches in two steps,
    // so the stopped step left nothing behind.
    stop = false;
    doc.runTomography(3, 1, true, true, 3, false, 0.8);
    EXPECT_FALSE(doc.lastStepStopped);
    for (int step = 0; step < 2; ++step)
        twin.runTomography(3, 1, true, true, 3, false, 0.8);
    EXPECT_EQ(doc.grid->slownessVector(), twin.grid->slownessVector());
    EXPECT_EQ(doc.rays, twin.rays);
}

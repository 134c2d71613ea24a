// The windowless run: the misfit it reports is that of the model each step
// reaches, no step raises it, it stops at the picks' uncertainty, every cell
// stays within the run's velocity range, and it starts from a gradient
// fitted to the picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "inversion/synthetic_survey.h"
#include "tomography/fitted_gradient.h"
#include "tomography/inversion_run.h"
#include "tomography/pick_uncertainty.h"
#include "tomography/tomogrid.h"

namespace {

InversionSettings quickSettings(int steps)
{
    InversionSettings s;
    s.externalIterations = steps;
    s.solverIterations = 5;
    s.smoothing = 2;
    s.threads = 2;
    return s;
}

// The misfit of the document's model found apart from the run: its rays
// traced again, on one thread, in a copy.
double tracedAgainMs(const TomoDocument& doc)
{
    TomoDocument copy = doc;
    copy.traceRaysThreaded(1);
    return synthetic::travelTimeRmse(copy) * 1000.0;
}

// A line of 24 receivers at 2 m over v = v0 + g z, shots at receivers, the
// picks the closed-form times with Gaussian noise of `noiseMs`.
TomoDocument gradientLine(double v0, double g, double noiseMs, unsigned seed = 7)
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k < 24; ++k)
        spread.push_back({2.0 * k, 0.0});
    doc.goephonesStringSet.push_back(spread);
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, noiseMs / 1000.0);
    const VelocityGradient law{v0, g};
    for (int k = 0; k < 24; k += 3) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = spread[std::size_t(k)];
        for (const Pos2d& receiver : spread) {
            const double offset = std::fabs(receiver.x - shot.shotPos2d.x);
            shot.ttMisurati.push_back(offset > 0.0 ? law.time(offset) + noise(random) : 0.0);
        }
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
    return doc;
}

}  // namespace

TEST(InversionRun, TheMisfitOfEveryStepIsThatOfTheModelItReached)
{
    TomoDocument doc = synthetic::pickedSurvey();
    InversionRun run(doc, quickSettings(4));
    ASSERT_TRUE(run.start());
    EXPECT_NEAR(run.misfitMs(), tracedAgainMs(doc), 1e-9) << "the starting model";
    while (!run.done()) {
        ASSERT_TRUE(run.step());
        EXPECT_NEAR(run.misfitMs(), tracedAgainMs(doc), 1e-9) << "step " << run.stepsDone();
        EXPECT_NEAR(run.misfitMs(), synthetic::travelTimeRmse(doc) * 1000.0, 1e-9)
            << "the document's computed times are those of the model reached";
    }
    ASSERT_GE(run.stepsDone(), 1);
    for (std::size_t k = 1; k < run.misfitsMs.size(); ++k)
        EXPECT_LT(run.misfitsMs[k], run.misfitsMs[k - 1]) << "step " << k << " raised the misfit";
    EXPECT_LT(run.misfitMs(), 0.5 * run.misfitsMs.front());
}

TEST(InversionRun, StopsWhenTheMisfitReachesThePicksUncertainty)
{
    TomoDocument doc = synthetic::pickedSurvey();
    TomoDocument probed = doc;
    InversionRun first(probed, quickSettings(10));
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.step());
    // An uncertainty the first step's model meets but the starting model does not.
    doc.uncertaintyGiven = true;
    doc.uncertainty = (first.misfitsMs[0] + first.misfitsMs[1]) / 2.0;
    InversionRun run(doc, quickSettings(10));
    ASSERT_TRUE(run.start());
    while (!run.done())
        ASSERT_TRUE(run.step());
    EXPECT_EQ(run.stepsDone(), 1);
    EXPECT_EQ(run.targetMs, doc.uncertainty);
    EXPECT_NE(run.stopReason.find("reached"), std::string::npos) << run.stopReason;
}

TEST(InversionRun, EveryCellStaysWithinTheRunsVelocityRangeTheStartingModelIncluded)
{
    // The default law reaches 2500 m/s and more below 20 m: far above this
    // run's maximum, as are the cells no ray crosses.
    TomoDocument doc = synthetic::lineDocument();
    synthetic::buildStartingGrid(doc, 2.0, 20, 4);
    TomoDocument fine = synthetic::pickedSurvey();
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        doc.ttArray[s].ttMisurati = fine.ttArray[s].ttMisurati;
    InversionSettings settings = quickSettings(3);
    settings.startFromPicks = false;
    settings.minVelocity = 450.0;
    settings.maxVelocity = 900.0;
    InversionRun run(doc, settings);
    ASSERT_TRUE(run.start());
    while (!run.done())
        ASSERT_TRUE(run.step());
    for (const GridCell& cell : doc.grid->cells) {
        EXPECT_GE(1.0 / cell.slowness, 450.0 - 1e-9);
        EXPECT_LE(1.0 / cell.slowness, 900.0 + 1e-9);
    }
}

TEST(InversionRun, StartsFromTheGradientTheFittedPicksTell)
{
    TomoDocument doc = gradientLine(400.0, 40.0, 0.0);
    const auto law = gradientFittedToPicks(doc, 250.0, 3500.0);
    ASSERT_TRUE(law);
    EXPECT_NEAR(law->v0, 400.0, 8.0);
    EXPECT_NEAR(law->g, 40.0, 2.0);

    // The run's grid then holds that law, not the default one.
    synthetic::buildStartingGrid(doc, 1.0, 20, 4);
    InversionRun run(doc, quickSettings(0));
    ASSERT_TRUE(run.start());
    const TomoGrid& g = *doc.grid;
    for (unsigned row : {0u, 10u, 19u})
        EXPECT_NEAR(1.0 / g.cells[row * g.col + 3].slowness, law->velocityAt((row + 0.5) * g.aLato), 1e-6) << row;
}

TEST(InversionRun, TheFittedLawStopsClimbingAtTheApparentVelocityOfTheFarthestPicks)
{
    // 600 m/s over 2200 m/s at 4 m: a straight gradient through the picks
    // would go on to any speed below the deepest ray.
    TomoDocument doc = gradientLine(400.0, 40.0, 0.0);
    for (TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t j = 0; j < shot.ttMisurati.size(); ++j) {
            const double offset = std::fabs(doc.goephonesStringSet[0][j].x - shot.shotPos2d.x);
            const double headWave = offset / 2200.0 + 2.0 * 4.0 * std::cos(std::asin(600.0 / 2200.0)) / 600.0;
            shot.ttMisurati[j] = offset > 0.0 ? std::min(offset / 600.0, headWave) : 0.0;
        }
    const auto law = gradientFittedToPicks(doc, 250.0, 3500.0);
    ASSERT_TRUE(law);
    EXPECT_NEAR(law->velocityAt(1000.0), 2200.0, 100.0);
    EXPECT_EQ(law->velocityAt(1000.0), law->velocityAt(law->deepestTurn));
}

TEST(PickUncertainty, EstimatedFromReciprocalTimesOrFromTheRoughnessOfThePicks)
{
    const TomoDocument doc = gradientLine(400.0, 40.0, 0.25, 11);
    const PickUncertainty reciprocal = estimatedPickUncertainty(doc);
    EXPECT_EQ(reciprocal.method, "reciprocal times");
    EXPECT_NEAR(reciprocal.ms, 0.25, 0.08);

    // Shots off the receivers: no reciprocal pair, the second differences tell.
    TomoDocument off = gradientLine(400.0, 40.0, 0.25, 11);
    for (TravelTimeRecord& shot : off.ttArray)
        shot.shotPos2d.x += 0.9;
    const PickUncertainty rough = estimatedPickUncertainty(off);
    EXPECT_EQ(rough.method, "pick roughness");
    EXPECT_NEAR(rough.ms, 0.25, 0.1);

    const PickUncertainty none = estimatedPickUncertainty(gradientLine(400.0, 40.0, 0.0));
    EXPECT_LT(none.ms, 0.01);
}

// The threads share the shots out batch by batch, and a trial model whose
// misfit is already too high part way is given up after the batch that shows
// it: neither may change a figure of the run, so the run on one thread (a
// batch a shot) and on as many threads as shots (one batch, never cut short)
// reach the same models.
TEST(InversionRun, TheRunIsTheSameOnAnyNumberOfThreadsTrialsCutShortOrNot)
{
    // The bench's line, smaller: 24 receivers at 5 m and a shot at each, a
    // 500 m/s layer over 1500 m/s; late in the run whole corrections overshoot.
    TomoDocument survey;
    GeophoneString spread;
    for (int k = 0; k < 24; ++k)
        spread.push_back({5.0 * k, 0.0});
    survey.goephonesStringSet.push_back(spread);
    for (const Pos2d& source : spread) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = source;
        for (const Pos2d& r : spread) {
            const double offset = std::fabs(r.x - source.x);
            shot.ttMisurati.push_back(offset == 0.0 ? 0.0 : std::min(offset / 500.0, 0.012 + offset / 1500.0));
        }
        shot.ttCalcolati.assign(spread.size(), 0.0);
        survey.ttArray.push_back(shot);
    }
    synthetic::buildStartingGrid(survey, 2.5, 12, 5);
    std::vector<std::vector<double>> misfits, models;
    std::vector<int> cut;
    for (int threads : {1, 3, int(survey.ttArray.size())}) {
        TomoDocument doc = survey;
        InversionSettings settings = quickSettings(10);
        settings.solverIterations = 20;
        settings.smoothing = 4;
        settings.threads = threads;
        InversionRun run(doc, settings);
        ASSERT_TRUE(run.start());
        while (!run.done())
            ASSERT_TRUE(run.step());
        run.finish();
        misfits.push_back(run.misfitsMs);
        models.push_back(doc.grid->slownessVector());
        cut.push_back(run.tracesCutShort);
    }
    for (std::size_t k = 1; k < misfits.size(); ++k) {
        EXPECT_EQ(misfits[k], misfits[0]) << "run " << k;
        EXPECT_EQ(models[k], models[0]) << "run " << k;
    }
    EXPECT_GT(cut[0], 0) << "no trial was given up part way: the survey tests nothing here";
    EXPECT_EQ(cut.back(), 0);
}

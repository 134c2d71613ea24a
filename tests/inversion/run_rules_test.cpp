// The run's rules, on a line whose every figure is known in closed form: a
// uniform ground under picks of a uniform ground. A ray of a uniform grid
// takes the shortest way whatever its speed, so the picks are its length
// over the picked velocity, a correction changes the slowness of each cell
// the rays cross by the relaxation times what the picks ask for, the rays
// stay where they were, and a step at length L leaves (1 - L x relaxation)
// of the misfit. Which length each step took, the smoothing width it had and
// why the run stopped are read from the run's log.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "document/logger.h"
#include "inversion/synthetic_survey.h"
#include "tomography/inversion_run.h"
#include "tomography/tomogrid.h"

namespace {

constexpr double kPickedVelocity = 1100.0;  // m/s
constexpr double kStartingVelocity = 1000.0;

void setUniformModel(TomoDocument& doc, double velocity)
{
    const TomoGrid& g = *doc.grid;
    const std::vector<double> slowness(g.cells.size(), 1.0 / velocity);
    doc.grid.reset(new TomoGrid(g.righe, g.col, g.nV, g.aLato, slowness, *doc.topography));
}

// 24 receivers 2 m apart and a shot at every third; the picks those of a
// ground at 1100 m/s, the grid's every cell at 1000 m/s.
TomoDocument uniformLine()
{
    TomoDocument doc = synthetic::receiverLine(3);
    synthetic::buildStartingGrid(doc, 1.0, 10, 4);
    setUniformModel(doc, kPickedVelocity);
    doc.traceRaysThreaded(1);
    for (TravelTimeRecord& shot : doc.ttArray)
        shot.ttMisurati = shot.ttCalcolati;
    setUniformModel(doc, kStartingVelocity);
    doc.rays.clear();
    return doc;
}

// The starting model's misfit, ms: each pick t off by t (1100 / 1000 - 1).
double startingMisfitMs(const TomoDocument& doc)
{
    double squares = 0.0;
    int picks = 0;
    for (const TravelTimeRecord& shot : doc.ttArray)
        for (const double t : shot.ttMisurati)
            if (t > 0.0) {
                const double error = t * (kPickedVelocity / kStartingVelocity - 1.0);
                squares += error * error;
                ++picks;
            }
    EXPECT_EQ(picks, 8 * 23);
    return std::sqrt(squares / picks) * 1000.0;
}

InversionSettings settingsOf(double relaxation, int smoothing, int steps)
{
    InversionSettings s;
    s.externalIterations = steps;
    s.solverIterations = 1;
    s.relaxation = relaxation;
    s.smoothing = smoothing;
    s.smoothingType = 0;  // uniform: a ray cell takes the mean of the ray cells about it
    s.startFromPicks = false;
    s.threads = 8;  // one batch: no trial is given up part way
    return s;
}

// What the run's log tells of its steps.
struct LoggedStep {
    int width = 0;         // smoothing half-width, cells
    double length = 1.0;   // share of the correction taken
};
struct LoggedRun {
    std::vector<LoggedStep> steps;
    int rejectedTrials = 0;
};

LoggedRun readLog(const std::string& path)
{
    LoggedRun run;
    std::ifstream in(path);
    const std::regex taken(R"(Step \d+: misfit \S+ ms, smoothing (\d+) cells( \(at (\S+) of the correction\))?)");
    const std::regex rejected(R"(Step \d+: \S+ of the correction misfits the picks more)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, taken))
            run.steps.push_back({std::stoi(m[1]), m[3].matched ? std::stod(m[3]) : 1.0});
        else if (std::regex_search(line, m, rejected))
            ++run.rejectedTrials;
    }
    return run;
}

// A run to its end with its log kept; the run's figures and the log's.
struct LoggedInversion {
    std::vector<double> misfits;
    std::string stopReason;
    LoggedRun log;
};

LoggedInversion runLogged(TomoDocument& doc, const InversionSettings& settings, const std::string& name)
{
    const std::string path = std::string(MORVELIAN_TEST_TMP) + "/" + name + ".log";
    Logger logger(path);
    doc.logger = &logger;
    LoggedInversion result;
    InversionRun run(doc, settings);
    EXPECT_TRUE(run.start());
    while (!run.done())
        if (!run.step()) {
            ADD_FAILURE() << "a step failed";
            break;
        }
    run.finish();
    doc.logger = nullptr;
    logger.stream.close();
    result.misfits = run.misfitsMs;
    result.stopReason = run.stopReason;
    result.log = readLog(path);
    return result;
}

}  // namespace

// Each case: the relaxation, and per step the width it had and the length it
// took. A whole step (a length of 1 or 2) that gains less than 5 % of the
// misfit halves the width; at a width of 1, one that gains less than 1 %
// ends the run. Twice the correction is tried only after a whole one held,
// and then fits best here.
TEST(InversionRunRules, AWholeStepGainingLittleHalvesTheWidthAndAtOneCellStopsTheRun)
{
    const struct {
        double relaxation;
        std::vector<int> widths;
        std::vector<double> lengths;
        const char* stop;
    } cases[] = {
        // 2 %, then 4 % a step: the width falls to 1 and stays there.
        {0.02, {4, 2, 1, 1, 1}, {1, 2, 2, 2, 2}, "all steps done"},
        // 4 %, then 8 %: the width halves once.
        {0.04, {4, 2, 2, 2, 2}, {1, 2, 2, 2, 2}, "all steps done"},
        // 30 %, then 60 %: it stays.
        {0.3, {4, 4, 4, 4, 4}, {1, 2, 2, 2, 2}, "all steps done"},
        // 0.4 %, then 0.8 %: halved twice, then under 1 % at one cell.
        {0.004, {4, 2, 1}, {1, 2, 2}, "the misfit stopped falling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("relaxation " + std::to_string(c.relaxation));
        TomoDocument doc = uniformLine();
        const double start = startingMisfitMs(doc);
        const LoggedInversion run =
            runLogged(doc, settingsOf(c.relaxation, 4, 5), "width_" + std::to_string(c.relaxation));
        ASSERT_EQ(run.misfits.size(), c.widths.size() + 1);
        EXPECT_NEAR(run.misfits[0], start, 1e-9 * start);
        double expected = start;
        for (std::size_t k = 0; k < c.lengths.size(); ++k) {
            expected *= 1.0 - c.lengths[k] * c.relaxation;
            EXPECT_NEAR(run.misfits[k + 1], expected, 1e-6 * start) << "step " << k + 1;
        }
        ASSERT_EQ(run.log.steps.size(), c.widths.size());
        for (std::size_t k = 0; k < c.widths.size(); ++k)
            EXPECT_EQ(run.log.steps[k].width, c.widths[k]) << "step " << k + 1;
        EXPECT_EQ(run.log.rejectedTrials, 0);
        EXPECT_EQ(run.stopReason, c.stop);
    }
}

// With a relaxation of 1.9 every correction is 1.9 times what the picks ask
// for: half of it leaves 5 % of the misfit, the whole one 90 %. The step takes
// the half first, as the misfit along the current rays foretells, and
// traces no other length.
TEST(InversionRunRules, AStepTakesFirstTheLengthTheCurrentRaysFitBest)
{
    TomoDocument doc = uniformLine();
    const double start = startingMisfitMs(doc);
    const LoggedInversion run = runLogged(doc, settingsOf(1.9, 0, 1), "overshoot");
    ASSERT_EQ(run.misfits.size(), 2u);
    EXPECT_NEAR(run.misfits[1], 0.05 * start, 1e-6 * start);
    ASSERT_EQ(run.log.steps.size(), 1u);
    EXPECT_EQ(run.log.steps[0].length, 0.5);
    EXPECT_EQ(run.log.rejectedTrials, 0);
}

// A run asked for N steps makes N when each lowers the misfit.
TEST(InversionRunRules, ARunMakesTheStepsAskedForAndNoMore)
{
    for (int steps : {1, 2, 3}) {
        TomoDocument doc = uniformLine();
        InversionRun run(doc, settingsOf(0.3, 2, steps));
        ASSERT_TRUE(run.start());
        while (!run.done())
            ASSERT_TRUE(run.step());
        EXPECT_EQ(run.stepsDone(), steps);
        EXPECT_EQ(run.stopReason, "all steps done");
    }
}

// A starting model whose misfit is within the picks' uncertainty already
// takes no step; one just outside it takes steps.
TEST(InversionRunRules, AStartingModelWithinTheUncertaintyEndsTheRunBeforeAnyStep)
{
    TomoDocument probe = uniformLine();
    const double start = startingMisfitMs(probe);
    for (const double factor : {1.01, 0.99}) {
        TomoDocument doc = uniformLine();
        doc.uncertaintyGiven = true;
        doc.uncertainty = factor * start;
        InversionRun run(doc, settingsOf(0.3, 2, 5));
        ASSERT_TRUE(run.start());
        EXPECT_EQ(run.targetMs, doc.uncertainty);
        if (factor > 1.0) {
            EXPECT_TRUE(run.done());
            EXPECT_EQ(run.stopReason, "the starting model fits the picks to their uncertainty");
            EXPECT_FALSE(run.step());
            EXPECT_EQ(run.stepsDone(), 0);
        } else {
            EXPECT_FALSE(run.done()) << run.stopReason;
            EXPECT_TRUE(run.step());
            EXPECT_EQ(run.stepsDone(), 1);
        }
    }
}

// The picks ask for 1100 m/s and the run allows 1050 m/s at most: the first
// step reaches 1050 m/s along the rays, and after it every length gives that
// same model back, whose misfit is no lower. None is taken: the run keeps
// the first step's model and says so.
TEST(InversionRunRules, ATrialThatDoesNotLowerTheMisfitIsRefused)
{
    TomoDocument doc = uniformLine();
    const double start = startingMisfitMs(doc);
    InversionSettings settings = settingsOf(1.0, 0, 5);
    settings.maxVelocity = 1050.0;
    const LoggedInversion run = runLogged(doc, settings, "clamped");
    ASSERT_EQ(run.misfits.size(), 2u);
    // Each pick t off by t (1100 / 1050 - 1) where it was off by t (1100 / 1000 - 1).
    EXPECT_NEAR(run.misfits[1], start * (1100.0 / 1050.0 - 1.0) / 0.1, 1e-6 * start);
    EXPECT_EQ(run.stopReason, "no correction lowers the misfit");
    // Twice, once, a half, a quarter and an eighth of the correction, each traced.
    EXPECT_EQ(run.log.rejectedTrials, 5);
    EXPECT_NEAR(1.0 / doc.grid->cells[doc.grid->col / 2].slowness, 1050.0, 1e-6);
}

// One external inversion step on a 240 x 60 grid, nV = 6, 48 shots into 48
// receivers, split into its parts: ray tracing (forward pass), accumulation
// re-runs, updates, smoothing, grid rebuild.
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_util.h"
#include "document/tomodocument.h"
#include "tomography/inversion_misfit.h"
#include "tomography/inversion_run.h"
#include "tomography/tomogrid.h"

namespace {

TomoDocument makeSurvey()
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k < 48; ++k)
        spread.push_back({5.0 * k, 0.0});
    doc.goephonesStringSet.push_back(spread);
    for (int s = 0; s < 48; ++s) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {5.0 * s, 0.0};
        // Times of a two-layer ground: 500 m/s direct wave, 1500 m/s head wave.
        for (const Pos2d& r : spread) {
            const double offset = std::abs(r.x - shot.shotPos2d.x);
            shot.ttMisurati.push_back(offset == 0.0 ? 0.0 : std::min(offset / 500.0, 0.012 + offset / 1500.0));
        }
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
    doc.prepareGridExtent();
    doc.buildGrid(240, 60, 1.0, 6);
    return doc;
}

void reportStep(const char* prefix, bool multiThread, int smoothingType)
{
    const TomoDocument start = makeSurvey();
    TomoDocument::InversionStepTimes parts[3];
    double totals[3];
    for (int run = 0; run < 3; ++run) {
        TomoDocument doc = start;
        totals[run] = bench::medianSeconds(1, [&] { doc.runTomography(3, 4, multiThread, true, smoothingType, false, 0.8); });
        parts[run] = doc.lastStepTimes;
    }
    // The run with the median total.
    int median = 0;
    for (int i = 0; i < 3; ++i) {
        int below = 0;
        for (int j = 0; j < 3; ++j)
            below += totals[j] < totals[i];
        if (below == 1)
            median = i;
    }
    const std::string p = prefix;
    bench::report((p + "_step_total").c_str(), totals[median], "s");
    bench::report((p + "_ray_tracing").c_str(), parts[median].rayTracing, "s");
    bench::report((p + "_accumulation").c_str(), parts[median].accumulation, "s");
    bench::report((p + "_update").c_str(), parts[median].update, "s");
    bench::report((p + "_smoothing").c_str(), parts[median].smoothing, "s");
    bench::report((p + "_grid_build").c_str(), parts[median].gridBuild, "s");
}

// A whole run at the run dialog's defaults (20 solver iterations, smoothing
// 4 ray based, relaxation 0.8, at most 10 steps) on the same survey: as the
// window runs it now (steps until the run stops by itself, each step's rays
// traced through the model it reaches) and as it ran before (10 steps of
// runTomography, then the rays of the model reached), with the misfit each
// ends on.
void reportRunAtDefaults()
{
    const TomoDocument start = makeSurvey();
    TomoDocument before = start;
    double beforeProcessor = 0.0, nowProcessor = 0.0;
    const double beforeSeconds = bench::medianSeconds(1, [&] {
        beforeProcessor = bench::processorSeconds([&] {
            for (int step = 0; step < 10; ++step)
                before.runTomography(20, 4, true, false, 3, false, 0.8);
            before.traceRaysThreaded();
        });
    });
    TomoDocument now = start;
    InversionRun run(now, InversionSettings());
    const double nowSeconds = bench::medianSeconds(1, [&] {
        nowProcessor = bench::processorSeconds([&] {
            if (run.start())
                while (!run.done() && run.step()) {
                }
            run.finish();
        });
    });
    bench::report("inversion_run_defaults_10_steps_before", beforeSeconds, "s");
    bench::report("inversion_run_defaults_10_steps_before_processor", beforeProcessor, "s");
    bench::report("inversion_run_defaults_10_steps_before_rmse", travelTimeMisfit(before, 0.0).rmse() * 1000.0, "ms");
    bench::report("inversion_run_defaults", nowSeconds, "s");
    bench::report("inversion_run_defaults_processor", nowProcessor, "s");
    bench::report("inversion_run_defaults_steps", run.stepsDone(), "steps");
    bench::report("inversion_run_defaults_models_traced", run.modelsTraced, "models");
    bench::report("inversion_run_defaults_traces_cut_short", run.tracesCutShort, "models");
    bench::report("inversion_run_defaults_rmse", run.misfitMs(), "ms");
}

}  // namespace

int main()
{
    // The engine's progress lines would mix with the figures.
    std::ostringstream engineLines;
    std::streambuf* console = std::cout.rdbuf(engineLines.rdbuf());
    bench::report("inversion_hardware_threads", std::max(1u, std::thread::hardware_concurrency()), "threads");
    reportStep("inversion_240x60_nv6_48shots_multithread", true, 0);
    reportStep("inversion_240x60_nv6_48shots_singlethread", false, 0);
    reportStep("inversion_240x60_nv6_48shots_raybased", true, 3);
    reportRunAtDefaults();
    std::cout.rdbuf(console);
    return 0;
}

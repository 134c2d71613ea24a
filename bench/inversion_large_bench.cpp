// One external inversion step on the grid a big line gets: 100 shots into
// 240 receivers 2 m apart, 0.5 m cells down to half the line's length (the
// grid dialog's offer: 464,648 cells, 6 nodes a side), on one thread and on
// every core. The times are those of a gradient ground, v = 500 + 25 z m/s.
// Minutes of work: "--shots N" makes the line lighter for a quick look.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_util.h"
#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

namespace {

constexpr int kReceivers = 240;
constexpr double kSpacing = 2.0;  // m
constexpr double kCell = 0.5;     // m
constexpr int kNodesPerSide = 6;

// First arrival over v(z) = v0 + g z.
double gradientTime(double offset)
{
    const double v0 = 500.0, g = 25.0;
    return std::acosh(1.0 + g * g * offset * offset / (2.0 * v0 * v0)) / g;
}

TomoDocument makeSurvey(int shots)
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k < kReceivers; ++k)
        spread.push_back({kSpacing * k, 0.0});
    doc.goephonesStringSet.push_back(spread);
    const double length = kSpacing * (kReceivers - 1);
    for (int s = 0; s < shots; ++s) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {length * s / std::max(1, shots - 1), 0.0};
        for (const Pos2d& r : spread)
            shot.ttMisurati.push_back(gradientTime(std::abs(r.x - shot.shotPos2d.x)));
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
    const double extent = doc.prepareGridExtent();
    const int columns = int(std::ceil(extent / kCell));
    doc.buildGrid(columns, columns / 2, kCell, kNodesPerSide);
    return doc;
}


void reportStep(const std::string& prefix, const TomoDocument& start, bool multiThread)
{
    TomoDocument doc = start;
    const double load = bench::loadAverage();
    const double total = bench::medianSeconds(1, [&] { doc.runTomography(3, 4, multiThread, true, 0, false, 0.8); });
    bench::report(prefix + "_step_total", total, "s");
    bench::report(prefix + "_ray_tracing", doc.lastStepTimes.rayTracing, "s");
    bench::report(prefix + "_accumulation", doc.lastStepTimes.accumulation, "s");
    bench::report(prefix + "_update", doc.lastStepTimes.update, "s");
    bench::report(prefix + "_smoothing", doc.lastStepTimes.smoothing, "s");
    bench::report(prefix + "_grid_build", doc.lastStepTimes.gridBuild, "s");
    bench::report(prefix + "_load_average_before", load, "");
    bench::report(prefix + "_load_average_after", bench::loadAverage(), "");
}

}  // namespace

int main(int argc, char** argv)
{
    int shots = 100;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--shots") == 0)
            shots = std::max(2, std::atoi(argv[i + 1]));
    // The engine's progress lines would mix with the figures.
    std::ostringstream engineLines;
    std::streambuf* console = std::cout.rdbuf(engineLines.rdbuf());
    const TomoDocument start = makeSurvey(shots);
    const std::size_t cells = start.grid ? start.grid->cells.size() : 0;
    bench::report("inversion_large_cells", double(cells), "cells");
    bench::report("inversion_large_shots", double(shots), "shots");
    bench::report("inversion_hardware_threads", std::max(1u, std::thread::hardware_concurrency()), "threads");
    if (cells == 0)
        return 1;
    reportStep("inversion_large_multithread", start, true);
    reportStep("inversion_large_singlethread", start, false);
    std::cout.rdbuf(console);
    return 0;
}

// Grid building and shortest-path ray tracing on a 240 x 60-cell grid with 48
// shots and 96 receivers, at 6 and 10 nodes per cell side. Each case runs in
// its own process so that its peak memory is its own.
//
// bench_raytracing                       all figures
// bench_raytracing --export NV GRAPH     writes the graph of the nV case and
//                                        prints "<source node> <one-shot seconds>"
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "platform/threads.h"
#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/graph_export.h"
#include "tomography/shortest_paths.h"
#include "tomography/tomogrid.h"

namespace {

// Receivers 2.5 apart span x = 0 to 237.5, and shots start at 1.25 in steps of 4.9, reaching
// 231.55 at k = 47. Both fit inside the 240 columns of side 1.
constexpr int kCols = 240, kRows = 60, kShots = 48, kReceivers = 96;
constexpr double kCellSide = 1.0;

// A line with gentle topography; the grid is built as the program builds it.
TomoDocument makeSurvey()
{
    TomoDocument d(nullptr);
    GeophoneString spread;
    for (int j = 0; j < kReceivers; ++j) {
        // Elevation is 3·sin(x/40), so the topography stays within ±3.
        const double x = 2.5 * j;
        spread.push_back({x, 3.0 * std::sin(x / 40.0)});
    }
    d.goephonesStringSet.push_back(spread);
    for (int k = 0; k < kShots; ++k) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        // Each shot uses the same topography formula at its own x.
        shot.shotPos2d = {1.25 + 4.9 * k, 3.0 * std::sin((1.25 + 4.9 * k) / 40.0)};
        // Measured and computed times are zero-filled, one per receiver.
        shot.ttMisurati.assign(kReceivers, 0.0);
        shot.ttCalcolati.assign(kReceivers, 0.0);
        d.ttArray.push_back(shot);
    }
    return d;
}

void buildGrid(TomoDocument& d, int nV)
{
    // Clearing and preparing the extent come before every build, as medianBuildSeconds does.
    d.clearGrid();
    d.prepareGridExtent();
    d.buildGrid(kCols, kRows, kCellSide, nV);
}

// Building only: releasing the previous grid is not part of it.
double medianBuildSeconds(TomoDocument& d, int nV)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        d.clearGrid();
        d.prepareGridExtent();
        const double seconds = bench::medianSeconds(1, [&] { d.buildGrid(kCols, kRows, kCellSide, nV); });
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// While an instance lives, std::cout writes into the stringstream. The destructor restores the
// earlier buffer. `saved` is declared after `sink`, so the sink exists before the redirect.
struct QuietStdout {
    std::stringstream sink;
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    ~QuietStdout() { std::cout.rdbuf(saved); }
};

int middleSource(const TomoDocument& d)
{
    // The middle shot (index 24) has xOffset added to its x before its column is looked up.
    return d.grid->columnOfX(d.ttArray[kShots / 2].shotPos2d.x + d.xOffset);
}

void runCase(int nV)
{
    const std::string tag = "_nV" + std::to_string(nV);
    TomoDocument d = makeSurvey();
    double build = 0.0, one = 0.0, serial = 0.0, parallel = 0.0;
    std::size_t links = 0;
    {
        QuietStdout quiet;
        build = medianBuildSeconds(d, nV);
        links = d.grid->linkCount();
        ShortestPathSearch search;
        const int source = middleSource(d);
        one = bench::medianSeconds(5, [&] { search.run(*d.grid, source); });
        // Alternated, so that other load on the machine weighs on both alike.
        std::vector<double> serialRuns, parallelRuns;
        for (int run = 0; run < 3; ++run) {
            // The serial and parallel runs are interleaved three times each. After sorting, index
            // 1 is the median of three.
            serialRuns.push_back(bench::medianSeconds(1, [&] { d.traceRaysThreaded(1); }));
            parallelRuns.push_back(bench::medianSeconds(1, [&] { d.traceRaysThreaded(0); }));
        }
        std::sort(serialRuns.begin(), serialRuns.end());
        std::sort(parallelRuns.begin(), parallelRuns.end());
        serial = serialRuns[1];
        parallel = parallelRuns[1];
    }
    // The run with argument 0 is reported under this thread count.
    const int threads = static_cast<int>(machineThreads());
    bench::report(("raytracing_grid_links" + tag).c_str(), double(links), "links");
    bench::report(("raytracing_grid_build" + tag).c_str(), build * 1e3, "ms");
    bench::report(("raytracing_one_shot" + tag).c_str(), one * 1e3, "ms");
    bench::report(("raytracing_build_over_one_shot" + tag).c_str(), build / one, "ratio");
    bench::report(("raytracing_all_shots_1_thread" + tag).c_str(), serial * 1e3, "ms");
    bench::report(("raytracing_all_shots_" + std::to_string(threads) + "_threads" + tag).c_str(), parallel * 1e3,
                  "ms");
    // For example, 1 s serial and 0.125 s parallel on 16 threads give 8 / 16 = 0.5.
    bench::report(("raytracing_speedup_per_thread" + tag).c_str(), serial / parallel / threads, "ratio");
    // Each case runs in its own forked child, so this peak belongs to this case alone.
    bench::report(("raytracing_peak_memory" + tag).c_str(), bench::peakResidentMib(), "MiB");
}

int exportCase(int nV, const std::string& path)
{
    TomoDocument d = makeSurvey();
    int source = 0;
    double one = 0.0;
    {
        QuietStdout quiet;
        buildGrid(d, nV);
        source = middleSource(d);
        ShortestPathSearch search;
        one = bench::medianSeconds(5, [&] { search.run(*d.grid, source); });
    }
    if (!writeGraphFile(*d.grid, path))
        return 1;
    // The source node and the one-shot seconds are printed with 9 significant digits.
    std::printf("%d %.9g\n", source, one);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Export mode runs a single case in this process, without forking.
    if (argc == 4 && std::strcmp(argv[1], "--export") == 0)
        return exportCase(std::atoi(argv[2]), argv[3]);
    for (int nV : {6, 10}) {
        // Flushing before fork keeps buffered output from being printed twice, once by each
        // process.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            runCase(nV);
            std::fflush(stdout);
            // _exit skips static destructors and atexit handlers, so the flush just above is the
            // only one.
            _exit(0);
        }
        int status = 0;
        // Waiting here runs the cases one after another, so they never overlap. The child's status
        // is not checked.
        waitpid(child, &status, 0);
    }
    return 0;
}

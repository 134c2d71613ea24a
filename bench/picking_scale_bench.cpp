// The cost of automatic picking as shots grow: per trace at 24 to 960
// channels (16k samples at 0.25 ms, 1 m apart), at 1 and 20 m spacing (240
// channels), and AutoPick over a survey on one core and on every core.
// `--export CHANNELS SPACING FILE` writes the shot of that shape (a header
// of channels, samples and dt, then the samples as doubles) for the numpy
// STA/LTA + AIC picker of compare_stalta.sh.

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "bench_util.h"
#include "synthetic_spread.h"

namespace {

// Standard output silenced while the picker writes its lines.
struct QuietStdout {
    QuietStdout() : saved(std::cout.rdbuf(nullptr)) {}
    ~QuietStdout() { std::cout.rdbuf(saved); }
    std::streambuf* saved;
};

// Every trace picked and the shot validated, as AutoPick does, on a fresh
// copy of the shot each time (nothing worked out before): ms per trace.
double msPerTrace(const bench::SpreadShape& shape, int runs)
{
    TomoDocument doc;
    bench::addSpreadShot(doc, shape, 7);
    std::vector<TomoDocument> fresh(static_cast<std::size_t>(runs), doc);
    std::size_t run = 0;
    const double seconds = bench::medianSeconds(runs, [&] {
        QuietStdout quiet;
        TomoDocument& shot = fresh[run++];
        for (std::size_t i = 0; i < shape.channels; ++i)
            shot.autoPickTrace(static_cast<unsigned int>(i), 0, 0);
        shot.validatePicks(0);
    });
    return seconds * 1000.0 / static_cast<double>(shape.channels);
}

int exportShot(std::size_t channels, double spacing, const char* path)
{
    bench::SpreadShape shape;
    shape.channels = channels;
    shape.spacing = spacing;
    TomoDocument doc;
    bench::addSpreadShot(doc, shape, 7);
    std::ofstream out(path, std::ios::binary);
    const double header[3] = {static_cast<double>(channels), static_cast<double>(shape.samples), shape.dt};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (const SeismicTrace& trace : doc.traceSets[0].traceSet)
        out.write(reinterpret_cast<const char*>(trace.samples.data()),
                  static_cast<std::streamsize>(trace.samples.size() * sizeof(double)));
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--export") == 0)
        return exportShot(std::stoul(argv[2]), std::stod(argv[3]), argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--shot") == 0) {
        // One shape, once: for a profiler.
        bench::SpreadShape shape;
        shape.channels = std::stoul(argv[2]);
        shape.spacing = std::stod(argv[3]);
        bench::report("autopick_per_trace", msPerTrace(shape, 1), "ms");
        return 0;
    }

    for (std::size_t channels : {24, 96, 240, 960}) {
        bench::SpreadShape shape;
        shape.channels = channels;
        bench::report("autopick_per_trace_" + std::to_string(channels) + "ch_16k_1m", msPerTrace(shape, 3), "ms");
    }
    {
        bench::SpreadShape shape;
        shape.channels = 240;
        shape.spacing = 20.0;
        bench::report("autopick_per_trace_240ch_16k_20m", msPerTrace(shape, 3), "ms");
    }
    return 0;
}

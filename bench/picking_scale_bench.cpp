// The cost of automatic picking as shots grow: per trace at 24 to 960
// channels (16k samples at 0.25 ms, 1 m apart), at 1 and 20 m spacing (240
// channels), the validation of a whole shot's picks at 24 to 960 channels,
// and AutoPick over a survey on one core and on every core.
// `--export CHANNELS SPACING FILE` writes the shot of that shape (a header
// of channels, samples and dt, then the samples as doubles) for the numpy
// STA/LTA + AIC picker of compare_stalta.sh.

#include <atomic>
#include <chrono>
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

// The shot's picks validated, once picked: ms for the whole shot, its
// picks restored before each run. All on one side of the source, as a shot
// off the spread's end has them.
double msToValidate(const bench::SpreadShape& shape)
{
    TomoDocument doc;
    bench::addSpreadShot(doc, shape, 7);
    QuietStdout quiet;
    for (std::size_t i = 0; i < shape.channels; ++i)
        doc.autoPickTrace(static_cast<unsigned int>(i), 0, 0);
    const std::vector<TravelTimeRecord> picked = doc.ttArray;
    const std::vector<AttenuationRecord> measured = doc.att_array;
    return 1000.0 * bench::medianSeconds(9, [&] {
        doc.ttArray = picked;
        doc.att_array = measured;
        doc.validatePicks(0);
    });
}

// AutoPick over a survey of 100 shots x 240 channels x 8k samples (0.25 ms,
// 2 m apart, the source moving 4.8 m a shot), as the window runs it, on one
// thread and on every core: seconds for the whole survey. Between the runs
// every trace set is marked changed, so that each run works out every
// shot's context again.
void reportSurvey()
{
    constexpr std::size_t kShots = 100;
    bench::SpreadShape shape;
    shape.channels = 240;
    shape.samples = 8192;
    shape.spacing = 2.0;
    TomoDocument doc;
    for (std::size_t s = 0; s < kShots; ++s)
        bench::addSpreadShot(doc, shape, 100 + s, 4.8 * static_cast<double>(s));
    std::vector<std::size_t> shots;
    for (std::size_t s = 0; s < kShots; ++s)
        shots.push_back(s);
    const std::atomic<bool> cancel{false};
    for (unsigned int threads : {1u, 0u}) {
        for (TraceSet& set : doc.traceSets)
            set.markChanged();
        QuietStdout quiet;
        const auto start = std::chrono::steady_clock::now();
        doc.autoPickShotsOn(threads, shots, false, cancel, {});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The report goes to C's stdout, which the quiet std::cout leaves alone.
        const std::string cores = threads == 1 ? "1_core" : std::to_string(std::thread::hardware_concurrency()) + "_cores";
        bench::report("autopick_survey_100x240ch_8k_" + cores, seconds, "s");
    }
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
    if (argc == 2 && std::strcmp(argv[1], "--survey") == 0) {
        reportSurvey();
        return 0;
    }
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
        bench::report("validate_per_shot_" + std::to_string(channels) + "ch_1m", msToValidate(shape), "ms");
    }
    {
        bench::SpreadShape shape;
        shape.channels = 240;
        shape.spacing = 20.0;
        bench::report("autopick_per_trace_240ch_16k_20m", msPerTrace(shape, 3), "ms");
    }
    reportSurvey();
    return 0;
}

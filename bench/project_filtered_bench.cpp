// Saving and opening the largest survey a project is made for: 100 shots of
// 96 traces x 4000 samples (SEG-2 files written here), every trace filtered.
// Reports the save and open times, the archive's size and the peak memory of
// the open against the samples it holds (recorded and filtered).
#include <malloc.h>

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "bench/bench_util.h"
#include "bench/synthetic_seg2_file.h"
#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "project/archive/project_reader.h"
#include "project/archive/project_writer.h"
#include "tests/common/peak_memory.h"

namespace {

namespace fs = std::filesystem;

// The sizes give 100 x 96 x 4000 = 38.4 million samples. If every trace comes back with both its
// recorded and filtered vectors, the held figure is 2 x 38.4e6 x 8 bytes = 614.4 MB.
constexpr int kShots = 100, kTraces = 96, kSamples = 4000;

}  // namespace

int main()
{
    // The trailing slash is kept because the paths below are built by string concatenation.
    const std::string folder = (fs::temp_directory_path() / "morvelian_bench_filtered").string() + "/";
    // Removing the folder first keeps files from an earlier run out of this one.
    fs::remove_all(folder);
    // "work/" is handed to the reader as the folder it unpacks into.
    fs::create_directories(folder + "work");
    const std::string archive = folder + "filtered.morvl";
    int saved = 0;
    double saveSeconds = 0.0;
    {
        QStringList files;
        for (int s = 0; s < kShots; ++s)
            files << QString::fromStdString(bench::writeSyntheticSeg2Shot(
                folder + "shot" + std::to_string(s) + ".sg2", s, kTraces, kSamples,
                [](int k, int r) { return 0.01f * float(std::sin(7.3 * k + r)); }));
        // The document and its input lives only inside this block, so it is freed before the
        // open's memory is measured.
        TomoDocument doc;
        doc.loadSeismicFiles(files);
        doc.buildShotsFromHeaders();
        // A gain on every trace: filtered samples unlike the recorded ones.
        for (TraceSet& set : doc.traceSets) {
            for (SeismicTrace& trace : set.traceSet) {
                // The gain 1 + 1e-3·k grows along the trace, so the filtered data differs from the
                // recorded data. For example, at k = 1000 a sample is doubled.
                trace.filtered.resize(trace.samples.size());
                for (std::size_t k = 0; k < trace.samples.size(); ++k)
                    trace.filtered[k] = trace.samples[k] * (1.0 + 1e-3 * double(k));
            }
            set.hasFiltered = true;
        }
        // A count of 1 times one save. A failed save is still timed, and the program exits with 1
        // after the open.
        saveSeconds = bench::medianSeconds(1, [&] {
            ProjectWriter writer;
            saved = writer.save(archive, doc);
            if (saved != 0)
                std::fprintf(stderr, "project_filtered_bench: %s\n", writer.errorText.c_str());
        });
    }
    // malloc_trim(0) hands the heap freed by the save's document back to the system. This keeps
    // the resident baseline taken just below from counting it.
    malloc_trim(0);
    peak_memory::reset();
    const std::uint64_t before = peak_memory::residentBytes();
    int loaded = 0;
    // The lambda runs once, so the samples are summed only once.
    std::uint64_t held = 0;
    const double loadSeconds = bench::medianSeconds(1, [&] {
        projectReader reader;
        ProjectContent content;
        loaded = reader.load(archive, folder + "work/", content);
        if (loaded != 0)
            std::fprintf(stderr, "project_filtered_bench: %s\n", reader.errorText.c_str());
        for (const TraceSet& set : content.document.traceSets)
            for (const SeismicTrace& trace : set.traceSet)
                held += (trace.samples.size() + trace.filtered.size()) * sizeof(double);
    });
    // The peak is measured as growth over the resident size taken before the open, not as absolute
    // usage.
    const std::uint64_t peak = peak_memory::bytes() - before;
    if (saved != 0 || loaded != 0)
        return 1;
    bench::report("project_filtered_100x96x4000_save", saveSeconds, "s");
    bench::report("project_filtered_100x96x4000_open", loadSeconds, "s");
    bench::report("project_filtered_100x96x4000_archive", double(fs::file_size(archive)) / 1e6, "MB");
    bench::report("project_filtered_100x96x4000_samples_held", double(held) / 1e6, "MB");
    bench::report("project_filtered_100x96x4000_open_peak", double(peak) / 1e6, "MB");
    // The ratio compares the open's peak growth to the samples held. A value near 1 means the open
    // needed little beyond the samples themselves.
    bench::report("project_filtered_100x96x4000_open_peak_per_held", double(peak) / double(held), "x");
    // The scratch folder is removed only on the success path.
    fs::remove_all(folder);
    return 0;
}

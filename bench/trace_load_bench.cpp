// Load speed of shot files: the nine real SEG-2 field files through the
// document, and the SEG-2 and SEG-Y parsers on in-memory files.
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bench/bench_util.h"
#include "document/reader_progress.h"
#include "document/seg2_reader.h"
#include "document/segy_reader.h"
#include "document/tomodocument.h"

namespace {

// Built from the MORVELIAN_TEST_DATA path given at compile time.
const std::string kSurvey = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";

// Every one of the nine files must exist before anything is timed; one missing file prints the
// folder and reports nothing. Throughput is total file bytes over the median load time.
void benchFieldSurvey()
{
    QStringList files;
    std::uint64_t bytes = 0;
    for (int shot = 101; shot <= 109; ++shot) {
        const std::string path = kSurvey + "/" + std::to_string(shot) + ".dat";
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "trace_load_bench: field survey not found at %s\n", kSurvey.c_str());
            return;
        }
        bytes += std::filesystem::file_size(path);
        files << QString::fromStdString(path);
    }
    // OR-ing each run's return keeps any nonzero failure code.
    int result = 0;
    const double seconds = bench::medianSeconds(15, [&] {
        TomoDocument doc;
        result |= doc.loadSeismicFiles(files);
    });
    if (result != 0) {
        std::fprintf(stderr, "trace_load_bench: loading failed with %d\n", result);
        return;
    }
    bench::report("trace_load_field_seg2_9_files", bytes / seconds / 1e6, "MB/s");
    bench::report("trace_load_field_seg2_9_files_time", seconds * 1e3, "ms");
}

// A SEG-Y file of 96 traces x 4000 IBM samples, big-endian, built in memory.
ByteBuffer syntheticSegy()
{
    const std::uint16_t traces = 96, samples = 4000;
    // A 3600-byte file header, then per trace a 240-byte header and 4 bytes per sample: 3600 + 96
    // × (240 + 16000) = 1,562,640 bytes.
    ByteBuffer b(3600 + std::size_t(traces) * (240 + 4 * samples), 0);
    // Writes big-endian, high byte first.
    auto put16 = [&](std::size_t at, std::uint16_t v) { b[at] = v >> 8; b[at + 1] = v & 0xff; };
    put16(3212, traces);
    put16(3216, 250);
    // SEG-Y format code 1 marks IBM floats; 250 is the sample interval in microseconds.
    put16(3224, 1);
    put16(3600 + 114, samples);
    for (std::size_t k = 0; k < std::size_t(traces) * samples; ++k) {
        // Trace n's samples follow n + 1 trace headers, so k = 4000 (trace 1, sample 0) lands at
        // 3600 + 480 + 16000 = 20080.
        const std::size_t at = 3600 + (k / samples + 1) * 240 + k * 4;
        b[at] = 0x41;  // 1.0 ... in IBM float
        b[at + 1] = 0x10 + (k & 0x0f);
    }
    return b;
}

void benchParsers()
{
    const ByteBuffer segy = syntheticSegy();
    std::vector<RawTrace> traces;
    std::string message;
    const double segySeconds = bench::medianSeconds(15, [&] {
        // Cleared each run so the vector does not grow across runs.
        traces.clear();
        parseSegyBytes(ByteView(segy), traces, message);
    });
    bench::report("trace_parse_segy_ibm_in_memory", segy.size() / segySeconds / 1e6, "MB/s");

    ByteBuffer seg2;
    std::string error;
    // Without the field file the SEG-2 parse is skipped silently.
    if (readFileBytes(kSurvey + "/101.dat", seg2, error)) {
        const double seg2Seconds = bench::medianSeconds(31, [&] {
            traces.clear();
            parseSeg2Bytes(ByteView(seg2), traces, message);
        });
        bench::report("trace_parse_seg2_in_memory", seg2.size() / seg2Seconds / 1e6, "MB/s");
    }
}

}  // namespace

int main()
{
    // Keeps the readers' progress output out of the timed loads.
    setReaderProgressEnabled(false);
    benchFieldSurvey();
    benchParsers();
    return 0;
}

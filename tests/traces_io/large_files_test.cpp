// Files far larger than a shot: the readers judge the headers before they
// read or decode a sample, so a refusal costs neither the file's size in
// memory nor time. The large files are sparse: they cost no disk.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/peak_memory.h"
#include "document/tomodocument.h"
#include "platform/system_memory.h"
#include "seg2_builder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

std::string scratch(const std::string& name)
{
    const fs::path dir = fs::path(MORVELIAN_TEST_TMP) / "large_files";
    fs::create_directories(dir);
    return (dir / name).string();
}

// The file's first bytes, then a hole up to size.
std::string sparseFile(const std::string& name, const ByteBuffer& head, std::uint64_t size)
{
    const std::string path = writeBytes(scratch(name), head);
    fs::resize_file(path, size);
    return path;
}

// Loads path, expecting a refusal naming reason within a small peak of memory.
void expectRefusedCheaply(const std::string& path, const std::string& reason)
{
    peak_memory::reset();
    const std::uint64_t before = peak_memory::residentBytes();
    TomoDocument doc;
    std::string why;
    EXPECT_EQ(doc.loadSeismicFile(path, &why), 1);
    EXPECT_NE(why.find(reason), std::string::npos) << why;
    EXPECT_TRUE(doc.traceSets.empty());
    EXPECT_LT(peak_memory::bytes(), before + 64 * kMiB) << "refused only after reading the file";
    fs::remove(path);
}

}  // namespace

TEST(LargeTraceFiles, ZerosAreRefusedByTheirHeader)
{
    const std::uint64_t size = 3 * kGiB + kGiB / 2;
    expectRefusedCheaply(sparseFile("zeros.sg2", {}, size), "not a SEG-2 file (wrong block identifier)");
    expectRefusedCheaply(sparseFile("zeros.sgy", {}, size), "sample format code 0 is not supported");
    expectRefusedCheaply(sparseFile("zeros.su", {}, size), "sample count of the first trace header is 0");
}

TEST(LargeTraceFiles, DeclaredSamplesMustBeInTheFile)
{
    Seg2TraceRecipe trace;
    trace.code = 2;
    trace.sampleCount = 500000000;
    trace.strings = {"SAMPLE_INTERVAL 0.00025"};
    const ByteBuffer small = buildSeg2({trace});
    expectRefusedCheaply(writeBytes(scratch("declares_500M.sg2"), small),
                         "trace 1: 500000000 samples need 2000000000 bytes but only 0 remain in the file");
}

// A file larger than the memory is refused before its bytes are read: a
// file of real data (not sparse) would otherwise fill the memory first.
TEST(LargeTraceFiles, FilesBeyondTheMemoryAreRefusedUnread)
{
    const std::uint64_t installed = physicalMemoryBytes();
    if (installed == 0 || installed > 256 * kGiB)
        GTEST_SKIP() << "memory unknown or too large for a sparse file beyond it";
    Seg2TraceRecipe trace;
    trace.code = 2;
    trace.sampleCount = 1000;
    trace.strings = {"SAMPLE_INTERVAL 0.00025"};
    expectRefusedCheaply(sparseFile("beyond_memory_file.sg2", buildSeg2({trace}), installed + kMiB),
                         "MB of memory of this computer");
}

// Samples that are all in the file but would not fit in memory once decoded.
TEST(LargeTraceFiles, SamplesBeyondTheMemoryAreNotDecoded)
{
    const std::uint64_t installed = physicalMemoryBytes();
    if (installed == 0 || installed > 64 * kGiB)
        GTEST_SKIP() << "memory unknown or too large for a sparse file of a quarter of it";
    const std::uint64_t samples = installed / sizeof(double) + 1;
    const std::uint64_t traces = samples / 0xF0000000u + 1;
    std::vector<Seg2TraceRecipe> recipes(traces);
    std::uint64_t data = 0;
    for (Seg2TraceRecipe& t : recipes) {
        t.code = 1;  // 16-bit samples: the file is a quarter of the decoded size
        t.sampleCount = std::uint32_t(samples / traces + 1);
        t.strings = {"SAMPLE_INTERVAL 0.00025"};
        data += 2ull * t.sampleCount;
    }
    const ByteBuffer head = buildSeg2(recipes);
    expectRefusedCheaply(sparseFile("beyond_memory.sg2", head, head.size() + data),
                         "MB of memory, more than the " + std::to_string(installed >> 20) + " MB of this computer");
}

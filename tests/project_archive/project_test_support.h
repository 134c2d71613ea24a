/*
 * Helpers shared by the archive tests. They create scratch folders, read and write whole files,
 * run shell commands while capturing their output, and save or load projects through ProjectWriter
 * and projectReader while keeping the error text. The comparison helpers check documents, traces
 * and grids by bit pattern, so a round trip must reproduce every double exactly, and they report
 * the first difference found. readerStages pairs each reader signal with the short name that
 * thread tests record. Scratch paths end with a slash because callers append member names to them
 * directly.
 */
#pragma once
// Shared pieces of the project archive tests: scratch folders, small and
// real surveys, saving and loading through the writer and reader, running
// the command-line tools that serve as independent checks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/tomodocument.h"
#include "project/archive/project_reader.h"
#include "project/archive/project_writer.h"
#include "tomography/grid_memory.h"
#include "tomography/tomogrid.h"

namespace projecttest {

namespace fs = std::filesystem;

// A fresh, empty folder below the test scratch folder; ends with "/".
inline std::string scratchFolder(const std::string& name)
{
    // Removing the folder first discards anything an earlier run left behind; the trailing slash
    // lets callers append file names directly.
    const fs::path dir = fs::path(MORVELIAN_TEST_TMP) / "project_archive" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

inline std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes as stored; a file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& content)
{
    // Binary mode avoids newline translation; a write failure is not reported.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Runs a shell command; its standard output (and the exit status) back.
inline int run(const std::string& command, std::string* output = nullptr)
{
    // Appending 2>&1 merges error output into the captured text, so tool messages appear in
    // failure output.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char block[4096];
    std::size_t n;
    // Reads in 4096-byte blocks until the pipe reaches its end.
    while ((n = std::fread(block, 1, sizeof block, pipe)) > 0)
        text.append(block, n);
    const int status = pclose(pipe);
    if (output)
        *output = text;
    // Returns the command's exit code, or -1 when popen failed or the command did not exit
    // normally, for example when a signal killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int save(const TomoDocument& document, const std::string& target, ProjectWriter* writer = nullptr)
{
    ProjectWriter local;
    // Callers that need errorText after the save pass their own writer.
    ProjectWriter& w = writer ? *writer : local;
    const int status = w.save(target, document);
    // A failed save must explain itself: a nonzero status with an empty errorText fails the
    // calling test.
    EXPECT_TRUE(status == 0 || !w.errorText.empty());
    return status;
}

// Loads into content; the reader's reason on failure in reason.
inline int load(const std::string& archive, const std::string& workFolder, ProjectContent& content,
                std::string* reason = nullptr, const ProjectLimits* limits = nullptr)
{
    projectReader reader;
    if (limits)
        reader.setLimits(*limits);
    // Leaves content in whatever state the reader put it in, even when the load fails.
    const int status = reader.load(archive, workFolder, content);
    if (reason)
        *reason = reader.errorText;
    return status;
}

// The reader's stage and error signals, each with the name the tests give it.
using ReaderStage = std::pair<void (projectReader::*)(), const char*>;
// The five stage signals come first, then the five error signals. read_trace_file takes arguments,
// so callers connect it separately.
inline std::vector<ReaderStage> readerStages()
{
    return {
        {&projectReader::read_compressed, "compressed"},     {&projectReader::read_tomo_xml, "tomo_xml"},
        {&projectReader::read_grid, "grid"},                 {&projectReader::read_traces, "traces"},
        {&projectReader::read_palettes, "palettes"},         {&projectReader::error_read_compressed, "error_compressed"},
        {&projectReader::error_read_tomo_xml, "error_tomo"}, {&projectReader::error_read_grid, "error_grid"},
        {&projectReader::error_read_traces, "error_traces"}, {&projectReader::error_read_palettes, "error_palettes"},
    };
}

// Cells per side of a square grid with that many nodes per cell side which
// needs more memory than this computer has.
inline std::uint64_t gridSideBeyondMemory(int nodesPerSide)
{
    // The estimated bytes for one 1×1 cell grid at this node count.
    const double perCell = estimateGridSize(1, 1, nodesPerSide).bytes;
    // Finds the side s for which s² × perCell reaches twice the physical memory, plus one. For
    // example, 16 GiB and 1000 bytes per cell give sqrt(34359738.4) ≈ 5861.7, rounded up to 5862,
    // so the function returns 5863.
    return std::uint64_t(std::ceil(std::sqrt(2.0 * double(physicalMemoryBytes()) / perCell))) + 1;
}

// Equal bit patterns: a round trip must keep every double exactly.
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline ::testing::AssertionResult sameList(const std::vector<double>& a, const std::vector<double>& b,
                                           const std::string& what)
{
    // A size mismatch is reported before any element is compared.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << what << ": " << a.size() << " values against " << b.size();
    // Stops at the first differing index, so a single shift does not flood the output.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameBits(a[i], b[i]))
            return ::testing::AssertionFailure() << what << "[" << i << "]: " << a[i] << " against " << b[i];
    return ::testing::AssertionSuccess();
}

inline void expectSamePosition(const Pos2d& a, const Pos2d& b, const std::string& what)
{
    EXPECT_TRUE(sameBits(a.x, b.x) && sameBits(a.z, b.z)) << what;
}

// Every key of "tomodoc.xml", bit for bit.
inline void expectSameDocumentKeys(const TomoDocument& a, const TomoDocument& b)
{
    // These ASSERTs return from this helper only, not from the test, and they keep the loops from
    // indexing past a shorter list.
    ASSERT_EQ(a.goephonesStringSet.size(), b.goephonesStringSet.size());
    for (std::size_t s = 0; s < a.goephonesStringSet.size(); ++s) {
        ASSERT_EQ(a.goephonesStringSet[s].size(), b.goephonesStringSet[s].size());
        for (std::size_t j = 0; j < a.goephonesStringSet[s].size(); ++j)
            expectSamePosition(a.goephonesStringSet[s][j], b.goephonesStringSet[s][j], "spread");
    }
    ASSERT_EQ(a.ttArray.size(), b.ttArray.size());
    for (std::size_t s = 0; s < a.ttArray.size(); ++s) {
        const TravelTimeRecord &x = a.ttArray[s], &y = b.ttArray[s];
        EXPECT_EQ(x.indexStesa, y.indexStesa);
        EXPECT_EQ(x.traceSetID, y.traceSetID);
        expectSamePosition(x.shotPos2d, y.shotPos2d, "shot");
        EXPECT_TRUE(sameList(x.ttMisurati, y.ttMisurati, "ttMisurati"));
        EXPECT_TRUE(sameList(x.ttCalcolati, y.ttCalcolati, "ttCalcolati"));
    }
    ASSERT_EQ(a.att_array.size(), b.att_array.size());
    for (std::size_t s = 0; s < a.att_array.size(); ++s) {
        const AttenuationRecord &x = a.att_array[s], &y = b.att_array[s];
        EXPECT_EQ(x.indexStesa, y.indexStesa);
        EXPECT_EQ(x.traceSetID, y.traceSetID);
        expectSamePosition(x.shotPos2d, y.shotPos2d, "attenuation shot");
        EXPECT_TRUE(sameList(x.measured_amplitude, y.measured_amplitude, "measured_amplitude"));
        EXPECT_TRUE(sameList(x.computed_attenuation, y.computed_attenuation, "computed_attenuation"));
        EXPECT_TRUE(sameList(x.attenuation, y.attenuation, "attenuation"));
        EXPECT_TRUE(sameList(x.sampling_window, y.sampling_window, "sampling_window"));
        EXPECT_TRUE(sameList(x.freqs, y.freqs, "freqs"));
    }
    EXPECT_EQ(a.has_tomographic_info, b.has_tomographic_info);
    EXPECT_EQ(a.has_tomographic_attenuation, b.has_tomographic_attenuation);
    EXPECT_EQ(a.has_attenuation, b.has_attenuation);
    EXPECT_EQ(a.attenuation_enabled, b.attenuation_enabled);
    EXPECT_EQ(a.geoCoord_isSet, b.geoCoord_isSet);
    // The coordinates are compared even when geoCoord_isSet is false, since old projects carry
    // values without the flag.
    EXPECT_TRUE(sameList({a.geoCoord.mEastFstGeoph, a.geoCoord.mEastLstGeoph, a.geoCoord.mNorthFstGeoph,
                          a.geoCoord.mNorthLstGeoph},
                         {b.geoCoord.mEastFstGeoph, b.geoCoord.mEastLstGeoph, b.geoCoord.mNorthFstGeoph,
                          b.geoCoord.mNorthLstGeoph},
                         "geoCoord"));
    EXPECT_EQ(a.geoCoord.CRS, b.geoCoord.CRS);
    EXPECT_TRUE(sameList({a.RMSE_tomography, a.RMSE_attenuation, a.uncertainty, a.Q_freq},
                         {b.RMSE_tomography, b.RMSE_attenuation, b.uncertainty, b.Q_freq}, "scalars"));
    EXPECT_TRUE(sameList(a.info_density, b.info_density, "info_density"));
    EXPECT_EQ(a.title, b.title);
}

// Samples and filtered samples of every trace.
inline void expectSameTraces(const TomoDocument& a, const TomoDocument& b)
{
    ASSERT_EQ(a.traceSets.size(), b.traceSets.size());
    for (std::size_t i = 0; i < a.traceSets.size(); ++i) {
        const TraceSet &x = a.traceSets[i], &y = b.traceSets[i];
        EXPECT_EQ(x.hasFiltered, y.hasFiltered) << "set " << i;
        ASSERT_EQ(x.traceSet.size(), y.traceSet.size());
        for (std::size_t j = 0; j < x.traceSet.size(); ++j) {
            const SeismicTrace &s = x.traceSet[j], &t = y.traceSet[j];
            EXPECT_EQ(s.waveType, t.waveType);
            EXPECT_TRUE(sameList(s.samples, t.samples, "samples"));
            EXPECT_TRUE(sameList(s.samplesDX, t.samplesDX, "samplesDX"));
            EXPECT_TRUE(sameList(s.samplesSX, t.samplesSX, "samplesSX"));
            EXPECT_TRUE(sameList(s.filtered, t.filtered, "filtered"));
            EXPECT_TRUE(sameList({s.sampleInterval, s.sourceX, s.sourceZ, s.receiverX, s.receiverZ, s.delay},
                                 {t.sampleInterval, t.sourceX, t.sourceZ, t.receiverX, t.receiverZ, t.delay},
                                 "trace header"));
        }
    }
}

// Grid dimensions, cell values and node positions.
inline void expectSameGrid(const TomoDocument& a, const TomoDocument& b)
{
    // Either both documents lack a grid or both have one.
    ASSERT_EQ(a.grid == nullptr, b.grid == nullptr);
    if (!a.grid)
        return;
    const TomoGrid &g = *a.grid, &h = *b.grid;
    EXPECT_EQ(g.righe, h.righe);
    EXPECT_EQ(g.col, h.col);
    EXPECT_EQ(g.nV, h.nV);
    EXPECT_TRUE(sameBits(g.aLato, h.aLato));
    EXPECT_TRUE(sameList(g.slownessVector(), h.slownessVector(), "slowness"));
    EXPECT_TRUE(sameList(g.attenuationVector(), h.attenuationVector(), "attenuation coefficients"));
    EXPECT_EQ(g.drawFlags(), h.drawFlags());
    ASSERT_EQ(g.nodes.size(), h.nodes.size());
    for (std::size_t n = 0; n < g.nodes.size(); ++n)
        ASSERT_TRUE(sameBits(g.nodes[n].x, h.nodes[n].x) && sameBits(g.nodes[n].z, h.nodes[n].z)) << "node " << n;
    // xOffset belongs to the document but is checked together with the grid.
    EXPECT_TRUE(sameBits(a.xOffset, b.xOffset));
}

}  // namespace projecttest

// Save and Load Project on the threads the system gives: a refused thread's
// work is done by the others, and the project is the one all the threads
// asked for give.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "common/thread_refusals.h"
#include "platform/thread_start.h"
#include "project/archive/trace_file_reading.h"
#include "project/archive/zip_writer.h"
#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// Shot count for the surveys below; the trace names shot0.sg2 to shot11.sg2 follow from it.
constexpr int kShots = 12;

// Entries by name, content and all.
std::map<std::string, std::string> entriesOf(const std::string& archive)
{
    std::map<std::string, std::string> byName;
    for (const TestEntry& entry : readTestArchive(archive))
        byName[entry.name] = entry.content;
    return byName;
}

}  // namespace

TEST(RefusedThreads, WorthDeflatingTriesEveryFile)
{
    const std::string folder = scratchFolder("refused_deflating");
    std::vector<std::string> paths;
    for (int k = 0; k < 24; ++k) {
        // Text deflates; bytes from a hash do not.
        std::string bytes;
        // A linear congruential step, h * 1664525 + 1013904223 mod 2^32. Files with k divisible by
        // 3 take its top byte; the others cycle through seven letters, e.g. i = 8 gives 'a' + 1.
        for (std::uint32_t i = 0, h = std::uint32_t(k) + 1; i < 70000; ++i, h = h * 1664525u + 1013904223u)
            bytes += k % 3 ? char('a' + i % 7) : char(h >> 24);
        paths.push_back(folder + "file" + std::to_string(k));
        writeFile(paths.back(), bytes);
    }
    const std::vector<bool> all = ZipWriter::worthDeflating(paths);
    // The reference must hold both verdicts, so any verdict that changes under a refusal shows in
    // the comparison.
    ASSERT_NE(std::count(all.begin(), all.end(), true), 0);
    ASSERT_NE(std::count(all.begin(), all.end(), false), 0);
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        // Thread starts are refused as the case describes while this object lives; refused() must
        // be positive, or the case tested nothing.
        RefusedThreads refusal(c.first, c.count);
        EXPECT_EQ(ZipWriter::worthDeflating(paths), all);
        EXPECT_GT(refusal.refused(), 0u);
    }
}

TEST(RefusedThreads, SaveAndLoadGiveTheProjectOfAllTheThreads)
{
    const std::string folder = scratchFolder("refused_save");
    const TomoDocument doc = shotsOnOneSpread(folder, kShots);
    ASSERT_EQ(save(doc, folder + "all.morvl"), 0);
    const std::map<std::string, std::string> all = entriesOf(folder + "all.morvl");
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        const std::string archive = folder + "refused" + std::to_string(c.first) + ".morvl";
        {
            // The inner scope ends this refusal before the archive is compared; a fresh one covers
            // the load below.
            RefusedThreads refusal(c.first, c.count);
            ASSERT_EQ(save(doc, archive), 0);
            EXPECT_GT(refusal.refused(), 0u) << "save";
        }
        // The maps key entries by name, so names and contents must match byte for byte, whatever
        // the order of entries in the archive.
        EXPECT_TRUE(entriesOf(archive) == all);
        RefusedThreads refusal(c.first, c.count);
        ProjectContent content;
        ASSERT_EQ(load(archive, folder, content), ProjectDone);
        EXPECT_GT(refusal.refused(), 0u) << "load";
        expectSameTraces(doc, content.document);
        expectSameGrid(doc, content.document);
    }
}

// Without a thread to be had, the trace files are extracted and read on the
// caller, every one of them.
TEST(RefusedThreads, TraceFilesAreReadOnTheCallerWhenNoThreadIsGiven)
{
    const std::string folder = scratchFolder("refused_reading");
    const TomoDocument doc = shotsOnOneSpread(folder, kShots);
    ASSERT_EQ(save(doc, folder + "p.morvl"), 0);
    TraceFileList traces;
    traces.wave_type = kPWaveSurvey;
    std::set<std::string> entries;
    for (const TestEntry& entry : readTestArchive(folder + "p.morvl"))
        entries.insert(entry.name);
    for (int s = 0; s < kShots; ++s)
        traces.filenames.push_back("shot" + std::to_string(s) + ".sg2");
    fs::create_directories(folder + "work");
    std::uint64_t extracted = 0;
    std::set<std::thread::id> readers;
    TraceFileJob job;
    job.archivePath = folder + "p.morvl";
    job.folder = folder + "work/";
    job.traces = &traces;
    job.entries = &entries;
    job.extractedBytes = &extracted;
    // Records the id of the thread each file is read on.
    job.fileRead = [&](std::size_t, std::size_t) { readers.insert(std::this_thread::get_id()); };

    RefusedThreads refusal(1);
    TraceFileReading reading(job);
    TomoDocument read;
    read.traceSets = reading.traceSets();
    EXPECT_GT(refusal.refused(), 0u);
    // A set holding only the caller's id means every file was read on the calling thread.
    EXPECT_EQ(readers, std::set<std::thread::id>{std::this_thread::get_id()});
    expectSameTraces(doc, read);
}

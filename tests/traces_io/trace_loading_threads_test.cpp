// The shot files of a new survey read on several threads: the same trace
// sets, sample for sample, as the document's loader gives one file after the
// other, in the order of the files; a bad file reported as the loader does;
// Cancel begins no further file.
#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <filesystem>

#include "common/thread_refusals.h"
#include "document/reader_progress.h"
#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "document/trace_loading_parallel.h"
#include "platform/thread_start.h"
#include "seg2_builder.h"

namespace {

std::string scratch(const std::string& name)
{
    const std::string dir = std::string(MORVELIAN_TEST_TMP) + "/loading_threads";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

// Shot `shot` with its own trace count, so that the threads end its files
// out of turn: the large ones take longer.
std::string writeShot(int shot)
{
    const int traces = 4 + (shot * 37) % 90;
    const int samples = 200 + (shot * 53) % 1500;
    std::vector<Seg2TraceRecipe> recipes;
    for (int r = 0; r < traces; ++r) {
        std::vector<float> values(std::size_t(samples), 0.0f);
        for (int k = 0; k < samples; ++k)
            values[std::size_t(k)] = float(((k * 31 + r * 7 + shot * 3) % 101) - 50) / 7.0f;
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = unsigned(samples);
        t.data = floatBytes(values);
        t.strings = {"SAMPLE_INTERVAL 0.00025", "DELAY " + formatDouble(-0.001 * (shot % 3)),
                     "RECEIVER_LOCATION " + formatDouble(1.5 * r) + " " + formatDouble(0.1 * r),
                     "SOURCE_LOCATION " + formatDouble(2.0 * shot - 1.0) + " 0.5"};
        recipes.push_back(t);
    }
    return writeBytes(scratch("shot" + std::to_string(shot) + ".sg2"), buildSeg2(recipes));
}

std::vector<std::string> fieldAndSyntheticFiles()
{
    std::vector<std::string> paths;
    for (int shot = 0; shot < 24; ++shot) {
        paths.push_back(writeShot(shot));
        if (shot % 6 == 0) {
            const std::string field =
                std::string(MORVELIAN_TEST_DATA) + "/field-seg2/" + std::to_string(101 + shot / 6) + ".dat";
            if (std::filesystem::exists(field))
                paths.push_back(field);
        }
    }
    return paths;
}

void expectSameSet(const TraceSet& read, const TraceSet& reference)
{
    EXPECT_EQ(read.filename, reference.filename);
    ASSERT_EQ(read.traceSet.size(), reference.traceSet.size()) << reference.filename;
    for (std::size_t i = 0; i < read.traceSet.size(); ++i) {
        const SeismicTrace& a = read.traceSet[i];
        const SeismicTrace& b = reference.traceSet[i];
        EXPECT_EQ(a.samples, b.samples) << reference.filename << " trace " << i;
        EXPECT_EQ(a.waveType, b.waveType);
        EXPECT_EQ(a.sampleInterval, b.sampleInterval);
        EXPECT_EQ(a.sourceX, b.sourceX);
        EXPECT_EQ(a.sourceZ, b.sourceZ);
        EXPECT_EQ(a.receiverX, b.receiverX);
        EXPECT_EQ(a.receiverZ, b.receiverZ);
        EXPECT_EQ(a.delay, b.delay);
        EXPECT_TRUE(a.samplesSX.empty() && a.samplesDX.empty() && a.filtered.empty());
    }
    EXPECT_EQ(read.hasFiltered, reference.hasFiltered);
    EXPECT_EQ(read.showFiltered, reference.showFiltered);
}

const std::atomic<bool> kNoCancel{false};

}  // namespace

TEST(TraceLoadingThreads, SameSetsInTheOrderOfTheFilesOnAnyNumberOfThreads)
{
    setReaderProgressEnabled(false);
    const std::vector<std::string> paths = fieldAndSyntheticFiles();
    TomoDocument reference;
    QStringList files;
    for (const std::string& path : paths)
        files << QString::fromStdString(path);
    ASSERT_EQ(reference.loadSeismicFiles(files), 0);
    ASSERT_EQ(reference.traceSets.size(), paths.size());

    for (unsigned int threads : {1u, 3u, 8u, 0u}) {
        SCOPED_TRACE(threads);
        std::atomic<std::size_t> calls{0}, highest{0};
        const auto fileDone = [&](std::size_t n) {
            ++calls;
            std::size_t seen = highest.load();
            while (n > seen && !highest.compare_exchange_weak(seen, n)) {
            }
        };
        const std::vector<ShotFileRead> reads = readShotFiles(paths, threads, kNoCancel, fileDone, nullptr);
        ASSERT_EQ(reads.size(), paths.size());
        EXPECT_EQ(calls, paths.size()) << "once a file";
        EXPECT_EQ(highest, paths.size());
        for (std::size_t i = 0; i < reads.size(); ++i) {
            EXPECT_EQ(reads[i].result, 0);
            expectSameSet(reads[i].set, reference.traceSets[i]);
        }
    }
}

// A thread the system refused leaves its files to the threads there are:
// every file read once, as the loader reads it.
TEST(TraceLoadingThreads, EveryFileReadOnceWhenThreadsAreRefused)
{
    setReaderProgressEnabled(false);
    std::vector<std::string> paths;
    for (int shot = 0; shot < 16; ++shot)
        paths.push_back(writeShot(shot));
    TomoDocument reference;
    QStringList files;
    for (const std::string& path : paths)
        files << QString::fromStdString(path);
    ASSERT_EQ(reference.loadSeismicFiles(files), 0);
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        std::atomic<std::size_t> calls{0};
        RefusedThreads refusal(c.first, c.count);
        const std::vector<ShotFileRead> reads =
            readShotFiles(paths, 8, kNoCancel, [&](std::size_t) { ++calls; }, nullptr);
        EXPECT_EQ(refusal.refused(), 1u);
        EXPECT_EQ(calls, paths.size());
        ASSERT_EQ(reads.size(), paths.size());
        for (std::size_t i = 0; i < reads.size(); ++i) {
            EXPECT_EQ(reads[i].result, 0);
            expectSameSet(reads[i].set, reference.traceSets[i]);
        }
    }
}

TEST(TraceLoadingThreads, BadFilesAreReportedAsTheLoaderDoesAndTheOthersRead)
{
    setReaderProgressEnabled(false);
    const std::string good1 = writeShot(1), good2 = writeShot(2);
    const std::string unsupported = writeBytes(scratch("notes.txt"), ByteBuffer(10, 'x'));
    const std::string missing = scratch("missing.sg2");
    std::vector<Seg2TraceRecipe> noInterval(1);
    noInterval[0].code = 4;
    noInterval[0].sampleCount = 2;
    noInterval[0].data = floatBytes({1.0f, 2.0f});
    const std::string withoutInterval = writeBytes(scratch("no_interval.sg2"), buildSeg2(noInterval));
    const std::vector<std::string> paths = {good1, unsupported, missing, withoutInterval, good2};

    const std::vector<ShotFileRead> reads = readShotFiles(paths, 4, kNoCancel, {}, nullptr);
    ASSERT_EQ(reads.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        TomoDocument alone;
        std::string reason;
        EXPECT_EQ(reads[i].result, alone.loadSeismicFile(paths[i], &reason));
        EXPECT_EQ(reads[i].reason, reason);
        if (reads[i].result == 0)
            expectSameSet(reads[i].set, alone.traceSets.at(0));
        else
            EXPECT_TRUE(reads[i].set.traceSet.empty());
    }
    EXPECT_EQ(reads[1].result, 3);
    EXPECT_EQ(reads[2].result, 1);
    EXPECT_EQ(reads[3].result, 1);
}

TEST(TraceLoadingThreads, CancelBeginsNoFurtherFile)
{
    setReaderProgressEnabled(false);
    std::vector<std::string> paths;
    for (int shot = 0; shot < 6; ++shot)
        paths.push_back(writeShot(shot));

    std::atomic<bool> cancel{true};
    for (const ShotFileRead& read : readShotFiles(paths, 0, cancel, {}, nullptr))
        EXPECT_EQ(read.result, kShotFileNotRead);

    // Cancelled after the first file, on one thread: the first is read, no other is.
    cancel = false;
    const std::vector<ShotFileRead> reads =
        readShotFiles(paths, 1, cancel, [&](std::size_t) { cancel = true; }, nullptr);
    EXPECT_EQ(reads[0].result, 0);
    EXPECT_FALSE(reads[0].set.traceSet.empty());
    for (std::size_t i = 1; i < reads.size(); ++i)
        EXPECT_EQ(reads[i].result, kShotFileNotRead) << i;
}

// The trace files of a project are read on threads of their own while the
// grid is built: the document gets its trace sets in the order of the files,
// and a load that fails names the same member, the same file and sends the
// same signals as a reading of one member after the other.
#include <gtest/gtest.h>

#include "project/archive/trace_file_progress.h"
#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

constexpr int kShots = 12;

// This is the name shotsOnOneSpread gives shot s.
std::string shotName(int s) { return "shot" + std::to_string(s) + ".sg2"; }

TomoDocument twelveShotSurvey(const std::string& folder) { return shotsOnOneSpread(folder, kShots); }

// Returns the part after the last '/'. With no '/', npos + 1 wraps to 0 and the whole path is
// returned.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// mutate breaks a copy of a valid project's entries. reason is a substring expected in the
// reader's error text, status is the value load returns, and stages lists the reader's signals in
// the order they are sent.
struct FailureCase {
    const char* name;
    std::function<void(std::vector<TestEntry>&)> mutate;
    const char* reason;
    int status;
    std::vector<std::string> stages;
};

const char* const kBrokenShot = "not a SEG-2 file";

}  // namespace

TEST(TraceFilesBesideGrid, SetsComeBackInTheOrderOfTheFiles)
{
    const std::string folder = scratchFolder("beside_order");
    const TomoDocument doc = twelveShotSurvey(folder);
    ASSERT_EQ(save(doc, folder + "p.morvl"), 0);
    // One archive is loaded three times, since the threads may finish in a different order each
    // time. The sets must follow the file order every time.
    for (int run = 0; run < 3; ++run) {
        ProjectContent content;
        ASSERT_EQ(load(folder + "p.morvl", folder, content), ProjectDone);
        ASSERT_EQ(content.document.traceSets.size(), std::size_t(kShots));
        for (int s = 0; s < kShots; ++s)
            EXPECT_EQ(fileName(content.document.traceSets[std::size_t(s)].filename), shotName(s));
        expectSameTraces(doc, content.document);
        expectSameGrid(doc, content.document);
    }
}

TEST(TraceFilesBesideGrid, FailuresAreThoseOfAReadingInTurn)
{
    const std::string folder = scratchFolder("beside_failures");
    ASSERT_EQ(save(twelveShotSurvey(folder), folder + "p.morvl"), 0);
    // These are the valid entries every case starts from.
    const std::vector<TestEntry> valid = readTestArchive(folder + "p.morvl");
    const auto breakShot = [](int s) {
        return [s](std::vector<TestEntry>& e) { replaceEntry(e, shotName(s), kBrokenShot); };
    };
    // Changing nV from 4 to 1 makes grid.xml fail on that key.
    const auto breakGrid = [](std::vector<TestEntry>& e) { replaceText(e, "grid.xml", "<nV>4</nV>", "<nV>1</nV>"); };
    // These are the stages of a load that gets through the palettes; then appends the single error
    // stage that ends it.
    const std::vector<std::string> upToPalettes = {"compressed", "tomo_xml", "grid", "traces", "palettes"};
    const auto then = [&](const char* last) {
        std::vector<std::string> stages = upToPalettes;
        stages.push_back(last);
        return stages;
    };
    const FailureCase cases[] = {
        {"one shot file", breakShot(3), "trace file 'shot3.sg2' cannot be read", ProjectFailed, then("error_traces")},
        {"the first of three shot files",
         [&](std::vector<TestEntry>& e) {
             // The files are broken in the order 11, 4, 8, yet shot4 is the one named. It is the
             // first in file order, not the first broken or the first finished.
             breakShot(11)(e);
             breakShot(4)(e);
             breakShot(8)(e);
         },
         "trace file 'shot4.sg2' cannot be read", ProjectFailed, then("error_traces")},
        {"an unsupported file before a broken one",
         [&](std::vector<TestEntry>& e) {
             // traces.xml now names shot2.txt, which the archive holds but which is not a trace
             // format. Because it comes before shot 7, it sets the status to
             // ProjectUnsupportedTraceFile.
             replaceText(e, "traces.xml", shotName(2), "shot2.txt");
             e.push_back({"shot2.txt", "1 2 3"});
             breakShot(7)(e);
         },
         "trace file 'shot2.txt': Invalid file format.", ProjectUnsupportedTraceFile, then("error_traces")},
        {"the grid before a shot file",
         [&](std::vector<TestEntry>& e) {
             // A grid error wins over a broken shot file. No grid stage is sent, and no trace file
             // is named.
             breakShot(0)(e);
             breakGrid(e);
         },
         "grid.xml: key 'nV'", ProjectFailed, {"compressed", "tomo_xml", "error_grid"}},
        {"the grid before traces.xml",
         [&](std::vector<TestEntry>& e) {
             replaceText(e, "traces.xml", "<filenames", "<filenames junk");
             breakGrid(e);
         },
         "grid.xml: key 'nV'", ProjectFailed, {"compressed", "tomo_xml", "error_grid"}},
        {"traces.xml",
         [&](std::vector<TestEntry>& e) { replaceText(e, "traces.xml", "<filenames", "<filenames junk"); },
         "traces.xml: not well-formed XML", ProjectFailed, {"compressed", "tomo_xml", "grid", "error_traces"}},
        {"the palettes before a shot file",
         [&](std::vector<TestEntry>& e) {
             // The palettes are checked before the trace files. The traces stage is sent, then
             // error_palettes, and shot1 is never named.
             breakShot(1)(e);
             replaceText(e, "palettes.xml", "<palettes", "<palettes junk");
         },
         "palettes.xml", ProjectFailed, {"compressed", "tomo_xml", "grid", "traces", "error_palettes"}},
        {"a trace file the archive lacks",
         [&](std::vector<TestEntry>& e) { removeEntry(e, shotName(5)); },
         "names 'shot5.sg2', which the archive does not hold", ProjectFailed, then("error_traces")},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TestEntry> entries = valid;
        c.mutate(entries);
        const std::string archive = folder + "case.morvl";
        // Every case writes to the same path, so the old file is removed before it is written
        // again.
        fs::remove(archive);
        ASSERT_TRUE(writeTestArchive(archive, entries));
        // The threads finish their files in another order each time.
        for (int run = 0; run < 3; ++run) {
            // Each run gets its own work folder, which the failed load must leave empty.
            const std::string work = scratchFolder("beside_failures_work");
            projectReader reader;
            // Sent on this thread: the trace files' progress, sent from the
            // reading threads, is left out.
            std::vector<std::string> stages;
            for (const auto& [signal, name] : readerStages()) {
                // The name is copied so that the connected lambda holds its own string.
                const std::string text = name;
                QObject::connect(&reader, signal, [&stages, text] { stages.push_back(text); });
            }
            ProjectContent content;
            EXPECT_EQ(reader.load(archive, work, content), c.status);
            EXPECT_NE(reader.errorText.find(c.reason), std::string::npos) << reader.errorText;
            EXPECT_EQ(stages, c.stages);
            EXPECT_TRUE(fs::is_empty(work)) << "left behind in the work folder";
        }
    }
}

TEST(TraceFilesBesideGrid, ProgressIsToldInOrderOnceOpened)
{
    std::vector<std::pair<int, int>> told;
    // TraceFileProgress holds reports until open is called and then passes them on in order of k.
    TraceFileProgress progress([&told](int k, int n) { told.push_back({k, n}); });
    progress.fileRead(2, 5);  // reported out of turn, before the stages
    progress.fileRead(1, 5);
    EXPECT_TRUE(told.empty());
    // open delivers the held reports sorted by file: 1, then 2.
    progress.open();
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}}));
    // 4 arrives before 3 and is held. 3 releases both, and 5 follows directly.
    progress.fileRead(4, 5);
    progress.fileRead(3, 5);
    progress.fileRead(5, 5);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

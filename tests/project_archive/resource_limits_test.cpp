// Small archives that would unpack into gigabytes: each is refused before it
// costs memory or disk, with the member and the limit named. The archives
// are built here; sizes that must look huge are declared by tar headers over
// holes of a sparse file, so the tests neither write nor read gigabytes.
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <cstring>

#include "common/peak_memory.h"
#include "project/archive/archive_extraction.h"
#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"
#include "tomography/grid_memory.h"
#include "traces_io/seg2_builder.h"

using namespace projecttest;

namespace {

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;
// What a refused load may cost at its peak beyond the memory resident before it.
constexpr std::uint64_t kPeakAllowance = 200 * kMiB;

// The small valid project as sparse-tar entries, with one entry replaced.
std::vector<SparseEntry> projectWith(const std::vector<TestEntry>& valid, const SparseEntry& replaced)
{
    std::vector<SparseEntry> entries;
    for (const TestEntry& e : valid)
        if (e.name != replaced.name)
            entries.push_back({e.name, e.content, e.content.size()});
    entries.push_back(replaced);
    return entries;
}

// A SEG-2 file of one 32-bit trace that declares samples; its data follow as a hole.
std::string seg2Declaring(std::uint32_t samples)
{
    Seg2TraceRecipe trace;
    trace.code = 2;
    trace.sampleCount = samples;
    trace.strings = {"SAMPLE_INTERVAL 0.00025"};
    const ByteBuffer bytes = buildSeg2({trace});
    return std::string(bytes.begin(), bytes.end());
}

struct Fixture {
    std::string root, work;
    std::vector<TestEntry> valid;
};

Fixture makeFixture(const std::string& name)
{
    Fixture f;
    f.root = scratchFolder(name);
    f.work = f.root + "work/";
    fs::create_directories(f.work);
    EXPECT_EQ(save(smallSurvey(f.root), f.root + "valid.morvl"), 0);
    f.valid = readTestArchive(f.root + "valid.morvl");
    return f;
}

// Loads archive, expecting a refusal that names reason, in bounded memory.
void expectRefusedCheaply(const Fixture& f, const std::string& archive, const std::vector<std::string>& reasons,
                          const ProjectLimits* limits = nullptr)
{
    peak_memory::reset();
    const std::uint64_t before = peak_memory::residentBytes();
    ProjectContent content;
    std::string why;
    EXPECT_EQ(load(archive, f.work, content, &why, limits), ProjectFailed);
    for (const std::string& reason : reasons)
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    const std::uint64_t peak = peak_memory::bytes();
    EXPECT_LT(peak, before + kPeakAllowance) << "peak " << peak / kMiB << " MB, " << before / kMiB << " MB before";
    EXPECT_TRUE(fs::is_empty(f.work));
}

}  // namespace

// Members and trace files that declare gigabytes are refused by their
// declared size: the entry is never created.
TEST(ProjectResourceLimits, EntriesDeclaringGigabytesAreNotWritten)
{
    const Fixture f = makeFixture("declared_sizes");
    const std::string document = entryContent(f.valid, "tomodoc.xml");
    const std::string titled = document.substr(0, document.find("<title>") + 7);
    struct Case {
        const char* name;
        SparseEntry entry;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"3 GiB of blanks in tomodoc.xml", {"tomodoc.xml", document, 3 * kGiB},
         "entry 'tomodoc.xml' declares 3221225472 bytes, more than the 512 MB it may hold"},
        {"a 1 GiB title", {"tomodoc.xml", titled, kGiB + titled.size()},
         "entry 'tomodoc.xml' declares 107374"},
        {"a trace file declaring 500 M samples", {"b.sg2", seg2Declaring(500000000), 0},
         "entry 'b.sg2' declares 2000000"},
        {"3.5 GiB of zeros named as a trace file", {"b.sg2", "", 3 * kGiB + kGiB / 2},
         "more than the 1024 MB it may hold"},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        if (c.entry.declaredSize == 0)
            c.entry.declaredSize = c.entry.content.size() + 4ull * 500000000;
        const std::string archive = f.root + "case.morvl";
        writeSparseTar(archive, projectWith(f.valid, c.entry));
        expectRefusedCheaply(f, archive, {c.reason});

        // The extraction alone: the refused entry is not even created.
        const std::string folder = f.root + "extracted/";
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::uint64_t written = 0;
        const WantedEntries wanted = {{"tomodoc.xml", 512 * kMiB}, {"b.sg2", kGiB}};
        EXPECT_THROW(extractArchive(archive, folder, wanted, ExtractionLimits(), written), ArchiveError);
        EXPECT_FALSE(fs::exists(folder + c.entry.name));
        EXPECT_LT(written, kMiB);
    }
}

// Only the members and the trace files the project names are written; the
// archive's other entries cost neither disk nor a refusal.
TEST(ProjectResourceLimits, OnlyNamedEntriesAreExtracted)
{
    const Fixture f = makeFixture("named_only");
    std::vector<SparseEntry> entries = projectWith(f.valid, {"notes/big.bin", "", 6 * kGiB});
    entries.push_back({"extra.sg2", "not named by traces.xml", 23});
    writeSparseTar(f.root + "extra.morvl", entries);
    ProjectContent content;
    std::string why;
    ASSERT_EQ(load(f.root + "extra.morvl", f.work, content, &why), ProjectDone) << why;
    ASSERT_NE(content.folder, nullptr);
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(content.folder->path()))
        files.push_back(fs::relative(e.path(), content.folder->path()).string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a.sg2", "b.sg2"}));
}

// Writing stops at the cap and within the free space of the disk.
TEST(ProjectResourceLimits, CapsAndFreeSpaceAreCheckedBeforeWriting)
{
    const Fixture f = makeFixture("caps");
    writeSparseTar(f.root + "valid.tar.morvl", projectWith(f.valid, {"b.sg2", entryContent(f.valid, "b.sg2"),
                                                                    entryContent(f.valid, "b.sg2").size()}));
    struct Case {
        const char* name;
        ProjectLimits limits;
        const char* reason;
    };
    std::vector<Case> cases(3);
    cases[0] = {"trace file over its cap", {}, "entry 'a.sg2' declares 1168 bytes, more than the 100 bytes it may hold"};
    cases[0].limits.extraction.maxEntryBytes = 100;
    cases[1] = {"member over the XML cap", {}, "more than the 200 bytes it may hold"};
    cases[1].limits.xml.maxBytes = 200;
    cases[2] = {"disk without room", {}, "are free in"};
    cases[2].limits.extraction.spareDiskBytes = std::uint64_t(1) << 62;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefusedCheaply(f, f.root + "valid.tar.morvl", {c.reason}, &c.limits);
    }
}

// A grid beyond the computer's memory is refused by the estimate the grid
// set-up uses, before a list is read or a node built.
TEST(ProjectResourceLimits, StoredGridBeyondMemoryIsNotBuilt)
{
    const Fixture f = makeFixture("huge_grid");
    const double side = double(gridSideBeyondMemory(99));
    ASSERT_FALSE(checkGridMemory(side, side, 99).fits());
    std::vector<TestEntry> entries = f.valid;
    std::string grid = entryContent(entries, "grid.xml");
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = grid.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        grid.replace(at, from.size(), to);
    };
    const std::string count = std::to_string(std::uint64_t(side));
    replace("<righe>4</righe>", "<righe>" + count + "</righe>");
    replace("<col>14</col>", "<col>" + count + "</col>");
    replace("<nV>4</nV>", "<nV>99</nV>");
    replaceEntry(entries, "grid.xml", grid);
    ASSERT_TRUE(writeTestArchive(f.root + "grid.morvl", entries));
    expectRefusedCheaply(f, f.root + "grid.morvl",
                         {"grid.xml: key 'nV': a grid of " + count + " x " + count + " cells with 99 nodes per cell side "
                          "needs about", "GB of this computer"});
}

// 70 million empty elements (a 280 MB member that deflates to a few hundred
// KB) are refused as their count outruns their bytes, long before a tree.
TEST(ProjectResourceLimits, MillionsOfEmptyElementsAreRefusedEarly)
{
    const Fixture f = makeFixture("empty_elements");
    const std::string path = f.root + "elements.morvl";
    archive* a = archive_write_new();
    ASSERT_EQ(archive_write_set_format_zip(a), ARCHIVE_OK);
    ASSERT_EQ(archive_write_set_options(a, "zip:compression-level=1"), ARCHIVE_OK);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    const auto begin = [&](const std::string& name) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
        archive_entry_free(entry);
    };
    for (const TestEntry& e : f.valid) {
        if (e.name == "tomodoc.xml")
            continue;
        begin(e.name);
        archive_write_data(a, e.content.data(), e.content.size());
    }
    begin("tomodoc.xml");  // streamed: no size declared
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>";
    archive_write_data(a, head.data(), head.size());
    std::string block;
    for (int i = 0; i < (1 << 18); ++i)
        block += "<a/>";
    const std::uint64_t elements = 70000000;
    for (std::uint64_t written = 0; written < elements; written += 1 << 18)
        ASSERT_EQ(archive_write_data(a, block.data(), block.size()), la_ssize_t(block.size()));
    archive_write_data(a, "</cereal>\n", 10);
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
    EXPECT_LT(fs::file_size(path), 2 * kMiB);

    expectRefusedCheaply(f, path, {"tomodoc.xml: 1", "elements in the first", "bytes per element"});
    // The refusal comes while the member streams out of the archive: what it
    // names as read is all that was written of it.
    ProjectContent content;
    std::string why;
    ASSERT_EQ(load(path, f.work, content, &why), ProjectFailed);
    const std::size_t at = why.find("in the first ");
    ASSERT_NE(at, std::string::npos) << why;
    EXPECT_LT(std::stoull(why.substr(at + 13)), 16 * kMiB) << why;
}

// A ZIP whose central directory is gone is read from the front, where an
// entry streamed without its size declares none: the cap still ends the
// writing, at the cap.
TEST(ProjectResourceLimits, WritingStopsAtTheCapWhenNoSizeIsDeclared)
{
    const std::string root = scratchFolder("undeclared");
    const std::string path = root + "streamed.zip";
    archive* a = archive_write_new();
    ASSERT_EQ(archive_write_set_format_zip(a), ARCHIVE_OK);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, "b.sg2");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
    archive_entry_free(entry);
    std::string data;
    for (std::uint32_t i = 0; i < 300000; ++i)
        data += char('a' + (i * 7919u) % 26u);
    ASSERT_EQ(archive_write_data(a, data.data(), data.size()), la_ssize_t(data.size()));
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
    const std::string bytes = readFile(path);
    const std::size_t directory = bytes.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(directory, std::string::npos);
    writeFile(path, bytes.substr(0, directory));

    const std::string folder = root + "out/";
    fs::create_directories(folder);
    std::uint64_t written = 0;
    try {
        extractArchive(path, folder, {{"b.sg2", 100000}}, ExtractionLimits(), written);
        ADD_FAILURE() << "extracted beyond the cap";
    } catch (const ArchiveError& error) {
        EXPECT_NE(std::string(error.what()).find("entry 'b.sg2' is larger than the 100000 bytes it may hold"),
                  std::string::npos)
            << error.what();
    }
    ASSERT_TRUE(fs::exists(folder + "b.sg2"));
    EXPECT_LE(fs::file_size(folder + "b.sg2"), 100000u);
}

// Hostile and broken archives: each is refused with a reason, writes nothing
// outside its extraction folder, and leaves no extraction folder behind.
#include <gtest/gtest.h>

#include <functional>

#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// What a case changes of a valid project before it is archived.
struct Mutation {
    // These are the valid archive's members, edited by a case before they are written.
    std::vector<TestEntry> entries;
    // These are the archive writer's settings. Cases switch to pax for link and device entries, or
    // set options and a passphrase for encryption.
    ArchiveFormat format;
    // These limits are passed to load. Cases lower one cap so that small test data already exceed
    // it.
    ProjectLimits limits;
    std::string rawFile;  // when set, the "archive" is this text
    // When true, writeTestArchive is skipped and rawFile is written as it is. Left empty, it gives
    // a zero-length file.
    bool raw = false;
};

struct HostileCase {
    const char* name;
    // mutate receives the outside folder, so cases can aim links, hard links and absolute paths at
    // it.
    std::function<void(Mutation&, const std::string& outside)> mutate;
    const char* reason;  // part of the refusal's text
    // Only the unsupported trace file case expects a status other than ProjectFailed.
    int status = ProjectFailed;
};

// traces.xml as older projects wrote it: the filtered samples as text, one
// list of trace records per set (each string the values of one trace).
void olderFilteredSamples(std::vector<TestEntry>& entries, const std::vector<std::vector<std::string>>& sets)
{
    // The whole filteredSamples element, from its opening tag through its closing tag, is replaced
    // by one traceSet element per given set.
    std::string content = entryContent(entries, "traces.xml");
    const std::size_t begin = content.find("<filteredSamples");
    const std::size_t end = content.find("</filteredSamples>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string older;
    for (const std::vector<std::string>& set : sets) {
        older += "<traceSet size=\"dynamic\">";
        for (std::size_t j = 0; j < set.size(); ++j)
            older += "<value" + std::to_string(j) + "><filtered size=\"dynamic\">" + set[j] + "</filtered></value" +
                     std::to_string(j) + ">";
        older += "</traceSet>";
    }
    // The replaced length runs to the end of the closing tag: end plus the tag's length, minus
    // begin.
    content.replace(begin, end + std::string("</filteredSamples>").size() - begin, older);
    replaceEntry(entries, "traces.xml", content);
}

// The first set's filtered samples stored in their own member: the samples
// counted per trace (four traces) and the bytes the member holds.
void storedFilteredSamples(Mutation& m, const std::vector<int>& counts, std::size_t bytes)
{
    // The counts become value elements inside counts. For example, {40, 40, 0, 0} asks for 80
    // samples, 640 bytes at 8 bytes each, so a member of 8 × 79 = 632 bytes is refused.
    std::string values;
    for (std::size_t j = 0; j < counts.size(); ++j)
        values += "<value" + std::to_string(j) + ">" + std::to_string(counts[j]) + "</value" + std::to_string(j) + ">";
    // The empty entry name is filled in so that it points at the member added below.
    replaceText(m.entries, "traces.xml", "<entry></entry>", "<entry>filtered_1.f64</entry>");
    replaceText(m.entries, "traces.xml", "<counts size=\"dynamic\"/>",
                "<counts size=\"dynamic\">" + values + "</counts>");
    // The member holds the requested number of zero bytes. Only its size matters to the checks.
    m.entries.push_back({"filtered_1.f64", std::string(bytes, '\0')});
}

// This builds a document with depth nested a elements inside cereal, far past the nesting limit
// when depth is 60000.
std::string nested(std::size_t depth)
{
    std::string text = "<?xml version=\"1.0\"?>\n<cereal>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</cereal>\n";
}

// Each entity repeats the one before: a is 10 characters, b is 6 a's (60 characters), c is 7 b's
// (420 characters). The load must refuse the document type declaration itself rather than expand
// it.
const char* const kBillionLaughs =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE cereal [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;\">]>\n<cereal><title>&c;</title></cereal>\n";

const std::vector<HostileCase>& hostileCases()
{
    // The list is built once. Each case starts from the valid archive's members and must be
    // refused with reason as a substring of the refusal.
    static const std::vector<HostileCase> cases = {
        {"parent path", [](Mutation& m, const std::string&) { m.entries.push_back({"../x", "escaped"}); },
         "leads out of the folder"},
        {"parent path inside", [](Mutation& m, const std::string&) { m.entries.push_back({"a/../../x", "e"}); },
         "leads out of the folder"},
        {"absolute path",
         [](Mutation& m, const std::string& outside) { m.entries.push_back({outside + "absolute.txt", "e"}); },
         "absolute path"},
        {"link then file through it",
         [](Mutation& m, const std::string& outside) {
             // The archive holds a symbolic link to the outside folder, then a member written
             // through that link. The link must be refused so nothing lands in outside.
             m.entries.push_back({"link", "", TestEntry::Symlink, outside});
             m.entries.push_back({"link/through.txt", "escaped"});
         },
         "symbolic link"},
        {"hard link",
         [](Mutation& m, const std::string& outside) {
             // The archive is written as pax tar so that it can carry a hard link entry pointing
             // at the sentinel.
             m.format.format = "pax";
             m.entries.push_back({"hard", "", TestEntry::Hardlink, outside + "sentinel.txt"});
         },
         "hard link"},
        {"device",
         [](Mutation& m, const std::string&) {
             // pax tar is used here so the archive can carry a device entry.
             m.format.format = "pax";
             m.entries.push_back({"null", "", TestEntry::Device});
         },
         "is a device"},
        {"duplicate document",
         [](Mutation& m, const std::string&) { m.entries.push_back({"tomodoc.xml", "<cereal/>"}); },
         "occurs twice"},
        {"encrypted",
         [](Mutation& m, const std::string&) {
             // The archive is written with zipcrypt encryption and a passphrase.
             m.format.options = "zip:encryption=zipcrypt";
             m.format.passphrase = "secret";
         },
         "encrypted"},
        {"trace file over the size cap",
         [](Mutation& m, const std::string&) {
             // The cap is lowered to 2000 so that a 5000-byte trace exceeds it. The reason quotes
             // both numbers.
             m.limits.extraction.maxEntryBytes = 2000;
             replaceEntry(m.entries, "b.sg2", std::string(5000, 'z'));
         },
         "entry 'b.sg2' declares 5000 bytes, more than the 2000 bytes it may hold"},
        {"total over the cap",
         [](Mutation& m, const std::string&) {
             // Each trace is 1500 bytes, under the cap alone, but together they already exceed the
             // total cap of 2000.
             m.limits.extraction.maxTotalBytes = 2000;
             replaceEntry(m.entries, "a.sg2", std::string(1500, 'z'));
             replaceEntry(m.entries, "b.sg2", std::string(1500, 'z'));
         },
         "more than 2000 bytes"},
        {"title of a megabyte",
         [](Mutation& m, const std::string&) {
             // 1 << 20 = 1048576 't' characters replace the title text, which is the figure the
             // reason quotes.
             replaceText(m.entries, "tomodoc.xml", "small line", std::string(1 << 20, 't'));
         },
         "tomodoc.xml: key 'title': holds 1048576 bytes, more than the 98301 a profile title may hold"},
        {"receiver at NaN",
         [](Mutation& m, const std::string&) { replaceText(m.entries, "tomodoc.xml", "<x>3</x>", "<x>nan</x>"); },
         "tomodoc.xml: key 'goephonesStringSet/value0/value1/x': 'nan' is not a finite number"},
        {"receiver at NaN without a grid",
         [](Mutation& m, const std::string&) {
             // The same NaN receiver without grid.xml: the receiver check must not depend on a
             // grid being present.
             removeEntry(m.entries, "grid.xml");
             replaceText(m.entries, "tomodoc.xml", "<x>3</x>", "<x>nan</x>");
         },
         "tomodoc.xml: key 'goephonesStringSet/value0/value1/x': 'nan' is not a finite number"},
        {"shot at infinity",
         [](Mutation& m, const std::string&) { replaceText(m.entries, "tomodoc.xml", "<x>-1.5</x>", "<x>inf</x>"); },
         "tomodoc.xml: key 'ttArray/value0/shotPos2d/x': 'inf' is not a finite number"},
        {"too many entries",
         [](Mutation& m, const std::string&) {
             // The valid archive has 6 members. Five more make 11, over the cap of 8.
             m.limits.extraction.maxEntries = 8;
             for (int i = 0; i < 5; ++i)
                 m.entries.push_back({"extra" + std::to_string(i), "x"});
         },
         "more than 8 entries"},
        {"empty file", [](Mutation& m, const std::string&) { m.raw = true; }, "no tomodoc.xml"},
        {"text file",
         [](Mutation& m, const std::string&) {
             // The file is plain text that matches no archive format.
             m.raw = true;
             m.rawFile = "shot x y\n1 2 3\n";
         },
         "Unrecognized archive format"},
        {"no document", [](Mutation& m, const std::string&) { removeEntry(m.entries, "tomodoc.xml"); },
         "no tomodoc.xml"},
        {"trace name with parent path",
         [](Mutation& m, const std::string&) { replaceText(m.entries, "traces.xml", "a.sg2", "../a.sg2"); },
         "traces.xml: key 'filenames' names '../a.sg2', which the archive does not hold"},
        {"absent trace file",
         [](Mutation& m, const std::string&) { removeEntry(m.entries, "b.sg2"); },
         "names 'b.sg2', which the archive does not hold"},
        {"document garbage",
         [](Mutation& m, const std::string&) { replaceEntry(m.entries, "tomodoc.xml", "<<< not xml >>>"); },
         "tomodoc.xml: not well-formed XML"},
        {"document without cereal root",
         [](Mutation& m, const std::string&) {
             // The XML is well-formed, but its root is not cereal.
             replaceEntry(m.entries, "tomodoc.xml", "<?xml version=\"1.0\"?>\n<project/>\n");
         },
         "the root element is <project>, not <cereal>"},
        {"document without a required key",
         [](Mutation& m, const std::string&) {
             // Both the opening and closing tags are renamed, so the XML stays well-formed but
             // lacks the ttArray key.
             replaceText(m.entries, "tomodoc.xml", "<ttArray", "<shots");
             replaceText(m.entries, "tomodoc.xml", "</ttArray>", "</shots>");
         },
         "tomodoc.xml: key 'ttArray' is missing"},
        {"60000 nested elements",
         [](Mutation& m, const std::string&) { replaceEntry(m.entries, "tomodoc.xml", nested(60000)); },
         "tomodoc.xml: elements nest deeper than 64 levels"},
        {"entity expansion",
         [](Mutation& m, const std::string&) { replaceEntry(m.entries, "tomodoc.xml", kBillionLaughs); },
         "document type declaration"},
        {"unreadable number",
         [](Mutation& m, const std::string&) {
             // A decimal comma is not accepted in a number.
             replaceText(m.entries, "tomodoc.xml", "<x>-1.5</x>", "<x>-1,5</x>");
         },
         "key 'ttArray/value0/shotPos2d/x': '-1,5' is not a number"},
        {"shot on a spread that does not exist",
         [](Mutation& m, const std::string&) {
             // Spread 7 is past the spreads the document holds.
             replaceText(m.entries, "tomodoc.xml", "<indexStesa>0</indexStesa>", "<indexStesa>7</indexStesa>");
         },
         "key 'ttArray/value0/indexStesa': spread 7 does not exist"},
        {"negative spread",
         [](Mutation& m, const std::string&) {
             // 4294967295 is 2^32 - 1. Read as a 32-bit signed value it is -1, which is the spread
             // the reason names.
             replaceText(m.entries, "tomodoc.xml", "<indexStesa>0</indexStesa>",
                         "<indexStesa>4294967295</indexStesa>");
         },
         "spread -1 does not exist"},
        {"picks of another spread length",
         [](Mutation& m, const std::string&) {
             // One extra pick gives 5 values against the spread's 4.
             replaceText(m.entries, "tomodoc.xml", "<ttMisurati size=\"dynamic\">",
                         "<ttMisurati size=\"dynamic\"><extra>0.5</extra>");
         },
         "key 'ttArray/value0/ttMisurati': holds 5 values, 4 expected"},
        {"amplitudes of another length",
         [](Mutation& m, const std::string&) {
             // One extra amplitude makes the list longer than it should be.
             replaceText(m.entries, "tomodoc.xml", "<measured_amplitude size=\"dynamic\">",
                         "<measured_amplitude size=\"dynamic\"><extra>0.5</extra>");
         },
         "key 'att_array/value0/measured_amplitude'"},
        {"cells beyond 32 bits",
         [](Mutation& m, const std::string&) {
             // 65536 × 65537 cells is more than 2^32. The reason states the memory such a grid
             // would need.
             replaceText(m.entries, "grid.xml", "<righe>4</righe>", "<righe>65536</righe>");
             replaceText(m.entries, "grid.xml", "<col>14</col>", "<col>65537</col>");
         },
         "grid.xml: key 'nV': a grid of 65536 x 65537 cells with 4 nodes per cell side needs about"},
        {"fewer cell values than cells",
         [](Mutation& m, const std::string&) {
             // Raising the rows from 4 to 5 with 14 columns makes 70 cells, while the stored
             // values still number 4 × 14 = 56.
             replaceText(m.entries, "grid.xml", "<righe>4</righe>", "<righe>5</righe>");
         },
         "holds 56 values for 70 cells"},
        {"nodes per side beyond any grid",
         [](Mutation& m, const std::string&) {
             // 100000 nodes per cell side is refused before any grid is built from it.
             replaceText(m.entries, "grid.xml", "<nV>4</nV>", "<nV>100000</nV>");
         },
         "grid.xml: key 'nV': 100000 nodes per cell side"},
        {"filtered samples of another length",
         [](Mutation& m, const std::string&) {
             // The first trace of the first set gets a single sample while the trace holds 40. The
             // other records are empty.
             olderFilteredSamples(m.entries, {{"<value0>1</value0>", "", "", ""}, {"", "", "", ""}});
         },
         "traces.xml: key 'traceSet[0]/value0/filtered': holds 1 samples, the trace 40"},
        {"stored traces of another count",
         [](Mutation& m, const std::string&) {
             // Five trace records are given for a set whose file holds four traces.
             olderFilteredSamples(m.entries, {{"", "", "", "", ""}, {"", "", "", ""}});
         },
         "traces.xml: key 'traceSet[0]': holds 5 traces, its file 4"},
        {"trace file named twice",
         [](Mutation& m, const std::string&) { replaceText(m.entries, "traces.xml", ">b.sg2<", ">a.sg2<"); },
         "traces.xml: 'a.sg2' is named more than once"},
        {"filtered samples of another size",
         [](Mutation& m, const std::string&) { storedFilteredSamples(m, {40, 40, 0, 0}, 8 * 79); },
         "traces.xml: key 'filteredSamples[0]': holds 632 bytes of filtered samples, its counts 640"},
        {"filtered samples of another count",
         [](Mutation& m, const std::string&) { storedFilteredSamples(m, {39, 0, 0, 0}, 8 * 39); },
         "traces.xml: key 'filteredSamples[0]/counts': gives 39 samples to trace 0, which holds 40"},
        {"filtered samples not in the archive",
         [](Mutation& m, const std::string&) {
             // The entry names a member that is never added to the archive.
             replaceText(m.entries, "traces.xml", "<entry></entry>", "<entry>filtered_1.f64</entry>");
         },
         "traces.xml: key 'filteredSamples' names 'filtered_1.f64', which the archive does not hold"},
        {"broken trace file",
         [](Mutation& m, const std::string&) { replaceEntry(m.entries, "b.sg2", "not a SEG-2 file"); },
         "trace file 'b.sg2' cannot be read: not a SEG-2 file (wrong block identifier)"},
        {"unsupported trace file",
         [](Mutation& m, const std::string&) {
             // The trace is renamed to b.txt, and a text member of that name is added that the
             // trace reader does not support. This yields ProjectUnsupportedTraceFile instead of
             // ProjectFailed.
             replaceText(m.entries, "traces.xml", "b.sg2", "b.txt");
             m.entries.push_back({"b.txt", "1 2 3"});
         },
         "Invalid file format", ProjectUnsupportedTraceFile},
        {"S-wave pair that cannot be read",
         [](Mutation& m, const std::string&) {
             // Changing wave_type from 3 to 2 makes the set read paired DX and SX name lists. The
             // second pair names junk members, so the reason names both files of that pair.
             replaceText(m.entries, "traces.xml", "<wave_type>3</wave_type>", "<wave_type>2</wave_type>");
             replaceText(m.entries, "traces.xml", "<filenames_DX size=\"dynamic\"/>",
                         "<filenames_DX><value0>a.sg2</value0><value1>junk.sg2</value1></filenames_DX>");
             replaceText(m.entries, "traces.xml", "<filenames_SX size=\"dynamic\"/>",
                         "<filenames_SX><value0>b.sg2</value0><value1>junk2.sg2</value1></filenames_SX>");
             replaceText(m.entries, "traces.xml", "<shot_pos size=\"dynamic\"/>",
                         "<shot_pos><value0>1</value0><value1>2</value1></shot_pos>");
             m.entries.push_back({"junk.sg2", "junk"});
             m.entries.push_back({"junk2.sg2", "junk"});
         },
         "trace file 'junk.sg2' / 'junk2.sg2' cannot be read: not a SEG-2 file (wrong block identifier)"},
        {"S-wave lists of other lengths",
         [](Mutation& m, const std::string&) {
             // Only the DX list is filled, leaving one DX name against an empty SX list.
             replaceText(m.entries, "traces.xml", "<wave_type>3</wave_type>", "<wave_type>2</wave_type>");
             replaceText(m.entries, "traces.xml", "<filenames_DX size=\"dynamic\"/>",
                         "<filenames_DX><value0>a.sg2</value0></filenames_DX>");
         },
         "traces.xml: key 'filenames_SX': holds 0 names for 1 DX files"},
    };
    return cases;
}

// The recursive listing is sorted, so two snapshots of the same folder compare equal whatever the
// iteration order.
std::vector<std::string> listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(HostileArchives, EachIsRefusedHarmlessly)
{
    const std::string root = scratchFolder("hostile");
    const std::string sources = root + "sources/", outside = root + "outside/", work = root + "work/";
    fs::create_directories(sources);
    fs::create_directories(outside);
    fs::create_directories(work);
    writeFile(outside + "sentinel.txt", "sentinel");
    // The valid archive is saved once from smallSurvey. Its 6 members are the base every case
    // mutates.
    ASSERT_EQ(save(smallSurvey(sources), root + "valid.morvl"), 0);
    const std::vector<TestEntry> valid = readTestArchive(root + "valid.morvl");
    ASSERT_EQ(valid.size(), 6u);
    {
        ProjectContent content;
        // The unmodified archive must load first, so each refusal below comes from its mutation.
        // The block ends content, and with it its extraction folder, so work is empty before the
        // cases run.
        ASSERT_EQ(load(root + "valid.morvl", work, content), 0);
    }
    // This snapshot of outside is compared after every case.
    const std::vector<std::string> outsideBefore = listing(outside);

    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        Mutation m;
        m.entries = valid;
        c.mutate(m, outside);
        const std::string archive = root + "case.morvl";
        // The previous case's archive is removed, so no case can read the one before it.
        fs::remove(archive);
        if (m.raw)
            writeFile(archive, m.rawFile);
        else
            ASSERT_TRUE(writeTestArchive(archive, m.entries, m.format));
        ProjectContent content;
        std::string reason;
        // m.limits carries any caps the case lowered. The status must equal the case's expected
        // one.
        EXPECT_EQ(load(archive, work, content, &reason, &m.limits), c.status);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // A refused load hands back no extraction folder, and the work folder must be empty again,
        // so any partial extraction has been removed.
        EXPECT_EQ(content.folder, nullptr);
        EXPECT_TRUE(fs::is_empty(work)) << "left behind in the work folder";
        // Nothing may be added to or removed from outside, and the sentinel must keep its content,
        // including under the hard link case.
        EXPECT_EQ(listing(outside), outsideBefore);
        EXPECT_EQ(readFile(outside + "sentinel.txt"), "sentinel");
        // A parent-path member may not have left an x file above work, whichever way the path is
        // spelled.
        EXPECT_FALSE(fs::exists(root + "x"));
        EXPECT_FALSE(fs::exists(root + "work/../x"));
    }
}

TEST(HostileArchives, TruncatedArchivesAreRefused)
{
    const std::string root = scratchFolder("truncated");
    const std::string work = root + "work/";
    fs::create_directories(work);
    ASSERT_EQ(save(smallSurvey(root), root + "valid.morvl"), 0);
    const std::string bytes = readFile(root + "valid.morvl");
    // The cut points are half the file, all but its last 30 bytes, and the first 100 bytes. Each
    // removes the end of the ZIP, where its central directory record lies.
    for (const std::size_t keep : {bytes.size() / 2, bytes.size() - 30, std::size_t(100)}) {
        SCOPED_TRACE(keep);
        writeFile(root + "cut.morvl", bytes.substr(0, keep));
        ProjectContent content;
        std::string reason;
        EXPECT_EQ(load(root + "cut.morvl", work, content, &reason), ProjectFailed);
        // Each cut must be reported as a truncated ZIP, not as some other failure, and nothing may
        // remain in work.
        EXPECT_NE(reason.find("the ZIP archive is truncated"), std::string::npos) << reason;
        EXPECT_TRUE(fs::is_empty(work));
    }
}

TEST(HostileArchives, MissingArchiveIsRefused)
{
    const std::string root = scratchFolder("missing_archive");
    ProjectContent content;
    std::string reason;
    // Here the work folder is root itself. The failed load must create nothing in it, and the
    // reason must name the missing file.
    EXPECT_EQ(load(root + "nothing.morvl", root, content, &reason), ProjectFailed);
    EXPECT_NE(reason.find("nothing.morvl"), std::string::npos) << reason;
    EXPECT_TRUE(fs::is_empty(root));
}

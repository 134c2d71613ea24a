// What the writer saves, the reader opens again: every limit the reader
// enforces is met by the writer before it writes anything, filtered samples
// come back bit for bit whatever their number, and the entries traces.xml
// names are read as the archive holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/peak_memory.h"
#include "project_test_support.h"
#include "document/title_limits.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// Filtered samples on every trace, with values text would round or lose.
void filterEveryTrace(TomoDocument& doc)
{
    // Six values a decimal round trip can spoil: negative zero, two subnormals, 0.1 + 0.2, the
    // largest double and a repeating third.
    const double specials[] = {-0.0, 1e-310, std::numeric_limits<double>::denorm_min(), 0.1 + 0.2,
                               std::numeric_limits<double>::max(), -1.0 / 3.0};
    for (TraceSet& set : doc.traceSets) {
        for (std::size_t j = 0; j < set.traceSet.size(); ++j) {
            SeismicTrace& trace = set.traceSet[j];
            trace.filtered.resize(trace.samples.size());
            for (std::size_t k = 0; k < trace.filtered.size(); ++k)
                trace.filtered[k] = trace.samples[k] * 0.7 + specials[(j + k) % 6];
        }
        // The flag is set for the whole set, even where a trace's list is cleared later.
        set.hasFiltered = true;
    }
}

std::size_t elementCount(const std::string& xml)
{
    std::size_t count = 0;
    // Counts start tags: a '<' followed by a letter or an underscore. Closing tags, '<?' and '<!'
    // are skipped, and <a/> counts once. i + 1 < size keeps xml[i + 1] in range and gives 0 for an
    // empty string. The unsigned char cast keeps isalpha defined for bytes above 127.
    for (std::size_t i = 0; i + 1 < xml.size(); ++i)
        count += xml[i] == '<' && (std::isalpha(static_cast<unsigned char>(xml[i + 1])) || xml[i + 1] == '_');
    return count;
}

// A name must be longer than the four characters of ".xml", so ".xml" alone is not an XML member.
bool isXmlMember(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0; }

// What the survey's archive needs of each limit.
struct Needs {
    // The largest XML member and its element count, the largest other entry, the sum of all bytes
    // and the number of entries.
    std::uint64_t xmlBytes = 0, xmlElements = 0, entryBytes = 0, totalBytes = 0, entries = 0;
};

// Measures a saved archive so each limit can be set to exactly what this project needs.
Needs needsOf(const std::string& archive)
{
    Needs needs;
    for (const TestEntry& entry : readTestArchive(archive)) {
        const std::uint64_t bytes = entry.content.size();
        if (isXmlMember(entry.name)) {
            needs.xmlBytes = std::max(needs.xmlBytes, bytes);
            // elementCount returns size_t, so the explicit template argument makes both operands
            // of max one type.
            needs.xmlElements = std::max<std::uint64_t>(needs.xmlElements, elementCount(entry.content));
        } else {
            needs.entryBytes = std::max(needs.entryBytes, bytes);
        }
        // Every entry, XML or not, adds to the total and to the count.
        needs.totalBytes += bytes;
        ++needs.entries;
    }
    return needs;
}

}  // namespace

TEST(SaveOpenLimits, FilteredSamplesComeBackBitForBitAndKeepTracesXmlSmall)
{
    const std::string root = scratchFolder("filtered_binary");
    fs::create_directories(root + "work");
    TomoDocument doc = smallSurvey(root);
    filterEveryTrace(doc);
    // This trace has no filtered samples although its set says hasFiltered; the load must keep the
    // list empty.
    doc.traceSets[0].traceSet[1].filtered.clear();  // one trace of a set left unfiltered
    ASSERT_EQ(save(doc, root + "p.morvl"), 0);
    ProjectContent content;
    std::string reason;
    ASSERT_EQ(load(root + "p.morvl", root + "work/", content, &reason), 0) << reason;
    expectSameTraces(doc, content.document);
    EXPECT_TRUE(content.document.traceSets[0].traceSet[1].filtered.empty());
    // The samples are not in traces.xml: its size does not grow with them.
    for (const TestEntry& entry : readTestArchive(root + "p.morvl"))
        if (entry.name == "traces.xml")
            EXPECT_LT(entry.content.size(), 2000u) << entry.content.substr(0, 400);
}

TEST(SaveOpenLimits, EveryLimitOfTheReaderIsMetByTheWriterFirst)
{
    const std::string root = scratchFolder("limits");
    fs::create_directories(root + "work");
    TomoDocument doc = smallSurvey(root);
    filterEveryTrace(doc);
    ASSERT_EQ(save(doc, root + "measure.morvl"), 0);
    const Needs needs = needsOf(root + "measure.morvl");
    ASSERT_GT(needs.entries, 6u);

    const struct {
        const char* name;
        // Each case sets one limit and leaves the others at their ProjectLimits defaults.
        std::function<void(ProjectLimits&, std::uint64_t)> set;
        std::uint64_t needed;
        const char* refusal;
    } cases[] = {
        {"member bytes", [](ProjectLimits& l, std::uint64_t v) { l.xml.maxBytes = v; }, needs.xmlBytes,
         "a member of a project may hold"},
        {"member elements", [](ProjectLimits& l, std::uint64_t v) { l.xml.maxElements = std::size_t(v); },
         needs.xmlElements, " elements"},
        {"entry bytes", [](ProjectLimits& l, std::uint64_t v) { l.extraction.maxEntryBytes = v; },
         needs.entryBytes, "may hold"},
        {"total bytes", [](ProjectLimits& l, std::uint64_t v) { l.extraction.maxTotalBytes = v; },
         needs.totalBytes, "a project may hold"},
        {"entries", [](ProjectLimits& l, std::uint64_t v) { l.extraction.maxEntries = v; }, needs.entries,
         "files, more than the"},
    };
    const std::string target = root + "p.morvl";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At the limit: saved and opened again with every sample.
        ProjectLimits limits;
        // The measured need itself must pass both the writer and the reader under the same limits.
        c.set(limits, c.needed);
        ProjectWriter writer;
        writer.setLimits(limits);
        fs::remove(target);
        ASSERT_EQ(save(doc, target, &writer), 0) << writer.errorText;
        ProjectContent content;
        std::string reason;
        ASSERT_EQ(load(target, root + "work/", content, &reason, &limits), 0) << reason;
        expectSameTraces(doc, content.document);

        // One short: refused before anything is written, the old file kept.
        c.set(limits, c.needed - 1);
        writer.setLimits(limits);
        // A placeholder in the target shows whether a refused save leaves the earlier file as it
        // was.
        writeFile(target, "the project saved before");
        EXPECT_EQ(writer.save(target, doc), ProjectFailed);
        EXPECT_NE(writer.errorText.find("the project cannot be saved"), std::string::npos) << writer.errorText;
        EXPECT_NE(writer.errorText.find(c.refusal), std::string::npos) << writer.errorText;
        // entriesWritten of 0 shows the refusal came before the first entry.
        EXPECT_EQ(writer.entriesWritten, 0);
        EXPECT_EQ(readFile(target), "the project saved before");
        // No other file whose name starts with "p.morvl." may remain in the folder after the
        // refusal.
        for (const auto& entry : fs::directory_iterator(root))
            EXPECT_EQ(entry.path().string().find("p.morvl."), std::string::npos) << entry.path();
    }
}

TEST(SaveOpenLimits, TheLongestTitleTheFieldTakesSavesAndOpens)
{
    const std::string root = scratchFolder("long_title");
    fs::create_directories(root + "work");
    TomoDocument doc = smallSurvey(root);
    doc.title.clear();
    for (int k = 0; k < kMaxTitleCharacters; ++k)
        doc.title += "\xe2\x82\xac";  // the euro sign: three bytes of UTF-8 for one character
    ASSERT_EQ(doc.title.size(), kMaxTitleBytes);
    ASSERT_EQ(save(doc, root + "p.morvl"), 0);
    ProjectContent content;
    std::string reason;
    ASSERT_EQ(load(root + "p.morvl", root + "work/", content, &reason), 0) << reason;
    EXPECT_EQ(content.document.title, doc.title);

    // One more character, an ASCII x, goes past both limits; the save must be refused and the old
    // file kept.
    doc.title += "x";
    writeFile(root + "p.morvl", "kept");
    ProjectWriter writer;
    EXPECT_EQ(writer.save(root + "p.morvl", doc), ProjectFailed);
    EXPECT_NE(writer.errorText.find("Shorten the title"), std::string::npos) << writer.errorText;
    EXPECT_EQ(readFile(root + "p.morvl"), "kept");
}

TEST(SaveOpenLimits, TraceEntriesAreReadAsTheArchiveHoldsThem)
{
    const std::string root = scratchFolder("entry_names");
    fs::create_directories(root + "work");
    ASSERT_EQ(save(smallSurvey(root), root + "valid.morvl"), 0);
    const std::vector<TestEntry> valid = readTestArchive(root + "valid.morvl");
    const auto withTraces = [&](const std::string& from, const std::string& to) {
        std::vector<TestEntry> entries = valid;
        std::string traces = entryContent(entries, "traces.xml");
        const std::size_t at = traces.find(from);
        EXPECT_NE(at, std::string::npos);
        traces.replace(at, from.size(), to);
        replaceEntry(entries, "traces.xml", traces);
        const std::string archive = root + "case.morvl";
        fs::remove(archive);
        EXPECT_TRUE(writeTestArchive(archive, entries, ArchiveFormat()));
        return archive;
    };

    // Named twice: refused with the name, not loaded twice.
    {
        ProjectContent content;
        std::string reason;
        // Renaming b.sg2 to a.sg2 makes traces.xml name a.sg2 twice.
        EXPECT_EQ(load(withTraces(">b.sg2<", ">a.sg2<"), root + "work/", content, &reason), ProjectFailed);
        EXPECT_NE(reason.find("'a.sg2' is named more than once"), std::string::npos) << reason;
    }
    // Other spellings of the same entry.
    for (const char* spelling : {">./a.sg2<", ">.//a.sg2<", ">././a.sg2<"}) {
        SCOPED_TRACE(spelling);
        ProjectContent content;
        std::string reason;
        const std::string archive = withTraces(">a.sg2<", spelling);
        ASSERT_EQ(load(archive, root + "work/", content, &reason), 0) << reason;
        ASSERT_EQ(content.document.traceSets.size(), 2u);
        // Four traces in the first set show that a.sg2 was read in full.
        EXPECT_EQ(content.document.traceSets[0].traceSet.size(), 4u);
        // Saved again, the project holds exactly the trace files it was opened with.
        ASSERT_EQ(save(content.document, root + "again.morvl"), 0);
        std::vector<std::string> names;
        for (const TestEntry& entry : readTestArchive(root + "again.morvl")) {
            names.push_back(entry.name);
            // Trace files must come back byte for byte as in the valid archive; XML members are
            // not compared.
            if (!isXmlMember(entry.name))
                EXPECT_EQ(entry.content, entryContent(valid, entry.name)) << entry.name;
        }
        std::sort(names.begin(), names.end());
        // The resaved archive holds a.sg2 under its plain name, not the spelling traces.xml was
        // edited to, and no extra entry.
        EXPECT_EQ(names, (std::vector<std::string>{"a.sg2", "b.sg2", "grid.xml", "palettes.xml", "tomodoc.xml",
                                                   "traces.xml"}));
    }
}

// An older project holds its filtered samples as text, some 47 bytes a
// sample: opening it costs memory for the samples, not for the text.
TEST(SaveOpenLimits, OlderTextSamplesOpenWithinTwiceTheSamplesHeld)
{
    if (std::getenv("MORVELIAN_SANITIZED"))
        GTEST_SKIP() << "AddressSanitizer keeps freed memory resident in its quarantine: the peak says nothing here";
    const std::string root = scratchFolder("older_text");
    fs::create_directories(root + "work");
    std::vector<double> receivers;
    for (int r = 0; r < 24; ++r)
        receivers.push_back(3.0 * r);
    TomoDocument doc;
    // 20000 samples on each of 24 traces in two shots make the filtered text heavy enough to
    // outweigh twice the samples held.
    constexpr std::size_t kSamples = 20000;
    doc.loadSeismicFile(writeSeg2Shot(root + "a.sg2", receivers, -1.5, kSamples));
    doc.loadSeismicFile(writeSeg2Shot(root + "b.sg2", receivers, 70.5, kSamples));
    doc.buildShotsFromHeaders();
    filterEveryTrace(doc);
    ASSERT_EQ(save(doc, root + "new.morvl"), 0);

    // The same project as older versions wrote it.
    std::vector<TestEntry> entries;
    std::string older;
    // Rebuilds the filtered samples as nested dynamic lists, one element per sample, each value as
    // formatDouble writes it.
    for (const TraceSet& set : doc.traceSets) {
        older += "<traceSet size=\"dynamic\">";
        for (std::size_t j = 0; j < set.traceSet.size(); ++j) {
            older += "<value" + std::to_string(j) + "><filtered size=\"dynamic\">";
            const std::vector<double>& values = set.traceSet[j].filtered;
            for (std::size_t k = 0; k < values.size(); ++k)
                older += "<value" + std::to_string(k) + ">" + formatDouble(values[k]) + "</value" +
                         std::to_string(k) + ">";
            older += "</filtered></value" + std::to_string(j) + ">";
        }
        older += "</traceSet>";
    }
    for (TestEntry& entry : readTestArchive(root + "new.morvl")) {
        // The binary sample entries are dropped; the text lists below take their place.
        if (entry.name.find(".f64") != std::string::npos)
            continue;
        if (entry.name == "traces.xml") {
            const std::size_t begin = entry.content.find("<filteredSamples");
            // The replaced span runs from the opening filteredSamples tag through the end of its
            // closing tag.
            const std::size_t end = entry.content.find("</filteredSamples>") + std::string("</filteredSamples>").size();
            ASSERT_NE(begin, std::string::npos);
            entry.content.replace(begin, end - begin, older);
        }
        entries.push_back(entry);
    }
    // The text copies are freed before the measurement, so they count neither in the baseline nor
    // in the peak.
    older.clear();
    older.shrink_to_fit();
    ASSERT_TRUE(writeTestArchive(root + "older.morvl", entries, ArchiveFormat()));
    const std::size_t textBytes = entryContent(entries, "traces.xml").size();
    entries.clear();
    entries.shrink_to_fit();

    peak_memory::reset();
    // The rise of the peak above this resident baseline is what the load costs.
    const std::uint64_t before = peak_memory::residentBytes();
    std::uint64_t held = 0;
    {
        ProjectContent content;
        std::string reason;
        ASSERT_EQ(load(root + "older.morvl", root + "work/", content, &reason), 0) << reason;
        for (const TraceSet& set : content.document.traceSets)
            for (const SeismicTrace& trace : set.traceSet)
                held += (trace.samples.size() + trace.filtered.size()) * sizeof(double);
        expectSameTraces(doc, content.document);
    }
    const std::uint64_t peak = peak_memory::bytes() - before;
    // Unless the text outweighs twice the samples, the bound below could not tell the two apart.
    ASSERT_GT(textBytes, 2 * held) << "the text should outweigh the memory allowed";
    // The 8 MiB (8 << 20) above twice the samples leaves room for the rest of the project.
    EXPECT_LT(peak, 2 * held + (8u << 20)) << "peak " << peak << " bytes for " << held << " bytes of samples and "
                                           << textBytes << " bytes of text";
}

// A value the reader refuses is refused by the writer, naming its key.
TEST(SaveOpenLimits, AValueTheReaderRefusesIsNotSaved)
{
    const std::string root = scratchFolder("unreadable_value");
    TomoDocument doc = smallSurvey(root);
    // A NaN x coordinate for geophone 1 of string 0.
    doc.goephonesStringSet[0][1].x = std::numeric_limits<double>::quiet_NaN();
    writeFile(root + "p.morvl", "kept");
    ProjectWriter writer;
    EXPECT_EQ(writer.save(root + "p.morvl", doc), ProjectFailed);
    // The message must name the member, the key path and the value as printed.
    EXPECT_NE(writer.errorText.find("tomodoc.xml: key 'goephonesStringSet/value0/value1/x': 'nan' is not a finite "
                                    "number. Correct that value and save again."),
              std::string::npos)
        << writer.errorText;
    EXPECT_EQ(readFile(root + "p.morvl"), "kept");

    // Filtered samples of another length than the trace's, which Open refuses.
    doc.goephonesStringSet[0][1].x = 3.0;
    // 39 samples, not the trace's count. The message numbers traces and shots from 1, so
    // traceSet[2] of set 1 is trace 3 of shot 2.
    doc.traceSets[1].traceSet[2].filtered.assign(39, 0.5);
    doc.traceSets[1].hasFiltered = true;
    EXPECT_EQ(writer.save(root + "p.morvl", doc), ProjectFailed);
    EXPECT_NE(writer.errorText.find("trace 3 of shot 2 holds 39 filtered samples, not one per recorded sample"),
              std::string::npos)
        << writer.errorText;
    EXPECT_EQ(readFile(root + "p.morvl"), "kept");
}

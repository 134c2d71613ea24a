// Surveys of every shape saved and opened again: travel times only, S-wave
// pairs, shot files of one name, an Italian desktop, older projects.
#include <gtest/gtest.h>

#include <QFile>

#include <clocale>
#include <climits>
#include <locale>

#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// The survey read back from its own save.
ProjectContent roundTrip(const TomoDocument& doc, const std::string& name)
{
    // Written with EXPECT rather than ASSERT because GoogleTest's fatal assertions only compile in
    // functions returning void. A failed save or load still returns whatever content was read, so
    // the test goes on to report its differences.
    const std::string folder = scratchFolder(name);
    EXPECT_EQ(save(doc, folder + name + ".morvl"), 0);
    ProjectContent content;
    std::string reason;
    // The reason filled in by load goes into the failure message, so a failed reopening says why
    // it failed.
    EXPECT_EQ(load(folder + name + ".morvl", folder, content, &reason), 0) << reason;
    return content;
}

// Entry names come in the order the archive stores them. The tests compare whole vectors, so both
// the order and the count of entries are checked.
std::vector<std::string> entryNames(const std::string& archive)
{
    std::vector<std::string> names;
    for (const TestEntry& e : readTestArchive(archive))
        names.push_back(e.name);
    return names;
}

}  // namespace

TEST(ProjectSurveys, SmallSurveyWithGridAndFilteredSamples)
{
    TomoDocument doc = smallSurvey(scratchFolder("small_sources"));
    // 1e-310 is a subnormal double, so the round trip must keep values below the normal range. The
    // list is then padded to 40 samples with 0.125, which is the sample count writeSeg2Shot uses
    // by default.
    doc.traceSets[1].traceSet[2].filtered = {1.0, -2.5, 1e-310, 3.0};
    doc.traceSets[1].traceSet[2].filtered.resize(40, 0.125);
    doc.traceSets[1].hasFiltered = true;
    ProjectContent content = roundTrip(doc, "small");
    expectSameDocumentKeys(doc, content.document);
    expectSameTraces(doc, content.document);
    expectSameGrid(doc, content.document);
    // The 4 comes from the 4 by 4 starting grid that smallSurvey builds.
    EXPECT_EQ(content.grid.righe, 4u);
}

TEST(ProjectSurveys, TravelTimesOnlyReopenWithoutTracesOrGrid)
{
    // This document has a spread and picks but no trace files and no grid.
    TomoDocument doc;
    doc.goephonesStringSet = {{{0.0, 100.0}, {2.0, 100.5}, {4.0, 101.0}}};
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.shotPos2d = {-1.0, 99.75};
    // kNoPick leaves the third receiver of each shot unpicked, and that must survive the save.
    shot.ttMisurati = {0.0021, 0.0042, kNoPick};
    shot.ttCalcolati = {0.0, 0.0, 0.0};
    // These are two copies of one shot, told apart only by the source x of the second.
    doc.ttArray = {shot, shot};
    doc.ttArray[1].shotPos2d.x = 5.0;
    const std::string folder = scratchFolder("traveltimes");
    ASSERT_EQ(save(doc, folder + "tt.morvl"), 0);
    // All four XML members are written even when they have nothing to hold, and no trace file
    // follows them.
    EXPECT_EQ(entryNames(folder + "tt.morvl"),
              (std::vector<std::string>{"tomodoc.xml", "grid.xml", "traces.xml", "palettes.xml"}));
    const std::string grid = entryContent(readTestArchive(folder + "tt.morvl"), "grid.xml");
    // The empty grid is written as zero righe and zero col rather than left out.
    EXPECT_NE(grid.find("<righe>0</righe>"), std::string::npos);
    EXPECT_NE(grid.find("<col>0</col>"), std::string::npos);
    ProjectContent content;
    ASSERT_EQ(load(folder + "tt.morvl", folder, content), 0);
    expectSameDocumentKeys(doc, content.document);
    EXPECT_TRUE(content.document.traceSets.empty());
    EXPECT_TRUE(content.document.att_array.empty());
    EXPECT_EQ(content.document.grid, nullptr);
    // A shot with no trace set reopens with traceSetID -1.
    EXPECT_EQ(content.document.ttArray[0].traceSetID, -1);
}

TEST(ProjectSurveys, SWavePairsReopenInPairOrder)
{
    const std::string sources = scratchFolder("swave_sources");
    const std::vector<double> receivers = {0.0, 2.0, 4.0};
    TomoDocument doc;
    doc.goephonesStringSet = {{{0.0, 0.0}, {2.0, 0.0}, {4.0, 0.0}}};
    // The shot position given with the pair overrides that of the headers.
    ASSERT_EQ(doc.loadSWavePair(writeSeg2Shot(sources + "s1_dx.sg2", receivers, -1.25),
                                writeSeg2Shot(sources + "s1_sx.sg2", receivers, -1.25), -1.0, 0.5, 0),
              0);
    // A pair given without a shot position keeps the one of its headers.
    ASSERT_EQ(doc.loadSWavePair(writeSeg2Shot(sources + "s2_dx.sg2", receivers, 5.0),
                                writeSeg2Shot(sources + "s2_sx.sg2", receivers, 5.0), kUnsetDouble, 0.0, 0),
              0);
    // Two pairs give two shots, and the pairs add no further shot.
    ASSERT_EQ(doc.ttArray.size(), 2u);
    doc.ttArray[1].shotPos2d = {5.0, 0.0};
    doc.ttArray[1].ttMisurati = {0.003, 0.002, 0.001};
    // Filtered samples go on the first trace of the second set, sized to its samplesDX.
    doc.traceSets[1].traceSet[0].filtered.assign(doc.traceSets[1].traceSet[0].samplesDX.size(), 0.5);
    doc.traceSets[1].hasFiltered = true;

    const std::string folder = scratchFolder("swave");
    ASSERT_EQ(save(doc, folder + "s.morvl"), 0);
    // Each pair's files follow in pair order, the dx file before the sx file. The single filtered
    // set adds filtered_2.f64 at the end.
    EXPECT_EQ(entryNames(folder + "s.morvl"),
              (std::vector<std::string>{"tomodoc.xml", "grid.xml", "traces.xml", "palettes.xml", "s1_dx.sg2",
                                        "s1_sx.sg2", "s2_dx.sg2", "s2_sx.sg2", "filtered_2.f64"}));
    ProjectContent content;
    std::string reason;
    ASSERT_EQ(load(folder + "s.morvl", folder, content, &reason), 0) << reason;
    expectSameDocumentKeys(doc, content.document);  // no shot added by the pairs
    expectSameTraces(doc, content.document);
    // The reopened pair points at the copy extracted into the load folder, not at the source
    // folder.
    EXPECT_EQ(content.document.traceSets[1].filename_SX, content.folder->path() + "s2_sx.sg2");
}

TEST(ProjectSurveys, ShotFilesOfOneNameFromTwoFolders)
{
    const std::string a = scratchFolder("same_name_a"), b = scratchFolder("same_name_b");
    TomoDocument doc;
    // Both folders hold a 101.dat, and b also holds 101_2.DAT, which is the name the second
    // 101.dat is given.
    ASSERT_EQ(doc.loadSeismicFile(writeSeg2Shot(a + "101.dat", {0.0, 3.0}, -1.5)), 0);
    ASSERT_EQ(doc.loadSeismicFile(writeSeg2Shot(b + "101.dat", {0.0, 3.0}, 4.5)), 0);
    ASSERT_EQ(doc.loadSeismicFile(writeSeg2Shot(b + "101_2.DAT", {0.0, 3.0}, 6.5)), 0);
    doc.buildShotsFromHeaders();
    const std::string folder = scratchFolder("same_name");
    ASSERT_EQ(save(doc, folder + "p.morvl"), 0);
    const auto entries = readTestArchive(folder + "p.morvl");
    // Names are made unique in load order. The second 101.dat becomes 101_2.dat. Then 101_2.DAT
    // clashes with it when case is ignored, so it becomes 101_2_2.DAT and keeps its own extension
    // case.
    EXPECT_EQ(entryNames(folder + "p.morvl"),
              (std::vector<std::string>{"tomodoc.xml", "grid.xml", "traces.xml", "palettes.xml", "101.dat",
                                        "101_2.dat", "101_2_2.DAT"}));
    // The renamed entry holds the bytes of b's 101.dat, so the renaming followed the file rather
    // than the name.
    EXPECT_EQ(entryContent(entries, "101_2.dat"), readFile(b + "101.dat"));
    ProjectContent content;
    ASSERT_EQ(load(folder + "p.morvl", folder, content), 0);
    expectSameDocumentKeys(doc, content.document);
    expectSameTraces(doc, content.document);
}

namespace {

// Switches the C library and the C++ global locale to Italian, as a desktop
// session does, and back.
class ItalianLocale {
public:
    ItalianLocale()
    {
        // std::locale throws std::runtime_error for a name the system lacks. In that case active
        // stays false and the test skips.
        try {
            italian = std::locale("it_IT.UTF-8");
        } catch (const std::runtime_error&) {
            return;
        }
        // Read first: a named global C++ locale sets the C library's too.
        previousC = std::setlocale(LC_ALL, nullptr);
        // std::locale::global returns the locale it replaces, which is kept for the destructor.
        previousGlobal = std::locale::global(italian);
        // The C library is set as well, so that printf-style formatting, and std::to_string with
        // it, use a decimal comma.
        std::setlocale(LC_ALL, "it_IT.UTF-8");
        active = true;
    }
    ~ItalianLocale()
    {
        if (!active)
            return;
        // The C++ locale goes back first. Setting a named global locale also resets the C
        // library's locale, so restoring the saved C string last leaves it exactly as it was
        // found.
        std::locale::global(previousGlobal);
        std::setlocale(LC_ALL, previousC.c_str());
    }
    bool active = false;

private:
    std::locale italian, previousGlobal;
    // This is a copy, because the string setlocale returns can be overwritten by the next
    // setlocale call.
    std::string previousC;
};

}  // namespace

TEST(ProjectSurveys, ItalianDesktopSavesAndOpensWithDecimalPoints)
{
    const std::string sources = scratchFolder("italian_sources");
    TomoDocument doc = smallSurvey(sources);
    doc.uncertainty = 1.25;
    // The survey is built before the locale changes, so only save and load run under Italian
    // settings.
    ItalianLocale italian;
    if (!italian.active)
        GTEST_SKIP() << "no it_IT.UTF-8 locale";
    // std::to_string formats as printf's %f does, using the C library's decimal separator.
    ASSERT_EQ(std::to_string(1.5), "1,500000");  // the locale is really in force
    const std::string folder = scratchFolder("italian");
    ASSERT_EQ(save(doc, folder + "it.morvl"), 0);
    const std::string tomodoc = entryContent(readTestArchive(folder + "it.morvl"), "tomodoc.xml");
    // The saved XML keeps a decimal point whatever the locale.
    EXPECT_NE(tomodoc.find("<uncertainty>1.25</uncertainty>"), std::string::npos);
    ProjectContent content;
    ASSERT_EQ(load(folder + "it.morvl", folder, content), 0);
    expectSameDocumentKeys(doc, content.document);
    expectSameGrid(doc, content.document);
    // Save and load leave both the C and the C++ locale as they found them.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "it_IT.UTF-8");
    EXPECT_EQ(std::locale().name(), "it_IT.UTF-8");
}

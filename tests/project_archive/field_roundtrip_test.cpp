// The real field line saved and opened again, checked key by key and with
// other programs' tools (bsdtar, Python's zipfile, xmllint, cmp).
#include <gtest/gtest.h>

#include <unistd.h>

#include "project/archive/palettes_xml.h"
#include "project/archive/refraction_xml.h"
#include "project_test_support.h"
#include "refraction_checks.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// These are the XML members in the order the archive lists them before the trace files.
// OtherToolsReadTheArchive compares the whole listing, order included, against this list followed
// by the traces.
const std::vector<std::string> kMembers = {"tomodoc.xml", "grid.xml", "traces.xml", "palettes.xml",
                                           "refraction.xml"};

// The field line's refraction interpretation: layer codes on the first
// shot, a disabled shot and a chosen pair.
std::unique_ptr<RefractionData> fieldRefraction(TomoDocument& doc)
{
    auto data = std::make_unique<RefractionData>(&doc);
    data->initFromDocument();
    // Every pick of shot 0 gets layer code 2. The vector keeps its size, so it still matches the
    // shot's picks.
    data->ttLayer[0].layer.assign(data->ttLayer[0].layer.size(), 2);
    // Shot 4 is disabled. loadField checks this flag on its own after the full refraction
    // comparison.
    data->ttLayer[4].enabled = false;
    data->indexA = 0;
    data->indexR = 8;
    return data;
}

// The built-in palettes and one the user made.
PaletteList fieldPalettes()
{
    PaletteList list;
    list.palettes = builtInPalettes();
    ColorPalette mine;
    // The name starts and ends with spaces and holds a non-ASCII letter and XML special
    // characters. It checks that escaping works and that surrounding whitespace is not trimmed.
    mine.setName(" Línea 3 <&> ");
    mine.is_editable = true;
    // Values with many significant digits, and thirds and sevenths in the gradient, catch any loss
    // on the way through XML text.
    mine.min_db = 312.34567890123456;
    mine.max_db = 2987.6543210987654;
    mine.color_gradient = {{0.0, 0.1 / 3.0, 1.0, 0.0}, {1.0, 2.0 / 3.0, 0.25, 1.0 / 7.0}, {0.5, 0.5, 0.5, 1.0}};
    list.palettes.push_back(mine);
    list.curr_palette = 9;
    return list;
}

// Saves the document with its palettes and refraction data.
int saveField(const TomoDocument& doc, const RefractionData& refraction, const std::string& target)
{
    const PaletteList palettes = fieldPalettes();
    // Both member units are passed to save, so the palette and refraction members are written next
    // to the document's own members.
    PaletteMemberUnit paletteUnit(&palettes);
    RefractionMemberUnit unit(&refraction);
    ProjectWriter writer;
    const int status = writer.save(target, doc, {&paletteUnit, &unit});
    // The status is returned so callers can ASSERT on it. This EXPECT only attaches the writer's
    // error text to the report.
    EXPECT_EQ(status, 0) << writer.errorText;
    return status;
}

// Loads the archive with its refraction data, which are checked against what
// was saved. Callers wrap it in ASSERT_NO_FATAL_FAILURE: a failed load ends
// the test before it reads the document.
void loadField(const std::string& archive, const std::string& work, ProjectContent& content,
               const RefractionData& expected)
{
    fs::create_directories(work);
    // The palette unit starts empty and collects what it reads. The refraction unit reads into the
    // document being loaded.
    PaletteMemberUnit paletteUnit;
    RefractionMemberUnit unit(&content.document);
    projectReader reader;
    ASSERT_EQ(reader.load(archive, work, content, {&paletteUnit, &unit}), 0) << reader.errorText;
    // Only the user's palette is taken back, every value as it was.
    ASSERT_EQ(paletteUnit.read_palettes.size(), 1u);
    const PaletteList saved = fieldPalettes();
    const ColorPalette& mine = saved.palettes.back();
    const ColorPalette& readPalette = paletteUnit.read_palettes.front();
    EXPECT_EQ(readPalette.name, mine.name);
    EXPECT_TRUE(readPalette.is_editable);
    EXPECT_TRUE(sameList({readPalette.min_db, readPalette.max_db}, {mine.min_db, mine.max_db}, "palette range"));
    ASSERT_EQ(readPalette.color_gradient.size(), mine.color_gradient.size());
    for (std::size_t i = 0; i < mine.color_gradient.size(); ++i) {
        const GradientColorPoint &x = readPalette.color_gradient[i], &y = mine.color_gradient[i];
        EXPECT_TRUE(sameList({x.mr, x.mg, x.mb, x.mval}, {y.mr, y.mg, y.mb, y.mval}, "palette stop"));
    }
    EXPECT_TRUE(content.missingMembers.empty());
    ASSERT_TRUE(content.hasRefraction);
    // takeRead hands the read refraction data to a unique_ptr owned here, which is then compared
    // field by field with what was saved.
    const std::unique_ptr<RefractionData> read = unit.takeRead();
    ASSERT_NE(read, nullptr);
    expectSameRefraction(expected, *read);
    EXPECT_FALSE(read->ttLayer[4].enabled);
}

class FieldProject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Without the field data the suite saves nothing and folder stays empty. SetUp then fails
        // each test, so the absence is reported instead of passing silently.
        if (!fieldDataPresent())
            return;
        // One folder per test program: ctest runs the tests of this suite side by side.
        folder = scratchFolder("field_" + std::to_string(getpid()));
        // Static raw pointers keep the document and its refraction data alive across all tests of
        // the suite. TearDownTestSuite deletes them.
        original = new TomoDocument(fieldSurvey());
        refraction = fieldRefraction(*original).release();
        // The archive is saved once and shared. The tests only read it or write into their own
        // subfolders of folder.
        saveField(*original, *refraction, folder + "field.morvl");
    }
    static void TearDownTestSuite()
    {
        delete refraction;
        refraction = nullptr;
        delete original;
        original = nullptr;
        // folder is empty when the field data were missing, so nothing is removed then.
        if (!folder.empty())
            fs::remove_all(folder);
    }
    void SetUp() override
    {
        if (!fieldDataPresent())
            FAIL() << "field data missing";
    }
    static std::string folder;
    static TomoDocument* original;
    static RefractionData* refraction;
};

std::string FieldProject::folder;
TomoDocument* FieldProject::original = nullptr;
RefractionData* FieldProject::refraction = nullptr;

}  // namespace

TEST_F(FieldProject, OpensAsTheSameSurvey)
{
    ASSERT_TRUE(original->grid != nullptr);
    ASSERT_TRUE(original->has_tomographic_info);
    ProjectContent content;
    // ASSERT_NO_FATAL_FAILURE stops this test if loadField failed, before content.document is
    // read.
    ASSERT_NO_FATAL_FAILURE(loadField(folder + "field.morvl", folder + "work/", content, *refraction));
    expectSameDocumentKeys(*original, content.document);
    expectSameTraces(*original, content.document);
    expectSameGrid(*original, content.document);
    // The loaded title must keep its leading space through save and load.
    EXPECT_EQ(content.document.title.front(), ' ');
    // Only the fourth set carries filtered samples, matching the single filtered_4.f64 member in
    // the listing below.
    EXPECT_TRUE(content.document.traceSets[3].hasFiltered);
    EXPECT_FALSE(content.document.traceSets[2].hasFiltered);
}

TEST_F(FieldProject, OtherToolsReadTheArchive)
{
    const std::string archive = folder + "field.morvl";
    std::string listing;
    ASSERT_EQ(run("bsdtar -tvf '" + archive + "'", &listing), 0) << listing;
    std::vector<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        // In bsdtar's verbose listing each line starts with the entry type. '-' is a regular file,
        // so no links, folders or devices may appear.
        EXPECT_EQ(line.substr(0, 1), "-") << "not a regular file: " << line;
        // The member name is taken as the text after the last space of the line, which holds for
        // these names without spaces.
        names.push_back(line.substr(line.find_last_of(' ') + 1));
    }
    std::vector<std::string> expected = kMembers;
    // Nine trace files, 101.dat to 109.dat, follow the XML members.
    for (int shot = 101; shot <= 109; ++shot)
        expected.push_back(std::to_string(shot) + ".dat");
    expected.push_back("filtered_4.f64");  // the filtered samples of the fourth shot
    EXPECT_EQ(names, expected);

    std::string output;
    // Python's zipfile -t reads every member and checks its CRC, so a second ZIP reader must
    // accept the archive.
    EXPECT_EQ(run("/usr/bin/python3 -m zipfile -t '" + archive + "'", &output), 0) << output;
    for (const std::string& member : kMembers)
        EXPECT_EQ(run("bsdtar -xOf '" + archive + "' " + member + " | xmllint --noout -", &output), 0)
            << member << ": " << output;
    const std::string extracted = folder + "extracted/";
    fs::create_directories(extracted);
    ASSERT_EQ(run("bsdtar -xf '" + archive + "' -C '" + extracted + "'", &output), 0) << output;
    for (int shot = 101; shot <= 109; ++shot) {
        const std::string name = std::to_string(shot) + ".dat";
        // Each extracted trace must be byte-identical to its source file in the field folder.
        EXPECT_EQ(run("cmp '" + kFieldFolder + name + "' '" + extracted + name + "'", &output), 0) << output;
    }
}

TEST_F(FieldProject, RepackedAsTarGzOpensTheSame)
{
    const std::string repacked = folder + "field.tar.gz";
    std::string output;
    // The @archive form makes bsdtar copy the ZIP's members into a gzip-compressed tar, so the
    // reader must open that format with the same result.
    ASSERT_EQ(run("bsdtar -czf '" + repacked + "' '@" + folder + "field.morvl'", &output), 0) << output;
    ProjectContent content;
    ASSERT_NO_FATAL_FAILURE(loadField(repacked, folder + "tar_work/", content, *refraction));
    expectSameDocumentKeys(*original, content.document);
    expectSameTraces(*original, content.document);
    expectSameGrid(*original, content.document);
}

TEST_F(FieldProject, SavingTheOpenedProjectWritesTheSameMembers)
{
    ProjectContent first;
    const std::string work = folder + "resave/";
    ASSERT_NO_FATAL_FAILURE(loadField(folder + "field.morvl", work, first, *refraction));
    // The trace files now come from the extraction folder.
    EXPECT_EQ(first.document.traceSets[0].filename.rfind(first.folder->path(), 0), 0u);
    ASSERT_EQ(saveField(first.document, *refraction, work + "again.morvl"), 0);
    const auto before = readTestArchive(folder + "field.morvl");
    const auto after = readTestArchive(work + "again.morvl");
    // The archives are compared member by member in order, with the same names and identical
    // bytes. Saving an opened project must therefore reproduce the original archive's contents
    // exactly.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].name, after[i].name);
        EXPECT_TRUE(before[i].content == after[i].content) << before[i].name;
    }
}

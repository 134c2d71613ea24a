// The real field line saved and opened again, checked key by key and with
// other programs' tools (bsdtar, Python's zipfile, xmllint, cmp).
#include <gtest/gtest.h>

#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

const std::vector<std::string> kMembers = {"tomodoc.xml", "grid.xml", "traces.xml", "palettes.xml"};

class FieldProject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!fieldDataPresent())
            return;
        folder = scratchFolder("field");
        original = new TomoDocument(fieldSurvey());
        ASSERT_EQ(save(*original, folder + "field.morvl"), 0);
    }
    static void TearDownTestSuite()
    {
        delete original;
        original = nullptr;
    }
    void SetUp() override
    {
        if (!fieldDataPresent())
            GTEST_SKIP() << "no shared field data";
    }
    static std::string folder;
    static TomoDocument* original;
};

std::string FieldProject::folder;
TomoDocument* FieldProject::original = nullptr;

}  // namespace

TEST_F(FieldProject, OpensAsTheSameSurvey)
{
    ASSERT_TRUE(original->grid != nullptr);
    ASSERT_TRUE(original->has_tomographic_info);
    ProjectContent content;
    std::string reason;
    ASSERT_EQ(load(folder + "field.morvl", scratchFolder("field_work"), content, &reason), 0) << reason;
    EXPECT_TRUE(content.missingMembers.empty());
    expectSameDocumentKeys(*original, content.document);
    expectSameTraces(*original, content.document);
    expectSameGrid(*original, content.document);
    EXPECT_EQ(content.document.title.front(), ' ');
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
        EXPECT_EQ(line.substr(0, 1), "-") << "not a regular file: " << line;
        names.push_back(line.substr(line.find_last_of(' ') + 1));
    }
    std::vector<std::string> expected = kMembers;
    for (int shot = 101; shot <= 109; ++shot)
        expected.push_back(std::to_string(shot) + ".dat");
    EXPECT_EQ(names, expected);

    std::string output;
    EXPECT_EQ(run("/usr/bin/python3 -m zipfile -t '" + archive + "'", &output), 0) << output;
    for (const std::string& member : kMembers)
        EXPECT_EQ(run("bsdtar -xOf '" + archive + "' " + member + " | xmllint --noout -", &output), 0)
            << member << ": " << output;
    const std::string extracted = scratchFolder("field_extracted");
    ASSERT_EQ(run("bsdtar -xf '" + archive + "' -C '" + extracted + "'", &output), 0) << output;
    for (int shot = 101; shot <= 109; ++shot) {
        const std::string name = std::to_string(shot) + ".dat";
        EXPECT_EQ(run("cmp '" + kFieldFolder + name + "' '" + extracted + name + "'", &output), 0) << output;
    }
}

TEST_F(FieldProject, RepackedAsTarGzOpensTheSame)
{
    const std::string repacked = folder + "field.tar.gz";
    std::string output;
    ASSERT_EQ(run("bsdtar -czf '" + repacked + "' '@" + folder + "field.morvl'", &output), 0) << output;
    ProjectContent content;
    std::string reason;
    ASSERT_EQ(load(repacked, scratchFolder("field_tar_work"), content, &reason), 0) << reason;
    expectSameDocumentKeys(*original, content.document);
    expectSameTraces(*original, content.document);
    expectSameGrid(*original, content.document);
}

TEST_F(FieldProject, SavingTheOpenedProjectWritesTheSameMembers)
{
    ProjectContent first;
    const std::string work = scratchFolder("field_resave");
    ASSERT_EQ(load(folder + "field.morvl", work, first), 0);
    // The trace files now come from the extraction folder.
    EXPECT_EQ(first.document.traceSets[0].filename.rfind(first.folder->path(), 0), 0u);
    ASSERT_EQ(save(first.document, work + "again.morvl"), 0);
    const auto before = readTestArchive(folder + "field.morvl");
    const auto after = readTestArchive(work + "again.morvl");
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].name, after[i].name);
        EXPECT_TRUE(before[i].content == after[i].content) << before[i].name;
    }
}

// A save that fails or is cancelled leaves the old project file as it was
// and no temporary file beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include "project_test_support.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// Returns the names in the folder sorted, so two listings compare equal whatever order the
// directory is read in; the tests compare a listing from before a save with one from after it, to
// show that no temporary file was left behind.
std::vector<std::string> folderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Three targets that cannot be written: a path whose parent is a plain file, a path that is
// already a folder, and a path under folders that do not exist. Each must give ProjectFailed, put
// the target path in errorText and emit error_saved_compressed.
TEST(ProjectWriterFailures, TargetThatCannotBeWritten)
{
    const std::string folder = scratchFolder("unwritable");
    const TomoDocument doc = smallSurvey(folder);
    writeFile(folder + "plain-file", "x");
    fs::create_directories(folder + "a-folder.morvl");
    for (const std::string target : {folder + "plain-file/p.morvl", folder + "a-folder.morvl",
                                      folder + "no/such/folder/p.morvl"}) {
        ProjectWriter writer;
        bool failureSignalled = false;
        QObject::connect(&writer, &ProjectWriter::error_saved_compressed, [&] { failureSignalled = true; });
        EXPECT_EQ(writer.save(target, doc), ProjectFailed) << target;
        EXPECT_NE(writer.errorText.find(target), std::string::npos) << writer.errorText;
        EXPECT_TRUE(failureSignalled);
    }
    // Apart from a.sg2 and b.sg2, the folder holds only the two entries this test made, so the
    // failed saves left nothing beside them.
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"a-folder.morvl", "a.sg2", "b.sg2", "plain-file"}));
}

TEST(ProjectWriterFailures, OldFileStaysWhenTheSaveFails)
{
    const std::string folder = scratchFolder("keeps_old");
    TomoDocument doc = smallSurvey(folder);
    const std::string target = folder + "p.morvl";
    ASSERT_EQ(save(doc, target), 0);
    const std::string old = readFile(target);
    const std::vector<std::string> before = folderNames(folder);
    // The title is changed so that the successful save at the end writes bytes that differ from
    // the old file.
    doc.title = "changed";

    // A shot file gone since it was loaded.
    fs::rename(folder + "b.sg2", folder + "b.moved");
    ProjectWriter missing;
    EXPECT_EQ(missing.save(target, doc), ProjectFailed);
    EXPECT_NE(missing.errorText.find(folder + "b.sg2"), std::string::npos) << missing.errorText;
    fs::rename(folder + "b.moved", folder + "b.sg2");
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(folderNames(folder), before);

    // Cancelled before it starts, and while the trace files are copied.
    ProjectWriter early;
    // A cancel asked for before save() starts must still end that save with ProjectCancelled.
    early.requestCancel();
    EXPECT_EQ(early.save(target, doc), ProjectCancelled);
    ProjectWriter late;
    // The handler cancels as the first trace file is reported saved, so the cancel arrives while
    // the trace files are still being copied.
    QObject::connect(&late, &ProjectWriter::saved_trace_file, [&late] { late.requestCancel(); });
    EXPECT_EQ(late.save(target, doc), ProjectCancelled);
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(folderNames(folder), before);

    // A folder the user may not write to.
    if (geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        ProjectWriter readOnly;
        EXPECT_EQ(readOnly.save(target, doc), ProjectFailed);
        // Write permission is given back before the checks, so the later saves and the cleanup can
        // write to the folder.
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(readFile(target), old);
        EXPECT_EQ(folderNames(folder), before);
    }

    // And a save that succeeds replaces it.
    ASSERT_EQ(save(doc, target), 0);
    EXPECT_NE(readFile(target), old);
    EXPECT_EQ(folderNames(folder), before);
}

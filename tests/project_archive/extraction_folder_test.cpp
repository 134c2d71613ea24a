// Extraction folders: unique, removed with their owner, and the stale ones
// of ended processes cleaned up without touching anything else.
#include <gtest/gtest.h>

#include <QFile>
#include <QLockFile>

#include <sys/wait.h>
#include <unistd.h>

#include "project/archive/extraction_folder.h"
#include "project_test_support.h"

using namespace projecttest;

namespace {

// The id of a process that has ended.
pid_t endedProcess()
{
    // The child exits at once. Reaping it with waitpid means its id no longer belongs to a live or
    // zombie process when it is written into a lock.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A folder and lock as a crashed program leaves them: the lock names a
// process that no longer runs.
void leaveStaleFolder(const std::string& folder)
{
    fs::create_directories(folder);
    writeFile(folder + "/101.dat", "trace");
    const QString lockPath = QString::fromStdString(folder + ".lock");
    QLockFile lock(lockPath);
    // A real QLockFile writes the lock in its own format. Taking and releasing it yields a
    // well-formed lock file that is then edited only in its first line.
    ASSERT_TRUE(lock.tryLock(0));
    std::string content = readFile(folder + ".lock");
    lock.unlock();
    // The first line of a QLockFile holds the owner's process id. It is swapped for the ended
    // child's id, and everything from the first newline on is kept, so the lock looks valid but
    // names a process that no longer runs.
    content = std::to_string(endedProcess()) + content.substr(content.find('\n'));
    writeFile(folder + ".lock", content);
}

}  // namespace

TEST(ExtractionFolders, UniqueAndRemovedWithTheirOwner)
{
    const std::string work = scratchFolder("folders");
    std::string error;
    // Two folders in the same work folder must get distinct paths, each ending in '/', so that
    // file names can be appended directly as done below.
    auto a = ExtractionFolder::create(work, error);
    auto b = ExtractionFolder::create(work, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_NE(a->path(), b->path());
    EXPECT_EQ(a->path().back(), '/');
    EXPECT_TRUE(fs::is_directory(a->path()));
    writeFile(a->path() + "file.dat", "x");
    const std::string path = a->path();
    // Resetting the owner deletes the folder with its contents. After b is reset too, the work
    // folder must hold nothing at all, lock files included.
    a.reset();
    EXPECT_FALSE(fs::exists(path));
    b.reset();
    EXPECT_TRUE(fs::is_empty(work));
}

TEST(ExtractionFolders, UnwritableWorkFolderIsReported)
{
    const std::string work = scratchFolder("folders_blocked");
    writeFile(work + "file", "x");
    std::string error;
    // A regular file used as the work folder makes folder creation fail. create then returns null
    // and fills error.
    EXPECT_EQ(ExtractionFolder::create(work + "file/", error), nullptr);
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
}

TEST(ExtractionFolders, OnlyStaleFoldersOfThisProgramAreRemoved)
{
    const std::string work = scratchFolder("stale");
    const std::string victim = scratchFolder("stale_victim");
    writeFile(victim + "keep.txt", "keep");

    std::string error;
    auto inUse = ExtractionFolder::create(work, error);
    ASSERT_TRUE(inUse) << error;
    writeFile(inUse->path() + "shot.dat", "in use");

    // Both stale folders have a lock naming an ended process, so both folders and their lock files
    // must go.
    leaveStaleFolder(work + "morvelian-project-Stale1");
    // A stale folder holding a link to a folder outside: the link goes, not its target.
    leaveStaleFolder(work + "morvelian-project-Stale2");
    fs::create_directory_symlink(victim, work + "morvelian-project-Stale2/link");
    // Not ours, or not provably stale: all stay.
    fs::create_directories(work + "morvelian-project-NoLock");
    fs::create_directories(work + "other-folder");
    fs::create_directories(work + "morvelian-project-toolong1");
    fs::create_directory_symlink(victim, work + "morvelian-project-Linked");
    writeFile(work + "morvelian_log.log", "log");

    // The in-use folder's lock names this process, which still runs, so its file must survive the
    // cleanup.
    removeStaleExtractionFolders(work);

    EXPECT_TRUE(fs::exists(inUse->path() + "shot.dat"));
    EXPECT_FALSE(fs::exists(work + "morvelian-project-Stale1"));
    EXPECT_FALSE(fs::exists(work + "morvelian-project-Stale1.lock"));
    // Stale2 is removed as a whole although it holds a link to victim. keep.txt is read below to
    // show the link was not followed into its target.
    EXPECT_FALSE(fs::exists(work + "morvelian-project-Stale2"));
    EXPECT_TRUE(fs::exists(work + "morvelian-project-NoLock"));
    EXPECT_TRUE(fs::exists(work + "other-folder"));
    EXPECT_TRUE(fs::exists(work + "morvelian-project-toolong1"));
    // A link carrying the program's prefix stays a link and is not followed into victim.
    EXPECT_TRUE(fs::is_symlink(work + "morvelian-project-Linked"));
    EXPECT_EQ(readFile(victim + "keep.txt"), "keep");
    EXPECT_EQ(readFile(work + "morvelian_log.log"), "log");
}

TEST(ExtractionFolders, AnotherWindowsFolderSurvivesItsLoad)
{
    const std::string work = scratchFolder("two_windows");
    const std::string sources = scratchFolder("two_windows_sources");
    writeFile(sources + "tomodoc.xml", "<?xml version=\"1.0\"?>\n<cereal/>\n");
    std::string error;
    auto otherWindow = ExtractionFolder::create(work, error);
    ASSERT_TRUE(otherWindow);
    writeFile(otherWindow->path() + "101.dat", "other window's trace");
    ProjectContent content;
    std::string reason;
    // The load fails because the archive does not exist. Its cleanup must touch only what it made
    // itself, not the other window's live extraction folder in the same work folder.
    EXPECT_EQ(load(sources + "missing.morvl", work, content, &reason), ProjectFailed);
    EXPECT_EQ(readFile(otherWindow->path() + "101.dat"), "other window's trace");
}

#include "common/test_scratch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// <scratch root>/<program>-<process id>, made afresh: a folder left by an
// earlier process with the same id is emptied first.
std::string makeScratch()
{
    const fs::path folder =
        fs::path(MORVELIAN_TEST_SCRATCH_ROOT) / (std::string(program_invocation_short_name) + "-" + std::to_string(getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder / "home" / ".config");
    fs::create_directories(folder / "home" / ".local" / "share");
    fs::create_directories(folder / "home" / ".local" / "state");
    fs::create_directories(folder / "home" / ".cache");
    fs::create_directories(folder / "tmp");
    fs::create_directories(folder / "runtime");
    chmod((folder / "runtime").c_str(), 0700);  // Qt refuses a runtime folder others can read

    const std::string home = (folder / "home").string();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    // The runner's own language does not reach the tests: numbers and texts
    // come out the same on every desktop (the Italian cases set theirs).
    setenv("LC_ALL", "C.UTF-8", 1);
    // At exit (listing the tests included) the folder goes, unless a test
    // failed: then it stays for a look. Google Test's record is made first,
    // so that it is still there when the handler runs.
    // A forked child that exits leaves its parent's folder alone.
    ::testing::UnitTest::GetInstance();
    static const pid_t owner = getpid();
    std::atexit([] {
        if (getpid() == owner && !::testing::UnitTest::GetInstance()->Failed()) {
            std::error_code ignored;
            fs::remove_all(morvelianTestScratch(), ignored);
        }
    });
    return folder.string();
}

// Before main: the environment must be in place before anything reads HOME.
[[maybe_unused]] const bool prepared = morvelianTestScratch() != nullptr;

}  // namespace

const char* morvelianTestScratch()
{
    // Never destroyed: the exit handler above still needs it.
    static const std::string* folder = new std::string(makeScratch());
    return folder->c_str();
}

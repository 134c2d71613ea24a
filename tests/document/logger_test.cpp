/*
 * Checks a file logger: building it leaves an existing file alone, the first logged line replaces
 * the file's content and later lines are appended, each behind a bracketed time stamp. Levels 0
 * and 2 are echoed to standard output; level 1 goes to standard error, and in the file it carries
 * an "ERROR : " prefix. The stamp keeps its digit layout when the global locale changes. When the
 * file cannot be opened, every call prints a notice on standard error and nothing on standard
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "document/logger.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path scratch(const std::string& name)
{
    // MORVELIAN_TEST_TMP comes from the build; the logger tests share a "logger" folder, created
    // when missing.
    fs::path dir = fs::path(MORVELIAN_TEST_TMP) / "logger";
    fs::create_directories(dir);
    return dir / name;
}

}  // namespace

TEST(Logger, FirstLineTruncatesLaterLinesAppend)
{
    const fs::path file = scratch("truncate.log");
    { std::ofstream(file) << "old run\n"; }
    Logger logger(file.string());
    EXPECT_EQ(readFile(file), "old run\n") << "construction must not touch the file";

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    logger.log("Application Start", 0);
    logger.log("second", 2);
    logger.log("broken", 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    // The stamp is year-month-day, a dot, then hours:minutes:seconds, all in brackets and followed
    // by one space.
    const std::string stamp = R"(\[\d{4}-\d{2}-\d{2}\.\d{2}:\d{2}:\d{2}\] )";
    EXPECT_TRUE(std::regex_match(readFile(file),
                                 std::regex(stamp + "Application Start\n" + stamp + "second\n" +
                                            R"(\[\d{4}-\d{2}-\d{2}\.\d{2}:\d{2}:\d{2}\] ERROR : broken)" + "\n")))
        << readFile(file);
    EXPECT_TRUE(std::regex_match(out, std::regex(stamp + "Application Start\n" + stamp + "second\n"))) << out;
    // Standard error gets the bare message, without the "ERROR : " prefix that the file shows.
    EXPECT_TRUE(std::regex_match(err, std::regex(stamp + "broken\n"))) << err;
}

TEST(Logger, TimeStampIgnoresTheUserLocale)
{
    // Saves the current global locale so it can be put back at the end; classic is the fallback
    // while the Italian one is tried.
    std::locale previous = std::locale::global(std::locale::classic());
    try {
        // Throws when the Italian locale is not installed; the check below then runs under the
        // classic locale.
        std::locale::global(std::locale("it_IT.UTF-8"));
    } catch (const std::runtime_error&) {
        // not installed here; the classic locale stays
    }
    EXPECT_TRUE(std::regex_match(logTimeStamp(), std::regex(R"(\d{4}-\d{2}-\d{2}\.\d{2}:\d{2}:\d{2})")))
        << logTimeStamp();
    // Restores the saved locale so later tests in the process see the one they started with.
    std::locale::global(previous);
}

TEST(Logger, UnwritableFileReportsOnStandardError)
{
    // The folder does not exist, so every open fails; building the logger still succeeds.
    Logger logger((fs::path(MORVELIAN_TEST_TMP) / "no-such-folder" / "x.log").string());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    logger.log("lost", 0);
    logger.log("lost again", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // One notice per call, whatever the level, and nothing on standard output.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Impossible to open log file\nImpossible to open log file\n");
}

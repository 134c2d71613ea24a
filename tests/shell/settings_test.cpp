/*
 * Tests UserSettings, which writes nine values to an XML file under a cereal root and reads them
 * back, and the history file functions that keep one folder path. The settings cases cover the
 * round trip, the written order, reading in any order, an old file with only the language, a bad
 * style value and files that cannot be read or written. The history cases cover overwriting,
 * reading the first line only, and the home folder as the answer when no file can be read.
 */
#include <gtest/gtest.h>

#include "shell/history_file.h"
#include "shell/usersettings.h"

#include <QDir>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Creates the shared temporary folder if needed and returns a path in it; the file itself is not
// made, and fixed names are reused, so writers must truncate.
std::string scratch(const std::string& name)
{
    QDir().mkpath(MORVELIAN_TEST_TMP);
    return std::string(MORVELIAN_TEST_TMP) + "/" + name;
}

void writeText(const std::string& path, const std::string& text)
{
    // Binary mode keeps the bytes exact, so comparisons through readText see no line-end
    // translation.
    std::ofstream out(path, std::ios::trunc | std::ios::binary);
    out << text;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(UserSettingsFile, RoundTripKeepsAllNineValues)
{
    // Each value is set against its default (en, zoomIn false, cutHorizontal true and the rest, as
    // the next test reads them), so a field that is not written or not read shows up as a failure.
    UserSettings saved;
    // A path must be set before saving; with an empty one saveSettingsFile returns false.
    saved.filePath = scratch("roundtrip.xml");
    saved.language = "it";
    saved.fillWiggle = false;
    saved.zoomIn = true;
    saved.cutHorizontal = false;
    saved.showFiltered = false;
    saved.showAllTraces = true;
    saved.twoColors = true;
    saved.savePngHColorbar = true;
    saved.app_style = 2;
    ASSERT_TRUE(saved.saveSettingsFile());

    UserSettings loaded;
    loaded.filePath = saved.filePath;
    ASSERT_TRUE(loaded.loadSettingsFile());
    EXPECT_EQ(loaded.language, "it");
    EXPECT_FALSE(loaded.fillWiggle);
    EXPECT_TRUE(loaded.zoomIn);
    EXPECT_FALSE(loaded.cutHorizontal);
    EXPECT_FALSE(loaded.showFiltered);
    EXPECT_TRUE(loaded.showAllTraces);
    EXPECT_TRUE(loaded.twoColors);
    EXPECT_TRUE(loaded.savePngHColorbar);
    EXPECT_EQ(loaded.app_style, 2);
}

TEST(UserSettingsFile, WritesTheElementsInOrderUnderCereal)
{
    UserSettings settings;
    settings.filePath = scratch("layout.xml");
    ASSERT_TRUE(settings.saveSettingsFile());
    const std::string text = readText(settings.filePath);
    // rfind with position 0 only matches at the start, so this checks that the file opens with the
    // XML declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << text;
    size_t at = text.find("<cereal>");
    ASSERT_NE(at, std::string::npos);
    // Each search starts where the previous element was found, so the elements must appear in this
    // order, holding the values of a fresh UserSettings.
    for (const char* element : {"<language>en</language>", "<zoomIn>false</zoomIn>", "<cutHorizontal>true</cutHorizontal>",
                                "<fillWiggle>true</fillWiggle>", "<showFiltered>true</showFiltered>",
                                "<showAllTraces>false</showAllTraces>", "<savePngHColorbar>false</savePngHColorbar>",
                                "<twoColors>false</twoColors>", "<app_style>0</app_style>"}) {
        size_t next = text.find(element, at);
        ASSERT_NE(next, std::string::npos) << element;
        at = next;
    }
}

TEST(UserSettingsFile, ElementsInAnotherOrderReadTheSame)
{
    const std::string path = scratch("shuffled.xml");
    // The same nine elements, shuffled: the loader finds each by name, not by place.
    writeText(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n"
                    "<app_style>1</app_style><twoColors>true</twoColors><showFiltered>false</showFiltered>"
                    "<fillWiggle>false</fillWiggle><zoomIn>true</zoomIn><cutHorizontal>false</cutHorizontal>"
                    "<savePngHColorbar>true</savePngHColorbar><showAllTraces>true</showAllTraces>"
                    "<language>it</language>\n</cereal>\n");
    UserSettings settings;
    settings.filePath = path;
    ASSERT_TRUE(settings.loadSettingsFile());
    EXPECT_EQ(settings.language, "it");
    EXPECT_EQ(settings.app_style, 1);
    EXPECT_TRUE(settings.twoColors);
    EXPECT_FALSE(settings.showFiltered);
    EXPECT_FALSE(settings.fillWiggle);
    EXPECT_TRUE(settings.zoomIn);
    EXPECT_FALSE(settings.cutHorizontal);
    EXPECT_TRUE(settings.savePngHColorbar);
    EXPECT_TRUE(settings.showAllTraces);
}

TEST(UserSettingsFile, OldestFileWithOnlyTheLanguage)
{
    const std::string path = scratch("v2019.xml");
    writeText(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n<language>it</language>\n</cereal>\n");
    UserSettings settings;
    settings.filePath = path;
    // Set to 5 beforehand to show that a style missing from the file is reset to 0, not left as it
    // was.
    settings.app_style = 5;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(settings.loadSettingsFile());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.language, "it");
    EXPECT_TRUE(settings.fillWiggle);
    EXPECT_FALSE(settings.zoomIn);
    EXPECT_TRUE(settings.cutHorizontal);
    EXPECT_TRUE(settings.showFiltered);
    EXPECT_EQ(settings.app_style, 0);
    // One message per version is expected: 2019.1 on stderr, then 2020.0 twice, 2020.2 and 2024.0
    // on stdout, the stdout texts with a space before the line end; the texts are compared
    // exactly.
    EXPECT_EQ(err, "First time running version 2019.1. Some setting where not in.\nUnknown settings set to default.\n");
    const std::string v2020 = "First time running version 2020.0. Some setting where not in. \nUnknown settings set to default.\n";
    EXPECT_EQ(out, v2020 + v2020
                       + "First time running version 2020.2. Some setting where not in. \nUnknown settings set to default.\n"
                       + "First time running version 2024.0. Some setting where not in. \nUnknown settings set to default.\n");
}

TEST(UserSettingsFile, StyleThatIsNoNumberFallsBackToAutomaticAndKeepsTheRest)
{
    // A word, an empty value and a number past the range of int; in each case the load still
    // succeeds, the checked fields keep the file's values, the style becomes 0 over the preset 1,
    // and only the 2024.0 message is printed.
    for (const char* style : {"dark", "", "99999999999999999999"}) {
        const std::string path = scratch("bad_style.xml");
        writeText(path, std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n<language>it</language>\n"
                                    "<zoomIn>true</zoomIn>\n<cutHorizontal>false</cutHorizontal>\n"
                                    "<fillWiggle>false</fillWiggle>\n<showFiltered>false</showFiltered>\n"
                                    "<showAllTraces>true</showAllTraces>\n<savePngHColorbar>true</savePngHColorbar>\n"
                                    "<twoColors>true</twoColors>\n<app_style>")
                            + style + "</app_style>\n</cereal>\n");
        UserSettings settings;
        settings.filePath = path;
        settings.app_style = 1;
        testing::internal::CaptureStdout();
        const bool loaded = settings.loadSettingsFile();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(loaded) << style;
        EXPECT_EQ(settings.language, "it") << style;
        EXPECT_TRUE(settings.zoomIn) << style;
        EXPECT_TRUE(settings.twoColors) << style;
        EXPECT_EQ(settings.app_style, 0) << style;
        EXPECT_EQ(out, "First time running version 2024.0. Some setting where not in. \nUnknown settings set to default.\n")
            << style;
    }
}

TEST(UserSettingsFile, UnreadableFilesGiveFalse)
{
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"not_xml.xml", "this is not xml"},
        {"wrong_root.xml", "<?xml version=\"1.0\"?><settings><language>it</language></settings>"},
        {"no_language.xml", "<?xml version=\"1.0\"?><cereal><zoomIn>true</zoomIn></cereal>"},
        {"empty.xml", ""},
    };
    // Each file exists yet fails to load: no XML, a root other than cereal, a cereal root without
    // the language, or no text at all; a file with only the language loads, one without it does
    // not.
    for (const Case& c : cases) {
        UserSettings settings;
        settings.filePath = scratch(c.name);
        writeText(settings.filePath, c.text);
        EXPECT_TRUE(settings.settingsFileExists()) << c.name;
        EXPECT_FALSE(settings.loadSettingsFile()) << c.name;
    }
    // A missing file and an empty path both answer false to the existence check and to the load.
    UserSettings missing;
    missing.filePath = scratch("does_not_exist.xml");
    EXPECT_FALSE(missing.settingsFileExists());
    EXPECT_FALSE(missing.loadSettingsFile());
    UserSettings noPath;
    EXPECT_FALSE(noPath.settingsFileExists());
    EXPECT_FALSE(noPath.loadSettingsFile());
}

TEST(UserSettingsFile, UnwritableFileIsReported)
{
    UserSettings settings;
    // The folder is never created, and the save reports false instead of making it.
    settings.filePath = scratch("no_such_folder/settings.xml");
    EXPECT_FALSE(settings.saveSettingsFile());
    UserSettings noPath;
    EXPECT_FALSE(noPath.saveSettingsFile());
}

TEST(HistoryFile, RoundTripWithoutLineEnd)
{
    const std::string path = scratch("history.txt");
    // Spaces, brackets and a non-ASCII letter must come back byte for byte, and the file holds the
    // path with no line end.
    const std::string folder = "/home/user/surveys/line 7 (è)";
    ASSERT_TRUE(saveHistoryFile(path, folder));
    EXPECT_EQ(readText(path), folder);
    EXPECT_EQ(readHistoryFile(path), folder);
    // A second save replaces the first rather than appending to it.
    ASSERT_TRUE(saveHistoryFile(path, "/tmp"));
    EXPECT_EQ(readText(path), "/tmp");
}

TEST(HistoryFile, FirstLineOnlyAndEmptyFile)
{
    const std::string path = scratch("history_lines.txt");
    writeText(path, "/first/folder\n/second\n");
    EXPECT_EQ(readHistoryFile(path), "/first/folder");
    // An empty file gives an empty string, not the home folder a missing file gives.
    writeText(path, "");
    EXPECT_EQ(readHistoryFile(path), "");
}

// No file yet is the first start's state: the home folder, no message.
TEST(HistoryFile, MissingFileIsHomeWithoutError)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(readHistoryFile(scratch("missing_history.txt")), QDir::homePath().toStdString());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(HistoryFile, UnreadableOrUnwritableFile)
{
    // A folder where the file should be cannot be read as one.
    const std::string unreadable = scratch("history_folder.txt");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(unreadable)));
    testing::internal::CaptureStderr();
    EXPECT_EQ(readHistoryFile(unreadable), QDir::homePath().toStdString());
    EXPECT_FALSE(saveHistoryFile(scratch("no_such_folder/history.txt"), "/x"));
    const std::string err = testing::internal::GetCapturedStderr();
    // Each message is looked for anywhere in the captured text, so their order and any other
    // output do not matter.
    EXPECT_NE(err.find("ERROR while trying to read history file.\n"), std::string::npos);
    EXPECT_NE(err.find("ERROR while trying to save history file.\n"), std::string::npos);
}

} // namespace

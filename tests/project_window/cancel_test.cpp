// Cancel in the progress log: the worker is held at a stage until the click,
// so Cancel always lands while it runs, and the window keeps serving its
// event loop meanwhile (the click itself goes through it).
#include "project_window_support.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace projectwindow;
using namespace projecttest;

namespace {

// The fixture opens a small project first, so that every cancelled operation has an open survey
// whose state can be compared afterwards; workFolder is that window's temporary folder, where the
// extraction folders are made.
class CancelProject : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The base SetUp can skip the test, and then nothing more is set up.
        if (IsSkipped())
            return;
        openPath = smallProject("open");
        open(openPath);
        ASSERT_TRUE(window->hasProjectFile);
        workFolder = window->tempFolder;
    }

    std::string openPath;
    std::string workFolder;
    LogWatch logs;
};

// Returns the names sorted, so that two listings of scratch compare equal whatever order the
// directory is read in.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(CancelProject, CancelledLoadLeavesTheOpenSurveyAndNoFolder)
{
    const std::string other = smallProject("other");
    const WindowState before = stateOf(*window);
    const std::vector<std::string> folders = extractionFolders(workFolder);
    // logs.cancelTexts keeps growing across the loop, so it holds one entry after the first stage
    // and two after the second.
    for (auto stage : {&projectReader::read_compressed, &projectReader::read_grid}) {
        logs.cancelLoadAt(stage);
        open(other);
        ASSERT_EQ(logs.cancelTexts.size(), stage == &projectReader::read_compressed ? 1u : 2u);
        expectSameState(before, stateOf(*window), "cancelled load");
        // An unchanged set of extraction folders shows that the cancelled load removed the folder
        // it had extracted into.
        EXPECT_EQ(extractionFolders(workFolder), folders);
        ASSERT_FALSE(logs.logs.empty());
        EXPECT_TRUE(logs.logs.back().text.contains("Cancelling...")) << logs.logs.back().text.toStdString();
        // The last log must show "Cancelling..." and must have been closed by the worker when it
        // stopped, not by the user.
        EXPECT_TRUE(logs.logs.back().closedByWorker);
    }
}

TEST_F(CancelProject, CancelWhileTheStoredModelsRaysAreTracedLeavesTheOpenSurvey)
{
    // A project whose grid holds an inversion result: its rays are traced as it opens.
    const std::string sources = scratch + "model_sources/";
    std::filesystem::create_directories(sources);
    TomoDocument doc = projecttest::smallSurvey(sources);
    doc.title = "model";
    // With tomographic info set, the saved grid holds a model, so the rays are traced when the
    // project opens.
    doc.has_tomographic_info = true;
    RefractionData refraction(&doc);
    refraction.initFromDocument();
    RefractionMemberUnit unit(&refraction);
    ProjectWriter writer;
    const std::string withModel = scratch + "model.morvl";
    ASSERT_EQ(writer.save(withModel, doc, {nullptr, &unit}), 0) << writer.errorText;

    const WindowState before = stateOf(*window);
    const std::vector<std::string> folders = extractionFolders(workFolder);
    logs.cancelLoadAtOwnStage("Tracing the rays");
    open(withModel);
    ASSERT_EQ(logs.cancelTexts.size(), 1u) << "Cancel never came while the rays were traced";
    // "Loaded PALETTES" in the cancel text shows that Cancel came after the palettes stage, while
    // the rays were being traced.
    EXPECT_TRUE(logs.cancelTexts[0].contains("Loaded PALETTES")) << logs.cancelTexts[0].toStdString();
    // Cancel stopped the tracing: the searches gave up before most rays got
    // to their receivers.
    const QRegularExpression stopped("Ray tracing stopped: (\\d+) of (\\d+) rays traced");
    const QRegularExpressionMatch match = stopped.match(QString::fromStdString(::readFile(window->logFilePath)));
    ASSERT_TRUE(match.hasMatch()) << "the tracing ran to its end";
    EXPECT_GT(match.captured(2).toInt(), 0);
    // Fewer than half of the rays being traced shows that Cancel cut the tracing short and did not
    // arrive after it had ended.
    EXPECT_LT(match.captured(1).toInt(), match.captured(2).toInt() / 2);
    expectSameState(before, stateOf(*window), "load cancelled while tracing");
    EXPECT_EQ(extractionFolders(workFolder), folders);
    ASSERT_FALSE(logs.logs.empty());
    EXPECT_TRUE(logs.logs.back().text.contains("Cancelling...")) << logs.logs.back().text.toStdString();
    EXPECT_TRUE(logs.logs.back().closedByWorker);

    // Not cancelled, the same project opens with its rays.
    open(withModel);
    EXPECT_EQ(window->projectPath, withModel);
    EXPECT_EQ(window->tomoDoc.title, "model");
    EXPECT_FALSE(window->tomoDoc.rays.empty());
}

TEST_F(CancelProject, CancelledSaveLeavesTheOldFileAndNoTemporaryFile)
{
    window->tomoDoc.title = "changed";
    // The window is marked as modified, so that Save Project has changes to write.
    window->setModified(true);
    const std::string old = ::readFile(openPath);
    const std::vector<std::string> files = filesIn(scratch);
    const WindowState before = stateOf(*window);
    // Save is cancelled once after the document XML and once after the palettes; each time, the
    // old file's bytes, the scratch listing and the window state must stay as they were.
    for (auto stage : {&ProjectWriter::saved_tomo_xml, &ProjectWriter::saved_palettes}) {
        logs.cancelSaveAt(stage);
        run(window->ui->actionSave_Project, {});
        EXPECT_TRUE(::readFile(openPath) == old);
        EXPECT_EQ(filesIn(scratch), files);
        expectSameState(before, stateOf(*window), "cancelled save");
    }
    ASSERT_EQ(logs.cancelTexts.size(), 2u);
    // Saved for real afterwards.
    run(window->ui->actionSave_Project, {});
    EXPECT_FALSE(::readFile(openPath) == old);
    // The modified flag is cleared only once a save has actually finished.
    EXPECT_FALSE(window->tomoDoc.modified);
}

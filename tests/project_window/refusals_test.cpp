// What must not change the open survey: hostile or broken archives, a
// project lacking members, a save that fails, and the save-changes question
// when its save is cancelled or fails.
#include "project_window_support.h"

#include <QFileInfo>

#include <limits>

using namespace projectwindow;
using namespace projecttest;

namespace {

// Records a message box's title and texts, then clicks OK.
ModalScript::Step readBox(QString* title, QString* text)
{
    return [title, text](QWidget* modal) {
        *title = modal->windowTitle();
        readMessageBox(text)(modal);
    };
}

class OpenProject : public ProjectWindowTest {
protected:
    // A project opened through the window, then changed by the user.
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        if (IsSkipped())
            return;
        openPath = smallProject("open");
        open(openPath);
        ASSERT_TRUE(window->hasProjectFile);
        window->tomoDoc.ttArray[0].ttMisurati[1] = 0.0125;
        window->setModified(true);
        workFolder = window->tempFolder;
    }

    std::string openPath;
    std::string workFolder;
};

}  // namespace

TEST_F(OpenProject, HostileArchivesAreRefusedAndChangeNothing)
{
    const std::string outside = scratch + "outside/";
    std::filesystem::create_directories(outside);
    const std::vector<TestEntry> good = readTestArchive(smallProject("good"));
    const auto replaced = [&](const std::string& name, const std::string& from, const std::string& to) {
        std::vector<TestEntry> entries = good;
        for (TestEntry& e : entries)
            if (e.name == name && e.content.find(from) != std::string::npos)
                e.content.replace(e.content.find(from), from.size(), to);
        return entries;
    };
    struct Case {
        const char* name;
        std::vector<TestEntry> entries;
        const char* reason;
        std::vector<SparseEntry> sparse;  // when set, a tar of these instead
    };
    const std::string side = std::to_string(gridSideBeyondMemory(99));
    const auto hugeGrid = [&] {
        std::vector<TestEntry> entries = replaced("grid.xml", "<righe>4</righe>", "<righe>" + side + "</righe>");
        for (TestEntry& e : entries)
            if (e.name == "grid.xml") {
                e.content.replace(e.content.find("<nV>4</nV>"), 10, "<nV>99</nV>");
                e.content.replace(e.content.find("<col>"), e.content.find("</col>") - e.content.find("<col>"),
                                  "<col>" + side);
            }
        return entries;
    };
    // Trace file b.sg2 declaring 3.5 GiB, over a hole of the archive file.
    std::vector<SparseEntry> hugeTrace;
    for (const TestEntry& e : good)
        if (e.name != "b.sg2")
            hugeTrace.push_back({e.name, e.content, e.content.size()});
    hugeTrace.push_back({"b.sg2", "", (std::uint64_t(7) << 29)});
    std::vector<Case> cases = {
        {"parent path", good, "leads out of the folder"},
        {"link then file through it", good, "symbolic link"},
        {"garbage document", good, "tomodoc.xml: not well-formed XML"},
        {"trace name with parent path", replaced("traces.xml", "a.sg2", "../a.sg2"), "../a.sg2"},
        {"absent trace file", replaced("traces.xml", "b.sg2", "absent.sg2"), "absent.sg2"},
        {"refraction pair out of range", replaced("refraction.xml", "<indexA>4294967295", "<indexA>2"),
         "refraction.xml: key 'indexA'"},
        {"cells against lists", replaced("grid.xml", "<righe>4</righe>", "<righe>40</righe>"), "grid.xml"},
        {"empty file", {}, "no tomodoc.xml"},
        {"grid beyond the memory", hugeGrid(), "grid.xml: key 'nV': a grid of"},
        {"trace file of 3.5 GiB", {}, "entry 'b.sg2' declares 3758096384 bytes, more than the 1024 MB", hugeTrace},
        {"receiver at NaN", replaced("tomodoc.xml", "<x>3</x>", "<x>nan</x>"), "'nan' is not a finite number"},
    };
    cases[0].entries.push_back({"../x", "escaped"});
    cases[1].entries.push_back({"link", "", TestEntry::Symlink, outside});
    cases[1].entries.push_back({"link/through.txt", "escaped"});
    replaceEntry(cases[2].entries, "tomodoc.xml", "<<< not xml >>>");

    const WindowState before = stateOf(*window);
    const std::vector<std::string> foldersBefore = extractionFolders(workFolder);
    LogWatch logs;
    for (const Case& c : cases) {
        const std::string path = scratch + "hostile.morvl";
        std::filesystem::remove(path);
        if (!c.sparse.empty())
            writeSparseTar(path, c.sparse);
        else if (c.entries.empty())
            writeFile(path, "");
        else
            ASSERT_TRUE(writeTestArchive(path, c.entries)) << c.name;
        QString title, text;
        // The question about the unsaved change, Discard, the file, the error.
        open(path, {clickButton(QMessageBox::Discard)}, {readBox(&title, &text)});
        EXPECT_EQ(title, "Error") << c.name;
        EXPECT_TRUE(text.startsWith(QString::fromStdString(path) + " is not a valid project.")) << c.name;
        EXPECT_TRUE(text.contains(c.reason)) << c.name << ": " << text.toStdString();
        expectSameState(before, stateOf(*window), c.name);
        EXPECT_EQ(extractionFolders(workFolder), foldersBefore) << c.name;
        EXPECT_FALSE(std::filesystem::exists(workFolder + "x")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(outside + "through.txt")) << c.name;
        // The log closed by itself when the reader had ended, even with no stage shown.
        ASSERT_FALSE(logs.logs.empty()) << c.name;
        EXPECT_TRUE(logs.logs.back().closedByWorker) << c.name;
    }
    // The open survey still saves: its trace files are still there.
    run(window->ui->actionSave_Project, {});
    EXPECT_FALSE(window->tomoDoc.modified);
}

TEST_F(OpenProject, AProjectLackingAMemberOpensWithAWarningAndNoPath)
{
    std::vector<TestEntry> entries = readTestArchive(smallProject("nogrid"));
    removeEntry(entries, "grid.xml");
    const std::string path = scratch + "nogrid_stripped.morvl";
    ASSERT_TRUE(writeTestArchive(path, entries));
    QString title, text;
    open(path, {clickButton(QMessageBox::Discard)}, {readBox(&title, &text)});
    EXPECT_EQ(title, "Warning");
    EXPECT_TRUE(text.contains("grid.xml")) << text.toStdString();
    EXPECT_EQ(window->tomoDoc.title, "nogrid");
    EXPECT_EQ(window->tomoDoc.grid, nullptr);
    EXPECT_FALSE(window->hasProjectFile);
    EXPECT_TRUE(window->projectPath.empty());
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle);
    // Save therefore asks for a new name, and does not write over the stripped file.
    const std::string stripped = ::readFile(path);
    run(window->ui->actionSave_Project, {cancelDialog()});
    EXPECT_TRUE(::readFile(path) == stripped);
}

TEST_F(OpenProject, AFailedSaveShowsTheReasonAndChangesNothing)
{
    const std::string old = ::readFile(openPath);
    // A shot file that has gone: nothing can be written, the old file stays.
    const std::string source = window->tomoDoc.traceSets[1].filename;
    std::filesystem::remove(source);
    const WindowState before = stateOf(*window);
    QString title, text;
    run(window->ui->actionSave_Project, {readBox(&title, &text)});
    EXPECT_EQ(title, "Error");
    EXPECT_TRUE(text.contains(QString::fromStdString(openPath))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(source))) << text.toStdString();
    EXPECT_TRUE(::readFile(openPath) == old);
    expectSameState(before, stateOf(*window), "failed save");
    EXPECT_TRUE(window->tomoDoc.modified);
}

// A survey that Open would refuse is not saved: the box names the limit and
// what to do, and the project file stays as it was.
TEST_F(OpenProject, ASaveBeyondALimitOfOpenIsRefusedBeforeWriting)
{
    const std::string old = ::readFile(openPath);
    window->tomoDoc.goephonesStringSet[0][1].x = std::numeric_limits<double>::infinity();
    const WindowState before = stateOf(*window);
    QString title, text;
    run(window->ui->actionSave_Project, {readBox(&title, &text)});
    EXPECT_EQ(title, "Error");
    EXPECT_TRUE(text.contains("the project cannot be saved: tomodoc.xml: key 'goephonesStringSet/value0/value1/x'"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Correct that value and save again.")) << text.toStdString();
    EXPECT_TRUE(::readFile(openPath) == old);
    expectSameState(before, stateOf(*window), "save beyond a limit");
    EXPECT_TRUE(window->tomoDoc.modified);
}

TEST_F(OpenProject, TheLoadStopsWhenTheSaveInTheQuestionDoesNot)
{
    const std::string other = smallProject("other");
    const std::string history = ::readFile(window->historyFilePath);
    WindowState before = stateOf(*window);

    // Cancel in the question: nothing is asked further.
    run(window->ui->actionLoad_Project, {clickButton(QMessageBox::Cancel)});
    expectSameState(before, stateOf(*window), "question cancelled");
    EXPECT_EQ(::readFile(window->historyFilePath), history);

    // Save (to the project file) fails, a shot file having gone: its error
    // box, the project file as it was, and no file dialog for opening.
    const std::string source = window->tomoDoc.traceSets[0].filename;
    const std::string kept = ::readFile(source);
    const std::string saved = ::readFile(openPath);
    std::filesystem::remove(source);
    QString title, text;
    run(window->ui->actionLoad_Project, {clickButton(QMessageBox::Save), readBox(&title, &text)});
    EXPECT_EQ(title, "Error");
    EXPECT_TRUE(text.contains(QString::fromStdString(openPath))) << text.toStdString();
    EXPECT_TRUE(::readFile(openPath) == saved);
    expectSameState(before, stateOf(*window), "save in the question failed");
    writeFile(source, kept);

    // Without a project file, Save asks for a name; cancelled there: no
    // file dialog for opening.
    window->hasProjectFile = false;
    window->projectPath.clear();
    window->setModified(true);
    before = stateOf(*window);
    run(window->ui->actionLoad_Project, {clickButton(QMessageBox::Save), cancelDialog()});
    expectSameState(before, stateOf(*window), "save in the question cancelled");

    // Save succeeds: the load goes on.
    open(other, {clickButton(QMessageBox::Save), chooseFile(QString::fromStdString(scratch + "kept.morvl"))});
    EXPECT_EQ(window->tomoDoc.title, "other");
    ProjectContent kept2;
    ASSERT_EQ(projecttest::load(scratch + "kept.morvl", scratch + "work/", kept2), 0);
    EXPECT_EQ(kept2.document.ttArray[0].ttMisurati[1], 0.0125);

    // With a project file, Save in the question saves over it without asking a name.
    window->tomoDoc.ttArray[0].ttMisurati[2] = 0.0375;
    window->setModified(true);
    open(openPath, {clickButton(QMessageBox::Save)});
    EXPECT_EQ(window->tomoDoc.title, "open");
    ProjectContent resaved;
    ASSERT_EQ(projecttest::load(other, scratch + "work/", resaved), 0);
    EXPECT_EQ(resaved.document.ttArray[0].ttMisurati[2], 0.0375);
}

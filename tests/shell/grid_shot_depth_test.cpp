// The Grid command on a survey with shots in holes beside geophones: the
// status bar and the log name each shot and the depth the grid cannot hold.
#include "common/field_survey.h"
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "common/settings_language.h"

#include "document/logger.h"
#include "ui_griddialog.h"
#include "ui_morvelian_mainwindows.h"
#include "views/griddialog.h"

#include <QPushButton>
#include <QStatusBar>
#include <fstream>
#include <iterator>

namespace {

// Fixture for the buried-shot tests: every test starts with shots 101 to 105 loaded. The document
// writes to the window's logger, so a warning from the Grid command reaches both the status bar
// and the log file that logText reads.
class GridShotDepth : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skipped base set-up leaves no window worth touching, so the loading is not run.
        if (IsSkipped())
            return;
        // As New leaves it: the document logs through the window's logger.
        window->tomoDoc.logger = window->logger;
        // The loader's console output is swallowed. The capture is ended before the ASSERT,
        // because a failed ASSERT returns at once and would leave stdout captured.
        testing::internal::CaptureStdout();
        const bool loaded = field_survey::loadShots(window->tomoDoc, {"101", "102", "103", "104", "105"});
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded);
        window->setDocumentUiEnabled(true);
    }

    // Puts shot `shot` (from 0) at the geophone at x = 3 `geophone` m, `depth` m below it.
    void buryShotBeside(std::size_t shot, std::size_t geophone, double depth)
    {
        // indexStesa picks the geophone string the shot belongs to, and at() stops a wrong shot or
        // geophone index instead of reading past the end. For example, shot 3 beside geophone 6 at
        // 1.25 m gives x = 18 and a z 1.25 below that geophone, which the message calls Shot 4,
        // counting from 1.
        TravelTimeRecord& record = window->tomoDoc.ttArray.at(shot);
        const Pos2d& beside = window->tomoDoc.goephonesStringSet.at(std::size_t(record.indexStesa)).at(geophone);
        record.shotPos2d = {beside.x, beside.z - depth};
    }

    void runGridCommand()
    {
        // The grid dialog is answered with 10 m depth, 1 m cells and 4 nodes. The trigger returns
        // once the command has finished, and the ASSERT then proves that a grid was built despite
        // the buried shots.
        ModalScript script({[](QWidget* modal) {
            auto* dialog = qobject_cast<gridDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
            dialog->ui->maxProf_edit->setValue(10.0);
            dialog->ui->celSize_edit->setValue(1.0);
            dialog->ui->numNode_edit->setValue(4);
            dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        }});
        window->ui->actionGrid->trigger();
        EXPECT_TRUE(script.finished());
        ASSERT_NE(window->tomoDoc.grid, nullptr);
    }

    std::string logText() const
    {
        // The stream is flushed first so the command's lines are in the file before it is read
        // whole. The extra parentheses keep the declaration from being parsed as a function.
        window->logger->stream.flush();
        std::ifstream in(window->logger->fileName);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// The depth is written with two decimals: 1.25 here and 0.50 for the second shot.
const char* const kShot4 =
    "Shot 4 at x = 18 m lies 1.25 m below the surface, a depth the grid cannot hold: its rays start on the surface";

}  // namespace

TEST_F(GridShotDepth, OneBuriedShotIsNamedWithItsDepth)
{
    buryShotBeside(3, 6, 1.25);
    runGridCommand();
    // With a single buried shot the status bar holds exactly the message, with no count of others,
    // and the log line carries the "Warning: " prefix.
    EXPECT_EQ(window->ui->statusBar->currentMessage().toStdString(), kShot4);
    EXPECT_NE(logText().find(std::string("Warning: ") + kShot4), std::string::npos);
}

TEST_F(GridShotDepth, SeveralBuriedShotsShowTheFirstAndCountTheOthers)
{
    buryShotBeside(3, 6, 1.25);
    buryShotBeside(4, 12, 0.5);
    runGridCommand();
    // With two buried shots the status bar names only the first and adds how many follow and the
    // log's path. The second shot's wording is looked for in the log alone.
    EXPECT_EQ(window->ui->statusBar->currentMessage().toStdString(),
              std::string(kShot4) + " (shots beyond this one: 1, in the log " + window->logger->fileName + ")");
    const std::string log = logText();
    EXPECT_NE(log.find(kShot4), std::string::npos);
    EXPECT_NE(log.find("Shot 5 at x = 36 m lies 0.50 m below the surface"), std::string::npos);
}

// In Italian the whole message is Italian, the log's path included.
TEST_F(GridShotDepth, ItalianNamesTheShotsInItalian)
{
    buryShotBeside(3, 6, 1.25);
    buryShotBeside(4, 12, 0.5);
    // The language is changed after the shots are placed but before the command, so only the
    // messages depend on it. English is chosen again at the end.
    chooseLanguageInSettings(*window, "it");
    runGridCommand();
    const std::string shot4 = "Lo scoppio 4 a x = 18 m si trova 1.25 m sotto la superficie, una profondità che la "
                              "griglia non può rappresentare: i suoi raggi partono dalla superficie";
    EXPECT_EQ(window->ui->statusBar->currentMessage().toStdString(),
              shot4 + " (scoppi oltre a questo: 1, nel log " + window->logger->fileName + ")");
    EXPECT_NE(logText().find("Avviso: " + shot4), std::string::npos);
    chooseLanguageInSettings(*window, "en");
}

TEST_F(GridShotDepth, ShotsOnTheSurfaceLeaveTheStatusBarEmpty)
{
    runGridCommand();
    // With every shot on the surface the status bar is the empty string and the log holds no shot
    // warning.
    EXPECT_EQ(window->ui->statusBar->currentMessage(), "");
    EXPECT_EQ(logText().find("Warning: Shot"), std::string::npos);
}

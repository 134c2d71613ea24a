/*
 * Helpers behind the main-window tests. Answers queued with answerNextModal live as ModalScripts
 * in one static list until dropPendingAnswers ends them; MainWindowTest's TearDown calls it at the
 * end of each test. SetUp makes a fresh home folder per test, writes English settings into it,
 * points HOME there and only then builds the window. TearDown checks the answers, destroys the
 * window and restores HOME.
 */
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <sstream>

// Settings with the language set to "en", written by SetUp into each test's scratch home.
const char* const kEnglishSettings =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n<language>en</language><zoomIn>false</zoomIn>"
    "<cutHorizontal>true</cutHorizontal><fillWiggle>true</fillWiggle><showFiltered>true</showFiltered>"
    "<showAllTraces>false</showAllTraces><savePngHColorbar>false</savePngHColorbar><twoColors>false</twoColors>"
    "<app_style>2</app_style>\n</cereal>\n";

namespace {

// The answers answerNextModal queued in the running test, dropped at its end.
std::vector<std::unique_ptr<ModalScript>>& pendingAnswers()
{
    static std::vector<std::unique_ptr<ModalScript>> answers;
    return answers;
}

}  // namespace

void answerNextModal(std::function<void(QWidget*)> answer)
{
    // Answers queued one after another answer the dialogs in that order.
    auto& pending = pendingAnswers();
    // While the newest script still has steps, the answer is added to it, because the newest live
    // script answers first and a second one would take the dialog meant for the earlier answer.
    if (!pending.empty() && !pending.back()->finished()) {
        pending.back()->then(std::move(answer));
        return;
    }
    pendingAnswers().push_back(std::make_unique<ModalScript>(std::vector<ModalScript::Step>{std::move(answer)}));
    // Once its steps are used, the script stops answering, so later dialogs reach older scripts or
    // the code itself.
    pendingAnswers().back()->stopWhenFinished();
}

void dropPendingAnswers()
{
    // A script with steps left had an answer that no dialog used.
    for (const auto& script : pendingAnswers())
        EXPECT_TRUE(script->finished()) << "a dialog answer was queued but no dialog came";
    pendingAnswers().clear();
}

void clickMessageBoxButton(QWidget* modal, int standardButton)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    QAbstractButton* button = box->button(QMessageBox::StandardButton(standardButton));
    ASSERT_NE(button, nullptr);
    button->click();
}

std::string prepareHome(const std::string& name, const std::string& settingsXml)
{
    const std::string home = std::string(MORVELIAN_TEST_TMP) + "/" + name;
    // Clears what an earlier run of the same test left behind.
    QDir(QString::fromStdString(home)).removeRecursively();
    QDir().mkpath(QString::fromStdString(home));
    if (!settingsXml.empty()) {
        QDir().mkpath(QString::fromStdString(home + "/morvelian_TMP"));
        std::ofstream out(home + "/morvelian_TMP/morvelian_settings.xml");
        out << settingsXml;
    }
    return home;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

int languageIndex(const morvelian_MainWindows& window, const QString& code)
{
    for (size_t i = 0; i < window.languages.size(); ++i)
        if (window.languages[i].first == code)
            return int(i);
    return -1;
}

bool haveDisplay()
{
    // Only checks that DISPLAY is set, not that the server answers.
    return qEnvironmentVariableIsSet("DISPLAY");
}

void MainWindowTest::SetUp()
{
    // The window holds an OpenGL widget; Qt's offscreen platform cannot show one.
    if (!haveDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    // Kept so TearDown can restore HOME after the test.
    savedHome = qgetenv("HOME");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the test, so each test gets its own folder.
    home = prepareHome(std::string("home_") + info->name(), kEnglishSettings);
    qputenv("HOME", QByteArray::fromStdString(home));
    window = std::make_unique<morvelian_MainWindows>();
}

void MainWindowTest::TearDown()
{
    dropPendingAnswers();
    if (window)
        window->tomoDoc.modified = false;
    window.reset();
    qputenv("HOME", savedHome);
}

/*
 * Tests the main window's life from start to quit. This covers closing with or without unsaved
 * changes, switching language and theme at run time, the settings and history files, and the
 * Settings command and dialog. It also covers the first start with and without saved settings,
 * Exit and Ctrl+Q inside a running event loop, and engine messages shown as boxes. Modal dialogs
 * are answered by handlers queued with answerNextModal before the call that opens them; a handler
 * may queue the next answer itself when one dialog opens another. Tests that build their own
 * window point HOME at a prepared folder and restore it afterwards.
 */
#include "common/mainwindow_fixture.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"

#include "shell/settingdialog.h"
#include "ui_settingdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

void clickOk(QWidget* modal)
{
    // The dialog's buttons are looked up by the object name "buttonBox". The ASSERT returns only
    // from this helper, not from the test.
    auto* buttons = modal->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

TEST_F(MainWindowTest, ClosingUnmodifiedClosesAtOnce)
{
    window->show();
    // With no changes, close returns true and no answer is queued, because no question is asked.
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, ClosingModifiedAsksAndCancelKeepsTheWindow)
{
    window->show();
    window->tomoDoc.modified = true;
    // The answer is queued before close, because the question box is modal and close does not
    // return until it is answered.
    answerNextModal([](QWidget* box) {
        EXPECT_EQ(static_cast<QMessageBox*>(box)->text(), "The document has been modified");
        EXPECT_EQ(static_cast<QMessageBox*>(box)->informativeText(), "Do you want to save your changes?");
        clickMessageBoxButton(box, QMessageBox::Cancel);
    });
    // Cancel makes close return false and leaves the window shown and the document still marked
    // modified.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->tomoDoc.modified);
}

TEST_F(MainWindowTest, ClosingWithAFailedSaveKeepsTheWindow)
{
    window->show();
    window->tomoDoc.modified = true;
    answerNextModal([](QWidget* box) {
        // The survey has no project file: Save asks for a name, and the
        // dialog is cancelled, so nothing is saved; the window must then stay.
        answerNextModal([](QWidget* fileDialog) {
            auto* dialog = qobject_cast<QDialog*>(fileDialog);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Save Project");
            dialog->reject();
        });
        // Save is clicked only after the answer for the file dialog is queued, because that dialog
        // opens during the click.
        clickMessageBoxButton(box, QMessageBox::Save);
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, ClosingModifiedAndDiscardingCloses)
{
    window->show();
    window->tomoDoc.modified = true;
    // Discard closes the window without saving.
    answerNextModal([](QWidget* box) { clickMessageBoxButton(box, QMessageBox::Discard); });
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, LanguageSwitchRetranslatesAndKeepsTheTitle)
{
    const int italian = languageIndex(*window, "it");
    const int english = languageIndex(*window, "en");
    // Both indices must be non-negative for the two languages to be present.
    ASSERT_GE(italian, 0);
    ASSERT_GE(english, 0);
    EXPECT_EQ(window->currentLanguage, english);
    window->hasProjectFile = true;
    window->projectPath = "/data/line1.morvl";
    // The title is built from the project path and the true argument, which adds " * " to it. The
    // switch below must keep this title.
    window->updateWindowTitle(true);

    // A successful switch returns true, stores the language code in the settings, retranslates the
    // form and logs the file it loaded.
    ASSERT_TRUE(window->switchLanguage(italian));
    EXPECT_EQ(window->currentLanguage, italian);
    EXPECT_EQ(window->settings.language, "it");
    EXPECT_EQ(window->ui->menuProject->title(), "Progetto");
    EXPECT_EQ(window->ui->actionNew->text(), "Nuovo...");
    EXPECT_EQ(window->ui->tabWidget->tabText(0), "Tracce");
    EXPECT_EQ(window->windowTitle(), "morvelian 2025.0 - /data/line1.morvl * ");
    // The hand-made zoom actions follow the language too.
    EXPECT_EQ(window->zoomInAction->text(), "Ingrandisci");
    EXPECT_EQ(window->timeZoomOutAction->text(), "Riduci il tempo");
    EXPECT_NE(readFile(window->logFilePath).find("Loading language lang_it.qm"), std::string::npos);

    ASSERT_TRUE(window->switchLanguage(english));
    EXPECT_EQ(window->ui->menuProject->title(), "Project");
    EXPECT_EQ(window->zoomOutAction->text(), "Zoom Out");
    EXPECT_EQ(window->settings.language, "en");
    // An index outside the list is refused with false.
    EXPECT_FALSE(window->switchLanguage(99));
}

TEST_F(MainWindowTest, ThemesDarkThenLight)
{
    // Theme 1 applies the dark palette and theme 2 the style's standard light one. Theme 0 follows
    // the desktop and logs what it found.
    window->applyTheme(1);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    window->applyTheme(2);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
    window->applyTheme(1);
    window->applyTheme(0);  // a light desktop here
    EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    EXPECT_NE(readFile(window->logFilePath).find("Is dark mode enabled: false"), std::string::npos);
}

TEST_F(MainWindowTest, UnwritableSettingsFileIsLogged)
{
    // The folder does not exist, so the write fails. The function returns false and logs the full
    // path.
    window->settings.filePath = home + "/no_such_folder/morvelian_settings.xml";
    EXPECT_FALSE(window->writeSettingsFile());
    const std::string log = readFile(window->logFilePath);
    EXPECT_NE(log.find("Cannot write the settings file " + window->settings.filePath), std::string::npos) << log;
}

TEST_F(MainWindowTest, HistoryFileThroughTheWindow)
{
    // The history file holds exactly the saved path with nothing added, and reading it gives the
    // same text back.
    window->saveHistoryFile("/surveys/line 3");
    EXPECT_EQ(readFile(window->historyFilePath), "/surveys/line 3");
    EXPECT_EQ(window->readHistoryFile(), "/surveys/line 3");
}

// A fresh start has no history file yet: the first file dialog opens in the
// home folder and nothing is reported as an error.
TEST_F(MainWindowTest, FirstFileDialogWithoutHistoryFileReportsNoError)
{
    // The test relies on the fixture's home folder holding no history file yet.
    ASSERT_FALSE(QFileInfo::exists(QString::fromStdString(window->historyFilePath)));
    window->show();
    QString shownFolder;
    answerNextModal([&shownFolder](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        shownFolder = chooser->directory().absolutePath();
        chooser->reject();
    });
    // Standard error is captured only around the Load Project command, whose file dialog the
    // handler rejects.
    testing::internal::CaptureStderr();
    window->ui->actionLoad_Project->trigger();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("ERROR while trying to read history file"), std::string::npos) << errors;
    EXPECT_EQ(shownFolder, QDir::homePath());
}

TEST_F(MainWindowTest, SettingsCommandWithoutShotsKeepsNextAndPreviousOff)
{
    answerNextModal([](QWidget* dialog) {
        auto* settings = qobject_cast<SettingDialog*>(dialog);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->windowTitle(), "User Settings");
        // Accepting the dialog unchanged still writes the settings file, with app_style 2.
        clickOk(dialog);
    });
    window->on_actionSettings_triggered();
    // Without any shots, Next and Previous stay disabled after the Settings command.
    EXPECT_FALSE(window->ui->actionNext_file->isEnabled());
    EXPECT_FALSE(window->ui->actionPrev_file->isEnabled());
    EXPECT_NE(readFile(window->settingsFilePath).find("<app_style>2</app_style>"), std::string::npos);
}

TEST_F(MainWindowTest, SettingsCommandShowsTheStripAndEnablesSteppingWithTwoShots)
{
    // The travel-time array gets two entries, which the window counts as two shots.
    window->tomoDoc.ttArray.resize(2);
    answerNextModal([](QWidget* dialog) {
        auto* settings = qobject_cast<SettingDialog*>(dialog);
        ASSERT_NE(settings, nullptr);
        settings->setShowAllTraces(true);
        settings->setTwoColors(true);
        clickOk(dialog);
    });
    window->on_actionSettings_triggered();
    EXPECT_TRUE(window->settings.showAllTraces);
    EXPECT_TRUE(window->ui->scrollArea->isHidden());
    EXPECT_FALSE(window->ui->showTracesWidget->isHidden());
    // While all traces are shown, the traces strip replaces the scroll area and Next stays
    // disabled.
    EXPECT_FALSE(window->ui->actionNext_file->isEnabled());
    EXPECT_TRUE(window->ui->travelTimePreview->twoColors);

    answerNextModal([](QWidget* dialog) {
        static_cast<SettingDialog*>(dialog)->setShowAllTraces(false);
        clickOk(dialog);
    });
    window->on_actionSettings_triggered();
    // With all traces off again, the scroll area returns and both stepping commands are enabled
    // for the two entries.
    EXPECT_FALSE(window->ui->scrollArea->isHidden());
    EXPECT_TRUE(window->ui->actionNext_file->isEnabled());
    EXPECT_TRUE(window->ui->actionPrev_file->isEnabled());
    // The array is cleared so that the document is left empty, as the other tests expect.
    window->tomoDoc.ttArray.clear();
}

TEST_F(MainWindowTest, SettingsCommandRejectedChangesNothing)
{
    answerNextModal([](QWidget* dialog) {
        static_cast<SettingDialog*>(dialog)->setShowAllTraces(true);
        static_cast<SettingDialog*>(dialog)->reject();
    });
    window->on_actionSettings_triggered();
    // A rejected dialog leaves the window's settings unchanged, even though the dialog itself was
    // edited.
    EXPECT_FALSE(window->settings.showAllTraces);
}

TEST_F(MainWindowTest, SettingsDialogFirstStartForm)
{
    // The combo box holds one entry per known language, and the full dialog has four tool box
    // pages.
    SettingDialog dialog(window->languages, window->currentLanguage, window.get());
    EXPECT_EQ(dialog.ui->lang_combobox->count(), int(window->languages.size()));
    EXPECT_EQ(dialog.ui->toolBox->count(), 4);
    // The language-only form removes one page, changes the title and height and leaves a single
    // button.
    dialog.setLanguageOnly();
    EXPECT_EQ(dialog.windowTitle(), "Morvelian - User Settings");
    EXPECT_EQ(dialog.ui->toolBox->count(), 3);
    EXPECT_EQ(dialog.ui->toolBox->itemText(0), "Select your language:");
    EXPECT_EQ(dialog.ui->buttonBox->buttons().size(), 1);
    EXPECT_EQ(dialog.height(), 150);
    dialog.ui->lang_combobox->setCurrentIndex(1);
    dialog.ui->lang_combobox->setCurrentIndex(0);
    // Moving the combo box to 1 and back to 0 shows that selectedLanguage follows every change of
    // the combo.
    EXPECT_EQ(dialog.selectedLanguage, 0);

    // With no languages and index -1, the combo box stays empty. setAppStyle still sets both the
    // field and the style combo.
    SettingDialog none(LanguageList{}, -1);
    EXPECT_EQ(none.ui->lang_combobox->count(), 0);
    none.setAppStyle(1);
    EXPECT_EQ(none.appStyle, 1);
    EXPECT_EQ(none.ui->app_style_comboBox->currentIndex(), 1);
}

TEST(MainWindowStart, FirstStartAsksForTheLanguageAndWritesTheSettings)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    // HOME is saved and restored, because the window builds its work folder and files from it.
    const QByteArray savedHome = qgetenv("HOME");
    // An empty settings text makes this a first start, so the constructor asks for the language.
    const std::string home = prepareHome("home_first_start", "");
    qputenv("HOME", QByteArray::fromStdString(home));
    bool asked = false;
    // The answer is queued before the window exists, because its constructor opens the dialog.
    answerNextModal([&asked](QWidget* dialog) {
        asked = true;
        EXPECT_EQ(dialog->windowTitle(), "Morvelian - User Settings");
        clickOk(dialog);
    });
    {
        morvelian_MainWindows window;
        EXPECT_TRUE(asked);
        EXPECT_TRUE(QDir(QString::fromStdString(home + "/morvelian_TMP")).exists());
        EXPECT_EQ(readFile(window.logFilePath).find("Application Start"), 22u);  // after the time stamp
        EXPECT_NE(readFile(window.settingsFilePath).find("<language>"), std::string::npos);
    }
    // Any answer that was not used is dropped, so it cannot reply to a later test's dialog.
    dropPendingAnswers();
    qputenv("HOME", savedHome);
}

TEST(MainWindowStart, SavedItalianIsInForceAtStart)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    const QByteArray savedHome = qgetenv("HOME");
    std::string xml = kEnglishSettings;
    // The 12 characters replaced are exactly "<language>en": ten for the tag and two for the code.
    xml.replace(xml.find("<language>en"), 12, "<language>it");
    const std::string home = prepareHome("home_italian", xml);
    qputenv("HOME", QByteArray::fromStdString(home));
    {
        morvelian_MainWindows window;
        ASSERT_GE(window.currentLanguage, 0);
        EXPECT_EQ(window.languages[size_t(window.currentLanguage)].first, "it");
        EXPECT_EQ(window.ui->menuProject->title(), "Progetto");
        EXPECT_EQ(window.zoomInAction->text(), "Ingrandisci");
        SettingDialog dialog(window.languages, window.currentLanguage);
        EXPECT_EQ(dialog.ui->lang_combobox->currentText(), "Italiano");
        // The translator is application-wide, so the language is switched back before the window
        // goes away.
        window.switchLanguage(window.currentLanguage == 0 ? 1 : 0);  // back to English for the other tests
    }
    qputenv("HOME", savedHome);
}

} // namespace

namespace {

// The application's event loop until the program quits; 7 when it never
// does (a safety net only: a loaded machine may take its time).
int execUntilQuit()
{
    // The timer ends the loop with code 7 after 120000 ms, that is two minutes. A normal quit
    // returns 0 before that.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safetyNet.start(120000);
    return QApplication::exec();
}

TEST_F(MainWindowTest, ExitEndsTheEventLoopAndAsksWhenModified)
{
    window->show();
    window->tomoDoc.modified = true;
    int asked = 0;
    // First Exit: Cancel keeps the program running; second Exit: Discard ends it.
    QTimer::singleShot(50, window->ui->actionExit, &QAction::trigger);
    answerNextModal([&](QWidget* box) {
        ++asked;
        clickMessageBoxButton(box, QMessageBox::Cancel);
        // The second Exit and its answer are queued from within the first answer, after the Cancel
        // click.
        QTimer::singleShot(50, window->ui->actionExit, &QAction::trigger);
        answerNextModal([&](QWidget* second) {
            ++asked;
            clickMessageBoxButton(second, QMessageBox::Discard);
        });
    });
    // A return of 0 shows the program quit by its own path rather than by the safety net.
    EXPECT_EQ(execUntilQuit(), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window->isVisible());
}

// The desktop's quit key typed in the window: the same question, then the end.
TEST_F(MainWindowTest, CtrlQTypedInTheWindowQuitsAfterAsking)
{
    ASSERT_TRUE(showOnScreen(*window));
    // Other tests' windows on the same display may hold the focus: the
    // window is made the active one for the key, as a click on it would.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    window->tomoDoc.modified = true;
    QString question;
    // The key press is sent from a zero-delay timer, so it arrives once the event loop is running.
    QTimer::singleShot(0, window.get(), [this] { QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier); });
    answerNextModal([&question](QWidget* box) {
        question = qobject_cast<QMessageBox*>(box)->text();
        clickMessageBoxButton(box, QMessageBox::Discard);
    });
    EXPECT_EQ(execUntilQuit(), 0) << "Ctrl+Q did not quit";
    EXPECT_EQ(question, "The document has been modified");
    EXPECT_FALSE(window->isVisible());
}

} // namespace

#include "document/notifier.h"

namespace {

TEST_F(MainWindowTest, EngineMessagesShowAsModalBoxesErrorsInRed)
{
    bool shown = false;
    answerNextModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = true;
        EXPECT_EQ(box->windowTitle(), "Reading traces");
        EXPECT_EQ(box->text(), "The file is damaged");
        EXPECT_EQ(box->informativeText(), "shot 3");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_TRUE(box->styleSheet().contains("color"));
        box->accept();
    });
    // The fourth field set to true gives the Critical icon and a stylesheet with a colour. The
    // call returns only after the box is closed, so shown is already set on the next line.
    notifyUser(UserMessage{"Reading traces", "The file is damaged", "shot 3", true});
    EXPECT_TRUE(shown);
}

} // namespace

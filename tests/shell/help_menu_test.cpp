// Help menu of the real main window: About box and licences, on-line help and
// the user guide (URLs caught before they reach the desktop).

#include "common/mainwindow_fixture.h"

#include "ui_morvelian_mainwindows.h"

#include "shell/dialogabout.h"
#include "shell/licensedialog.h"
#include "ui_dialogabout.h"
#include "ui_licensedialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>

namespace {

// Receives the URLs the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registers this object for each scheme, so QDesktopServices::openUrl calls the slot named
    // "open" instead of the desktop. That string must match the slot declared below.
    explicit UrlCatcher(const QStringList& schemes) : schemes(schemes)
    {
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Unregisters every scheme, so no handler points at a destroyed catcher and later URLs go to
    // the desktop again.
    ~UrlCatcher() override
    {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // The URLs in the order they came. The tests check its size to prove that exactly one was
    // handed over.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }

private:
    QStringList schemes;
};

// hasParent starts true, so EXPECT_FALSE passes only if the About box was actually read and found
// without a parent.
struct AboutSeen {
    QString title;
    QString version;
    QString licenceButton;
    QString qtButton;
    QString closeButton;
    bool pictureShown = false;
    bool hasParent = true;
    QString licenceText;  // the viewer's plain text
    QString qtLicenceText;
};

// The answer is queued before the click, because the click runs the viewer's modal loop and
// returns only once the viewer is closed with OK.
QString viewerText(QPushButton* button)
{
    QString text;
    answerNextModal([&](QWidget* modal) {
        auto* viewer = qobject_cast<licenseDialog*>(modal);
        ASSERT_NE(viewer, nullptr);
        text = viewer->ui->textBrowser->toPlainText();
        viewer->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    button->click();
    return text;
}

// Opens About from the Help menu, reads it, opens both licences, then Close.
AboutSeen readAboutBox(morvelian_MainWindows& window)
{
    AboutSeen seen;
    // Inside the About box's answer, viewerText opens each licence viewer as a further modal.
    // Close comes last, after both have been read.
    answerNextModal([&](QWidget* modal) {
        auto* about = qobject_cast<DialogAbout*>(modal);
        ASSERT_NE(about, nullptr);
        seen.title = about->windowTitle();
        seen.version = about->ui->versionLabel->text();
        seen.licenceButton = about->ui->pushButton->text();
        seen.qtButton = about->ui->pushButton_2->text();
        seen.closeButton = about->ui->buttonBox->button(QDialogButtonBox::Close)->text();
        // Counts the picture as shown only if the label is visible and holds a non-null pixmap.
        seen.pictureShown = about->ui->label->isVisible() && !about->ui->label->pixmap().isNull();
        seen.hasParent = about->parentWidget() != nullptr;
        seen.licenceText = viewerText(about->ui->pushButton);
        seen.qtLicenceText = viewerText(about->ui->pushButton_2);
        about->ui->buttonBox->button(QDialogButtonBox::Close)->click();
    });
    window.ui->actionAbout->trigger();
    return seen;
}

TEST_F(MainWindowTest, AboutShowsVersionPictureAndLicences)
{
    const QString title = window->windowTitle();
    const AboutSeen seen = readAboutBox(*window);
    EXPECT_EQ(seen.title, "About");
    EXPECT_EQ(seen.version, "Version: 2025.0");
    EXPECT_EQ(seen.licenceButton, "morvelian Licence");
    EXPECT_EQ(seen.qtButton, "Open source license");
    EXPECT_EQ(seen.closeButton, "Close");
    EXPECT_TRUE(seen.pictureShown);
    EXPECT_FALSE(seen.hasParent);
    // Rendered rich text: the words, no markup.
    EXPECT_TRUE(seen.licenceText.contains("GPL-3.0-or-later"));
    EXPECT_TRUE(seen.licenceText.contains("GNU GENERAL PUBLIC LICENSE"));
    EXPECT_TRUE(seen.qtLicenceText.contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    // Both texts are searched for tags and for the entities &lt; and &mdash;, which would appear
    // only if the HTML were shown raw.
    for (const QString& text : {seen.licenceText, seen.qtLicenceText})
        for (const char* markup : {"<html", "<p>", "<pre>", "</", "&lt;", "&mdash;"})
            EXPECT_FALSE(text.contains(markup)) << markup;
    // Closing the box changes nothing.
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_FALSE(window->tomoDoc.modified);
    // No modal widget is left open after Close.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, AboutInItalianKeepsOnlyTheVersionInEnglish)
{
    const int italian = languageIndex(*window, "it");
    const int english = languageIndex(*window, "en");
    ASSERT_GE(italian, 0);
    // English is switched back right after the reading, before any expectation can fail, so an
    // Italian interface does not leak past this test.
    ASSERT_TRUE(window->switchLanguage(italian));
    const AboutSeen seen = readAboutBox(*window);
    window->switchLanguage(english);
    EXPECT_EQ(seen.title, "Informazioni");
    EXPECT_EQ(seen.version, "Version: 2025.0");
    EXPECT_EQ(seen.licenceButton, "Licenza di morvelian");
    EXPECT_EQ(seen.qtButton, "Licenza open source");
    EXPECT_EQ(seen.closeButton, "Chiudi");
}

// Needs no main window: a viewer built with no argument loads the Qt licence resource, and a
// missing resource leaves empty text with the placeholder "license".
TEST(LicenceViewer, DefaultSourceIsTheQtLicence)
{
    licenseDialog viewer;
    EXPECT_EQ(viewer.ui->textBrowser->source(), QUrl("qrc:/licenses/qtlgpl"));
    EXPECT_TRUE(viewer.ui->textBrowser->toPlainText().contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    EXPECT_TRUE(viewer.ui->textBrowser->isReadOnly());
    // A licence that is not there leaves the placeholder to show.
    licenseDialog missing("qrc:/licenses/none");
    EXPECT_TRUE(missing.ui->textBrowser->toPlainText().isEmpty());
    EXPECT_EQ(missing.ui->textBrowser->placeholderText(), "license");
}

TEST_F(MainWindowTest, OnLineHelpOpensTheDocumentationPage)
{
    // Both web schemes are caught so a page of either kind is seen; the test then requires https.
    UrlCatcher catcher({"https", "http"});
    window->ui->actionHelp->trigger();
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].scheme(), "https");
    EXPECT_TRUE(catcher.opened[0].toString().endsWith("/wp/category/documents/"));
}

TEST_F(MainWindowTest, UserGuideIsThePdfBesideTheProgram)
{
    UrlCatcher catcher({"file"});
    const QString working = QDir::currentPath();
    // The working directory is moved to home so the guide's path must come from the program's
    // folder. It is restored straight after the trigger, before any ASSERT can return early.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(home)));
    window->ui->actionUser_guide->trigger();
    QDir::setCurrent(working);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].isLocalFile());
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QCoreApplication::applicationDirPath() + "/Quickstartmorvelian.pdf");
}

// What the warning of a guide that did not open said.
struct GuideWarning {
    // shown stays false unless the box handler ran, so a missing warning fails the ASSERT on it.
    bool shown = false;
    QString title;
    QString text;
    bool selectable = false;
};

// Triggers the action and reads the warning box it shows.
GuideWarning triggerAndReadWarning(QAction* action)
{
    GuideWarning warning;
    answerNextModal([&warning](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->windowTitle().toStdString();
        warning.shown = true;
        warning.title = box->windowTitle();
        warning.text = box->text();
        warning.selectable = box->textInteractionFlags() & Qt::TextSelectableByMouse;
        box->button(QMessageBox::Ok)->click();
    });
    action->trigger();
    return warning;
}

GuideWarning triggerUserGuide(morvelian_MainWindows& window)
{
    return triggerAndReadWarning(window.ui->actionUser_guide);
}

TEST_F(MainWindowTest, AGuideNoApplicationOpensIsNamedToTheUser)
{
    // The guide must exist, or the command would take the not-found path instead of the
    // no-application one.
    const QString guide = QCoreApplication::applicationDirPath() + "/Quickstartmorvelian.pdf";
    ASSERT_TRUE(QFileInfo::exists(guide)) << "the build puts the guide beside the test programs";
    // With no launcher of documents on the path the desktop opens nothing.
    const QByteArray path = qgetenv("PATH");
    const QString noPrograms = QString::fromStdString(home) + "/no_programs";
    QDir().mkpath(noPrograms);
    // PATH is set to an empty folder so no document launcher can be found. The old value is
    // restored before the ASSERTs, which could return early.
    qputenv("PATH", noPrograms.toLocal8Bit());
    const GuideWarning warning = triggerUserGuide(*window);
    qputenv("PATH", path);
    ASSERT_TRUE(warning.shown);
    EXPECT_EQ(warning.title, "Warning");
    EXPECT_EQ(warning.text, "No application could open the user guide. You can open it by hand:\n" + guide);
    EXPECT_TRUE(warning.selectable);
    EXPECT_NE(readFile(window->logFilePath).find("ERROR : User guide not opened: " + guide.toStdString()),
              std::string::npos);
}

// With no launcher on the path the desktop starts no browser: the user is
// told, in a box and in the log, where the page is.
TEST_F(MainWindowTest, OnLineHelpNoBrowserOpensIsNamedToTheUser)
{
    ASSERT_EQ(window->ui->actionHelp->shortcut(), QKeySequence(Qt::Key_F1));
    const QByteArray path = qgetenv("PATH");
    const QString noPrograms = QString::fromStdString(home) + "/no_programs";
    QDir().mkpath(noPrograms);
    qputenv("PATH", noPrograms.toLocal8Bit());
    const GuideWarning warning = triggerAndReadWarning(window->ui->actionHelp);
    qputenv("PATH", path);
    // The expected text is built from the window's own helpPage, so it follows whatever page the
    // window holds.
    const QString page = window->helpPage.toString();
    ASSERT_TRUE(warning.shown) << "F1 failed silently";
    EXPECT_EQ(warning.title, "Warning");
    EXPECT_EQ(warning.text, "No browser could open the on-line help. You can open it by hand:\n" + page);
    EXPECT_TRUE(warning.selectable);
    EXPECT_NE(readFile(window->logFilePath).find("ERROR : Web page not opened: " + page.toStdString()),
              std::string::npos);
}

// A translation that names a guide the program folder does not hold.
class MissingGuideName : public QTranslator {
public:
    // isEmpty returns false so the translator is consulted. Only the guide's file name gets a
    // replacement; a null QString for every other source leaves those texts untranslated.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QByteArray(source) == "/Quickstartmorvelian.pdf" ? QStringLiteral("/Guida_assente.pdf") : QString();
    }
};

TEST_F(MainWindowTest, AMissingGuideIsNamedToTheUserWithoutTheDesktop)
{
    UrlCatcher catcher({"file"});
    MissingGuideName missing;
    // Installed only around the trigger and removed before the checks.
    QCoreApplication::installTranslator(&missing);
    const GuideWarning warning = triggerUserGuide(*window);
    QCoreApplication::removeTranslator(&missing);
    // No URL reached the catcher: the missing file is reported without calling the desktop.
    EXPECT_TRUE(catcher.opened.isEmpty());
    ASSERT_TRUE(warning.shown);
    EXPECT_EQ(warning.title, "Warning");
    EXPECT_EQ(warning.text,
              "The user guide was not found:\n" + QCoreApplication::applicationDirPath() + "/Guida_assente.pdf");
}

}  // namespace

#include "help_menu_test.moc"

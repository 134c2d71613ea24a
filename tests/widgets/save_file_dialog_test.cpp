// The extension the save dialogs add to a typed name, and the question
// before a file that only the added extension names is replaced.
#include "widgets/save_file_dialog.h"

#include "common/modal_script.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SaveFileExtension, FiltersListTheirExtensions)
{
    const struct {
        const char* filter;
        QStringList extensions;
    } cases[] = {
        {"Portable Document Format (*.pdf)", {".pdf"}},
        {"Images (*.png *.jpg)", {".png", ".jpg"}},
        {"Seismic traces (*.sg2  *.seg2)", {".sg2", ".seg2"}},
        {"All Files (*)", {}},
        {"All files (*.*)", {}},
        {"Geophones Geometry (*csv)", {}},  // not an extension pattern
        {"no patterns", {}},
        {"Archives (*.tar.gz)", {".tar.gz"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterExtensions(c.filter), c.extensions) << c.filter;
}

TEST(SaveFileExtension, TypedNamesGetTheFilterExtensionWhenTheyLackIt)
{
    const struct {
        const char* name;
        const char* filter;
        const char* expected;
    } cases[] = {
        {"/d/report1", "Portable Document Format (*.pdf)", "/d/report1.pdf"},
        {"/d/report1.pdf", "Portable Document Format (*.pdf)", "/d/report1.pdf"},
        // The filter's extensions in any letter case stay as typed.
        {"/d/REPORT1.PDF", "Portable Document Format (*.pdf)", "/d/REPORT1.PDF"},
        {"/d/UPPER.XML", "XML files (*.xml)", "/d/UPPER.XML"},
        {"/d/LINE1.MORVL", "Morvelian projects (*.morvl)", "/d/LINE1.MORVL"},
        {"/d/Line1.Morvl", "Morvelian projects (*.morvl)", "/d/Line1.Morvl"},
        {"/d/Photo.JPG", "Images (*.png *.jpg)", "/d/Photo.JPG"},
        // A trailing dot asks for the extension; it gets one, not a second.
        {"/d/x.", "Image file png (*.png)", "/d/x.png"},
        {"/d.v2/x.", "Isolines (*.csv)", "/d.v2/x.csv"},
        // Another image extension under an image filter is replaced.
        {"/d/photo.jpeg", "Image file png (*.png)", "/d/photo.png"},
        {"/d/photo.JPEG", "Portable Network Graphics (*.png)", "/d/photo.png"},
        {"/d/shot.tif", "Png image (*.png)", "/d/shot.png"},
        // An image extension under a filter of another kind is part of the name.
        {"/d/photo.jpeg", "Isolines (*.csv)", "/d/photo.jpeg.csv"},
        {"/d/tt_before", "Open Travel Time Exchange format (*.otte)", "/d/tt_before.otte"},
        // A dot in the name is no extension of this filter's.
        {"/d/line1.v2", "KML (*.kml)", "/d/line1.v2.kml"},
        {"/d/picks.txt", "Open Travel Time Exchange format (*.otte)", "/d/picks.txt.otte"},
        {"/data.old/picks", "Isolines (*.csv)", "/data.old/picks.csv"},
        // Any of the filter's extensions keeps the name; the first is added.
        {"/d/photo.jpg", "Images (*.png *.jpg)", "/d/photo.jpg"},
        {"/d/photo", "Images (*.png *.jpg)", "/d/photo.png"},
        // The filter of all files keeps the name as typed.
        {"/d/notes", "All Files (*)", "/d/notes"},
        {"/d/notes", "", "/d/notes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFilterExtension(c.name, c.filter), c.expected) << c.name << " " << c.filter;
}

class SaveFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        ASSERT_TRUE(folder.isValid());
    }
    QString ask(const std::vector<ModalScript::Step>& steps)
    {
        ModalScript script(steps);
        const QString path =
            askSaveFileName(nullptr, "Save Things", folder.path(), "Things (*.thing);;All Files (*)");
        EXPECT_TRUE(script.finished());
        return path;
    }
    void writeFile(const QString& name)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QTemporaryDir folder;
};

TEST_F(SaveFileDialog, TheSelectedFiltersExtensionIsAdded)
{
    EXPECT_EQ(ask({chooseFile(folder.filePath("first"))}), folder.filePath("first.thing"));
    EXPECT_EQ(ask({chooseFile(folder.filePath("second.thing"))}), folder.filePath("second.thing"));
    EXPECT_TRUE(ask({cancelDialog()}).isEmpty());
}

TEST_F(SaveFileDialog, AllFilesKeepsTheNameAsTyped)
{
    const ModalScript::Step allFiles = [this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter("All Files (*)");
        typeIntoFileDialog(modal, QString(), folder.filePath("plain"));
    };
    EXPECT_EQ(ask({allFiles}), folder.filePath("plain"));
}

TEST_F(SaveFileDialog, AFileNamedOnlyByTheAddedExtensionIsReplacedAfterAYes)
{
    writeFile("kept.thing");
    QString question;
    const auto answer = [&question](QMessageBox::StandardButton button) {
        return [&question, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->windowTitle().toStdString();
            question = box->text();
            EXPECT_EQ(box->windowTitle(), "Save Things");
            box->button(button)->click();
        };
    };
    EXPECT_TRUE(ask({chooseFile(folder.filePath("kept")), answer(QMessageBox::No)}).isEmpty());
    EXPECT_EQ(question, folder.filePath("kept.thing") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(ask({chooseFile(folder.filePath("kept")), answer(QMessageBox::Yes)}), folder.filePath("kept.thing"));
}

// Picking an existing file whose extension differs from the filter's only in
// letter case: the dialog's own question is answered Yes, and that file is
// the one the caller writes.
TEST_F(SaveFileDialog, TheFileConfirmedForReplacingIsTheFileWritten)
{
    writeFile("UPPER.THING");
    const ModalScript::Step yes = [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->windowTitle().toStdString();
        EXPECT_TRUE(box->text().contains("UPPER.THING")) << box->text().toStdString();
        box->button(QMessageBox::Yes)->click();
    };
    EXPECT_EQ(ask({chooseFile(folder.filePath("UPPER.THING")), yes}), folder.filePath("UPPER.THING"));
    EXPECT_FALSE(QFile::exists(folder.filePath("UPPER.THING.thing")));
}

// Qt's file dialog writes its settings file, synced to disk, each time one
// is destroyed; a window's save dialog is kept, so its later questions
// write none.
TEST_F(SaveFileDialog, AWindowsDialogIsKeptAndItsQuestionsWriteNoSettings)
{
    QWidget window;
    const QString settings = QSettings(QSettings::UserScope, "QtProject").fileName();
    auto askFor = [&](const QString& name) {
        ModalScript script({chooseFile(folder.filePath(name))});
        const QString path = askSaveFileName(&window, "Save Things", folder.path(), "Things (*.thing)");
        EXPECT_TRUE(script.finished());
        return path;
    };
    EXPECT_EQ(askFor("one"), folder.filePath("one.thing"));
    QFile::remove(settings);
    EXPECT_EQ(askFor("two"), folder.filePath("two.thing"));
    EXPECT_EQ(askFor("three.thing"), folder.filePath("three.thing"));
    EXPECT_FALSE(QFile::exists(settings)) << "a question wrote Qt's file dialog settings";
    EXPECT_EQ(window.findChildren<QFileDialog*>().size(), 1);
}

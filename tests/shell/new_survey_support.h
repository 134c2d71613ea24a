#pragma once
// Runs the New command of the real main window and answers its dialogs as a
// user would: the unsaved-changes question, the (Qt, not native) file chooser
// and the message boxes. The survey geometry and grid dialogs New opens are
// rejected and listed (any other dialog fails the test): the tests check
// which came.

#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "common/shown_window.h"

#include "traces/drawtraces.h"
#include "ui_morvelian_mainwindows.h"
#include "views/vtkviewer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>

namespace newsurvey {

// The progress window of that object name while it is shown; none otherwise.
inline QProgressDialog* shownProgressWindow(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

inline QString fieldFolder()
{
    return QDir::cleanPath(QStringLiteral(MORVELIAN_TEST_DATA "/field-seg2"));
}

inline bool haveFieldData()
{
    return QFileInfo::exists(fieldFolder() + "/101.dat");
}

// Shots first..last of the field line, in their order.
inline QStringList fieldFiles(int first = 101, int last = 109)
{
    QStringList files;
    for (int shot = first; shot <= last; ++shot)
        files << fieldFolder() + QString("/%1.dat").arg(shot);
    return files;
}

// A main window test on the field line, which must be there.
class FieldLineWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!haveFieldData())
            FAIL() << "field data missing";
    }
};

// Columns of a trace view picture, in plot coordinates, that hold dark
// pixels away from the column's centre line (a wiggle, not the line).
inline int columnsWithWiggles(const drawTraces& view, const QImage& image, int traces)
{
    const double left = view.xMargin / 2;
    const double top = view.yMargin / 2;
    const double columnWidth = (image.width() - view.xMargin) / traces;
    int columns = 0;
    for (int i = 0; i < traces; ++i) {
        const int centre = int(left + (i + 0.5) * columnWidth);
        bool wiggle = false;
        for (int y = int(top); y < int(image.height() - top) && !wiggle; ++y)
            for (int x = int(left + i * columnWidth); x < int(left + (i + 1) * columnWidth) && !wiggle; ++x)
                wiggle = std::abs(x - centre) > 2 && image.pixelColor(x, y).lightness() < 110;
        columns += wiggle;
    }
    return columns;
}

// The view drawn on an image of that size, margins included.
inline QImage paintAt(drawTraces& view, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    view.drawOnPainter(&painter, width - view.xMargin, height - view.yMargin);
    return image;
}

struct MessageShown {
    QString title;
    QString text;
    QString informativeText;
    bool profileBorrowsRefraction = false;  // while the box was shown
};

// What New showed while it ran.
struct NewRun {
    bool askedToSave = false;
    bool chooserShown = false;
    QString chooserTitle;
    QString chooserFolder;
    QStringList chooserFilters;
    bool chooserNative = true;
    QFileDialog::FileMode chooserMode = QFileDialog::AnyFile;
    std::vector<MessageShown> messages;  // every other message box, in order
    QStringList rejectedDialogs;          // class names
};

// Shows every file of the files' folder (all in one folder, named in the
// order the chooser lists them), types them into the name field as quoted
// names, which selects them, and presses Open.
inline void chooseFiles(QFileDialog* chooser, const QStringList& files)
{
    chooser->setDirectory(QFileInfo(files.first()).path());
    chooser->selectNameFilter(chooser->nameFilters().last());  // "All Files (*)"
    // The folder is listed by another thread: wait until the files are in.
    auto* model = chooser->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    auto listed = [&] {
        for (const QString& file : files)
            if (!model->index(file).isValid())
                return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(listed, kWaitLimitMs)) << "the chooser never listed the files";
    QStringList quoted;
    for (const QString& file : files)
        quoted << '"' + QFileInfo(file).fileName() + '"';
    auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(quoted.join(' '));
    static_cast<QDialog*>(chooser)->accept();  // the Open button
}

// Triggers New on the window. `files` answer the chooser (none: Cancel);
// `unsavedAnswer` answers the unsaved-changes question.
inline NewRun runNew(morvelian_MainWindows& window, const QStringList& files,
                     QMessageBox::StandardButton unsavedAnswer = QMessageBox::Discard)
{
    NewRun run;
    int chooserTurns = 0;
    ModalScript script(std::vector<ModalScript::Step>{});
    script.otherwise([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->text() == "The document has been modified") {
                run.askedToSave = true;
                box->button(unsavedAnswer)->click();
                return;
            }
            run.messages.push_back({box->windowTitle(), box->text(), box->informativeText(),
                                    window.ui->vtk_widget->refractionData != nullptr});
            QAbstractButton* button = box->defaultButton();
            if (!button)
                button = box->buttons().value(0);
            if (button)
                button->click();
            else
                box->done(0);
        } else if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            if (chooser->acceptMode() == QFileDialog::AcceptSave) {  // Save Project As: cancelled
                run.rejectedDialogs << "save chooser";
                chooser->reject();
                return;
            }
            if (chooserTurns++ == 0) {
                run.chooserShown = true;
                run.chooserTitle = chooser->windowTitle();
                run.chooserFolder = chooser->directory().absolutePath();
                run.chooserFilters = chooser->nameFilters();
                run.chooserNative = !chooser->testOption(QFileDialog::DontUseNativeDialog);
                run.chooserMode = chooser->fileMode();
            }
            // A chooser still open after one answer refused the names: give up.
            if (files.isEmpty() || chooserTurns > 1) {
                EXPECT_EQ(chooserTurns, 1) << "the chooser refused the files";
                chooser->reject();
            } else {
                chooseFiles(chooser, files);
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // New asks for the geometry of the shots it read, then for the grid.
            const QString name = dialog->metaObject()->className();
            EXPECT_TRUE(name == "DialogSetGeometry" || name == "gridDialog")
                << "New opened " << ModalScript::describe(dialog);
            run.rejectedDialogs << name;
            dialog->reject();
        } else {
            ADD_FAILURE() << "New opened " << ModalScript::describe(modal);
            modal->close();
        }
    });
    window.ui->actionNew->trigger();
    return run;
}

// New on `files`, then Save Project As `project`: a saved project is open.
inline void openSavedProject(morvelian_MainWindows& window, const QStringList& files, const QString& project)
{
    runNew(window, files);
    ASSERT_EQ(window.tomoDoc.traceSets.size(), std::size_t(files.size()));
    ModalScript save({chooseFile(project)});
    window.ui->actionSave_Project_As->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.hasProjectFile && !window.tomoDoc.modified; }, kWaitLimitMs))
        << "the project was never saved";
}

// What a refused or cancelled New leaves as it was.
struct OpenSurvey {
    QString title;
    std::string projectPath;
    bool hasProjectFile = false;
    bool modified = false;
    std::vector<std::string> files;
    std::size_t shots = 0;
    int stripViews = 0;
    const void* refraction = nullptr;

    explicit OpenSurvey(const morvelian_MainWindows& window)
        : title(window.windowTitle()), projectPath(window.projectPath), hasProjectFile(window.hasProjectFile),
          modified(window.tomoDoc.modified), shots(window.tomoDoc.ttArray.size()),
          stripViews(int(window.ui->showTracesWidget->views.size())), refraction(window.refractionData)
    {
        for (const TraceSet& set : window.tomoDoc.traceSets)
            files.push_back(set.filename);
    }
    void expectUnchanged(const morvelian_MainWindows& window) const
    {
        const OpenSurvey now(window);
        EXPECT_EQ(now.title, title);
        EXPECT_EQ(now.projectPath, projectPath);
        EXPECT_EQ(now.hasProjectFile, hasProjectFile);
        EXPECT_EQ(now.modified, modified);
        EXPECT_EQ(now.files, files);
        EXPECT_EQ(now.shots, shots);
        EXPECT_EQ(now.stripViews, stripViews);
        EXPECT_EQ(now.refraction, refraction);
        EXPECT_EQ(static_cast<const void*>(window.ui->vtk_widget->refractionData), refraction);
        EXPECT_TRUE(window.ui->actionSave_Project->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

}  // namespace newsurvey

// "Import TravelTimes..." on the field survey made by New: each file format
// replaces the survey with the file's shots and picks, and every way of not
// going on leaves the survey, its project path and the history as they were.
#include "field_window.h"

#include "refraction/model/refractiondata.h"
#include "traces/drawalltraceswidget.h"
#include "traces/drawttime.h"
#include "views/vtkviewer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Step = ModalScript::Step;

// A file name, whose extension picks the format, and the text written to it.
struct TravelTimeFile {
    const char* name;
    const char* text;
};

// One small valid file per format; the first holds two shots. Each is loaded straight into a
// TomoDocument as the expected result.
const TravelTimeFile kFiles[] = {
    {"two_shots.otte", "otte\n1.0\n2\n1\n0;5;10;\n100;100;100;\n-2.5;12.5;\n0;0;\n0 0\n3.2;6.1;9.0;\n0 1\n9.5;6.0;2.9;\n"},
    {"tx_curve.txt",
     "TX_CURVE\nVERSION: 1.0\nELEVATION: 100\nTOTAL_NUMBER_OF_SHOTS: 1\nSEISMIC_DATA_FILE_NAME: a.dat\n"
     "SHOT_LOCATION: 1\nNUMBER_OF_RECEIVERS: 2\nheading\n1 0 0.003 0\n2 5 0.005 0\n"},
    {"first_breaks.xyz",
     "Shot number, Shot elevation\n1\n10\nShot number, Shot distance\n1\n-5\n"
     "Receiver number, receiver distance\n1 2\n0 5\nReceiver number, receiver elevation\n1 2\n10 10\n"
     "FBP times\n3 5\n"},
    {"table.csv", "x;z;-5;20\nz;m;101;102.5\n0;100;3.1;7.9\n5;100.2;5.0;6.1\n10;100.4;6.8;4.0\n"},
    {"picks.sgt", "4 # shot/geophone points\n#x y\n-2.5 100\n0 100\n5 100.2\n10 100.4\n"
                  "5 # measurements\n#s g t\n1 2 0.0031\n1 3 0.005\n1 4 0.0068\n4 2 0.0079\n4 3 0.0061\n"},
};

// Optionally records the box as "title|text|informative text". The refusal test splits that string
// on '|' into three parts.
Step clickButton(QMessageBox::StandardButton which, QString* text = nullptr)
{
    return [which, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << modal->windowTitle().toStdString();
        if (text)
            *text = box->windowTitle() + "|" + box->text() + "|" + box->informativeText();
        box->button(which)->click();
    };
}

// Save Project As, cancelled or failing.
Step saveFails()
{
    // A single step covers both ways Save Project As can stop: an error box gets OK, and a save
    // dialog is rejected.
    return [](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Ok)->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    };
}

class LoadTravelTimes : public FieldWindow {
protected:
    void SetUp() override
    {
        // If the base SetUp skipped or failed fatally there is no survey to prepare, so it returns
        // early.
        FieldWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Moves to shot index 3 and gives the window a project path and title. The refraction
        // pointer and the history file are recorded so expectSurveyKept can compare against them.
        for (int i = 0; i < 3; ++i)
            trigger(window->ui->actionNext_file);
        window->projectPath = "/surveys/old.morvl";
        window->hasProjectFile = true;
        window->updateWindowTitle(false);
        oldRefraction = window->refractionData;
        history = readFile(window->historyFilePath);
    }

    QString write(const TravelTimeFile& file)
    {
        const std::string path = scratch(std::string("files/") + file.name);
        std::filesystem::create_directories(scratch("files"));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path) << file.text;
        return QString::fromStdString(path);
    }

    // The field survey as SetUp left it: 9 shots and 9 strip views, shot index 3, the same
    // refraction object, and a title holding the project path without a modified mark.
    void expectSurveyKept()
    {
        EXPECT_EQ(doc().traceSets.size(), 9u);
        EXPECT_EQ(doc().ttArray.size(), 9u);
        EXPECT_EQ(window->ui->showTracesWidget->views.size(), 9);
        EXPECT_EQ(window->currentShot, 3);
        EXPECT_EQ(window->projectPath, "/surveys/old.morvl");
        EXPECT_EQ(window->refractionData, oldRefraction);
        EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle + " - /surveys/old.morvl");
    }

    RefractionData* oldRefraction = nullptr;
    std::string history;
};

}  // namespace

TEST_F(LoadTravelTimes, EachFormatReplacesTheSurvey)
{
    for (const TravelTimeFile& file : kFiles) {
        SCOPED_TRACE(file.name);
        const QString path = write(file);
        TomoDocument expected;
        ASSERT_EQ(expected.loadTravelTimes(path.toStdString()), 0);
        // Unsaved changes, discarded: the import goes on.
        doc().modified = true;
        // The box that follows the file choice gets Yes only for first_breaks.xyz and No for the
        // other files. The dialog after it is cancelled.
        const bool yes = std::string(file.name) == "first_breaks.xyz";
        triggerWith(window->ui->actionLoad_TT,
                    {clickButton(QMessageBox::Discard), chooseFile(path),
                     clickButton(yes ? QMessageBox::Yes : QMessageBox::No), cancelDialog()});

        ASSERT_EQ(doc().ttArray.size(), expected.ttArray.size());
        for (size_t s = 0; s < expected.ttArray.size(); ++s) {
            EXPECT_EQ(doc().ttArray[s].ttMisurati, expected.ttArray[s].ttMisurati);
            EXPECT_EQ(doc().ttArray[s].shotPos2d.x, expected.ttArray[s].shotPos2d.x);
            EXPECT_EQ(doc().ttArray[s].indexStesa, expected.ttArray[s].indexStesa);
        }
        ASSERT_EQ(doc().goephonesStringSet.size(), expected.goephonesStringSet.size());
        EXPECT_EQ(doc().goephonesStringSet[0].size(), expected.goephonesStringSet[0].size());
        // The import drops every trace and amplitude record, the strip views and the project file,
        // and points the 3D view at a new refraction object.
        EXPECT_TRUE(doc().traceSets.empty());
        EXPECT_TRUE(doc().att_array.empty());
        EXPECT_EQ(window->ui->showTracesWidget->views.size(), 0);
        EXPECT_EQ(window->currentShot, 0);
        ASSERT_NE(window->refractionData, nullptr);
        EXPECT_EQ(window->ui->vtk_widget->refractionData, window->refractionData);

        // The largest pick over all shots. grab() paints each preview so that its maxTime has been
        // computed.
        double largest = 0.0;
        for (const TravelTimeRecord& shot : expected.ttArray)
            largest = std::max(largest, *std::max_element(shot.ttMisurati.begin(), shot.ttMisurati.end()));
        for (drawTTime* preview : {window->ui->travelTimePreview, window->ui->target_tt_plot}) {
            EXPECT_EQ(preview->document, &window->tomoDoc);
            preview->grab();
            EXPECT_DOUBLE_EQ(preview->maxTime, largest);
        }
        EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(0));
        EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(1));
        EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle);
        EXPECT_FALSE(doc().modified);
        EXPECT_TRUE(window->projectPath.empty());
        EXPECT_FALSE(window->hasProjectFile);
        // The history file then holds the directory of the imported file.
        EXPECT_EQ(readFile(window->historyFilePath), QFileInfo(path).path().toStdString());

        // The trace commands have no traces to work on.
        const std::vector<TravelTimeRecord> picks = doc().ttArray;
        // With no traces, AGC and automatic picking must leave the picks and the modified flag as
        // they are.
        window->on_actionAGC_triggered();
        window->on_actionAutoPick_triggered();
        EXPECT_EQ(doc().ttArray[0].ttMisurati, picks[0].ttMisurati);
        EXPECT_FALSE(doc().modified);

        // Back to the field survey for the next format.
        if (&file != &kFiles[std::size(kFiles) - 1]) {
            testing::internal::CaptureStdout();
            newsurvey::runNew(*window, newsurvey::fieldFiles());
            testing::internal::GetCapturedStdout();
            for (int i = 0; i < 3; ++i)
                trigger(window->ui->actionNext_file);
            window->projectPath = "/surveys/old.morvl";
            window->hasProjectFile = true;
        }
    }
}

// The open dialog first shows every file the import reads, each format's
// files on their own next.
TEST_F(LoadTravelTimes, TheDialogFirstListsEveryFormat)
{
    QStringList filters;
    QString selected;
    // Reads the name filters and the filter selected by default, then rejects the dialog so
    // nothing is imported.
    triggerWith(window->ui->actionLoad_TT, {[&](QWidget* modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
                    filters = dialog->nameFilters();
                    selected = dialog->selectedNameFilter();
                    dialog->reject();
                }});
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(selected, filters.first());
    // Matches a name against the patterns in a filter's last parentheses. For example, "Unified
    // data format (*.sgt *.SGT)" yields *.sgt and *.SGT, and each becomes a wildcard regex.
    const auto matches = [](const QString& filter, const QString& name) {
        const QString patterns = filter.section('(', -1).section(')', 0, 0);
        for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch())
                return true;
        return false;
    };
    for (const TravelTimeFile& file : kFiles)
        EXPECT_TRUE(matches(selected, file.name)) << file.name << " under " << selected.toStdString();
    EXPECT_TRUE(filters.contains("Unified data format (*.sgt *.SGT)")) << filters.join(";;").toStdString();
    expectSurveyKept();
}

// The geometry and the grid set in the import's own dialogs are in no file:
// closing the window asks before they are lost.
TEST_F(LoadTravelTimes, AGridSetInTheImportIsAskedForOnClose)
{
    const QString path = write(kFiles[0]);
    // Presses OK through the dialog's button box, so the step works on both named dialogs.
    const Step pressOk = [](QWidget* modal) {
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr) << ModalScript::describe(modal);
        buttons->button(QDialogButtonBox::Ok)->click();
    };
    triggerWith(window->ui->actionLoad_TT, {chooseFile(path), clickButton(QMessageBox::No),
                                            Step("DialogSetGeometry", pressOk), Step("gridDialog", pressOk)});
    ASSERT_EQ(doc().ttArray.size(), 2u);
    ASSERT_NE(doc().grid, nullptr);
    // The geometry and grid exist only in memory, so the document is marked modified and the title
    // ends in " * ".
    EXPECT_TRUE(doc().modified);
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle + " * ");

    QString question;
    {
        // The close question is answered by Cancel: close() returns false and the window stays
        // visible.
        ModalScript answer({clickButton(QMessageBox::Cancel, &question)});
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(answer.finished());
    }
    // The question's window title is empty, hence the leading '|'.
    EXPECT_EQ(question, "|The document has been modified|Do you want to save your changes?");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LoadTravelTimes, StoppingAnywhereKeepsTheSurvey)
{
    const QString good = write(kFiles[0]);
    const QString bad = write({"broken.otte", "otte\n1.0\nnot a count\n"});
    QString errorBox;
    const struct {
        const char* what;
        bool modified;
        std::vector<Step> steps;
        bool historyWritten;
    } cases[] = {
        {"unsaved changes, Cancel", true, {clickButton(QMessageBox::Cancel)}, false},
        {"unsaved changes, Save fails", true, {clickButton(QMessageBox::Save), saveFails()}, false},
        {"file dialog cancelled", false, {cancelDialog()}, false},
        {"file rejected", false, {chooseFile(bad), clickButton(QMessageBox::Ok, &errorBox)}, true},
        {"Cancel at Load seismic traces", false, {chooseFile(good), clickButton(QMessageBox::Cancel)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the original history and its own modified state.
        std::ofstream(window->historyFilePath) << history;
        doc().modified = c.modified;
        window->updateWindowTitle(c.modified);
        triggerWith(window->ui->actionLoad_TT, c.steps);
        // A stop must not change the modified flag. It is then cleared so the title check in
        // expectSurveyKept, which has no modified mark, holds.
        EXPECT_EQ(doc().modified, c.modified);
        doc().modified = false;
        window->updateWindowTitle(false);
        expectSurveyKept();
        // History is written once the file dialog accepts a file, even when the import stops
        // later. Both good and bad sit in the same directory, so good's path covers the rejected
        // case too.
        EXPECT_EQ(readFile(window->historyFilePath),
                  c.historyWritten ? QFileInfo(good).path().toStdString() : history);
    }
    EXPECT_EQ(errorBox, "Error|" + bad + " is not a valid TT file.|" + bad +
                            ", line 3: found \"not\" where a whole number after the version was expected.");
}

// A refused file of each format: the box names the file, the line, the text
// found there and what was expected, and the survey stays.
TEST_F(LoadTravelTimes, RefusalsNameTheLineAndTheText)
{
    // Each file is well formed up to one line; the reason is the start of the detail text, which
    // must end with " was expected.".
    const struct {
        TravelTimeFile file;
        const char* reason;
    } cases[] = {
        {{"empty_item.otte", "otte\n1.0\n2\n1\n0;5;10;\n100;100;100;\n-2.5;\n0;\n0 0\n3.2;;9.0;\n"},
         "line 10: found \"3.2;;9.0;\""},
        {{"unit.txt", "TX_CURVE\nVERSION: 1.0\nELEVATION: 100\nTOTAL_NUMBER_OF_SHOTS: 1\nSEISMIC_DATA_FILE_NAME: a.dat\n"
                      "SHOT_LOCATION: 1 m\nNUMBER_OF_RECEIVERS: 2\nheading\n1 0 0.003 0\n2 5 0.005 0\n"},
         "line 6: found \"1 m\""},
        {{"nan.xyz", "Shot number, Shot elevation\n1\n10\nShot number, Shot distance\n1\n-5\n"
                     "Receiver number, receiver distance\n1 2\n0 5\nReceiver number, receiver elevation\n1 2\n10 10\n"
                     "FBP times\n3 nan\n"},
         "line 14: found \"nan\""},
        {{"gap.csv", "x;z;-5;20\nz;m;101;102.5\n0;100;3.1;7.9\n\n5;100.2;5.0;6.1\n"}, "line 4: found nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.name);
        const QString path = write(c.file);
        QString box;
        triggerWith(window->ui->actionLoad_TT, {chooseFile(path), clickButton(QMessageBox::Ok, &box)});
        const QStringList parts = box.split('|');
        ASSERT_EQ(parts.size(), 3) << box.toStdString();
        EXPECT_EQ(parts[0], "Error");
        EXPECT_EQ(parts[1], path + " is not a valid TT file.");
        EXPECT_TRUE(parts[2].startsWith(path + ", " + c.reason)) << parts[2].toStdString();
        EXPECT_TRUE(parts[2].endsWith(" was expected.")) << parts[2].toStdString();
        expectSurveyKept();
    }
}

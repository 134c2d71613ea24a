// New: a survey from the P-wave shot files chosen in the file chooser, shown
// in the trace view, the strip of all shots and the previews.

#include "new_survey_support.h"
#include "common/shown_window.h"

#include "refraction/model/refractiondata.h"
#include "traces_io/segy_builder.h"
#include "traces/drawalltraceswidget.h"
#include "traces/drawtraces.h"
#include "traces/drawttime.h"
#include "views/plot_attenuation.h"
#include "views/vtkviewer.h"

#include <QCursor>

using namespace newsurvey;

namespace {

TEST_F(MainWindowTest, NewOnTheNineFieldShots)
{
    // Missing field data fails the test instead of skipping it, so a test run without the data
    // never passes quietly.
    if (!haveFieldData())
        FAIL() << "field data missing";
    // New runs on a main window shown at 1400 by 900; if the window never appears, the test stops
    // here.
    ASSERT_TRUE(showOnScreen(*window, {1400, 900})) << "the main window never appeared";
    // With no arguments, fieldFiles gives shots 101 to 109, so nine files go to the chooser. The
    // window is fresh and unmodified, so no unsaved-changes question is expected.
    const NewRun run = runNew(*window, fieldFiles());

    EXPECT_TRUE(run.chooserShown);
    EXPECT_FALSE(run.askedToSave);
    // New asks for the geometry of the shots read; rejected, so no grid dialog follows.
    EXPECT_EQ(run.rejectedDialogs, QStringList{"DialogSetGeometry"});
    // runNew's chooseFiles looks for the chooser's QFileSystemModel and its "fileNameEdit" line
    // edit, which only the Qt file dialog has, so a native chooser would leave the test unable to
    // answer it.
    EXPECT_FALSE(run.chooserNative);
    EXPECT_EQ(run.chooserMode, QFileDialog::ExistingFiles);
    EXPECT_EQ(run.chooserTitle, "Open Seismic Trace");
    // With no history yet, the chooser starts in the home folder. After New, the history file
    // holds the files' folder, and the second New below opens the chooser there.
    EXPECT_EQ(run.chooserFolder, QDir::homePath()) << "no history yet";
    // Every trace format must be in the first filter. chooseFiles itself switches to the last
    // filter so that every file in the folder is listed.
    for (const char* suffix : {"*.sg2", "*.seg2", "*.dat", "*.sgy", "*.segy", "*.su"})
        EXPECT_TRUE(run.chooserFilters.first().contains(suffix)) << suffix;
    EXPECT_TRUE(run.messages.empty());

    const TomoDocument& doc = window->tomoDoc;
    ASSERT_EQ(doc.traceSets.size(), 9u);
    ASSERT_EQ(doc.ttArray.size(), 9u);
    // The nine shots span x -19.5 to 106.5 around a single string of 24 geophones from 0 to 69.
    // That puts the geophones 69 / 23 = 3 apart.
    EXPECT_DOUBLE_EQ(doc.ttArray.front().shotPos2d.x, -19.5);
    EXPECT_DOUBLE_EQ(doc.ttArray.back().shotPos2d.x, 106.5);
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    ASSERT_EQ(doc.goephonesStringSet[0].size(), 24u);
    EXPECT_DOUBLE_EQ(doc.goephonesStringSet[0].front().x, 0.0);
    EXPECT_DOUBLE_EQ(doc.goephonesStringSet[0].back().x, 69.0);

    // The single trace view shows shot 0, a wiggle in every column.
    drawTraces* view = window->ui->widget_3;
    EXPECT_EQ(view->shotIndex, 0);
    EXPECT_EQ(view->document, &window->tomoDoc);
    // columnsWithWiggles splits the grabbed picture into 24 columns and counts those with a dark
    // pixel more than two pixels off the column's centre. A result of 24 means every trace drew a
    // wiggle, not just its centre line.
    EXPECT_EQ(columnsWithWiggles(*view, view->grab().toImage(), 24), 24);

    // The strip: one view per shot, each drawing its 24 wiggles.
    DrawAllTracesWidget* strip = window->ui->showTracesWidget;
    ASSERT_EQ(strip->views.size(), 9);
    for (int i = 0; i < 9; ++i) {
        drawTraces* shot = strip->traceWidget(unsigned(i));
        EXPECT_EQ(shot->shotIndex, i);
        EXPECT_EQ(shot->document, &window->tomoDoc);
        // The strip is hidden, so each of its views is painted on its own 700 by 500 image.
        // paintAt passes the size less the margins, so each column is (700 - xMargin) / 24 wide.
        EXPECT_EQ(columnsWithWiggles(*shot, paintAt(*shot, 700, 500), 24), 24) << "strip view " << i;
    }
    EXPECT_TRUE(strip->isHidden()) << "the strip waits for its setting";
    EXPECT_FALSE(window->ui->scrollArea->isHidden());

    // Pending events are handled before the preview is looked at.
    QApplication::processEvents();
    drawTTime* preview = window->ui->travelTimePreview;
    EXPECT_EQ(preview->document, &window->tomoDoc);
    EXPECT_TRUE(preview->highlightSelectedShot);
    // The preview is painted once before its distance range is read. The range it finds must match
    // the geophone span, 0 to 69.
    preview->grab();
    EXPECT_DOUBLE_EQ(preview->minDistance, 0.0);
    EXPECT_DOUBLE_EQ(preview->maxDistance, 69.0);

    // Next walks through the nine shots and comes back to the first.
    EXPECT_TRUE(window->ui->actionNext_file->isEnabled());
    EXPECT_TRUE(window->ui->actionPrev_file->isEnabled());
    // Step 9 gives 9 % 9 = 0, so the last pass shows that Next wraps from shot 8 back to shot 0.
    // The preview's selected shot follows the view each time.
    for (int step = 1; step <= 9; ++step) {
        window->ui->actionNext_file->trigger();
        EXPECT_EQ(view->shotIndex, step % 9);
        EXPECT_EQ(preview->selectedShot, step % 9);
    }

    // The title has no unsaved mark and the document is not modified: a plain New, with its
    // geometry dialog rejected, leaves nothing to save.
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(readFile(window->historyFilePath), fieldFolder().toStdString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window->ui->actionSave_Project_As->isEnabled());
    EXPECT_FALSE(window->ui->actionPalette->isEnabled());
    EXPECT_TRUE(window->ui->actionFilter->isEnabled());
    EXPECT_TRUE(window->ui->actionAGC->isEnabled());
    EXPECT_FALSE(window->ui->show_filtered_cb->isChecked());

    // New refraction data, lent to the profile view.
    ASSERT_NE(window->refractionData, nullptr);
    // Both hold the same pointer, so the profile view works on the window's own refraction data.
    EXPECT_EQ(window->ui->vtk_widget->refractionData, window->refractionData);
    EXPECT_EQ(window->ui->plotAttPreview->document, &window->tomoDoc);
    EXPECT_EQ(window->ui->target_att_plot->document, &window->tomoDoc);
    EXPECT_EQ(window->ui->target_att_plot->xLabel, "(m)");
    EXPECT_EQ(window->ui->plotAttPreview->xLabel, "(m)");
    EXPECT_EQ(window->ui->plotAttPreview->yLabel, "log(Signal intensity)");
    EXPECT_TRUE(window->ui->target_att_plot->dbMode);
    EXPECT_FALSE(window->ui->plotAttPreview->dbMode);

    // The chooser opens where the files came from the next time.
    const NewRun again = runNew(*window, {});
    EXPECT_EQ(again.chooserFolder, fieldFolder());
    EXPECT_EQ(doc.traceSets.size(), 9u) << "Cancel in the chooser changes nothing";
}

// Files for the cases below, gathered in one scratch folder so that the
// chooser lists them in the order they are typed.
QString scratchCopy(const std::string& home, const QString& from, const QString& name)
{
    // Every copy goes into one "shots" folder under the test home, because chooseFiles selects
    // files from a single folder only.
    const QString folder = QString::fromStdString(home) + "/shots";
    QDir().mkpath(folder);
    const QString to = folder + "/" + name;
    // QFile::copy does not overwrite an existing file, so any copy left by an earlier case is
    // removed first.
    QFile::remove(to);
    // A failed copy is recorded as a test failure, but the path is still returned.
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    return to;
}

QString testData(const char* name)
{
    // Files kept in the source tree's data folder, as opposed to the field line's folder.
    return QStringLiteral(MORVELIAN_TEST_SOURCE "/data/") + name;
}

// Two shots of 24 traces in one SEG-Y file, at source x -150 and 150.
QString twoShotSegy(const std::string& home)
{
    // The recipe holds 48 traces with a declared count of 24. The loop moves the second 24 to
    // source x 150, which makes them a second shot in the same file.
    SegyRecipe recipe = regularSegy(48, 4);
    recipe.declaredCount = 24;
    for (std::size_t t = 24; t < 48; ++t)
        recipe.traces[t].sourceX = 150;
    const ByteBuffer bytes = buildSegy(recipe);
    // Beside the other shots: the chooser picks files of one folder.
    const QString folder = QString::fromStdString(home) + "/shots";
    QDir().mkpath(folder);
    const QString path = folder + "/two_shots.sgy";
    // The QFile closes when it goes out of scope at return, so the bytes are on disk before any
    // chooser reads them.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

// Each case runs New from a fresh survey of three shots. It then checks the dialogs New opened,
// the message box it showed, what survey is left, and the state of the commands.
TEST_F(MainWindowTest, NewCases)
{
    if (!haveFieldData())
        FAIL() << "field data missing";
    // The letter prefixes set the order in which the chooser lists the files. All the scratch
    // files share one folder.
    const QString shotA = scratchCopy(home, fieldFolder() + "/101.dat", "a101.dat");
    const QString shotB = scratchCopy(home, fieldFolder() + "/102.dat", "b102.dat");
    const QString shotD = scratchCopy(home, fieldFolder() + "/103.dat", "d103.dat");
    const QString notes = scratchCopy(home, fieldFolder() + "/101.txt", "c101.txt");
    const QString broken = scratchCopy(home, testData("seg2_cut_in_data.sg2"), "c_cut.sg2");
    const QString empty = scratchCopy(home, testData("seg2_no_traces.sg2"), "no_traces.sg2");
    const QString unsupported = "Error while loading one or more traces.\n\nUnsupported file format.";
    const QString twoShots = twoShotSegy(home);
    // A text file renamed .sgy: the hand picks, and a longer text made of them.
    const QString shortText = scratchCopy(home, fieldFolder() + "/101.txt", "picks.sgy");
    // Eight copies of the picks text make a file long enough for the reader's message to name
    // bytes 3201 to 3600. The short copy is reported only as text.
    const QString longText = QString::fromStdString(home) + "/shots/long_picks.sgy";
    {
        QFile picks(fieldFolder() + "/101.txt"), out(longText);
        ASSERT_TRUE(picks.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        const QByteArray text = picks.readAll();
        for (int k = 0; k < 8; ++k)
            out.write(text);
    }

    // A non-empty messageFile marks a refused New: that file must be named in the message's
    // informative text.
    struct Case {
        const char* name;
        bool modifiedBefore;
        QMessageBox::StandardButton unsavedAnswer;
        QStringList files;
        bool chooserShown;
        size_t traceSets;  // afterwards
        int stripViews;
        bool nextEnabled;
        QString message;   // exact text of the one message box, if any
        QString messageFile;
    } cases[] = {
        {"one file", false, QMessageBox::Discard, {shotA}, true, 1, 1, false, {}, {}},
        {"three files", false, QMessageBox::Discard, {shotA, shotB, shotD}, true, 3, 3, true, {}, {}},
        // A file that cannot be read refuses New whole: the survey of three shots stays.
        {"a .txt among the files", false, QMessageBox::Discard, {shotA, shotB, notes, shotD}, true, 3, 3, true,
         unsupported, notes},
        {"an unreadable file", false, QMessageBox::Discard, {shotA, shotB, broken, shotD}, true, 3, 3, true,
         "Error while loading one or more traces.\n\n", broken},
        {"two bad files, each named", false, QMessageBox::Discard, {shotA, broken, shotB, notes}, true, 3, 3, true,
         "Error while loading one or more traces.\n\n2 of the chosen files cannot be read.", notes},
        {"Cancel on a modified survey", true, QMessageBox::Cancel, {shotA}, false, 3, 3, true, {}, {}},
        // Whatever the save said (or its chooser, cancelled), New stops.
        {"Save on a modified survey that is not saved", true, QMessageBox::Save, {shotA}, false, 3, 3, true,
         "*", {}},
        {"Discard on a modified survey", true, QMessageBox::Discard, {shotA}, true, 1, 1, false, {}, {}},
        {"no file chosen", false, QMessageBox::Discard, {}, true, 3, 3, true, {}, {}},
        // No geophone, no survey: refused as a bad file is.
        {"a file without traces", false, QMessageBox::Discard, {empty}, true, 3, 3, true,
         "Error while loading one or more traces.\n\nThe chosen files hold no trace", empty},
        // A file of several shots is refused whole, with their number.
        {"a short text file named .sgy", false, QMessageBox::Discard, {shotA, shortText}, true, 3, 3, true,
         "Error while loading one or more traces.\n\nthe file is not a SEG-Y file: it holds only text", shortText},
        {"a text file named .sgy", false, QMessageBox::Discard, {longText, shotA}, true, 3, 3, true,
         "Error while loading one or more traces.\n\nthe file is not a SEG-Y file: bytes 3201 to 3600", longText},
        {"a SEG-Y file of two shots", false, QMessageBox::Discard, {shotA, twoShots, shotD}, true, 3, 3, true,
         "Error while loading one or more traces.\n\nthe file holds 2 shots", twoShots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a survey of three shots.
        runNew(*window, {shotA, shotB, shotD});
        ASSERT_EQ(window->tomoDoc.traceSets.size(), 3u);
        // Setting the flag directly is what makes New ask the unsaved-changes question, which
        // runNew answers with the case's button.
        window->tomoDoc.modified = c.modifiedBefore;
        const NewRun run = runNew(*window, c.files, c.unsavedAnswer);

        EXPECT_EQ(run.askedToSave, c.modifiedBefore);
        EXPECT_EQ(run.chooserShown, c.chooserShown);
        // For example, "one file" on an unmodified survey expects only {"DialogSetGeometry"}.
        // "Save on a modified survey" expects only {"save chooser"}, since the file chooser never
        // came.
        QStringList dialogs;  // the save chooser of Save, the geometry of shots read
        if (c.modifiedBefore && c.unsavedAnswer == QMessageBox::Save)
            dialogs << "save chooser";
        const bool refused = !c.messageFile.isEmpty();
        if (c.chooserShown && !c.files.isEmpty() && c.traceSets > 0 && !refused)
            dialogs << "DialogSetGeometry";
        EXPECT_EQ(run.rejectedDialogs, dialogs);
        EXPECT_EQ(window->tomoDoc.traceSets.size(), c.traceSets);
        EXPECT_EQ(window->ui->showTracesWidget->views.size(), c.stripViews);
        EXPECT_EQ(window->ui->actionNext_file->isEnabled(), c.nextEnabled);
        EXPECT_EQ(window->ui->actionPrev_file->isEnabled(), c.nextEnabled);
        // "*" is the Save case, whose messages depend on what the save step showed, so they are
        // left unchecked.
        if (c.message == "*") {
            // not looked at
        } else if (c.message.isEmpty()) {
            // The streamed text is evaluated only when the expectation fails, so front() is called
            // only when there is a message.
            EXPECT_TRUE(run.messages.empty()) << run.messages.front().text.toStdString();
        } else {
            ASSERT_EQ(run.messages.size(), 1u);
            // Only the start of the text is compared, because the reader's own reason may follow
            // it.
            EXPECT_TRUE(run.messages[0].text.startsWith(c.message)) << run.messages[0].text.toStdString();
            if (!c.messageFile.isEmpty()) {
                EXPECT_EQ(run.messages[0].title, "Error occured");
                EXPECT_TRUE(run.messages[0].informativeText.contains(c.messageFile));
            }
        }
        if (c.message == unsupported)
            EXPECT_EQ(run.messages[0].text, unsupported);
        // The reader's reason must add more than 10 characters after the blank line.
        if (c.messageFile == broken)  // the reader's reason follows the blank line
            EXPECT_GT(run.messages[0].text.size(), c.message.size() + 10);
        if (refused)
            EXPECT_TRUE(run.messages[0].informativeText.endsWith(
                "No survey was made of the chosen files; the open survey is unchanged."))
                << run.messages[0].informativeText.toStdString();
        // With two bad files, each failing file gets its own "File: " line, and a file that read
        // well is not listed.
        if (c.message.endsWith("2 of the chosen files cannot be read.")) {
            const QString named = run.messages[0].informativeText;
            EXPECT_TRUE(named.contains("File: " + notes + "\nUnsupported file format.")) << named.toStdString();
            EXPECT_TRUE(named.contains("File: " + broken + "\n")) << named.toStdString();
            EXPECT_FALSE(named.contains(shotB)) << "a file that reads is no failure";
        }
        if (c.messageFile == twoShots)
            EXPECT_TRUE(run.messages[0].text.contains("each shot needs its own file"))
                << run.messages[0].text.toStdString();
        // Every case that reaches the chooser with files starts unmodified. So "not modified"
        // holds both for a new survey and for a refused one.
        if (!run.chooserShown || c.files.isEmpty())
            EXPECT_EQ(window->tomoDoc.modified, c.modifiedBefore) << "nothing changes";
        else
            EXPECT_FALSE(window->tomoDoc.modified);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The strip's views stay in shot order, view i showing shot i.
        for (unsigned i = 0; i < unsigned(window->ui->showTracesWidget->views.size()); ++i)
            EXPECT_EQ(window->ui->showTracesWidget->traceWidget(i)->shotIndex, int(i));
    }
}

// A New that reads none of its files is refused whole: the open project,
// saved and unchanged, stays with its title, its commands and its views.
TEST_F(MainWindowTest, ANewThatReadsNothingLeavesTheOpenProject)
{
    if (!haveFieldData())
        FAIL() << "field data missing";
    const QString shotA = scratchCopy(home, fieldFolder() + "/101.dat", "a101.dat");
    const QString shotB = scratchCopy(home, fieldFolder() + "/102.dat", "b102.dat");
    const QString notes = scratchCopy(home, fieldFolder() + "/101.txt", "c101.txt");
    const QString broken = scratchCopy(home, testData("seg2_cut_in_data.sg2"), "a_cut.sg2");
    const QString severalShots = twoShotSegy(home);
    // A survey of two shots is saved as a project, which gives a title with a path, a project file
    // and an unmodified document, all of which a refused New must keep.
    runNew(*window, {shotA, shotB});
    ASSERT_EQ(window->tomoDoc.traceSets.size(), 2u);
    const QString project = QString::fromStdString(home) + "/line1.morvl";
    {
        // The save chooser is answered with the project path, and the wait lasts until the window
        // reports the project saved and unmodified.
        ModalScript save({chooseFile(project)});
        window->ui->actionSave_Project_As->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->hasProjectFile && !window->tomoDoc.modified; }, kWaitLimitMs))
            << "the project was never saved";
    }
    const QString title = window->windowTitle();
    // A saved project's title is the base title, " - ", then the project path.
    ASSERT_EQ(title.toStdString(), window->baseTitle + " - " + project.toStdString());
    const RefractionData* refraction = window->refractionData;
    ASSERT_NE(refraction, nullptr);

    // Three ways to read nothing: a file of two shots, a text file, and an unreadable file before
    // a good shot.
    for (const QStringList& files : {QStringList{severalShots}, QStringList{notes}, QStringList{broken, shotA}}) {
        SCOPED_TRACE(files.first().toStdString());
        const NewRun run = runNew(*window, files);
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_TRUE(run.messages[0].text.startsWith("Error while loading one or more traces."));
        // Files that were not read bring up neither the geometry dialog nor the grid dialog.
        EXPECT_TRUE(run.rejectedDialogs.isEmpty()) << "no geometry or grid for files not read";
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(window->projectPath, project.toStdString());
        EXPECT_TRUE(window->hasProjectFile);
        EXPECT_FALSE(window->tomoDoc.modified);
        ASSERT_EQ(window->tomoDoc.traceSets.size(), 2u);
        EXPECT_EQ(window->tomoDoc.ttArray.size(), 2u);
        EXPECT_EQ(window->ui->showTracesWidget->views.size(), 2);
        EXPECT_TRUE(window->ui->actionSave_Project->isEnabled());
        EXPECT_TRUE(window->ui->actionSave_Project_As->isEnabled());
        EXPECT_TRUE(window->ui->actionNext_file->isEnabled());
        EXPECT_TRUE(window->ui->tabWidget->isEnabled());
        // The same pointer as before means the refraction data was not replaced, in the window or
        // in the profile view.
        EXPECT_EQ(window->refractionData, refraction);
        EXPECT_EQ(window->ui->vtk_widget->refractionData, refraction);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

}  // namespace

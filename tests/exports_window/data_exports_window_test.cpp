// The data export commands driven through the real main window: file dialogs
// and message boxes are answered in code.
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "common/settings_language.h"

#include "ui_morvelian_mainwindows.h"
#include "export/data/kml_writer.h"
#include "views/vtkviewer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>

#include "exports/export_fixtures.h"

using namespace export_fixtures;

namespace {

// What ModalAnswerer saw of one modal widget. text is filled only for message boxes and
// startFolder only for file dialogs.
struct SeenModal {
    std::string kind;  // "file", "box" or "other"
    std::string title;
    std::string text;
    std::string startFolder;
};

// Answers every dialog while it lives: file dialogs with the next answer (an
// empty one cancels), message boxes with OK; records what it saw.
class ModalAnswerer {
public:
    // No scripted steps are given, so the otherwise callback handles every modal shown while the
    // answerer lives.
    explicit ModalAnswerer(std::vector<std::string> answers) : answers(std::move(answers))
    {
        script.otherwise([this](QWidget* modal) { answer(modal); });
    }
    std::vector<SeenModal> seen;

private:
    void answer(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen.push_back({"file", dialog->windowTitle().toStdString(), "",
                            dialog->directory().absolutePath().toStdString()});
            // Answers are used in order. Once they run out, each further file dialog is cancelled
            // as if given an empty answer.
            const std::string answer = answers.empty() ? std::string() : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            // Typed as a user would: selectFile leaves alone the name field
            // of a shown dialog that has the focus.
            if (answer.empty())
                dialog->reject();
            else
                typeIntoFileDialog(dialog, QString(), QString::fromStdString(answer));
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back({"box", box->windowTitle().toStdString(), box->text().toStdString(), ""});
            // Clicking OK closes the box so the command that opened it can go on.
            box->button(QMessageBox::Ok)->click();
        } else {
            seen.push_back({"other", modal->windowTitle().toStdString(), "", ""});
            // Any other modal is closed so the command under test does not wait on it.
            modal->close();
        }
    }

    std::vector<std::string> answers;
    // Declared after answers and seen, it is built after them and destroyed before them, so its
    // callback never reaches a member already gone.
    ModalScript script{std::vector<ModalScript::Step>{}};  // last: it calls back into the members above
};

class DataExportsWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // If the base fixture made no window, the folders and history are not prepared.
        if (!window)
            return;
        // Without native dialogs the file dialogs are QFileDialog widgets, which the answerers
        // find with qobject_cast and fill in.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        startFolder = home + "/start";
        chosenFolder = home + "/chosen";
        std::filesystem::create_directories(startFolder);
        std::filesystem::create_directories(chosenFolder);
        // The history file names the folder the save dialogs open in. Tests compare it with
        // startFolder to tell whether an export changed it.
        window->saveHistoryFile(startFolder);
    }

    void useDocument(TomoDocument doc)
    {
        // The document logs through the window's logger, so its messages reach the log file the
        // tests search.
        doc.logger = window->logger;
        window->tomoDoc = std::move(doc);
        // Actions follow the document's state: after this, the velocity exports stay disabled for
        // a document without an inversion result.
        window->setDocumentUiEnabled(true);
    }

    // A georeferenced model with attenuation over a line with two shots.
    static TomoDocument model()
    {
        TomoDocument doc = flatLine(4, 6, 2.0);
        // The first and last geophones share an easting and lie 30 m apart northward.
        georeference(doc, 500000.0, 5000000.0, 500000.0, 5000030.0, 32633);
        return doc;
    }

    std::string history() const { return readFile(window->historyFilePath); }
    std::string log() const { return readFile(window->logFilePath); }
    bool chosenFolderIsEmpty() const { return std::filesystem::is_empty(chosenFolder); }

    std::string startFolder, chosenFolder;
};

TEST_F(DataExportsWindow, ExchangeFileStartsInTheHistoryFolderAndReadsBack)
{
    useDocument(model());
    const std::string path = chosenFolder + "/picks.otte";
    ModalAnswerer answerer({path});
    ASSERT_TRUE(window->ui->actionExport_TravelTimes->isEnabled());
    window->ui->actionExport_TravelTimes->trigger();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, "Save TravelTimeExchange");
    // The dialog must open in the folder the history held, and after the save the history holds
    // the chosen file's folder.
    EXPECT_EQ(answerer.seen[0].startFolder, startFolder);
    EXPECT_EQ(history(), chosenFolder);
    TomoDocument read;
    ASSERT_EQ(read.loadTravelTimes(path), 0);
    EXPECT_EQ(read.ttArray.size(), 2u);
    EXPECT_EQ(read.goephonesStringSet.size(), 1u);
    // The log must name the slot that ran the command.
    EXPECT_NE(log().find("morvelian_MainWindows::on_actionExport_TravelTimes_triggered"), std::string::npos);
}

TEST_F(DataExportsWindow, VelocityFilesAreWrittenFromTheirActions)
{
    // Their actions wait for an inversion result.
    TomoDocument noResult = model();
    // Without an inversion result all three velocity actions must be disabled.
    noResult.has_tomographic_info = false;
    useDocument(noResult);
    for (QAction* action : {window->ui->actionExport_tomographic_data, window->ui->actionGridded_Data,
                            window->ui->actionVertical_average_velocity_profile})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();

    useDocument(model());
    struct Case {
        QAction* action;
        const char* file;
        const char* title;
        const char* logLine;
    };
    // The first two actions open dialogs with the same title. Each action's log line is followed
    // by the full path written.
    const Case cases[] = {
        {window->ui->actionExport_tomographic_data, "data.txt", "Export Gridded Data",
         "Exporting tomographic data on file: "},
        {window->ui->actionGridded_Data, "grid.txt", "Export Gridded Data", "Eported to grid file"},
        {window->ui->actionVertical_average_velocity_profile, "average.txt", "Export average velocity",
         "Exporting average velocity data on file: "},
    };
    for (const Case& c : cases) {
        const std::string path = chosenFolder + "/" + c.file;
        ModalAnswerer answerer({path});
        ASSERT_TRUE(c.action->isEnabled()) << c.file;
        c.action->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u) << c.file;
        EXPECT_EQ(answerer.seen[0].title, c.title);
        EXPECT_FALSE(readFile(path).empty()) << c.file;
        // The log line and path are searched as one string, so a line naming another path does not
        // count.
        EXPECT_NE(log().find(c.logLine + path), std::string::npos) << c.file;
    }
}

TEST_F(DataExportsWindow, CancelWritesNothingAndKeepsTheHistory)
{
    useDocument(model());
    for (QAction* action : {window->ui->actionExport_TravelTimes, window->ui->actionExport_tomographic_data,
                            window->ui->actionGridded_Data, window->ui->actionVertical_average_velocity_profile,
                            window->ui->actionExportSeismic_line,
                            window->ui->actionExportTomographic_profile_2_KML}) {
        // An empty answer cancels each dialog. Nothing may be written or logged as exported, and
        // the history must not move.
        ModalAnswerer answerer({""});
        action->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u) << action->objectName().toStdString();
        EXPECT_EQ(answerer.seen[0].kind, "file");
        EXPECT_EQ(history(), startFolder) << action->objectName().toStdString();
    }
    EXPECT_TRUE(chosenFolderIsEmpty());
    EXPECT_EQ(log().find("Exporting"), std::string::npos);
}

TEST_F(DataExportsWindow, AFailedWriteIsShownAndLoggedNeverAsSuccess)
{
    useDocument(model());
    const std::string path = chosenFolder + "/missing folder/grid.txt";
    ModalAnswerer answerer({path});
    window->ui->actionGridded_Data->trigger();

    // The file dialog comes first, then the error box, which must name the file that could not be
    // written.
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[1].kind, "box");
    EXPECT_EQ(answerer.seen[1].title, "Error");
    EXPECT_NE(answerer.seen[1].text.find("grid.txt"), std::string::npos) << answerer.seen[1].text;
    EXPECT_NE(log().find("ERROR : "), std::string::npos);
    // The success line must be absent; the failed write shows up only as an ERROR entry.
    EXPECT_EQ(log().find("Eported to grid file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DataExportsWindow, ExchangeFileOfASurveyWithoutShotsIsRefusedBeforeAnyDialog)
{
    TomoDocument doc = model();
    doc.ttArray.clear();
    useDocument(doc);
    ModalAnswerer answerer({chosenFolder + "/picks.otte"});
    window->ui->actionExport_TravelTimes->trigger();
    // The only modal is the error box: no file dialog opens for a survey without shots.
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, "Error");
    EXPECT_EQ(history(), startFolder);
    EXPECT_TRUE(chosenFolderIsEmpty());
}

TEST_F(DataExportsWindow, SurveyLineKml)
{
    // Without a georeference: the warning and nothing else.
    TomoDocument plain = model();
    plain.geoCoord_isSet = false;
    useDocument(plain);
    {
        ModalAnswerer answerer({chosenFolder + "/line.kml"});
        window->ui->actionExportSeismic_line->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, "Warning");
        EXPECT_EQ(answerer.seen[0].text,
                  "Geographical coordinates are missing, data cannot be exported in KML format.\n"
                  "Set them with Project > Set geographic coordinates.");
    }
    // A code PROJ does not know: an error box, no file dialog.
    TomoDocument unknown = model();
    unknown.geoCoord.CRS = 999999;
    useDocument(unknown);
    {
        ModalAnswerer answerer({chosenFolder + "/line.kml"});
        window->ui->actionExportSeismic_line->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, "Error");
        // The error box names the code with its EPSG prefix.
        EXPECT_NE(answerer.seen[0].text.find("EPSG:999999"), std::string::npos);
    }
    EXPECT_TRUE(chosenFolderIsEmpty());
    EXPECT_EQ(history(), startFolder);

    TomoDocument georeferenced = model();
    // The title holds characters XML must escape and a non-ASCII letter. xmllint checks that the
    // file is well-formed and reads the name back unescaped.
    georeferenced.title = "Fosso & <nord> è";
    useDocument(georeferenced);
    const std::string path = chosenFolder + "/line.kml";
    ModalAnswerer answerer({path});
    window->ui->actionExportSeismic_line->trigger();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, "Export Seismic Line to KML");
    int status = 0;
    EXPECT_EQ(run("xmllint --noout " + quoted(path), status), "");
    EXPECT_EQ(status, 0);
    const std::string name =
        run("xmllint --xpath \"string(//*[local-name()='Document']/*[local-name()='name'])\" " + quoted(path), status);
    // The expected name is the title, then " Shots and Receivers" with its two trailing spaces;
    // the newline comes from xmllint's output.
    EXPECT_EQ(name, "Fosso & <nord> è Shots and Receivers  \n");
    EXPECT_EQ(history(), chosenFolder);
}

// The refusal names the command that sets the coordinates as the menu shows
// it, in the language of the interface, for both KML commands.
TEST_F(DataExportsWindow, KmlWithoutCoordinatesNamesTheMenuCommandInItalian)
{
    TomoDocument plain = model();
    plain.geoCoord_isSet = false;
    useDocument(plain);
    chooseLanguageInSettings(*window, "it");
    std::vector<SeenModal> seen;
    for (QAction* action : {window->ui->actionExportSeismic_line, window->ui->actionExportTomographic_profile_2_KML}) {
        ModalAnswerer answerer({chosenFolder + "/line.kml"});
        action->trigger();
        seen.insert(seen.end(), answerer.seen.begin(), answerer.seen.end());
    }
    // English is restored before any assertion, so a failing check leaves no later test in
    // Italian.
    chooseLanguageInSettings(*window, "en");
    ASSERT_EQ(seen.size(), 2u);
    for (const SeenModal& box : seen) {
        EXPECT_EQ(box.kind, "box");
        const QString text = QString::fromStdString(box.text);
        // Only the ending of each box's text is checked: the sentence naming the menu command.
        EXPECT_TRUE(text.endsWith("\nImpostale con Progetto > Imposta le coordinate geografiche."))
            << box.text;
    }
    EXPECT_TRUE(chosenFolderIsEmpty());
}

TEST_F(DataExportsWindow, SectionKmlInThePalettesColours)
{
    TomoDocument noResult = model();
    noResult.has_tomographic_info = false;
    useDocument(noResult);
    EXPECT_FALSE(window->ui->actionExportTomographic_profile_2_KML->isEnabled());

    TomoDocument plain = model();
    plain.geoCoord_isSet = false;
    useDocument(plain);
    {
        ModalAnswerer answerer({chosenFolder + "/section.kml"});
        window->ui->actionExportTomographic_profile_2_KML->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, "Warning");
    }
    EXPECT_TRUE(chosenFolderIsEmpty());

    const auto colourText = [this](double position) {
        // Maps a position in 0..1 on the current palette's gradient to the colour text of a KML
        // file, so expectations follow the selected palette.
        const QColor colour = window->palettes.currentPalette().color_gradient.getColorAt(position);
        return kmlColourText({colour.red(), colour.green(), colour.blue()});
    };
    TomoDocument doc = model();
    doc.title = "T";
    useDocument(doc);
    window->palettes.curr_palette = 5;  // "Blue to red"
    std::string path = chosenFolder + "/section.kml";
    {
        ModalAnswerer answerer({path});
        window->ui->actionExportTomographic_profile_2_KML->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, "Export Tomography to KML");
    }
    int status = 0;
    EXPECT_EQ(run("xmllint --noout " + export_fixtures::quoted(path), status), "");
    const auto xpath = [&](const std::string& expression) {
        return run("xmllint --xpath \"" + expression + "\" " + export_fixtures::quoted(path), status);
    };
    // One polygon per cell of the 4 x 6 grid, 24 in all.
    EXPECT_EQ(xpath("count(//*[local-name()='Polygon'])"), "24\n");
    EXPECT_EQ(xpath("string(//*[local-name()='Document']/*[local-name()='name'])"), "T Profile\n");
    // Cell 0 is the slowest, the last cell the fastest of the model.
    EXPECT_EQ(xpath("string((//*[local-name()='color'])[1])"), colourText(0.0) + "\n");
    EXPECT_EQ(xpath("string((//*[local-name()='color'])[24])"), colourText(1.0) + "\n");
    EXPECT_NE(log().find("Exporting tomographic data on KML file: " + path), std::string::npos);

    // The range of the profile's velocity layer holds once the view has built it.
    window->ui->vtk_widget->layerRange(ProfileLayer::Velocity) = {0.0, 1e9};
    path = chosenFolder + "/section_view_range.kml";
    {
        ModalAnswerer answerer({path});
        window->ui->actionExportTomographic_profile_2_KML->trigger();
    }
    EXPECT_EQ(xpath("string((//*[local-name()='color'])[24])"), colourText((300.0 + 25.0 * 23) / 1e9) + "\n");

    // A uniform section takes the first stop's colour.
    window->ui->vtk_widget->layerRange(ProfileLayer::Velocity) = {800.0, 800.0};
    for (GridCell& cell : window->tomoDoc.grid->cells)
        cell.slowness = 1.0 / 800.0;
    path = chosenFolder + "/section_uniform.kml";
    {
        ModalAnswerer answerer({path});
        window->ui->actionExportTomographic_profile_2_KML->trigger();
    }
    EXPECT_EQ(xpath("count(//*[local-name()='color'][text()='" + colourText(0.0) + "'])"), "24\n");
    // The first stop is not opaque black, so the count above could not also be met by a file whose
    // cells all came out black.
    EXPECT_NE(colourText(0.0), "ff000000");
}

// Save dialogs: a name typed without the extension of the filter left
// selected gets it, a name that ends with it is kept, and a file only the
// added extension names is replaced only after a question.

ModalScript::Step typeName(const std::string& folder, const QString& name)
{
    // Returns a step that types the name into the file dialog, showing the given folder, for a
    // ModalScript to run on its next modal.
    return [folder, name](QWidget* modal) { typeIntoFileDialog(modal, QString::fromStdString(folder), name); };
}

void saveWithSteps(QAction* action, std::vector<ModalScript::Step> steps)
{
    ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    // The script answers modals in the order of its steps. finished() is checked after the command
    // returns, so a step never reached fails the test.
    ModalScript script(std::move(steps));
    action->trigger();
    EXPECT_TRUE(script.finished()) << action->objectName().toStdString();
}

QStringList filesIn(const std::string& folder)
{
    // Names of plain files only, sorted by name, so they compare with a sorted list.
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files, QDir::Name);
}

TEST_F(DataExportsWindow, TypedNamesGetTheirFiltersExtension)
{
    useDocument(model());
    const struct {
        QAction* action;
        const char* typed;
        const char* written;
    } cases[] = {
        {window->ui->actionExport_TravelTimes, "tt_before", "tt_before.otte"},
        {window->ui->actionExport_tomographic_data, "velocity", "velocity.txt"},
        {window->ui->actionGridded_Data, "line1.v2", "line1.v2.txt"},
        // The filter's extension in capitals is that extension.
        {window->ui->actionVertical_average_velocity_profile, "average.TXT", "average.TXT"},
        {window->ui->actionExportSeismic_line, "line", "line.kml"},
        {window->ui->actionExportTomographic_profile_2_KML, "section.kml", "section.kml"},
    };
    QStringList expected;
    for (const auto& c : cases) {
        saveWithSteps(c.action, {typeName(chosenFolder, c.typed)});
        expected << c.written;
        // Sorted after each add to match the sorted listing, which also shows that no earlier case
        // left a stray file.
        expected.sort();
        EXPECT_EQ(filesIn(chosenFolder), expected) << c.typed;
    }
    // The travel times read back from the file the extension named.
    TomoDocument read;
    // loadTravelTimes returns 0 on success.
    EXPECT_EQ(read.loadTravelTimes(chosenFolder + "/tt_before.otte"), 0);
    EXPECT_EQ(read.ttArray.size(), window->tomoDoc.ttArray.size());
}

// The travel times go to a .sgt file when its filter is chosen or its name
// ends in .sgt, and read back as the survey's shots and picks.
TEST_F(DataExportsWindow, TravelTimesAreWrittenAsSgtByFilterOrName)
{
    TomoDocument doc = model();
    // Five picks, one per receiver of the line, with a marker for a receiver never picked. The
    // file then holds seven points: those five receivers and the two shots.
    doc.ttArray[1].ttMisurati = {0.004, kNeverPicked, 0.0125, 0.02, 0.031};
    useDocument(doc);
    saveWithSteps(window->ui->actionExport_TravelTimes, {[this](QWidget* modal) {
                      auto* dialog = qobject_cast<QFileDialog*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      // The filter is chosen before typing a name without an extension, so .sgt
                      // comes from the filter.
                      dialog->selectNameFilter("Unified data format (*.sgt)");
                      typeIntoFileDialog(modal, QString::fromStdString(chosenFolder), "picks");
                  }});
    // This save keeps the default filter, and the name's own .sgt chooses the format.
    saveWithSteps(window->ui->actionExport_TravelTimes, {typeName(chosenFolder, "typed.sgt")});
    EXPECT_EQ(filesIn(chosenFolder), (QStringList{"picks.sgt", "typed.sgt"}));
    for (const char* name : {"/picks.sgt", "/typed.sgt"}) {
        SCOPED_TRACE(name);
        // rfind at position 0 tests that the file starts with the point-count line.
        EXPECT_EQ(readText(chosenFolder + name).rfind("7 # shot/geophone points\n", 0), 0u);
        TomoDocument read;
        std::string error;
        ASSERT_EQ(read.loadTravelTimes(chosenFolder + name, error), 0) << error;
        ASSERT_EQ(read.ttArray.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(read.ttArray[k].shotPos2d.x, doc.ttArray[k].shotPos2d.x);
            // The marker comes back as the same marker, so the whole pick list compares equal.
            EXPECT_EQ(read.ttArray[k].ttMisurati, doc.ttArray[k].ttMisurati);
        }
    }
}

TEST_F(DataExportsWindow, TheFilterOfAllFilesKeepsTheNameAsTyped)
{
    useDocument(model());
    saveWithSteps(window->ui->actionExport_TravelTimes, {[this](QWidget* modal) {
                      auto* dialog = qobject_cast<QFileDialog*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      dialog->selectNameFilter("All Files (*)");
                      typeIntoFileDialog(modal, QString::fromStdString(chosenFolder), "picks");
                  }});
    // Under the filter that matches all files, no extension is added.
    EXPECT_EQ(filesIn(chosenFolder), QStringList{"picks"});
}

TEST_F(DataExportsWindow, AFileOnlyTheExtensionNamesIsReplacedAfterAYes)
{
    useDocument(model());
    const std::string existing = chosenFolder + "/tt_before.otte";
    writeText(existing, "old");
    QString question;
    const auto answer = [&question](QMessageBox::StandardButton button) -> ModalScript::Step {
        // Records the question and presses the given button; the modal must be a QMessageBox.
        return [&question, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->windowTitle().toStdString();
            question = box->text();
            box->button(button)->click();
        };
    };
    // tt_before becomes tt_before.otte once the extension is added, and that file exists, so the
    // question appears before anything is written.
    saveWithSteps(window->ui->actionExport_TravelTimes, {typeName(chosenFolder, "tt_before"), answer(QMessageBox::No)});
    EXPECT_EQ(question.toStdString(), existing + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(readText(existing), "old");
    EXPECT_EQ(filesIn(chosenFolder), QStringList{"tt_before.otte"});
    // Answering No writes nothing, keeps the old content and leaves the history at startFolder.
    EXPECT_EQ(history(), startFolder);

    saveWithSteps(window->ui->actionExport_TravelTimes, {typeName(chosenFolder, "tt_before"), answer(QMessageBox::Yes)});
    // Yes replaces the content with a file the loader reads.
    EXPECT_NE(readText(existing), "old");
    TomoDocument read;
    EXPECT_EQ(read.loadTravelTimes(existing), 0);
}

}  // namespace

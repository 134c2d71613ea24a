// The Geometry command through the real window on the field survey: the
// rows the user sees, editing a shot, the shot file round trip, Cancel,
// removing shots, the plan view, and the refraction layers kept or rebuilt.
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"

#include "geometry/dialogsetgeometry.h"
#include "geometry/geometryplotpainter.h"
#include "geometry/geomtextwidget.h"
#include "geometry/shoteditdialog.h"
#include "geometry/shoteditwidget.h"
#include "refraction/model/refractiondata.h"
#include "tomography/tomogrid.h"
#include "ui_dialogsetgeometry.h"
#include "ui_geomtextwidget.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_shoteditwidget.h"
#include "ui_griddialog.h"
#include "views/griddialog.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QStatusBar>
#include <QStringList>
#include <filesystem>
#include <fstream>

namespace {

// Root folder of the field survey; SetUp loads shots 101 to 109 from it, and only 101.dat is
// checked for before loading.
const std::string kSurvey = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";
// Shot x positions that buildShotsFromHeaders gives, in load order, so index i is shot 101 + i;
// the rows, the saved CSV and the untouched shots are all checked against these values, and shots
// 102 and 103 share -1.5.
const double kHeaderX[9] = {-19.5, -1.5, -1.5, 16.5, 34.5, 52.5, 70.5, 88.5, 106.5};

// For example, surveyFile(103) gives kSurvey + "/103.dat".
std::string surveyFile(int shot) { return kSurvey + "/" + std::to_string(shot) + ".dat"; }

// Rows are checked by prefix and suffix of this plain text, so wording changes in the row widgets
// break those checks.
QString rowText(const geomTextWidget* row) { return row->ui->textEdit->toPlainText(); }

DialogSetGeometry* geometryDialog(QWidget* modal)
{
    auto* dialog = qobject_cast<DialogSetGeometry*>(modal);
    // A wrong dialog is a non-fatal failure naming the dialog that did open; the null return lets
    // the caller skip its actions instead of crashing.
    EXPECT_NE(dialog, nullptr) << "expected the geometry dialog, got " << modal->windowTitle().toStdString();
    return dialog;
}

// The box must hold an Ok button, since button() gives null for a button it lacks.
void pressOk(QDialogButtonBox* buttons) { buttons->button(QDialogButtonBox::Ok)->click(); }

// Bounding box of the pixels of one colour.
QRect pixelsOf(const QImage& image, QRgb colour)
{
    // A null QRect absorbs the first 1x1 pixel through |=, so a colour that never occurs leaves
    // the box null and isEmpty() true.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Rows of a CSV file as Python's csv module reads them, fields joined by "|".
QStringList pythonCsvRows(const std::string& path, const QString& delimiter)
{
    QProcess python;
    // A second, independent CSV reader checks the saved file's quoting and separators; if python3
    // is absent or fails, the output is empty, and the callers' row-count checks fail.
    python.start("/usr/bin/python3",
                 {"-c",
                  "import csv, sys\n"
                  "for row in csv.reader(open(sys.argv[1], newline=''), delimiter=sys.argv[2]):\n"
                  "    print('|'.join(row))\n",
                  QString::fromStdString(path), delimiter});
    python.waitForFinished(20000);
    // Skipping empty parts drops the piece after the final newline, so nine printed rows give nine
    // entries.
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Loads the nine survey shots into the window's document before each test, so every test starts
// from header positions and one spread.
class GeometryCommand : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skipped base fixture has no usable window, so nothing is loaded.
        if (IsSkipped())
            return;
        // In gtest, a fatal failure in SetUp keeps the test body from running.
        if (!std::filesystem::exists(surveyFile(101)))
            FAIL() << "field data missing at " << kSurvey;
        QStringList files;
        for (int shot = 101; shot <= 109; ++shot)
            files << QString::fromStdString(surveyFile(shot));
        // The loader's console output is captured and then thrown away at the GetCapturedStdout
        // call, keeping it out of the test log.
        testing::internal::CaptureStdout();
        ASSERT_EQ(window->tomoDoc.loadSeismicFiles(files), 0);
        // Shot positions come from the file headers here; these are the kHeaderX values.
        window->tomoDoc.buildShotsFromHeaders();
        testing::internal::GetCapturedStdout();
        window->setDocumentUiEnabled(true);
    }

    // Runs the Geometry command; `inDialog` acts in the geometry dialog as
    // the user would, and the later steps answer the dialogs it opens.
    void runGeometry(std::function<void(DialogSetGeometry*)> inDialog, std::vector<ModalScript::Step> later = {})
    {
        std::vector<ModalScript::Step> steps;
        // The geometry dialog is always the first modal; each later step answers the next modal in
        // the order inDialog opens them, so the list must follow the order of the clicks.
        steps.push_back([inDialog](QWidget* modal) {
            if (DialogSetGeometry* dialog = geometryDialog(modal))
                inDialog(dialog);
        });
        steps.insert(steps.end(), later.begin(), later.end());
        ModalScript script(steps);
        // trigger returns only after the geometry dialog closes; finished() checks that every step
        // ran.
        window->ui->actionGeometry->trigger();
        EXPECT_TRUE(script.finished());
    }

    ModalScript::Step editShot(double x, double z)
    {
        // Captured by value because the step runs later, when the editor dialog opens.
        return [x, z](QWidget* modal) {
            auto* editor = qobject_cast<shotEditDialog*>(modal);
            ASSERT_NE(editor, nullptr);
            // The editor is expected to hold one row, so exactly one shot must be checked before
            // Edit is pressed; the first field sets x and the second sets z, as the position
            // checks in the tests confirm.
            ASSERT_EQ(editor->rows.size(), 1);
            editor->rows[0]->ui->lineEdit->setValue(x);
            editor->rows[0]->ui->lineEdit_2->setValue(z);
            pressOk(editor->findChild<QDialogButtonBox*>("buttonBox"));
        };
    }

    // Scratch files go under the fixture's home folder.
    std::string scratch(const std::string& name) const { return home + "/" + name; }

    // A grid built by the Grid command: depth, cell side and nodes typed in its dialog.
    void buildGrid(double depth, double cell, int nodes)
    {
        // The dialog fields are set in the order depth, cell, nodes, and then Ok builds the grid.
        ModalScript script({[=](QWidget* modal) {
            auto* dialog = qobject_cast<gridDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
            dialog->ui->maxProf_edit->setValue(depth);
            dialog->ui->celSize_edit->setValue(cell);
            dialog->ui->numNode_edit->setValue(nodes);
            pressOk(dialog->ui->buttonBox);
        }});
        window->ui->actionGrid->trigger();
        EXPECT_TRUE(script.finished());
    }

    // What the grid dialog offers, read before `answer` presses a button.
    struct Offer {
        // The zero defaults stay in place if the step never runs, so the checks against the
        // offered values then fail.
        double cell = 0.0;
        int nodes = 0;
        double depth = 0.0;
    };
    // The values are stored in the order cell, nodes, depth, before any button is clicked; offer
    // must outlive the script run.
    ModalScript::Step readGridOffer(Offer* offer, QDialogButtonBox::StandardButton answer)
    {
        return [offer, answer](QWidget* modal) {
            auto* dialog = qobject_cast<gridDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
            *offer = {dialog->ui->celSize_edit->value(), dialog->ui->numNode_edit->value(),
                      dialog->ui->maxProf_edit->value()};
            dialog->ui->buttonBox->button(answer)->click();
        };
    }
};

}  // namespace

TEST_F(GeometryCommand, RowsEditSaveAndPlanView)
{
    const std::string plan = scratch("plan.png");
    const std::string planAfter = scratch("plan_after.png");
    runGeometry(
        [&](DialogSetGeometry* d) {
            // The nine rows start with the file name and end with the header x position.
            ASSERT_EQ(d->shotRows.size(), 9);
            for (int i = 0; i < 9; ++i) {
                const QString text = rowText(d->shotRows[i]);
                EXPECT_TRUE(text.startsWith(QString("File name %1.dat\n").arg(101 + i)));
                EXPECT_TRUE(text.endsWith(QString("Geophone geometry ID: 0 Shot position: %1 m.").arg(kHeaderX[i])))
                    << text.toStdString();
            }
            ASSERT_EQ(d->geometryRows.size(), 1);
            QString spread = "Geometry ID: 0\n";
            // The one spread expected is 24 geophones at 0, 3, ..., 69, each followed by a space,
            // including the last.
            for (int r = 0; r < 24; ++r)
                spread += QString::number(3 * r) + " ";
            EXPECT_EQ(rowText(d->geometryRows[0]), spread);

            d->ui->geometry->export_geometry_to_png();  // answered by the next step
            // Row 3 is shot 104 at 16.5; editShot(40.25, 2.5) answers its editor.
            d->shotRows[3]->setChecked(true);
            d->ui->editShotButton->click();
            EXPECT_TRUE(rowText(d->shotRows[3]).endsWith("Shot position: 40.25 m"));
            d->ui->geometry->export_geometry_to_png();
            // Saving asks for a base name ("shots") and then a separator; chooseSeparator(1) gives
            // the ";" that the CSV check reads with.
            d->ui->saveShotsButton->click();
            pressOk(d->ui->buttonBox);
        },
        {chooseFile(QString::fromStdString(plan)), editShot(40.25, 2.5), chooseFile(QString::fromStdString(planAfter)),
         chooseFile(QString::fromStdString(scratch("shots"))), chooseSeparator(1)});

    // The plan view as the survey came from the headers.
    const QImage before(QString::fromStdString(plan));
    // A white corner shows the export's background.
    ASSERT_EQ(before.size(), QSize(1400, 300));
    EXPECT_EQ(before.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(before.pixel(285, 150), qRgb(0x6d, 0xcc, 0x73));  // apex of the geophone at x = 0
    // Shot 3 alone has colour entry 15; its marker moved right and up.
    const QImage after(QString::fromStdString(planAfter));
    // The shot's bounding box, before and after the edit, locates its marker by exact colour.
    const QRect was = pixelsOf(before, qRgb(0x1d, 0xe9, 0xb6));
    const QRect is = pixelsOf(after, qRgb(0x1d, 0xe9, 0xb6));
    ASSERT_FALSE(was.isEmpty());
    ASSERT_FALSE(is.isEmpty());
    // Worked number: (40.25 - 16.5) * 1320 / 138.6 = 23.75 * 9.524 ≈ 226.2 pixels to the right,
    // within 2 pixels.
    EXPECT_NEAR(is.center().x() - was.center().x(), (40.25 - 16.5) * 1320 / 138.6, 2);
    // Image y grows downward, so raising z from 0 to 2.5 gives a smaller centre y.
    EXPECT_LT(is.center().y(), was.center().y());

    // shots.csv: nine lines of file name (as the rows show it), x and z.
    const QStringList rows = pythonCsvRows(scratch("shots.csv"), ";");
    // Each row reads "name|x|z"; for example, shot 101 is "101.dat|-19.5|0", the base name without
    // the folder.
    ASSERT_EQ(rows.size(), 9);
    for (int i = 0; i < 9; ++i) {
        const QString x = i == 3 ? "40.25" : QString::number(kHeaderX[i]);
        const QString z = i == 3 ? "2.5" : "0";
        EXPECT_EQ(rows[i], QString("%1.dat|").arg(101 + i) + x + "|" + z);
    }
    const TomoDocument& doc = window->tomoDoc;
    // The edit reaches both ttArray and att_array, and marks the document modified.
    EXPECT_EQ(doc.ttArray[3].shotPos2d.x, 40.25);
    EXPECT_EQ(doc.ttArray[3].shotPos2d.z, 2.5);
    EXPECT_EQ(doc.att_array[3].shotPos2d.x, 40.25);
    EXPECT_TRUE(doc.modified);
}

TEST_F(GeometryCommand, LoadingMovedShots)
{
    TomoDocument& doc = window->tomoDoc;
    // A pick set before the load, read back later as ttArray[2].ttMisurati[5], shows that loading
    // positions keeps the picks.
    doc.setPick(2, 5, 0.0125);
    const auto spreads = doc.goephonesStringSet;
    const std::string moved = scratch("moved.csv");
    {
        // The inner scope closes the stream, so the file is complete on disk before the dialog
        // reads it; each line moves a shot by +1 m in x and sets z to 0.5.
        std::ofstream out(moved);
        for (int i = 0; i < 9; ++i)
            out << surveyFile(101 + i) << ';' << kHeaderX[i] + 1 << ";0.5\n";
    }
    // Cleared so that the final check proves the load itself set the flag.
    doc.modified = false;
    runGeometry(
        [](DialogSetGeometry* d) {
            d->ui->loadShotsButton->click();
            // Worked number: the last shot moves from 106.5 to 107.5.
            EXPECT_TRUE(rowText(d->shotRows[8]).endsWith("107.5 m"));
            pressOk(d->ui->buttonBox);
        },
        {chooseFile(QString::fromStdString(moved)), chooseSeparator(1)});

    ASSERT_EQ(doc.ttArray.size(), 9u);
    ASSERT_EQ(doc.att_array.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(doc.ttArray[i].shotPos2d.x, kHeaderX[i] + 1);
        EXPECT_EQ(doc.ttArray[i].shotPos2d.z, 0.5);
        // Shots keep their order and their link to their own trace set.
        EXPECT_EQ(doc.ttArray[i].traceSetID, i);
        EXPECT_EQ(doc.att_array[i].shotPos2d.x, kHeaderX[i] + 1);
        EXPECT_EQ(doc.att_array[i].traceSetID, i);
    }
    EXPECT_EQ(doc.ttArray[2].ttMisurati[5], 0.0125);
    EXPECT_EQ(doc.goephonesStringSet.size(), spreads.size());
    EXPECT_EQ(doc.goephonesStringSet[0].size(), 24u);
    EXPECT_EQ(doc.traceSets.size(), 9u);
    EXPECT_TRUE(doc.modified);
}

// A shot file is taken whole or not at all: one that gives fewer or more
// positions than there are shots, or holds a line that is no shot, is
// refused saying why, and no shot moves.
TEST_F(GeometryCommand, AShotFileThatDoesNotGiveEveryShotIsRefusedSayingWhy)
{
    struct Case {
        std::string name;
        int lines;                // lines of "file;x;z"
        std::string extra;        // appended after them
        QString reason;           // the box's informative text
    };
    const std::vector<Case> cases = {
        {"two.csv", 2, "",
         "Invalid shot file.\nShot positions in the file: 2; shots in the survey: 9. The file needs one line per "
         "shot, in the order of the list."},
        {"ten.csv", 10, "",
         "Invalid shot file.\nShot positions in the file: 10; shots in the survey: 9. The file needs one line per "
         "shot, in the order of the list."},
        {"empty.csv", 0, "\n",
         "Invalid shot file.\nShot positions in the file: 0; shots in the survey: 9. The file needs one line per "
         "shot, in the order of the list."},
        {"letter.csv", 2, "103.dat;x;0\n", "Invalid shot file.\nLine 3: \"x\" is not a number."},
        {"short.csv", 3, "104.dat;7\n", "Invalid shot file.\nLine 4 does not hold two numbers: \"104.dat;7\"."},
    };
    TomoDocument& doc = window->tomoDoc;
    doc.modified = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch(c.name);
        {
            std::ofstream out(path);
            // Valid lines read "101.dat;50;1", "102.dat;51;1" and so on, so any partial apply
            // would move a shot away from kHeaderX.
            for (int i = 0; i < c.lines; ++i)
                out << 101 + i << ".dat;" << 50 + i << ";1\n";
            out << c.extra;
        }
        QString message;
        QStringList rowsAfter;
        // The file chooser, the separator and the error box open in this order after Load is
        // pressed.
        runGeometry(
            [&](DialogSetGeometry* d) {
                d->ui->loadShotsButton->click();
                for (const geomTextWidget* row : d->shotRows)
                    rowsAfter << rowText(row);
                pressOk(d->ui->buttonBox);
            },
            {chooseFile(QString::fromStdString(path)), chooseSeparator(1), readMessageBox(&message)});
        EXPECT_EQ(message, "Error Message\n" + c.reason);
        // Both the document and the rows still shown in the dialog must keep the header positions.
        ASSERT_EQ(rowsAfter.size(), 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(doc.ttArray[i].shotPos2d.x, kHeaderX[i]) << "shot " << i;
            EXPECT_EQ(doc.ttArray[i].shotPos2d.z, 0.0) << "shot " << i;
            EXPECT_TRUE(rowsAfter[i].endsWith(QString("Shot position: %1 m.").arg(kHeaderX[i])))
                << rowsAfter[i].toStdString();
        }
        // modified was cleared once before the loop, so every case must leave it false.
        EXPECT_FALSE(doc.modified);
    }
}

// Edit and remove inside the dialog, then Cancel: the document, its trace sets and spreads, and
// the refraction layers stay as they were.
TEST_F(GeometryCommand, CancelAfterEditsChangesNothing)
{
    TomoDocument& doc = window->tomoDoc;
    window->refractionData = new RefractionData(&doc);
    window->refractionData->initFromDocument();
    // A marker value; the next test shows that a rebuild of the layers resets it to 0.
    window->refractionData->ttLayer[2].layer[5] = 2;
    const auto shots = doc.ttArray;
    const auto spreads = doc.goephonesStringSet;
    runGeometry(
        [](DialogSetGeometry* d) {
            d->shotRows[0]->setChecked(true);
            d->ui->editShotButton->click();
            d->ui->removeShotButton->click();
            d->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        },
        {editShot(5, 5)});
    ASSERT_EQ(doc.ttArray.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(doc.ttArray[i].shotPos2d.x, shots[i].shotPos2d.x);
        EXPECT_EQ(doc.ttArray[i].traceSetID, shots[i].traceSetID);
    }
    EXPECT_EQ(doc.traceSets.size(), 9u);
    EXPECT_EQ(doc.traceSets[0].filename, surveyFile(101));
    EXPECT_EQ(doc.goephonesStringSet.size(), spreads.size());
    EXPECT_EQ(doc.att_array.size(), 9u);
    EXPECT_EQ(window->refractionData->ttLayer[2].layer[5], 2);
}

TEST_F(GeometryCommand, RefractionLayersAreRebuiltOnlyForAChangedGeometry)
{
    TomoDocument& doc = window->tomoDoc;
    window->refractionData = new RefractionData(&doc);
    window->refractionData->initFromDocument();
    window->refractionData->ttLayer[2].layer[5] = 2;
    // Ok with no change keeps the marker, so the layers were not rebuilt.
    runGeometry([](DialogSetGeometry* d) { pressOk(d->ui->buttonBox); });
    EXPECT_EQ(window->refractionData->ttLayer[2].layer[5], 2);

    runGeometry(
        [](DialogSetGeometry* d) {
            d->shotRows[0]->setChecked(true);
            d->ui->editShotButton->click();
            pressOk(d->ui->buttonBox);
        },
        {editShot(-20, 0)});
    EXPECT_EQ(doc.ttArray[0].shotPos2d.x, -20.0);
    // A moved shot rebuilds the layers, which clears the marker.
    EXPECT_EQ(window->refractionData->ttLayer[2].layer[5], 0);
}

// Removing rows 1 and 3 (shots 102 and 104) leaves seven shots, renumbered 0 to 6 in every array.
TEST_F(GeometryCommand, RemovingShotsOneAndThree)
{
    // Copied before the run, so the samples can be compared after removal.
    const std::vector<TraceSet> before = window->tomoDoc.traceSets;
    runGeometry([](DialogSetGeometry* d) {
        d->shotRows[1]->setChecked(true);
        d->shotRows[3]->setChecked(true);
        d->ui->removeShotButton->click();
        EXPECT_EQ(d->shotRows.size(), 7);
        pressOk(d->ui->buttonBox);
    });
    const TomoDocument& doc = window->tomoDoc;
    ASSERT_EQ(doc.ttArray.size(), 7u);
    ASSERT_EQ(doc.traceSets.size(), 7u);
    ASSERT_EQ(doc.att_array.size(), 7u);
    const int kept[7] = {101, 103, 105, 106, 107, 108, 109};
    const int keptIndex[7] = {0, 2, 4, 5, 6, 7, 8};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(doc.traceSets[i].filename, surveyFile(kept[i]));
        // The dialog edits headers only: the kept shots keep their samples.
        const TraceSet& was = before[std::size_t(keptIndex[i])];
        ASSERT_EQ(doc.traceSets[i].traceSet.size(), was.traceSet.size());
        for (std::size_t t = 0; t < was.traceSet.size(); ++t)
            EXPECT_EQ(doc.traceSets[i].traceSet[t].samples, was.traceSet[t].samples);
        EXPECT_EQ(doc.ttArray[i].traceSetID, i);
        EXPECT_EQ(doc.att_array[i].traceSetID, i);
        EXPECT_EQ(doc.att_array[i].shotPos2d.x, doc.ttArray[i].shotPos2d.x);
    }
    // Worked: index 1 is now shot 103 (kHeaderX[2] = -1.5), and index 2 is shot 105 (kHeaderX[4] =
    // 34.5).
    EXPECT_EQ(doc.ttArray[1].shotPos2d.x, -1.5);
    EXPECT_EQ(doc.ttArray[2].shotPos2d.x, 34.5);

    EXPECT_EQ(window->currentShot, 0);
    EXPECT_EQ(window->ui->widget_3->shotIndex, 0);
    EXPECT_TRUE(window->ui->actionNext_file->isEnabled());
    // Next wraps around: seven triggers from 0 give 1 to 6 and then 7 % 7 = 0.
    for (int step = 1; step <= 7; ++step) {
        window->ui->actionNext_file->trigger();
        EXPECT_EQ(window->currentShot, step % 7);
        EXPECT_EQ(window->ui->widget_3->shotIndex, step % 7);
    }
    // Prev from 0 wraps to the last of the seven shots.
    window->ui->actionPrev_file->trigger();
    EXPECT_EQ(window->currentShot, 6);
}

TEST_F(GeometryCommand, AnUntouchedGeometryMarksNothingAndTheGridInUseIsOffered)
{
    buildGrid(20.0, 1.0, 7);
    TomoDocument& doc = window->tomoDoc;
    ASSERT_NE(doc.grid, nullptr);
    ASSERT_DOUBLE_EQ(doc.grid->aLato, 1.0);
    const std::size_t cells = doc.grid->cells.size();
    // Resets the title as after a save, so a later title equal to baseTitle shows that nothing
    // marked the document.
    window->updateWindowTitle(false);  // as after a save

    // The geometry Ok opens the grid dialog, which is read and then cancelled.
    Offer offer;
    runGeometry([](DialogSetGeometry* d) { pressOk(d->ui->buttonBox); },
                {readGridOffer(&offer, QDialogButtonBox::Cancel)});
    // Not the spacing hint (0.75 m on this line): the grid in use.
    EXPECT_DOUBLE_EQ(offer.cell, 1.0);
    EXPECT_EQ(offer.nodes, 7);
    EXPECT_DOUBLE_EQ(offer.depth, 20.0);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle);
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_EQ(doc.grid->cells.size(), cells);
}

// The first grid replaces nothing; a second grid of 2 m cells, chosen after the geometry Ok,
// replaces the model and enables Restore.
TEST_F(GeometryCommand, ANewGridSaysThatTheReplacedModelCanBeRestored)
{
    buildGrid(20.0, 1.0, 7);
    // The first grid replaced no model: nothing to say.
    EXPECT_EQ(window->ui->statusBar->currentMessage(), "");

    // A grid of other cells replaces the model (the grid in use, asked for
    // again, would replace nothing).
    auto otherCells = [](QWidget* modal) {
        auto* dialog = qobject_cast<gridDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
        dialog->ui->celSize_edit->setValue(2.0);
        pressOk(dialog->ui->buttonBox);
    };
    // otherCells changes only the cell side, so depth and nodes stay as offered.
    runGeometry([](DialogSetGeometry* d) { pressOk(d->ui->buttonBox); }, {otherCells});
    ASSERT_NE(window->tomoDoc.grid, nullptr);
    EXPECT_DOUBLE_EQ(window->tomoDoc.grid->aLato, 2.0);
    EXPECT_TRUE(window->ui->actionRestore_previous_model->isEnabled());
    EXPECT_EQ(window->ui->statusBar->currentMessage(),
              "The new grid replaced the previous model; Processing > Restore previous model brings it back.");
}

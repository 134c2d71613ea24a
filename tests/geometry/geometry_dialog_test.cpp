// The survey geometry dialog on hand-made lists: row texts, button states,
// removing shots, the shot file commands and shots added from SEG-2 files.
#include "geometry/dialogsetgeometry.h"
#include "geometry/editgeomedit.h"
#include "geometry/editgeomwidget.h"
#include "geometry/geometry_row_texts.h"
#include "geometry/geomtextwidget.h"
#include "geometry/shoteditdialog.h"
#include "geometry/shoteditwidget.h"

#include "common/modal_script.h"
#include "shot_files.h"
#include "ui_dialogsetgeometry.h"
#include "ui_editgeomedit.h"
#include "ui_geomtextwidget.h"
#include "ui_shoteditwidget.h"

#include <filesystem>
#include <fstream>

namespace {

// Builds a shot on the given spread and trace set at x with z 0, with measured and computed times
// zero-filled to the pick count; the default of 3 matches the three-point spreads used below.
TravelTimeRecord shot(int spread, int traceSet, double x, std::size_t picks = 3)
{
    TravelTimeRecord record;
    record.indexStesa = spread;
    record.traceSetID = traceSet;
    record.shotPos2d = {x, 0.0};
    record.ttMisurati.assign(picks, 0.0);
    record.ttCalcolati.assign(picks, 0.0);
    return record;
}

// A trace set of three traces whose first trace has wave type 3; the tests expect such a set to
// show its one file name in the shot row, unlike the DX/SX form checked with wave type 2.
TraceSet pWaveSet(const std::string& name)
{
    TraceSet set;
    set.filename = name;
    set.traceSet.resize(3);
    set.traceSet[0].waveType = 3;
    return set;
}

// Reads the row's plain text, so the bold tags of the row HTML are gone and each <br> reads as a
// newline.
QString rowText(const geomTextWidget* row) { return row->ui->textEdit->toPlainText(); }

// The dialog on four shots with trace sets 0 to 3 on one spread of 3 points.
struct FourShots {
    // Spread 0 has points at x 0, 2.5 and 5; shots at -1, 1, 3 and 6 use trace sets 0 to 3 in
    // order, so each shot's trace set id equals its index.
    FourShots()
        : dialog({{{0, 0}, {2.5, 0}, {5, 0}}},
                 {shot(0, 0, -1), shot(0, 1, 1), shot(0, 2, 3), shot(0, 3, 6)},
                 {pWaveSet("/s/a.dat"), pWaveSet("/s/b.dat"), pWaveSet("/s/c.dat"), pWaveSet("/s/d.dat")}, 0.0)
    {
        // Builds the shot and spread rows that every test indexes straight after construction.
        dialog.fillLists();
    }
    DialogSetGeometry dialog;
};

}  // namespace

// shotRowText, spreadRowText and shotFileId are called directly on lists, with no dialog.
TEST(GeometryRows, TextsOfShotsAndSpreads)
{
    // The first two shots have no trace set; the third has spread -1 and trace set 5, which lies
    // past the one set passed below.
    const std::vector<TravelTimeRecord> shots = {shot(0, -1, 12.5), shot(0, -1, 1234567), shot(-1, 5, 1)};
    EXPECT_EQ(shotRowText(shots, {}, 0, false),
              "Shot ID <b>0</b><br>Geophone geometry ID: <b>0</b> Shot position: <b>12.5 m.</b>");
    // Compared with the call above, the flag drops only the full stop after the unit.
    EXPECT_EQ(shotRowText(shots, {}, 0, true),
              "Shot ID <b>0</b><br>Geophone geometry ID: <b>0</b> Shot position: <b>12.5 m</b>");
    // 1234567 prints with six significant digits, as 1.23457e+06.
    EXPECT_TRUE(shotRowText(shots, {}, 1, false).endsWith("<b>1.23457e+06 m.</b>"));
    // A missing trace set falls back to the shot index; spread -1 shows as unsigned.
    EXPECT_EQ(shotRowText(shots, {pWaveSet("/s/a.dat")}, 2, false),
              "Shot ID <b>2</b><br>Geophone geometry ID: <b>4294967295</b> Shot position: <b>1 m.</b>");
    // Each x is followed by one space, so 0, 2.5 and 5 read "0 2.5 5 ".
    EXPECT_EQ(spreadRowText({{0, 0}, {2.5, 0}, {5, 0}}, 0), "Geometry ID: <b>0</b><br>0 2.5 5 ");

    // The ampersand shows that the row escapes HTML while the file id below keeps the raw name.
    std::vector<TraceSet> sets = {pWaveSet("/s/a&b.dat"), TraceSet(), TraceSet()};
    // Set 1 is the two-file form: two traces of wave type 2 with DX and SX names, shown by base
    // name only.
    sets[1].traceSet.resize(2);
    sets[1].traceSet[0].waveType = 2;
    sets[1].filename_DX = "/s/dx.dat";
    sets[1].filename_SX = "/s/sx.dat";
    const std::vector<TravelTimeRecord> recorded = {shot(0, 0, 1), shot(0, 1, 2), shot(0, 2, 3)};
    EXPECT_TRUE(shotRowText(recorded, sets, 0, false).startsWith("File name <b>a&amp;b.dat</b><br>"));
    EXPECT_TRUE(shotRowText(recorded, sets, 1, false)
                    .startsWith("File name DX: <b>dx.dat</b><br>File name SX: <b>sx.dat"));
    EXPECT_TRUE(shotRowText(recorded, sets, 2, false).startsWith("Shot ID <b>2</b>"));  // set without traces

    // Ids of the shot file: the file name as the row shows it, else the shot-index form.
    EXPECT_EQ(shotFileId(recorded, sets, 0), "a&b.dat");
    // A set shown with two file names gives no single name, so its id falls back to shot_id_1.
    EXPECT_EQ(shotFileId(recorded, sets, 1), "shot_id_1");
    EXPECT_EQ(shotFileId(recorded, sets, 2), "shot_id_2");
    EXPECT_EQ(shotFileId(recorded, {}, 0), "shot_id_0");
}

TEST(GeometryDialog, RowsButtonsAndPlanView)
{
    FourShots f;
    DialogSetGeometry& d = f.dialog;
    EXPECT_EQ(d.windowTitle(), "Set survey geometry - Dialog");
    // One row per shot and one per spread.
    ASSERT_EQ(d.shotRows.size(), 4);
    ASSERT_EQ(d.geometryRows.size(), 1);
    // Shot rows carry row type 1, spread rows 0.
    EXPECT_EQ(d.shotRows[0]->rowType, 1);
    EXPECT_EQ(d.geometryRows[0]->rowType, 0);
    // The spread row holds a pointer to the dialog's own list, not a copy.
    EXPECT_EQ(d.geometryRows[0]->strings, &d.geophoneStrings);
    EXPECT_EQ(rowText(d.shotRows[2]), "File name c.dat\nGeophone geometry ID: 0 Shot position: 3 m.");
    // The plan view reads the dialog's shots through a pointer as well.
    EXPECT_EQ(d.ui->geometry->shots, &d.shots);
    EXPECT_FALSE(d.ui->addShotButton->isEnabled());

    // The remove and edit buttons follow whether any shot row is checked.
    EXPECT_FALSE(d.ui->removeShotButton->isEnabled());
    d.shotRows[1]->setChecked(true);
    EXPECT_TRUE(d.ui->removeShotButton->isEnabled());
    EXPECT_TRUE(d.ui->editShotButton->isEnabled());
    d.shotRows[1]->setChecked(false);
    EXPECT_FALSE(d.ui->removeShotButton->isEnabled());
    EXPECT_FALSE(d.ui->editShotButton->isEnabled());
    EXPECT_FALSE(d.ui->pushGeomEditButton->isEnabled());
    // Checking all spreads is what enables the spread edit button.
    d.ui->selectAllStesaButton->click();
    EXPECT_TRUE(d.ui->pushGeomEditButton->isEnabled());
}

TEST(GeometryDialog, RemovingShotsRenumbersTheirTraceSets)
{
    FourShots f;
    DialogSetGeometry& d = f.dialog;
    // Removing shots 1 and 3 also drops trace sets 1 and 3; the kept shots' ids become 0 and 1 so
    // they still index the shrunken traceSets.
    d.shotRows[1]->setChecked(true);
    d.shotRows[3]->setChecked(true);
    d.ui->removeShotButton->click();
    ASSERT_EQ(d.shots.size(), 2u);
    EXPECT_EQ(d.shots[0].traceSetID, 0);
    EXPECT_EQ(d.shots[1].traceSetID, 1);
    EXPECT_EQ(d.shots[1].shotPos2d.x, 3.0);
    ASSERT_EQ(d.traceSets.size(), 2u);
    EXPECT_EQ(d.traceSets[1].filename, "/s/c.dat");
    // The origin lists keep each survivor's index from before the removal.
    EXPECT_EQ(d.shotOrigins, (std::vector<int>{0, 2}));
    EXPECT_EQ(d.traceSetOrigins, (std::vector<int>{0, 2}));
    EXPECT_EQ(d.shotRows.size(), 2);
    EXPECT_EQ(d.geophoneStrings.size(), 1u);  // spreads stay
    // No shot row is checked once the rows are rebuilt, so both buttons turn off.
    EXPECT_FALSE(d.ui->removeShotButton->isEnabled());
    EXPECT_FALSE(d.ui->editShotButton->isEnabled());
}

TEST(GeometryDialog, AShotWithoutTraceSetKeepsMinusOne)
{
    // The middle shot has no trace set; the first shot, and with it set 0, is removed below.
    DialogSetGeometry d({GeophoneString(3)}, {shot(0, 0, 1), shot(0, -1, 2), shot(0, 1, 3)},
                        {pWaveSet("/s/a.dat"), pWaveSet("/s/b.dat")}, 0.0);
    d.fillLists();
    d.shotRows[0]->setChecked(true);
    d.on_removeShotButton_clicked();
    ASSERT_EQ(d.shots.size(), 2u);
    // -1 is left as it is while the last shot's set 1 shifts down to 0.
    EXPECT_EQ(d.shots[0].traceSetID, -1);
    EXPECT_EQ(d.shots[1].traceSetID, 0);
}

TEST(GeometryDialog, AddingASpreadRebuildsTheRows)
{
    FourShots f;
    DialogSetGeometry& d = f.dialog;
    d.shotRows[0]->setChecked(true);
    // The script's one step drives the spread editor that on_addStesa_clicked opens: two points,
    // the second at x 3, then OK.
    ModalScript script({[](QWidget* modal) {
        auto* editor = qobject_cast<editGeomEdit*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->ui->lineEdit->setText("2");
        editor->ui->setButton->click();
        editor->rows[1]->setX(3);
        editor->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    }});
    d.on_addStesa_clicked();
    EXPECT_TRUE(script.finished());
    // The new spread is appended after the existing one.
    ASSERT_EQ(d.geophoneStrings.size(), 2u);
    EXPECT_EQ(d.geophoneStrings[1].size(), 2u);
    EXPECT_EQ(d.geophoneStrings[1][1].x, 3.0);
    EXPECT_EQ(d.geometryRows.size(), 2);
    // The rows are rebuilt, so the shot check is lost.
    EXPECT_FALSE(d.shotRows[0]->isChecked());
    EXPECT_TRUE(d.ui->removeShotButton->isEnabled());  // buttons keep their state
}

TEST(GeometryDialog, EditingShotsAndSpreads)
{
    FourShots f;
    DialogSetGeometry& d = f.dialog;
    d.shotRows[2]->setChecked(true);
    // Steps follow the order the dialogs open: the shot editor from the edit button first, then
    // the spread editor.
    ModalScript script({[](QWidget* modal) {
                            auto* editor = qobject_cast<shotEditDialog*>(modal);
                            ASSERT_NE(editor, nullptr);
                            // rows[0] stands for the one checked shot, shot 2; the first field
                            // sets its x and the second its z.
                            editor->rows[0]->ui->lineEdit->setValue(40.25);
                            editor->rows[0]->ui->lineEdit_2->setValue(2.5);
                            editor->on_buttonBox_accepted();
                        },
                        [](QWidget* modal) {
                            auto* editor = qobject_cast<editGeomEdit*>(modal);
                            ASSERT_NE(editor, nullptr);
                            // The editor's frame is expected disabled when an existing spread is
                            // edited.
                            EXPECT_FALSE(editor->ui->frame->isEnabled());
                            editor->rows[2]->setX(5.5);
                            editor->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
                        }});
    // Output printed during the edits is captured and dropped.
    testing::internal::CaptureStdout();
    d.ui->editShotButton->click();
    // Checking spread 0 enables the spread edit button, as select-all did in the test above.
    d.geometryRows[0]->setChecked(true);
    d.ui->pushGeomEditButton->click();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(d.shots[2].shotPos2d.x, 40.25);
    EXPECT_EQ(d.shots[2].shotPos2d.z, 2.5);
    EXPECT_TRUE(rowText(d.shotRows[2]).endsWith("40.25 m"));
    EXPECT_TRUE(rowText(d.shotRows[0]).endsWith("-1 m"));  // every row rewritten
    EXPECT_TRUE(d.shotRows[2]->isChecked());                // checks stay
    EXPECT_EQ(d.geophoneStrings[0][2].x, 5.5);
    // Only the third point moved, from 5 to 5.5.
    EXPECT_EQ(rowText(d.geometryRows[0]), "Geometry ID: 0\n0 2.5 5.5 ");
}

TEST(GeometryDialog, ShotFileCommands)
{
    const std::string folder = geometryScratch("geometry_dialog");
    // No trace sets, so every id written is the shot_id_N form.
    DialogSetGeometry d({GeophoneString(3)}, {shot(0, -1, 1), shot(0, -1, 2), shot(0, -1, 3)}, {}, 0.0);
    d.fillLists();

    // Cancel in the file dialog: nothing written, no separator asked.
    {
        // One title seen means the separator prompt never opened after the cancel.
        ModalScript script({cancelDialog()});
        d.on_saveShotsButton_clicked();
        EXPECT_EQ(script.seenTitles().size(), 1u);
    }
    // Saved as "saved" with ",": the suffix is added, ids are the shot-index form.
    const std::string saved = folder + "/saved";
    // Clearing any earlier file lets the read below see this save alone.
    std::filesystem::remove(saved + ".csv");
    {
        // Separator choice 2 is the comma; the name has no suffix, yet the file appears as
        // saved.csv.
        ModalScript script({chooseFile(QString::fromStdString(saved)), chooseSeparator(2)});
        d.on_saveShotsButton_clicked();
        EXPECT_TRUE(script.finished());
    }
    std::ifstream in(saved + ".csv");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each line is id, x, z; the helper shots all have z 0.
    EXPECT_EQ(all, "shot_id_0,1,0\nshot_id_1,2,0\nshot_id_2,3,0\n");

    // Three rows for three shots: every shot moves, in order; the ids play no part.
    const std::string three = folder + "/three.csv";
    // Choice 1 is the semicolon; zz, yy and xx match no shot id, yet the rows still apply by
    // order.
    std::ofstream(three) << "zz;10;1\nyy;20;2\nxx;30;3\n";
    {
        ModalScript script({chooseFile(QString::fromStdString(three)), chooseSeparator(1)});
        testing::internal::CaptureStdout();
        d.on_loadShotsButton_clicked();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(d.shots[0].shotPos2d.x, 10.0);
    EXPECT_EQ(d.shots[1].shotPos2d.z, 2.0);
    EXPECT_EQ(d.shots[2].shotPos2d.x, 30.0);
    EXPECT_TRUE(rowText(d.shotRows[2]).endsWith("30 m"));

    // A header line is refused, naming the line; no shot moves.
    const std::string header = folder + "/header.csv";
    std::ofstream(header) << "file;x;z\na;5;5\n";
    QString message;
    {
        ModalScript script({chooseFile(QString::fromStdString(header)), chooseSeparator(1), readMessageBox(&message)});
        testing::internal::CaptureStdout();
        d.on_loadShotsButton_clicked();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(message, "Error Message\nInvalid shot file.\nLine 1: \"x\" is not a number.");
    // The file is refused whole: shot 0 keeps the 10 from the earlier load.
    EXPECT_EQ(d.shots[0].shotPos2d.x, 10.0);
}

TEST(GeometryDialog, SavingRefusesASeparatorInAnId)
{
    const std::string folder = geometryScratch("geometry_dialog");
    // The one shot's trace set file name contains a space, which gives the id "my shot.dat".
    DialogSetGeometry d({GeophoneString(3)}, {shot(0, 0, 1)}, {pWaveSet(folder + "/my shot.dat")}, 0.0);
    d.fillLists();
    const std::string path = folder + "/blank_ids.csv";
    std::filesystem::remove(path);
    QString message;
    // Choice 0 is a separator the id contains, so the save is refused with a message naming the
    // id.
    ModalScript script({chooseFile(QString::fromStdString(path)), chooseSeparator(0), readMessageBox(&message)});
    d.on_saveShotsButton_clicked();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(message.contains("my shot.dat")) << message.toStdString();
    // The refusal comes before any file is created.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Five files are picked: two valid shots and three that fail to load.
TEST(GeometryDialog, ShotsFromSeg2Files)
{
    const std::string folder = geometryScratch("geometry_dialog_seg2");
    writeShotFile(folder + "/same.dat", 7.5, {0, 2.5, 5});   // lies on spread 0
    writeShotFile(folder + "/moved.dat", 9, {0, 2.5, 6});    // one x differs
    // Three unusable files follow: plain text, a SEG-2 file with no traces, and one trace whose
    // strings give no sample interval.
    std::ofstream(folder + "/broken.dat") << "not a shot file";
    writeBytes(folder + "/empty.dat", buildSeg2({}));
    Seg2TraceRecipe noInterval;
    noInterval.sampleCount = 2;
    noInterval.data = floatBytes({1.0f, 2.0f});
    noInterval.strings = {"SOURCE_LOCATION 1", "RECEIVER_LOCATION 0"};
    writeBytes(folder + "/nointerval.dat", buildSeg2({noInterval}));

    // One shot with trace set 0 is already present, so the two good files become indices 1 and 2.
    DialogSetGeometry d({{{0, 0}, {2.5, 0}, {5, 0}}}, {shot(0, 0, 1)}, {pWaveSet("/s/a.dat")}, 0.0);
    d.fillLists();
    QString message;
    const QStringList files = {"same.dat", "broken.dat", "moved.dat", "empty.dat", "nointerval.dat"};
    // A single message box is expected to name all three failed files.
    ModalScript script({chooseFiles(QString::fromStdString(folder), files), readMessageBox(&message)});
    testing::internal::CaptureStdout();
    d.on_pushButton_2_clicked();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(message.contains("broken.dat")) << message.toStdString();
    EXPECT_TRUE(message.contains("empty.dat")) << message.toStdString();
    EXPECT_TRUE(message.contains("nointerval.dat")) << message.toStdString();

    // The file dialog may list the chosen files in its own order.
    ASSERT_EQ(d.shots.size(), 3u);
    ASSERT_EQ(d.traceSets.size(), 3u);
    // The two good files may arrive in either order, so one index is found from its file name and
    // the other is 3 minus it.
    const std::size_t same = d.traceSets[1].filename == folder + "/same.dat" ? 1 : 2;
    const std::size_t moved = 3 - same;
    EXPECT_EQ(d.traceSets[same].filename, folder + "/same.dat");
    EXPECT_EQ(d.traceSets[moved].filename, folder + "/moved.dat");
    EXPECT_EQ(d.traceSets[same].traceSet[0].waveType, 3);
    EXPECT_EQ(d.shots[same].indexStesa, 0);  // lies on the existing spread
    // Each added shot gets its own appended trace set, so its id equals its index.
    EXPECT_EQ(d.shots[same].traceSetID, int(same));
    EXPECT_EQ(d.shots[same].shotPos2d.x, 7.5);
    // Three zero picks, one per receiver.
    EXPECT_EQ(d.shots[same].ttMisurati, std::vector<double>(3, 0.0));
    EXPECT_EQ(d.shots[moved].indexStesa, 1);  // appended spread
    EXPECT_EQ(d.shots[moved].shotPos2d.x, 9.0);
    ASSERT_EQ(d.geophoneStrings.size(), 2u);
    EXPECT_EQ(d.geophoneStrings[1][2].x, 6.0);
    // Loaded shots have origin -1, being new rather than kept from the starting list.
    EXPECT_EQ(d.shotOrigins, (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(d.shotRows.size(), 3);
}

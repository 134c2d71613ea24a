// The shot editor: row titles, spread choices, clamping, the spread that
// must fit the shot's picks, and what OK writes back.
#include "geometry/shoteditdialog.h"
#include "geometry/shoteditwidget.h"

#include "common/modal_script.h"
#include "ui_shoteditdialog.h"
#include "ui_shoteditwidget.h"

namespace {

// Builds a shot on one spread and trace set, with measured and computed times both sized to
// `picks` and set to zero. The pick count is what a chosen spread must match when OK is pressed
// (see ASpreadThatDoesNotFitThePicksIsRefused).
TravelTimeRecord shot(int spread, int traceSet, double x, double z, std::size_t picks = 3)
{
    TravelTimeRecord record;
    record.indexStesa = spread;
    record.traceSetID = traceSet;
    record.shotPos2d = {x, z};
    record.ttMisurati.assign(picks, 0.0);
    record.ttCalcolati.assign(picks, 0.0);
    return record;
}

// A trace set with a file name and three traces, whose first trace has wave type 3, unlike the
// pair set's 2 further down.
TraceSet pWaveSet(const std::string& name)
{
    TraceSet set;
    set.filename = name;
    set.traceSet.resize(3);
    set.traceSet[0].waveType = 3;
    return set;
}

// Makes one GeophoneString per count, each built from that count, so spreads({3, 4}) gives a
// 3-geophone and a 4-geophone spread.
std::vector<GeophoneString> spreads(std::initializer_list<std::size_t> counts)
{
    std::vector<GeophoneString> list;
    for (std::size_t n : counts)
        list.push_back(GeophoneString(n));
    return list;
}

// The selection must be set before fillShotRows, because the rows are built from it. Standard
// output is captured and thrown away so the editor's printing does not clutter the test log.
void fill(shotEditDialog& editor, QList<int> selected)
{
    editor.setSelectedShots(selected);
    testing::internal::CaptureStdout();
    editor.fillShotRows();
    testing::internal::GetCapturedStdout();
}

// Presses OK the way the button box would, and swallows whatever the editor prints while it does
// so.
void pressOk(shotEditDialog& editor)
{
    testing::internal::CaptureStdout();
    editor.on_buttonBox_accepted();
    testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(ShotEditor, RowTitles)
{
    const std::vector<TravelTimeRecord> shots = {shot(0, 0, 1, 0), shot(0, 1, 2, 0), shot(0, 2, 3, 0),
                                                 shot(0, 7, 4, 0)};
    {
        // One spread and no trace sets. Rows follow the selection as handed over, so row 0 shows
        // shot 3 and row 1 shows shot 0.
        shotEditDialog editor(spreads({3}), shots, {});
        fill(editor, {3, 0});  // in the order handed over
        EXPECT_EQ(editor.rows[0]->ui->label->text(), "3");
        EXPECT_EQ(editor.rows[1]->ui->label->text(), "0");
    }
    TraceSet pair;
    pair.filename_DX = "/s/dx.dat";
    pair.filename_SX = "/s/sx.dat";
    pair.traceSet.resize(3);
    pair.traceSet[0].waveType = 2;
    // The third trace set is empty, and shot 3 points at trace set 7, past the three sets given.
    shotEditDialog editor(spreads({3}), shots, {pWaveSet("/s/101.dat"), pair, TraceSet()});
    fill(editor, {0, 1, 2, 3});
    // The folder is dropped and only the file name is shown.
    EXPECT_EQ(editor.rows[0]->ui->label->text(), "101.dat");  // the file's own name
    // Shots without a file of their own keep a name: their index.
    EXPECT_EQ(editor.rows[1]->ui->label->text(), "1");  // S-wave pair
    EXPECT_EQ(editor.rows[2]->ui->label->text(), "2");  // trace set without traces
    EXPECT_EQ(editor.rows[3]->ui->label->text(), "3");  // no such trace set
}

TEST(ShotEditor, WithoutAChosenSpreadTheShotKeepsItsOwn)
{
    {
        // No spreads are offered, so the combo is empty and getGeometryId reads 0. OK must still
        // keep the shot's own spread 2 rather than write that 0.
        shotEditDialog editor({}, {shot(2, -1, 5, 0)}, {});
        fill(editor, {0});
        EXPECT_EQ(editor.rows[0]->ui->comboBox->count(), 0);
        EXPECT_EQ(editor.rows[0]->getGeometryId(), 0);
        pressOk(editor);
        EXPECT_EQ(editor.shots[0].indexStesa, 2);
    }
    // Spread -1 matches no entry, so nothing is chosen (index -1). OK keeps -1 and still accepts.
    shotEditDialog editor(spreads({3, 3}), {shot(-1, -1, 5, 0)}, {});
    fill(editor, {0});
    EXPECT_EQ(editor.rows[0]->ui->comboBox->currentIndex(), -1);
    pressOk(editor);
    EXPECT_EQ(editor.shots[0].indexStesa, -1);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST(ShotEditor, ValuesAreClampedAndOnlySelectedShotsWritten)
{
    // Shot 1 lies far outside the editor's ranges. Only shot 1 is selected, so rows[0] edits
    // shots[1], and its combo shows spread 1.
    shotEditDialog editor(spreads({3, 3}), {shot(0, -1, 1, 1), shot(1, -1, 12345678.0, 123456.0), shot(0, -1, 3, 3)},
                          {});
    fill(editor, {1});
    EXPECT_EQ(editor.rows[0]->ui->comboBox->currentText(), "1");
    pressOk(editor);
    // Both coordinates stop at the editor's maxima: 12345678 becomes 9999999.99 and 123456 becomes
    // 99999.99.
    EXPECT_DOUBLE_EQ(editor.shots[1].shotPos2d.x, 9999999.99);
    EXPECT_DOUBLE_EQ(editor.shots[1].shotPos2d.z, 99999.99);
    EXPECT_EQ(editor.shots[1].indexStesa, 1);
    // Shots that are not selected are never written back.
    EXPECT_EQ(editor.shots[0].shotPos2d.x, 1.0);
    EXPECT_EQ(editor.shots[2].shotPos2d.z, 3.0);
}

TEST(ShotEditor, ASpreadThatDoesNotFitThePicksIsRefused)
{
    // The shot has 3 picks, and the spreads hold 3, 4 and 3 geophones.
    shotEditDialog editor(spreads({3, 4, 3}), {shot(0, -1, 1, 0, 3)}, {});
    fill(editor, {0});
    // The position is edited before the refused OK, so the checks below show a refusal writes
    // nothing, neither spread nor x.
    editor.rows[0]->ui->lineEdit->setValue(40.25);
    editor.rows[0]->ui->comboBox->setCurrentIndex(1);  // 4 geophones for 3 picks
    QString message;
    {
        // The script answers the message box and keeps its text. It goes out of scope before the
        // next OK, which is expected to raise no box.
        ModalScript script({readMessageBox(&message)});
        pressOk(editor);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(message.contains("3 picks")) << message.toStdString();
    EXPECT_EQ(editor.result(), 0);  // not accepted: the dialog stays open
    EXPECT_EQ(editor.shots[0].indexStesa, 0);
    EXPECT_EQ(editor.shots[0].shotPos2d.x, 1.0);

    // With a 3-geophone spread the same OK accepts and writes both the spread index and the x
    // edited earlier.
    editor.rows[0]->ui->comboBox->setCurrentIndex(2);  // 3 geophones
    pressOk(editor);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.shots[0].indexStesa, 2);
    EXPECT_EQ(editor.shots[0].shotPos2d.x, 40.25);
}

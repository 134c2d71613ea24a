// The spread editor: channel rows made by Set, Autofill, OK on new and
// locked spreads, and its Load and Save Geometry commands.
#include "geometry/editgeomedit.h"
#include "geometry/editgeomwidget.h"

#include "common/modal_script.h"
#include "ui_editgeomedit.h"
#include "ui_editgeomwidget.h"

#include <QDir>
#include <fstream>
#include <sstream>

namespace {

// Returns a path under the test's scratch folder, creating the folder. The file is written only
// when text is given, in binary mode so that "\n" stays one byte. With no text only the path is
// returned.
std::string scratchFile(const std::string& name, const std::string& text = {})
{
    const std::string folder = std::string(MORVELIAN_TEST_TMP) + "/spread_editor";
    QDir().mkpath(QString::fromStdString(folder));
    const std::string path = folder + "/" + name;
    if (!text.empty())
        std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Types the channel count and clicks Set, swallowing the editor's printing.
void setChannels(editGeomEdit& editor, const QString& count)
{
    editor.ui->lineEdit->setText(count);
    testing::internal::CaptureStdout();
    editor.ui->setButton->click();
    testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(SpreadEditor, CountsThatAreNotPositiveLeaveNoRows)
{
    // Each count is either not positive or not a number. Two rows are made first, so the check
    // shows that Set clears existing rows rather than merely adding none.
    for (const char* count : {"0", "-3", "abc", ""}) {
        editGeomEdit editor;
        setChannels(editor, "2");
        setChannels(editor, count);
        EXPECT_TRUE(editor.rows.isEmpty()) << count;
        // OK with no rows leaves the geophone list empty.
        editor.on_buttonBox_accepted();
        EXPECT_TRUE(editor.geophones.empty());
    }
}

TEST(SpreadEditor, SetTwiceGivesFreshRowsAtZero)
{
    editGeomEdit editor;
    EXPECT_EQ(editor.windowTitle(), "Set Geophones Geometry");
    setChannels(editor, "3");
    // The edit to row 1 must not survive a second Set of the same count.
    editor.rows[1]->setX(7);
    setChannels(editor, "3");
    ASSERT_EQ(editor.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Rows are named from ID#0, and every value is reset to zero.
        EXPECT_EQ(editor.rows[i]->ui->lineName->text(), QString("ID#%1").arg(i));
        EXPECT_EQ(editor.rows[i]->getX(), 0.0);
        EXPECT_EQ(editor.rows[i]->getZ(), 0.0);
    }
}

TEST(SpreadEditor, ChannelCountAboveTenThousandIsRefused)
{
    editGeomEdit editor;
    setChannels(editor, "4");
    QString message;
    // The script is armed before Set so the refusal's message box gets answered and read.
    ModalScript script({readMessageBox(&message)});
    setChannels(editor, "10001");
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(message.contains("10000")) << message.toStdString();
    EXPECT_EQ(editor.rows.size(), 4);  // the rows stay as they were
}

TEST(SpreadEditor, AutofillContinuesTheFirstTwoRows)
{
    editGeomEdit editor;
    // Autofill runs here on two rows, one short of the three it needs.
    setChannels(editor, "2");
    editor.rows[0]->setX(10);
    editor.rows[1]->setX(12);
    editor.on_pushButton_2_clicked();
    EXPECT_EQ(editor.rows[1]->getX(), 12.0);  // fewer than 3 rows: nothing changes

    // Row 2's values are overwritten. Autofill extends the step between rows 0 and 1 (x +2, z +1),
    // so row i gets x = 10 + 2i and z = 100 + i.
    setChannels(editor, "5");
    editor.rows[0]->setValues("ID#0", 10, 100);
    editor.rows[1]->setValues("ID#1", 12, 101);
    editor.rows[2]->setValues("ID#2", 99, 99);
    editor.on_pushButton_2_clicked();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(editor.rows[i]->getX(), 10.0 + 2 * i);
        EXPECT_EQ(editor.rows[i]->getZ(), 100.0 + i);
    }

    // Past the spin boxes' ranges the values stop at their ends.
    editor.rows[0]->setValues("ID#0", 9999990, 9990);
    // Steps of 9 in x and 9 in z would take row 4 to 9999990 + 36 = 10000026 in x and 9990 + 36 =
    // 10026 in z. Both stop at the maxima the checks expect.
    editor.rows[1]->setValues("ID#1", 9999999, 9999);
    editor.on_pushButton_2_clicked();
    EXPECT_DOUBLE_EQ(editor.rows[4]->getX(), 9999999.99);
    EXPECT_DOUBLE_EQ(editor.rows[4]->getZ(), 10000.99);
}

TEST(SpreadEditor, EditingASpreadKeepsItsPoints)
{
    editGeomEdit editor;
    // setGeometry makes one row per point, and locking the channel count disables the frame
    // holding the count and Set.
    editor.setGeometry({{0, 100}, {2.5, 100.5}, {5, 101}});
    editor.setChannelsLocked(true);
    EXPECT_FALSE(editor.ui->frame->isEnabled());
    EXPECT_EQ(editor.ui->lineEdit->text(), "3");
    ASSERT_EQ(editor.rows.size(), 3);
    EXPECT_EQ(editor.rows[2]->ui->lineName->text(), "ID#2");
    EXPECT_EQ(editor.rows[1]->getX(), 2.5);
    editor.rows[1]->setZ(90.25);
    // OK reads every row back, so only the edited z of point 1 changes.
    editor.on_buttonBox_accepted();
    ASSERT_EQ(editor.geophones.size(), 3u);
    EXPECT_EQ(editor.geophones[1].x, 2.5);
    EXPECT_EQ(editor.geophones[1].z, 90.25);
}

TEST(SpreadEditor, CancelLeavesTheSpreadAsHandedIn)
{
    editGeomEdit editor;
    editor.setGeometry({{0, 1}, {3, 2}});
    // The row is edited but the dialog is cancelled. The geophones keep the values handed in,
    // because rows are copied back only on OK.
    editor.rows[0]->setX(44);
    ModalScript script({cancelDialog()});
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
    EXPECT_EQ(editor.geophones[0].x, 0.0);
}

TEST(SpreadEditor, LoadGeometryFillsTheRowsOrNamesTheFault)
{
    editGeomEdit editor;
    setChannels(editor, "3");
    // A spreadsheet with a decimal comma writes ";" between the fields.
    const std::string good = scratchFile("good.csv", "0;100\n2,5;100,5\n5;101\n");
    {
        // The file dialog is answered with the file and the separator choice with index 1. With
        // that choice "2,5" reads as 2.5, as rows[1] shows.
        ModalScript script({chooseFile(QString::fromStdString(good)), chooseSeparator(1)});
        editor.on_load_geometry_button_clicked();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(editor.rows[1]->getX(), 2.5);
    EXPECT_EQ(editor.rows[1]->getZ(), 100.5);
    EXPECT_EQ(editor.rows[2]->getZ(), 101.0);

    // Each refused file with the exact message box text it must produce: the title line, the
    // general line, then the specific fault.
    const struct {
        const char* text;
        const char* expected;
    } refused[] = {
        // one channel short
        {"0;100\n2.5;100\n", "Error Message\nInvalid geometry file.\nThe file holds 2 channels, the spread 3."},
        // channel, x, z
        {"1;0;100\n2;2.5;100\n3;5;100\n",
         "Error Message\nInvalid geometry file.\nLine 1 holds more than the two numbers x and z: \"1;0;100\"."},
        // an empty field
        {"0;100\n2.5;;100\n5;100\n", "Error Message\nInvalid geometry file.\nLine 2: \"\" is not a number."},
    };
    // Every case rewrites the same file. rows[1] still holding 2.5 from the good load shows that a
    // refused file changes no row.
    for (const auto& c : refused) {
        const std::string path = scratchFile("refused.csv", c.text);
        QString message;
        ModalScript script({chooseFile(QString::fromStdString(path)), chooseSeparator(1), readMessageBox(&message)});
        editor.on_load_geometry_button_clicked();
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(message.toStdString(), c.expected);
        EXPECT_EQ(editor.rows[1]->getX(), 2.5);  // rows unchanged
    }
}

TEST(SpreadEditor, SaveGeometryAddsTheSuffix)
{
    editGeomEdit editor;
    editor.setGeometry({{0, 100}, {2.5, 100}, {5, 100}});
    // Only a path, without the suffix. The stale .csv is removed so the file read below can only
    // come from this save.
    const std::string chosen = scratchFile("line1");
    QFile::remove(QString::fromStdString(chosen + ".csv"));
    // Separator choice 2 gives commas, as the expected text shows.
    ModalScript script({chooseFile(QString::fromStdString(chosen)), chooseSeparator(2)});
    editor.on_save_geometry_button_clicked();
    EXPECT_TRUE(script.finished());
    std::ifstream in(chosen + ".csv");
    std::stringstream text;
    text << in.rdbuf();
    // Each point is written as x and z on its own line, with no header, and integers appear
    // without a decimal part.
    EXPECT_EQ(text.str(), "0,100\n2.5,100\n5,100\n");
}

TEST(SpreadEditor, CancelledSaveWritesNothing)
{
    editGeomEdit editor;
    editor.setGeometry({{0, 100}});
    // The file dialog is cancelled. Exactly one modal is seen, so no separator dialog follows.
    ModalScript script({cancelDialog()});
    editor.on_save_geometry_button_clicked();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.seenTitles().size(), 1u);  // no separator dialog followed
}

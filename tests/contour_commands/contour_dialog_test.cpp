// The contour dialog on its own: its state from the settings it is given,
// the enabling rules, and the iso-value file written and read through the
// separator and file dialogs as a user answers them.
#include "common/italian_locale.h"
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "views_profile/profile_fixture.h"

#include "ui_contourlines_dialog.h"

#include "views/contourlines_dialog.h"
#include "views/isovalue_file.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QProcess>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Cells from 250 to 3500 m/s, 6 rows.
std::unique_ptr<TomoGrid> velocityGrid()
{
    // Twelve cells as six rows of two, so the velocity range is 250 to 3500 and the count spin
    // box's limit is 6.
    return std::unique_ptr<TomoGrid>(
        flatGrid(6, 2, {250, 400, 600, 800, 1000, 1200, 1500, 1800, 2100, 2500, 3000, 3500}));
}

// Every call passes the same arguments except the grid, the values and the customized flag; the
// velocity range then comes from the grid.
std::unique_ptr<contourlines_dialog> customDialog(TomoGrid* grid, std::set<double> values, bool customized = true)
{
    return std::make_unique<contourlines_dialog>(grid, false, 0, customized, std::move(values), false, true, false,
                                                 false, QColor(Qt::darkGray), 11);
}

std::vector<double> boxValues(const contourlines_dialog& dialog)
{
    std::vector<double> values;
    for (const QDoubleSpinBox* box : dialog.valueBoxes)
        values.push_back(box->value());
    return values;
}

bool okEnabled(const contourlines_dialog& dialog)
{
    return dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
}

class ContourDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without native dialogs, Qt shows its own file dialogs as widgets, which ModalScript can
        // find and answer.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Each test gets its own folder, removed and recreated, so files from an earlier run
        // neither block a save nor add to the file count checked later.
        folder = QString(MORVELIAN_TEST_TMP) + "/contour_dialog/" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        grid = velocityGrid();
    }
    QString path(const QString& name) const { return folder + "/" + name; }

    void writeText(const QString& name, const std::string& text) const
    {
        // Binary mode writes the text byte for byte, so the Windows line ends case really has
        // "\r\n" in its file.
        std::ofstream(path(name).toStdString(), std::ios::binary) << text;
    }

    QString folder;
    std::unique_ptr<TomoGrid> grid;
};

TEST_F(ContourDialog, OpensFromTheSettingsWithOneMiddleValue)
{
    auto dialog = std::make_unique<contourlines_dialog>(grid.get(), true, 40, false, std::set<double>(), true, true,
                                                        false, false, QColor(10, 20, 30), 14);
    EXPECT_EQ(dialog->windowTitle(), "Contour Lines - Settings");
    EXPECT_DOUBLE_EQ(dialog->velocityMin, 250.0);
    EXPECT_DOUBLE_EQ(dialog->velocityMax, 3500.0);
    ASSERT_EQ(dialog->valueBoxes.size(), 1u);
    // With no values given, the dialog starts with one box at the middle of the range: (250 +
    // 3500) / 2 = 1875.
    EXPECT_DOUBLE_EQ(dialog->valueBoxes[0]->value(), 1875.0);
    EXPECT_EQ(dialog->ui->spinBox->maximum(), 6);  // the grid's rows
    // The 40 passed in comes back as 6, the spin box's maximum.
    EXPECT_EQ(dialog->getNumberOfValues(), 6);
    EXPECT_TRUE(dialog->ui->spinBox->isEnabled());
    EXPECT_FALSE(dialog->ui->add_button->isEnabled());
    EXPECT_FALSE(dialog->ui->remove_all_button->isEnabled());
    EXPECT_TRUE(dialog->isOnProfile());
    EXPECT_TRUE(dialog->isFilled());
    EXPECT_EQ(dialog->getLabelSize(), 14);
    EXPECT_EQ(dialog->getLabelEveryN(), 2);
    EXPECT_EQ(dialog->lineColor, QColor(10, 20, 30));

    // Filled contours only with the contours on the profile.
    dialog->ui->gradientContours->click();
    EXPECT_FALSE(dialog->ui->filledContours->isEnabled());
    dialog->ui->profileContours->click();
    EXPECT_TRUE(dialog->ui->filledContours->isEnabled());

    // Given values come back ascending, each once.
    auto custom = customDialog(grid.get(), {900, 300, 1200.5});
    // The values are expected in the boxes sorted ascending, whatever order the initializer lists
    // them in.
    EXPECT_EQ(boxValues(*custom), (std::vector<double>{300, 900, 1200.5}));
    // Adding a value already present leaves three members.
    custom->add_value(900);
    EXPECT_EQ(custom->getIsovalues(), (std::set<double>{300, 900, 1200.5}));
}

TEST_F(ContourDialog, RemoveAllDisablesOkUntilAnOptionIsTicked)
{
    auto dialog = customDialog(grid.get(), {500, 700});
    EXPECT_TRUE(dialog->ui->remove_all_button->isEnabled());
    // With no boxes left and no option ticked there is nothing to draw, so OK is expected to be
    // disabled.
    dialog->ui->remove_all_button->click();
    EXPECT_TRUE(dialog->valueBoxes.empty());
    EXPECT_FALSE(dialog->ui->remove_all_button->isEnabled());
    EXPECT_FALSE(okEnabled(*dialog));
    dialog->ui->equallySpacedCB->click();
    EXPECT_TRUE(okEnabled(*dialog));

    // Unticking equally spaced returns to the state where only custom values can enable OK.
    dialog->ui->equallySpacedCB->click();
    // Add puts in one box at the middle of the range, 1875, the same value the dialog opens with.
    dialog->ui->add_button->click();
    ASSERT_EQ(dialog->valueBoxes.size(), 1u);
    EXPECT_DOUBLE_EQ(dialog->valueBoxes[0]->value(), 1875.0);
    EXPECT_TRUE(dialog->ui->remove_all_button->isEnabled());
    dialog->ui->remove_all_button->click();
    EXPECT_FALSE(okEnabled(*dialog));
    // Toggling customized twice re-runs the check that enables OK, even with no box present.
    dialog->ui->customizedCB->click();  // unticks
    dialog->ui->customizedCB->click();  // ticks again
    EXPECT_TRUE(okEnabled(*dialog));
}

// numpy's reading of the first column of a delimited file.
QStringList numpyFirstColumn(const QString& file, const QString& delimiter)
{
    // Runs python3 with numpy's loadtxt on the file and prints the repr of each first-column
    // float, so 1500 comes back as "1500.0". atleast_1d keeps a one-line file a list. The result
    // is empty if the process writes nothing within 20 s.
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import numpy, sys\n"
                  "for v in numpy.atleast_1d(numpy.loadtxt(sys.argv[1], delimiter=sys.argv[2], usecols=0)):\n"
                  "    print(repr(float(v)))\n",
                  file, delimiter});
    python.waitForFinished(20000);
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void saveThroughDialog(contourlines_dialog& dialog, int separator, const QString& file)
{
    // Saving asks for the separator first, then the file. The index picks the separator: the files
    // below show 0 as blank, 2 as comma and 3 as tab.
    ModalScript script({chooseSeparator(separator), chooseFile(file)});
    dialog.ui->save_button->click();
    EXPECT_TRUE(script.finished());
}

TEST_F(ContourDialog, SavedFileHasValueSeparatorTrueLinesAndAnEmptyLastLine)
{
    auto dialog = customDialog(grid.get(), {1500, 800.5, 2345.25});
    saveThroughDialog(*dialog, 2, path("isolines"));
    // A name without an extension gets ".csv". Each value is written with ",true", and the file
    // ends with an empty line, which numpy reads without complaint.
    EXPECT_EQ(readFile(path("isolines.csv").toStdString()), "800.5,true\n1500,true\n2345.25,true\n\n");
    EXPECT_EQ(numpyFirstColumn(path("isolines.csv"), ","), (QStringList{"800.5", "1500.0", "2345.25"}));

    // Blank and tab separators, and a name that already ends in .csv.
    saveThroughDialog(*dialog, 0, path("blank.csv"));
    EXPECT_EQ(readFile(path("blank.csv").toStdString()), "800.5 true\n1500 true\n2345.25 true\n\n");
    saveThroughDialog(*dialog, 3, path("tab.csv"));
    EXPECT_EQ(numpyFirstColumn(path("tab.csv"), "\t"), (QStringList{"800.5", "1500.0", "2345.25"}));

    // A file that cannot be written: an error box naming it.
    {
        QString message;
        // The folder does not exist, so the write fails and the third step reads the error box.
        ModalScript failing({chooseSeparator(2), chooseFile(path("missing/folder/x.csv")), readMessageBox(&message)});
        dialog->ui->save_button->click();
        EXPECT_TRUE(failing.finished());
        EXPECT_TRUE(message.startsWith("Cannot save file ")) << message.toStdString();
        EXPECT_TRUE(message.contains("missing/folder/x.csv"));
    }
    // Cancelling the separator or the file writes nothing.
    for (auto steps : {std::vector<ModalScript::Step>{cancelDialog()},
                       std::vector<ModalScript::Step>{chooseSeparator(2), cancelDialog()}}) {
        // Cancelling at the separator or at the file dialog must end the save; the count below
        // shows no file was added.
        ModalScript cancelled(steps);
        dialog->ui->save_button->click();
        EXPECT_TRUE(cancelled.finished());
    }
    // Only isolines.csv, blank.csv and tab.csv.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

using ContourDialogItalian = ItalianLocale;

// Under a locale whose decimal mark is a comma, values are still written and read with a point.
TEST_F(ContourDialogItalian, DecimalPointsUnderAnItalianLocaleBothWays)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QString folder = QString(MORVELIAN_TEST_TMP) + "/contour_dialog/italian";
    QDir(folder).removeRecursively();  // no earlier file: the file dialog would ask to replace it
    QDir().mkpath(folder);
    auto grid = velocityGrid();
    auto dialog = customDialog(grid.get(), {1500.25, 800.5});
    saveThroughDialog(*dialog, 2, folder + "/values.csv");
    EXPECT_EQ(readFile((folder + "/values.csv").toStdString()), "800.5,true\n1500.25,true\n\n");
    EXPECT_EQ(numpyFirstColumn(folder + "/values.csv", ","), (QStringList{"800.5", "1500.25"}));

    auto reader = customDialog(grid.get(), {});
    // Loading asks in the opposite order to saving: the file first, then the separator.
    ModalScript script({chooseFile(folder + "/values.csv"), chooseSeparator(2)});
    reader->ui->load_button->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(boxValues(*reader), (std::vector<double>{800.5, 1500.25}));
}

TEST_F(ContourDialog, LoadingWhatSaveWroteRestoresTheValues)
{
    auto writer = customDialog(grid.get(), {300, 1250.75, 3499.99});
    saveThroughDialog(*writer, 1, path("round.csv"));
    auto reader = customDialog(grid.get(), {2000});
    ModalScript script({chooseFile(path("round.csv")), chooseSeparator(1)});
    reader->ui->load_button->click();
    EXPECT_TRUE(script.finished());
    // The three values written come back as the same set, and the dialog enables OK and Remove All
    // for them.
    EXPECT_EQ(reader->getIsovalues(), writer->getIsovalues());
    EXPECT_TRUE(okEnabled(*reader));
    EXPECT_TRUE(reader->ui->remove_all_button->isEnabled());
}

TEST_F(ContourDialog, LoadKeepsTheValuesInRangeAndWarnsOfTheOthers)
{
    // A first line far over 255 characters whose first field is still 1000. The case expects 1000
    // and then the next line's 1500, so the long line does not shift what follows.
    const std::string longLine = "1000,true" + std::string(300, ',') + "x\n";
    struct Case {
        const char* what;
        QString file;
        std::string text;
        std::vector<double> kept;
        bool warned;
    } cases[] = {
        {"out of range", "range.csv", "300,true\n5000,true\n800,true\n\n", {300, 800}, true},
        {"not numbers", "words.csv", "nan,true\n900,true\ninf,true\nvelocity,true\n-inf\n1200,true\n", {900, 1200}, true},
        {"leading number of a field", "lead.csv", " 1500m/s,true\n+700,true\n", {1500, 700}, false},
        {"a line over 255 characters", "long.csv", longLine + "1500,true\n", {1000, 1500}, false},
        {"an empty line ends the reading", "stop.csv", "700,true\n\n900,true\n", {700}, false},
        {"Windows line ends", "crlf.csv", "700,true\r\n900,true\r\n\r\n", {700, 900}, false},
        {"a chosen file without .csv", "values.txt", "650,true\n", {650}, false},
        {"nothing in range", "none.csv", "100,true\n", {}, true},
    };
    // Each case writes its file, opens a dialog holding 2000 and loads with the comma separator.
    // The kept values replace the 2000 rather than join it.
    for (const Case& c : cases) {
        writeText(c.file, c.text);
        auto dialog = customDialog(grid.get(), {2000});
        QString message;
        std::vector<ModalScript::Step> steps{chooseFile(path(c.file)), chooseSeparator(2)};
        // Only cases that drop a value expect the warning box, so only they have a third step.
        if (c.warned)
            steps.push_back(readMessageBox(&message));
        ModalScript script(steps);
        dialog->ui->load_button->click();
        EXPECT_TRUE(script.finished()) << c.what;
        EXPECT_EQ(boxValues(*dialog), c.kept) << c.what;
        if (c.warned)
            EXPECT_TRUE(message.startsWith("Some loaded isovalues were out of range. Ignored.")) << c.what;
        // OK and Remove All follow whether any value was kept; the "nothing in range" case leaves
        // both disabled.
        EXPECT_EQ(okEnabled(*dialog), !c.kept.empty()) << c.what;
        EXPECT_EQ(dialog->ui->remove_all_button->isEnabled(), !c.kept.empty()) << c.what;
    }
}

TEST_F(ContourDialog, CancelledLoadKeepsTheValues)
{
    auto dialog = customDialog(grid.get(), {2000});
    writeText("values.csv", "700,true\n");
    for (auto steps : {std::vector<ModalScript::Step>{chooseFile(path("values.csv")), cancelDialog()},
                       std::vector<ModalScript::Step>{cancelDialog()}}) {
        // Cancel comes either at the separator after a file was chosen or at the file dialog
        // itself; either way 2000 stays the only value.
        ModalScript cancelled(steps);
        dialog->ui->load_button->click();
        EXPECT_TRUE(cancelled.finished());
        EXPECT_EQ(boxValues(*dialog), (std::vector<double>{2000}));
    }
}

TEST(IsovalueFile, ValuesKeepEveryDigitTheBoxesHold)
{
    // Six significant digits would give 12345.7 back for 12345.67.
    const std::set<double> values{0.25, 1500, 12345.67, 99999.99};
    // Written and read with ";". Comparing as sets ignores the order in which the file lists the
    // values.
    const std::vector<double> read = parseIsovalueFile(formatIsovalueFile(values, ";"), ";");
    EXPECT_EQ(std::set<double>(read.begin(), read.end()), values);
}

} // namespace

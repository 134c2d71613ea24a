// The travel-time table from its action on the field survey with the hand
// picks of shots 101, 108 and 109: what OK writes back, refused cells, the
// clipboard, delimited files, and the rows of two spreads.
#include "field_window.h"

#include "common/event_loop_probes.h"
#include "common/field_survey.h"
#include "shell/settingdialog.h"
#include "traces/drawalltraceswidget.h"
#include "traces/drawtraces.h"
#include "traces/drawttime.h"
#include "traces/mytablewidget.h"
#include "traces/table_headings.h"
#include "traces/traveltimes_table_dialog.h"
#include "ui_traveltimes_table_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstring>
#include <fstream>

namespace {

using Step = ModalScript::Step;

// Wraps a table action as a ModalScript step. If the modal it is handed does not cast to the
// travel-time table dialog, the step fails, names the window that came up instead and returns
// without acting.
Step inTable(std::function<void(traveltimes_table_Dialog*)> act)
{
    return [act](QWidget* modal) {
        auto* dialog = qobject_cast<traveltimes_table_Dialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected the table, got " << modal->windowTitle().toStdString();
        act(dialog);
    };
}

// Clicks one of the dialog's standard buttons as a user would, so the dialog runs its own accept
// or reject path, including any refusal it shows.
void press(traveltimes_table_Dialog* d, QDialogButtonBox::StandardButton which)
{
    d->ui->buttonBox->button(which)->click();
}

void setCell(QTableWidget* table, int row, int column, const QString& text)
{
    table->item(row, column)->setText(text);
}

QString cell(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Compares only each shot's picks, and compares them by their bits with memcmp rather than by ==.
// A pick that reads back with another last bit counts as a change, and an untouched NaN still
// counts as equal.
bool bitIdentical(const std::vector<TravelTimeRecord>& a, const std::vector<TravelTimeRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t s = 0; s < a.size(); ++s) {
        const auto& x = a[s].ttMisurati;
        const auto& y = b[s].ttMisurati;
        if (x.size() != y.size() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) != 0)
            return false;
    }
    return true;
}

void sendKeys(QWidget* widget, QKeySequence::StandardKey key)
{
    // Takes the first key combination the platform binds to the standard key and sends only its
    // key press, straight to the widget.
    const QKeyCombination combination = QKeySequence(key)[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(widget, &press);
}

class PickTable : public FieldWindow {
protected:
    // Loads the hand picks of files 101, 108 and 109 into shots 0, 7 and 8. It then plants three
    // values the table must render: a rejected pick, a missing pick, and a time with more digits
    // than the table shows. It returns early when the base fixture skipped or failed, since there
    // is then no window or document to fill.
    void SetUp() override
    {
        FieldWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string folder = field_survey::folder();
        ASSERT_TRUE(field_survey::loadHandPicks(doc(), 0, folder + "101.txt"));
        ASSERT_TRUE(field_survey::loadHandPicks(doc(), 7, folder + "108.txt"));
        ASSERT_TRUE(field_survey::loadHandPicks(doc(), 8, folder + "109.txt"));
        doc().ttArray[7].ttMisurati[3] = kRejectedPick;
        doc().ttArray[8].ttMisurati[5] = kNoPick;
        doc().ttArray[0].ttMisurati[10] = 0.01234567891;  // more digits than the table shows
    }
};

bool pickRed(const QColor& colour)
{
    // A pixel counts as pick red when red is above 200 and green and blue are both below 80: a
    // band of colours rather than one exact value.
    return colour.red() > 200 && colour.green() < 80 && colour.blue() < 80;
}

}  // namespace

TEST_F(PickTable, OkOnTheUnchangedTableKeepsEveryPick)
{
    // Snapshot of every shot's picks, compared bit for bit after OK.
    const std::vector<TravelTimeRecord> before = doc().ttArray;
    triggerWith(window->ui->actionView_travel_times_table,
                {inTable([&](traveltimes_table_Dialog* d) {
                    EXPECT_EQ(d->windowTitle(), "Traveltimes table dialog");
                    QTableWidget* table = d->ui->tableWidget;
                    // One row per receiver and one column per shot, in ttArray order.
                    ASSERT_EQ(table->rowCount(), 24);
                    ASSERT_EQ(table->columnCount(), 9);
                    // Shots by position; the two at -1.5 m also by their number.
                    const QStringList headings = {"-19.5 m",         "-1.5 m (shot 2)", "-1.5 m (shot 3)",
                                                  "16.5 m",          "34.5 m",          "52.5 m",
                                                  "70.5 m",          "88.5 m",          "106.5 m"};
                    for (int j = 0; j < 9; ++j)
                        EXPECT_EQ(table->horizontalHeaderItem(j)->text(), headings[j]);
                    // Row 3 of column 7 holds the rejected pick planted in SetUp; column 8's
                    // missing pick at row 5 shows the same text.
                    EXPECT_EQ(cell(table, 3, 7), "-2") << "rejected pick";
                    EXPECT_EQ(cell(table, 5, 8), "-2");
                    // The planted 0.01234567891 s shows in milliseconds with six significant
                    // digits: 12.34567891 ms becomes 12.3457.
                    EXPECT_EQ(cell(table, 10, 0), "12.3457");
                    EXPECT_EQ(cell(table, 0, 1), "0") << "never picked";
                    press(d, QDialogButtonBox::Ok);
                })});
    // OK on untouched cells must not rewrite a pick from its shortened text. If 12.3457 were read
    // back, it would replace 0.01234567891 and mark the document modified.
    EXPECT_TRUE(bitIdentical(before, doc().ttArray));
    EXPECT_EQ(doc().ttArray[7].ttMisurati[3], kRejectedPick);
    EXPECT_FALSE(doc().modified);
}

// On opening the table shows the whole field line (24 receivers, 9 shots) on
// a screen of 1600 x 1200, each row named by its receiver's position and
// no two columns by the same heading.
TEST_F(PickTable, OpensOnTheWholeTableWithRowsByPositionAndDistinctColumns)
{
    triggerWith(window->ui->actionView_travel_times_table,
                {inTable([&](traveltimes_table_Dialog* d) {
                    QTableWidget* table = d->ui->tableWidget;
                    // The dialog's frame must fit the available screen, and the last row and
                    // column must end inside the viewport so nothing needs scrolling. The failure
                    // messages report how many rows or columns were visible.
                    const QRect screen = d->screen()->availableGeometry();
                    EXPECT_LE(d->frameGeometry().width(), screen.width());
                    EXPECT_LE(d->frameGeometry().height(), screen.height());
                    const QRect viewport = table->viewport()->rect();
                    const int lastRow = table->rowCount() - 1, lastColumn = table->columnCount() - 1;
                    EXPECT_LE(table->rowViewportPosition(lastRow) + table->rowHeight(lastRow), viewport.height())
                        << "rows shown: " << table->rowAt(viewport.height() - 1) + 1;
                    EXPECT_LE(table->columnViewportPosition(lastColumn) + table->columnWidth(lastColumn),
                              viewport.width())
                        << "columns shown: " << table->columnAt(viewport.width() - 1) + 1;
                    for (int k = 0; k < table->rowCount(); ++k) {
                        const QTableWidgetItem* heading = table->verticalHeaderItem(k);
                        // Receiver k sits at 3k m, so row 7 reads "21 m".
                        EXPECT_EQ(heading ? heading->text() : "<none>", QString::number(3 * k) + " m");
                    }
                    QStringList headings;
                    for (int j = 0; j < table->columnCount(); ++j)
                        headings << table->horizontalHeaderItem(j)->text();
                    // removeDuplicates returns how many entries it dropped, so 0 means no two
                    // shots share a heading.
                    EXPECT_EQ(headings.removeDuplicates(), 0) << headings.join(" | ").toStdString();
                    press(d, QDialogButtonBox::Cancel);
                })});
}

TEST_F(PickTable, EditedCellsChangeOnlyTheirPicks)
{
    const std::vector<TravelTimeRecord> before = doc().ttArray;
    // Giving the window a project path makes the title show that path, so the " * " modified mark
    // can be checked after OK.
    window->projectPath = "/surveys/line1.morvl";
    window->hasProjectFile = true;
    window->updateWindowTitle(false);
    QString refusal;
    triggerWith(window->ui->actionView_travel_times_table,
                {inTable([](traveltimes_table_Dialog* d) {
                     // Three edits in one pass: "250" ms becomes 0.25 s, an emptied cell becomes
                     // no pick, and "12,5" uses a decimal comma the table refuses.
                     setCell(d->ui->tableWidget, 5, 7, "250");    // a new pick
                     setCell(d->ui->tableWidget, 6, 7, "");       // emptied: no pick
                     setCell(d->ui->tableWidget, 2, 0, "12,5");   // not a number
                     press(d, QDialogButtonBox::Ok);
                 }),
                 readMessageBox(&refusal),
                 inTable([&](traveltimes_table_Dialog* d) {
                     // After the refusal the dialog is still open and nothing has been written,
                     // not even the two valid edits. The current cell has moved to the refused row
                     // index 2.
                     EXPECT_TRUE(bitIdentical(before, doc().ttArray)) << "a refused OK writes nothing";
                     EXPECT_EQ(d->ui->tableWidget->currentRow(), 2);
                     // Surrounding spaces are accepted: " 12.5 " becomes 0.0125 s in shot 0's pick
                     // for receiver 2.
                     setCell(d->ui->tableWidget, 2, 0, " 12.5 ");
                     press(d, QDialogButtonBox::Ok);
                 })});
    // The message counts rows from 1 (index 2 is "row 3"), names the column by its shot heading
    // and quotes the text as typed.
    EXPECT_TRUE(refusal.contains("row 3") && refusal.contains("-19.5 m") && refusal.contains("\"12,5\""))
        << refusal.toStdString();

    std::vector<TravelTimeRecord> expected = before;
    expected[7].ttMisurati[5] = 0.25;
    expected[7].ttMisurati[6] = kNoPick;
    expected[0].ttMisurati[2] = 0.0125;
    EXPECT_TRUE(bitIdentical(expected, doc().ttArray));
    EXPECT_TRUE(doc().modified);
    // Once the document is modified, the title carries the project path followed by the " * "
    // mark.
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle + " - /surveys/line1.morvl * ");
    // The preview was repainted with the new pick. (A window with OpenGL
    // views may defer a repaint to the next frame.)
    QApplication::processEvents();
    // Pending events are processed first; after that the preview's maxTime equals the new 0.25 s
    // pick.
    EXPECT_DOUBLE_EQ(window->ui->travelTimePreview->maxTime, 0.25);
}

TEST_F(PickTable, ClipboardBlocks)
{
    // Built directly and filled with fillTable, not opened through the action, so copy and paste
    // run without a modal loop.
    traveltimes_table_Dialog dialog(window->logger);
    dialog.fillTable(&doc());
    MyTableWidget* table = dialog.ui->tableWidget;
    const QString texts[2][2] = {{"a", "b"}, {"c", "d"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            setCell(table, 4 + r, 2 + c, texts[r][c]);
    // Selects rows 4-5 and columns 2-3, which hold a, b over c, d.
    table->setRangeSelected(QTableWidgetSelectionRange(4, 2, 5, 3), true);
    sendKeys(table, QKeySequence::Copy);
    // Copy joins cells with tabs and rows with newlines, with no line end after the last row.
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\nc\td");

    const struct {
        const char* what;
        QString text;
    } pastes[] = {{"plain", "1\t2\n3\t4"},
                  {"spreadsheet line end", "1\t2\n3\t4\n"},
                  {"CRLF", "1\t2\r\n3\t4\r\n"},
                  {"tabs before the line ends", "1\t2\t\n3\t4\t"}};
    // Each paste is a 2 x 2 block placed at row 10, column 3. Trailing line ends and tabs must not
    // write into column 5 or row 12, whose texts are saved beforehand, and no row may be appended.
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.what);
        dialog.fillTable(&doc());
        const QString right = cell(table, 10, 5), below = cell(table, 12, 3);
        table->setCurrentCell(10, 3);
        QApplication::clipboard()->setText(paste.text);
        sendKeys(table, QKeySequence::Paste);
        EXPECT_EQ(cell(table, 10, 3), "1");
        EXPECT_EQ(cell(table, 10, 4), "2");
        EXPECT_EQ(cell(table, 11, 3), "3");
        EXPECT_EQ(cell(table, 11, 4), "4");
        EXPECT_EQ(cell(table, 10, 5), right);
        EXPECT_EQ(cell(table, 12, 3), below);
        EXPECT_EQ(table->rowCount(), 24);
    }

    // Past the last column: the message, and the cells placed before it stay.
    dialog.fillTable(&doc());
    // At the last column (8), "7" fits but "8" would need a column 9.
    table->setCurrentCell(0, 8);
    QApplication::clipboard()->setText("7\t8");
    QString title;
    {
        // The script answers the message box the paste shows; finished() confirms the box came up.
        ModalScript script({[&](QWidget* modal) {
            title = modal->windowTitle();
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "The total number of columns in the model exceeds the limit.");
            box->button(QMessageBox::Ok)->click();
        }});
        sendKeys(table, QKeySequence::Paste);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(title, "Column Limit Exceeded");
    EXPECT_EQ(cell(table, 0, 8), "7");

    // Three lines pasted into the last row overwrite it and append two rows.
    dialog.fillTable(&doc());
    // Three lines pasted at row 23: the first overwrites it and the other two fill new rows 24 and
    // 25, so the row count becomes 26. pasteFromClipboard is called directly here, without a key
    // event.
    table->setCurrentCell(23, 0);
    QApplication::clipboard()->setText("1\n2\n3");
    table->pasteFromClipboard();
    EXPECT_EQ(table->rowCount(), 26);
    EXPECT_EQ(cell(table, 25, 0), "3");
}

TEST_F(PickTable, DelimitedFilesWithEachSeparator)
{
    // 24 rows of 9 values; row r, column c holds r + c / 10 ms.
    auto writeTable = [&](const std::string& name, const std::string& separator, int columns) {
        const std::string path = scratch(name);
        std::ofstream out(path);
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < columns; ++c)
                out << r << '.' << c << (c + 1 < columns ? separator : "\n");
        return QString::fromStdString(path);
    };
    const struct {
        const char* separator;
        int comboIndex;
    } separators[] = {{" ", 0}, {";", 1}, {",", 2}, {"\t", 3}};
    // comboIndex selects the separator chooser's entry for each separator: space 0, semicolon 1,
    // comma 2, tab 3.
    for (const auto& s : separators) {
        SCOPED_TRACE(s.comboIndex);
        const QString path = writeTable("picks" + std::to_string(s.comboIndex) + ".csv", s.separator, 9);
        const std::vector<TravelTimeRecord> before = doc().ttArray;
        // The table's pushButton opens a file chooser and then the separator chooser; the table
        // comes back filled from the file. Only the semicolon round is confirmed with OK.
        triggerWith(window->ui->actionView_travel_times_table,
                    {inTable([](traveltimes_table_Dialog* d) { d->ui->pushButton->click(); }), chooseFile(path),
                     chooseSeparator(s.comboIndex), inTable([&](traveltimes_table_Dialog* d) {
                         for (int r = 0; r < 24; ++r)
                             for (int c = 0; c < 9; ++c)
                                 ASSERT_EQ(cell(d->ui->tableWidget, r, c), QString("%1.%2").arg(r).arg(c));
                         press(d, s.comboIndex == 1 ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
                     })});
        if (s.comboIndex == 1) {
            // "17.4" at row 17, column 4 is read as milliseconds, giving 0.0174 s for shot 4's
            // pick at receiver 17.
            EXPECT_DOUBLE_EQ(doc().ttArray[4].ttMisurati[17], 0.0174);
            EXPECT_TRUE(doc().modified);
        } else {
            // before is taken in each round, so the comma and tab rounds already start from the
            // semicolon file's picks.
            EXPECT_TRUE(bitIdentical(before, doc().ttArray)) << "Cancel keeps the picks";
        }
    }

    // One column too many: three log lines and the message.
    QString message;
    // 10 columns against the 9 shots.
    const QString wide = writeTable("wide.csv", ";", 10);
    triggerWith(window->ui->actionView_travel_times_table,
                {inTable([](traveltimes_table_Dialog* d) { d->ui->pushButton->click(); }), chooseFile(wide),
                 chooseSeparator(1), readMessageBox(&message),
                 inTable([](traveltimes_table_Dialog* d) { press(d, QDialogButtonBox::Cancel); })});
    EXPECT_EQ(message, "Error Message\nInvalid traveltimes file. ");
    const std::string log = logText();
    // The log names the offending row (0), the columns found and the columns expected.
    for (const char* line : {"Invalid number of columns in row 0\n", "Number of columns: 10\n",
                             "Expected number of columns: 9\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// Two identical spreads of 24 receivers at 3 m spacing, with one shot on each. The table stacks
// the spreads: rows 0-23 for spread 0 and rows 24-47 for spread 1, and a shot has items only in
// its own spread's rows.
TEST(TravelTimeTable, TwoSpreadsOf24Give48Rows)
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k < 24; ++k)
        spread.push_back({3.0 * k, 0.0});
    doc.goephonesStringSet = {spread, spread};
    for (int s = 0; s < 2; ++s) {
        TravelTimeRecord shot;
        shot.indexStesa = s;
        // The shots sit at -3 m and 72 m, with every pick at 0.001 s and 0.002 s respectively.
        shot.shotPos2d.x = -3.0 + 75.0 * s;
        shot.ttMisurati.assign(24, 0.001 * (s + 1));
        doc.ttArray.push_back(shot);
    }
    traveltimes_table_Dialog dialog(nullptr);
    dialog.fillTable(&doc);
    QTableWidget* table = dialog.ui->tableWidget;
    ASSERT_EQ(table->rowCount(), 48);
    ASSERT_EQ(table->columnCount(), 2);
    for (int r = 0; r < 48; ++r) {
        // 0.001 s shows as "1" ms; rows of the other spread have no item at all.
        EXPECT_EQ(cell(table, r, 0), r < 24 ? "1" : "<none>") << r;
        EXPECT_EQ(cell(table, r, 1), r < 24 ? "<none>" : "2") << r;
    }
    // The rows of two spreads name their spread beside the position.
    ASSERT_NE(table->verticalHeaderItem(0), nullptr);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "0 m (spread 1)");
    ASSERT_NE(table->verticalHeaderItem(30), nullptr);
    // Row 30 is receiver 6 of the second spread, at 6 × 3 = 18 m.
    EXPECT_EQ(table->verticalHeaderItem(30)->text(), "18 m (spread 2)");
    table->item(30, 1)->setText("7.5");
    // writeBack is called directly rather than through OK. The 7.5 ms typed at row 30 lands as
    // 0.0075 s in shot 1's pick for receiver 6.
    ASSERT_TRUE(dialog.writeBack());
    EXPECT_TRUE(dialog.picksChanged);
    EXPECT_DOUBLE_EQ(doc.ttArray[1].ttMisurati[6], 0.0075);
}

// Shots that six digits do not tell apart get more; shots at one place
// get their number.
TEST(TravelTimeTable, ShotHeadingsTellShotsApart)
{
    // When six digits tell shots apart, headings use them; otherwise more digits are used. Shots
    // at the very same place get their number counted from 1, as in the last case, where the two
    // exact -1.5 m shots are 1 and 3.
    const struct {
        std::vector<double> xs;
        QStringList headings;
    } cases[] = {
        {{-19.5, 16.5, 106.5}, {"-19.5 m", "16.5 m", "106.5 m"}},
        {{-1.5, -1.5, 10.0}, {"-1.5 m (shot 1)", "-1.5 m (shot 2)", "10 m"}},
        {{100.25, 100.2500004, 7.0}, {"100.25 m", "100.2500004 m", "7 m"}},
        {{-1.5, -1.5000001, -1.5}, {"-1.5 m (shot 1)", "-1.5000001 m", "-1.5 m (shot 3)"}},
    };
    for (const auto& c : cases) {
        TomoDocument doc;
        for (double x : c.xs) {
            TravelTimeRecord shot;
            shot.shotPos2d.x = x;
            doc.ttArray.push_back(shot);
        }
        EXPECT_EQ(shotHeadings(doc), c.headings) << c.headings.join(" | ").toStdString();
    }
}

namespace {

// A pick changed in the table shows on the shot's trace view (the single
// view or the strip of all shots, as the settings say) as soon as the
// travel-time preview shows it, without anything else repainting the view.
class TableEditOnScreen : public FieldWindow {
protected:
    // Chooses strip or single view in the settings, edits shot 0's pick at receiver 10 through the
    // table, and checks that the preview and the shot's view both repaint and show it.
    void expectShownWithThePreview(bool strip);
};

TEST_F(TableEditOnScreen, OnTheSingleTraceView)
{
    expectShownWithThePreview(false);
}

TEST_F(TableEditOnScreen, OnTheStripOfAllShots)
{
    expectShownWithThePreview(true);
}

void TableEditOnScreen::expectShownWithThePreview(bool strip)
{
    // The reply is queued before actionSettings opens the settings dialog modally.
    answerNextModal([strip](QWidget* dialog) {
        auto* settings = qobject_cast<SettingDialog*>(dialog);
        ASSERT_NE(settings, nullptr);
        settings->setShowAllTraces(strip);
        settings->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window->ui->actionSettings->trigger();
    // In strip mode the checked view is the strip's first trace widget; otherwise it is widget_3.
    drawTraces* shot = strip ? window->ui->showTracesWidget->traceWidget(0) : window->ui->widget_3;
    ASSERT_EQ(window->currentShot, 0);
    drawTTime* preview = window->ui->travelTimePreview;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shot->visibleRegion().isEmpty() && preview->isVisible(); },
                                kWaitLimitMs))
        << "the first shot's view or the preview is not in sight";
    // Waits for one repaint of the now visible view, so the grab shows painted content, which must
    // hold no pick red yet.
    RepaintProbe shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.repainted(shot); }, kWaitLimitMs));
    ASSERT_EQ(countPixels(shot->grab().toImage(), pickRed), 0) << "the shot is not yet picked";

    // The counters are installed before the edit, so only paints that follow it are counted.
    PaintCounter previewPaints, shotPaints;
    preview->installEventFilter(&previewPaints);
    shot->installEventFilter(&shotPaints);
    triggerWith(window->ui->actionView_travel_times_table, {inTable([](traveltimes_table_Dialog* d) {
                    // "40" ms in row 10, column 0 becomes 0.04 s in shot 0's pick for receiver 10.
                    setCell(d->ui->tableWidget, 10, 0, "40");
                    press(d, QDialogButtonBox::Ok);
                })});
    ASSERT_DOUBLE_EQ(doc().ttArray[0].ttMisurati[10], 0.04);
    EXPECT_TRUE(QTest::qWaitFor([&] { return previewPaints.paints > 0 && shotPaints.paints > 0; }, kWaitLimitMs))
        << "after the edit the preview painted " << previewPaints.paints << " times, the shot's view "
        << shotPaints.paints;
    EXPECT_DOUBLE_EQ(preview->maxTime, 0.04);
    // The view painted itself after the edit (above); what it paints now is
    // read from the view, as other tests' windows may cover the screen.
    EXPECT_GT(countPixels(shot->grab().toImage(), pickRed), 0) << "the view shows the shot without its new pick";
}

}  // namespace

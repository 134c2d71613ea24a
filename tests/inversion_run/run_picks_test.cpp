// The picks a run inverts stay as they were while it runs: a drag on the
// Traces tab and an edit in Project > View travel times table change none,
// and the run's figures (its iteration RMSE and the box "Inversion results")
// are those of these picks. Once the run is over the mouse picks again.
#include "run_fixture.h"

#include "traces/drawtraces.h"
#include "traces/traveltimes_table_dialog.h"
#include "ui_traveltimes_table_dialog.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>

namespace inversion_run {
namespace {

std::vector<std::vector<double>> picksOf(const TomoDocument& doc)
{
    std::vector<std::vector<double>> picks;
    for (const TravelTimeRecord& record : doc.ttArray)
        picks.push_back(record.ttMisurati);
    return picks;
}

// A left-button drag down a receiver's column, from its middle to near the
// bottom of the view: a pick far later than any first arrival.
void dragDownColumn(drawTraces* view, int receiver, int receivers)
{
    const double columnWidth = (view->width() - view->xMargin) / double(receivers);
    const int x = int(view->xMargin / 2 + (receiver + 0.5) * columnWidth);
    const QPoint from(x, view->height() / 2), to(x, view->height() - view->yMargin);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

// The user double-clicks a cell, types a time over it and presses Enter.
void typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    ASSERT_NE(item, nullptr);
    // Keys go to the focus widget, which a loaded machine may not have given
    // the table's window yet.
    table->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table->window(), kWaitLimitMs));
    table->scrollToItem(item);
    const QPoint at = table->visualItemRect(item).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    // No editor opens in a read-only table: the keys then go to the table.
    QWidget* editor = QApplication::focusWidget() ? QApplication::focusWidget() : table;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The last "RMSE: [ms] x;" the log holds, in ms.
double lastIterationRmseMs(const std::string& log)
{
    const QRegularExpression line("RMSE: \\[ms\\] ([0-9.eE+-]+);");
    double ms = NAN;
    for (auto it = line.globalMatch(QString::fromStdString(log)); it.hasNext();)
        ms = it.next().captured(1).toDouble();
    return ms;
}

TEST_F(RunTest, PicksStayAsTheRunFoundThemAndItsFiguresAreTheirs)
{
    handPickedSurveyWithGrid();
    Ui_morvelian_MainWindows& ui = *window->ui;
    TomoDocument& doc = window->tomoDoc;
    window->showSurveyAfterGridSetUp();
    ASSERT_FALSE(doc.traceSets.empty());
    const int receivers = int(doc.traceSets[0].traceSet.size());
    const int receiver = receivers / 2;
    ASSERT_GT(doc.ttArray[0].ttMisurati.at(std::size_t(receiver)), 0.0);

    // Before the run a drag picks: the drag below is one that would.
    QTabBar* tabs = ui.tabWidget->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(ui.tabWidget->currentIndex(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.widget_3));
    const double earlier = doc.ttArray[0].ttMisurati.at(std::size_t(receiver + 1));
    dragDownColumn(ui.widget_3, receiver + 1, receivers);
    ASSERT_GT(doc.ttArray[0].ttMisurati.at(std::size_t(receiver + 1)), earlier + 0.01);
    const std::vector<std::vector<double>> before = picksOf(doc);

    QString tableTitle;
    bool tableShown = false, pastedShows = true;
    DuringRun changePicks(1, [&](ProgressTomography_Dialog*) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        ASSERT_EQ(ui.tabWidget->currentIndex(), 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.widget_3));
        dragDownColumn(ui.widget_3, receiver, receivers);

        ModalScript table({withDialog<traveltimes_table_Dialog>([&](traveltimes_table_Dialog* d) {
            tableShown = true;
            tableTitle = d->windowTitle();
            typeIntoCell(d->ui->tableWidget, receiver, 0, "999");
            // A time pasted from the clipboard is not taken either.
            QTableWidget* cells = d->ui->tableWidget;
            const QString shown = cells->item(receiver + 1, 0)->text();
            cells->setCurrentCell(receiver + 1, 0);
            QApplication::clipboard()->setText("777");
            QTest::keyClick(cells, Qt::Key_V, Qt::ControlModifier);
            pastedShows = cells->item(receiver + 1, 0)->text() != shown;
            pressButton(d, QDialogButtonBox::Ok);
        })});
        ui.actionView_travel_times_table->trigger();
        EXPECT_TRUE(table.finished());
    });
    QString summary;
    trigger(ui.actionRun_tomography_inversion, {answerRun(4, 2), readSummary(&summary)});
    ASSERT_TRUE(changePicks.done);
    ASSERT_TRUE(tableShown);
    EXPECT_TRUE(tableTitle.contains("read only while the inversion runs")) << tableTitle.toStdString();
    EXPECT_FALSE(pastedShows) << "the read-only table took a paste";

    // No pick moved: the document holds the picks the run inverted.
    EXPECT_EQ(picksOf(doc), before);
    // The figures are those of these picks and the model reached.
    const double rmse = ownRmse(doc);
    EXPECT_TRUE(summary.contains(QString::fromStdString("RMSE: [ms] " + printed(rmse * 1000.0) + ";")))
        << summary.toStdString() << " against " << rmse * 1000.0 << " ms";
    EXPECT_NEAR(lastIterationRmseMs(log()), rmse * 1000.0, 1e-3 * rmse * 1000.0);

    // The run over, the mouse picks again.
    ASSERT_EQ(ui.tabWidget->currentIndex(), 2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.widget_3));
    dragDownColumn(ui.widget_3, receiver, receivers);
    EXPECT_NE(doc.ttArray[0].ttMisurati.at(std::size_t(receiver)), before[0].at(std::size_t(receiver)));
}

}  // namespace
}  // namespace inversion_run

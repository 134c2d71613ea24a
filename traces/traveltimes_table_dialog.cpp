/*
 * Shows the document's measured picks as a table with one column per shot and one row per
 * receiver, the rows of each spread stacked in spread order. fillTable writes each pick in
 * milliseconds and remembers the text it wrote. writeBack reparses only cells whose text has
 * changed, and it applies the edits to the document only after every changed cell has parsed, so
 * one bad cell leaves the document as it was. Loading a delimited file overwrites cells in place,
 * and setReadOnly blocks both editing and loading.
 */
#include "traces/traveltimes_table_dialog.h"

#include "ui_traveltimes_table_dialog.h"

#include "document/logger.h"
#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "traces/table_headings.h"
#include "widgets/csv_separator.h"
#include "widgets/selectcsvdelimiterdialog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QMessageBox>
#include <QTextStream>
#include <cmath>

namespace {

QString pickText(double pick)
{
    // Picks are kept in seconds and shown in milliseconds to six significant digits, so 0.0123456
    // s becomes "12.3456"; any negative pick, whatever its marker, is shown as -2.
    return pick >= 0.0 ? QString::number(pick * 1000.0, 'g', 6) : QStringLiteral("-2");
}

}  // namespace

traveltimes_table_Dialog::traveltimes_table_Dialog(Logger* logger, QWidget* parent)
    : QDialog(parent), ui(new Ui::traveltimes_table_Dialog), logger(logger)
{
    ui->setupUi(this);
    setWindowTitle(tr("Traveltimes table dialog"));
}

traveltimes_table_Dialog::~traveltimes_table_Dialog()
{
    delete ui;
}

void traveltimes_table_Dialog::log(const std::string& message)
{
    if (logger)
        logger->log(message, 0);
}

// First row of each spread, plus the row count: spreads of 24 and 12 receivers give {0, 24, 36}.
std::vector<int> traveltimes_table_Dialog::spreadOffsets() const
{
    std::vector<int> offsets;
    int rows = 0;
    for (const GeophoneString& spread : document->goephonesStringSet) {
        offsets.push_back(rows);
        rows += int(spread.size());
    }
    offsets.push_back(rows);  // one past the last spread: the row count
    return offsets;
}

void traveltimes_table_Dialog::fillTable(TomoDocument* doc)
{
    log("Setting up travel times table");
    document = doc;
    // Forgetting the earlier texts keeps a previous document's cells from hiding edits.
    filledTexts.clear();
    QTableWidget* table = ui->tableWidget;
    // With no document this blank 10 by 5 grid is what remains.
    table->setRowCount(10);
    table->setColumnCount(5);
    if (!document)
        return;
    const std::vector<int> offsets = spreadOffsets();
    // clear drops the old items and headings before the table takes the document's size.
    table->clear();
    table->setRowCount(offsets.back());
    table->setColumnCount(int(document->ttArray.size()));

    for (int j = 0; j < int(document->ttArray.size()); ++j) {
        const TravelTimeRecord& shot = document->ttArray[size_t(j)];
        const int spread = shot.indexStesa;
        if (spread < 0 || size_t(spread) >= document->goephonesStringSet.size())
            continue;  // a shot without a spread has no rows
        const int receivers = offsets[size_t(spread) + 1] - offsets[size_t(spread)];
        // A spread's receivers without a pick, and picks beyond the spread's receivers, get no
        // cell.
        for (int k = 0; k < int(shot.ttMisurati.size()) && k < receivers; ++k) {
            const int row = offsets[size_t(spread)] + k;
            const QString text = pickText(shot.ttMisurati[size_t(k)]);
            table->setItem(row, j, new QTableWidgetItem(text));
            // The exact text written is what writeBack compares against to tell edited cells from
            // untouched ones.
            filledTexts[{row, j}] = text;
        }
    }
    // Both heading lists match the table: one per shot column and one per receiver row.
    table->setHorizontalHeaderLabels(shotHeadings(*document));
    table->setVerticalHeaderLabels(receiverHeadings(*document));
    fitToTable();
}

void traveltimes_table_Dialog::fitToTable()
{
    QTableWidget* table = ui->tableWidget;
    // Columns are sized to their contents first, so the header length below is the table's real
    // width.
    table->resizeColumnsToContents();
    const int frame = 2 * table->frameWidth();
    // Full size: header width plus all columns plus frame plus scroll bar, and the same for the
    // height.
    const QSize whole(table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() + frame +
                          table->verticalScrollBar()->sizeHint().width(),
                      table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame +
                          table->horizontalScrollBar()->sizeHint().height());
    // The whole table when the screen holds it, else as much as it holds
    // with room for the window's frame; the scroll bars show the rest.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // 85 percent of the screen's free area, or 1024 by 700 when no screen is known.
    const QSize room = shown ? shown->availableGeometry().size() * 0.85 : QSize(1024, 700);
    // The layouts' margins and the buttons' row around the table.
    const QSize around = (sizeHint() - table->sizeHint()).expandedTo(QSize(0, 0));
    // Example: free area 1920 by 1040 gives room 1632 by 884; with 20 by 60 around it and a table
    // needing 3000 by 400, the table gets 1612 by 400 and the window 1632 by 460.
    resize(whole.boundedTo(room - around) + around);
}

void traveltimes_table_Dialog::setReadOnly(const QString& reason)
{
    // The flag makes writeBack return at once without reading any cell.
    readOnly = true;
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->pushButton->setEnabled(false);
    setWindowTitle(tr("Traveltimes table dialog") + " (" + reason + ")");
}

bool traveltimes_table_Dialog::writeBack()
{
    // Reset on each call, so the flag reports only this write.
    picksChanged = false;
    if (readOnly)
        return true;
    QTableWidget* table = ui->tableWidget;
    log("Saving travel times table");
    log("Rows: " + std::to_string(table->rowCount()));
    log("Cols: " + std::to_string(table->columnCount()));
    if (!document)
        return true;

    struct Edit {
        size_t shot;
        size_t receiver;
        double pick;
    };
    // Edits are gathered first and applied only after every changed cell has parsed, so a rejected
    // cell leaves the document unchanged.
    std::vector<Edit> edits;
    const std::vector<int> offsets = spreadOffsets();
    // Walks the same shot and receiver to column and row mapping as fillTable, so each cell maps
    // back to the pick it came from.
    for (int j = 0; j < table->columnCount() && size_t(j) < document->ttArray.size(); ++j) {
        const TravelTimeRecord& shot = document->ttArray[size_t(j)];
        const int spread = shot.indexStesa;
        if (spread < 0 || size_t(spread) >= document->goephonesStringSet.size())
            continue;
        const int receivers = offsets[size_t(spread) + 1] - offsets[size_t(spread)];
        for (int k = 0; k < int(shot.ttMisurati.size()) && k < receivers; ++k) {
            const int row = offsets[size_t(spread)] + k;
            const QTableWidgetItem* item = table->item(row, j);
            if (!item)
                continue;
            const auto filled = filledTexts.find({row, j});
            if (filled != filledTexts.end() && filled->second == item->text())
                continue;  // untouched: the pick keeps its full precision and its marker
            // Trimming comes after the unchanged test, so a cell whose only change is added spaces
            // still counts as edited.
            const QString text = item->text().trimmed();
            double ms = 0.0;
            if (text.isEmpty()) {
                ms = -1.0;  // emptied: no pick
            } else if (!parseDouble(text.toStdString(), ms) || !std::isfinite(ms)) {
                // The bad cell is made current so it is in view, and false keeps the dialog open,
                // because on_buttonBox_accepted accepts only on success.
                table->setCurrentCell(row, j);
                const QString header = table->horizontalHeaderItem(j) ? table->horizontalHeaderItem(j)->text()
                                                                      : QString::number(j + 1);
                QMessageBox::warning(this, tr("Invalid travel time"),
                                     tr("The cell in row %1, column %2 holds \"%3\", which is not a number.\n"
                                        "Write the time in milliseconds with a decimal point, or empty the "
                                        "cell for no pick.")
                                         .arg(row + 1)
                                         .arg(header, item->text()));
                return false;
            }
            // Typed milliseconds go back to seconds, e.g. 12.5 becomes 0.0125; any negative entry,
            // the shown -2 included, becomes kNoPick.
            edits.push_back({size_t(j), size_t(k), ms >= 0.0 ? ms / 1000.0 : kNoPick});
        }
    }
    for (const Edit& edit : edits) {
        double& pick = document->ttArray[edit.shot].ttMisurati[edit.receiver];
        // Only a stored value that actually differs sets picksChanged, so retyping the same number
        // reports no change.
        if (pick != edit.pick) {
            pick = edit.pick;
            picksChanged = true;
        }
    }
    return true;
}

void traveltimes_table_Dialog::on_buttonBox_accepted()
{
    if (writeBack())
        accept();
}

void traveltimes_table_Dialog::on_pushButton_clicked()
{
    log("Loading travel times from file");
    QFileDialog chooser(this, tr("Load travel times from file"), QDir::homePath(),
                        tr("CSV format (*.csv);;All files (*.*)"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString path = chooser.selectedFiles().first();

    SelectCSVDelimiterDialog separatorDialog;
    if (separatorDialog.exec() != QDialog::Accepted)
        return;
    const std::string separator = separatorFromLabel(separatorDialog.getDelimiter());
    // The split takes a single character, so an empty or longer separator falls back to a space.
    const QChar character = separator.size() == 1 ? QChar(separator[0]) : QChar(' ');

    // Zero header lines are skipped; a return of 1 means the load failed.
    if (loadTableFile(ui->tableWidget, path, character, 0) == 1) {
        QMessageBox box(this);
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(tr("Error"));
        box.setText(tr("Error Message"));
        box.setInformativeText(tr("Invalid traveltimes file. "));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
}

// Returns 0 on success and 1 on failure; rows read before a failing line stay written in the
// table.
int traveltimes_table_Dialog::loadTableFile(QTableWidget* table, QString path, QChar separator, int skip)
{
    log("Loading travel times from file");
    log("Filename: " + path.toStdString());
    log("Skip lines: " + std::to_string(skip));
    if (!table)
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Couldn't open file: " << path;
        return 1;
    }
    QTextStream in(&file);
    // A file with fewer lines than skip is refused.
    for (int i = 0; i < skip; ++i) {
        if (in.atEnd())
            return 1;
        in.readLine();
    }
    for (int i = 0; !in.atEnd(); ++i) {
        const QStringList fields = in.readLine().split(separator, Qt::KeepEmptyParts);
        // Each line needs exactly one field per existing column and a row to go into, as the table
        // is never grown; with three shot columns "1,2,3" fills a row and "1,2" stops the load.
        if (fields.size() != table->columnCount() || i >= table->rowCount()) {
            log("Invalid number of columns in row " + std::to_string(i));
            log("Number of columns: " + std::to_string(fields.size()));
            log("Expected number of columns: " + std::to_string(table->columnCount()));
            return 1;
        }
        for (int j = 0; j < int(fields.size()); ++j)
            table->setItem(i, j, new QTableWidgetItem(fields[j]));
    }
    return 0;
}

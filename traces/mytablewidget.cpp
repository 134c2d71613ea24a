#include "traces/mytablewidget.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>

MyTableWidget::MyTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
}

void MyTableWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // A table that cannot be edited takes no paste either.
        if (editTriggers() != QAbstractItemView::NoEditTriggers)
            pasteFromClipboard();
    }
    else if (event->matches(QKeySequence::Copy))
        copyToClipboard();
    else
        QTableWidget::keyPressEvent(event);
}

void MyTableWidget::copyToClipboard()
{
    QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty())
        return;
    // The selection lists its cells in no useful order: row by row, left to right.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    int previousRow = cells.first().row();
    for (int i = 0; i < cells.size(); ++i) {
        const QModelIndex& cell = cells[i];
        if (i > 0)
            text += cell.row() != previousRow ? QChar('\n') : QChar('\t');
        previousRow = cell.row();
        if (const QTableWidgetItem* it = item(cell.row(), cell.column()))
            text += it->text();
    }
    QApplication::clipboard()->setText(text);
}

void MyTableWidget::pasteFromClipboard()
{
    QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    // Spreadsheets end the block with a line end: no empty row follows it.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();

    const int startRow = std::max(currentRow(), 0);
    const int startColumn = std::max(currentColumn(), 0);
    for (int n = 0; n < lines.size(); ++n) {
        QStringList fields = lines[n].split('\t');
        // A line ending in a tab has no further cell.
        if (fields.size() > 1 && fields.last().isEmpty())
            fields.removeLast();
        const int row = startRow + n;
        if (row >= rowCount())
            insertRow(rowCount());
        for (int k = 0; k < fields.size(); ++k) {
            if (startColumn + k >= columnCount()) {
                QMessageBox::critical(this, tr("Column Limit Exceeded"),
                                      tr("The total number of columns in the model exceeds the limit."));
                return;
            }
            setItem(row, startColumn + k, new QTableWidgetItem(fields[k]));
        }
    }
}

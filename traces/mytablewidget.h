#pragma once
// A table that copies and pastes blocks of cells through the clipboard as
// tab-separated lines, the way spreadsheets exchange them.

#include <QTableWidget>

class MyTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit MyTableWidget(QWidget* parent = nullptr);

    // The selected cells, row by row: cells of a row joined by tabs, rows by
    // line feeds (no tab or line feed at the end).
    void copyToClipboard();
    // Writes the clipboard's lines into consecutive rows from the current
    // cell on, appending rows as needed; a line that runs past the last
    // column stops the paste with a message.
    void pasteFromClipboard();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

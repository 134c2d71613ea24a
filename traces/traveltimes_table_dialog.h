#pragma once
// Every pick of the survey as a table in milliseconds: one column per shot,
// one row per receiver of all spreads stacked in spread order. The user edits
// cells, copies and pastes blocks, or fills the table from a delimited file;
// OK writes the cells the user changed back into the document's picks.

#include <QChar>
#include <QDialog>
#include <QString>
#include <map>
#include <utility>
#include <vector>

class Logger;
class QTableWidget;
class TomoDocument;

namespace Ui {
class traveltimes_table_Dialog;
}

class traveltimes_table_Dialog : public QDialog {
    Q_OBJECT

public:
    explicit traveltimes_table_Dialog(Logger* logger, QWidget* parent = nullptr);
    ~traveltimes_table_Dialog() override;

    void fillTable(TomoDocument* document);
    // Reads delimited rows into the table's cells, in column (shot) and row
    // order, after `skip` lines: 0 when read, 1 when the file cannot be read
    // or a row does not match the table (the rows read before it stay).
    int loadTableFile(QTableWidget* table, QString path, QChar separator, int skip);
    // Writes every cell whose text changed since fillTable into its pick.
    // False, with a message naming the cell and nothing written, when such a
    // cell holds no number; an emptied cell means "no pick".
    bool writeBack();
    // Shows the picks without letting them change (no edit, paste or file
    // load; OK writes nothing); `reason` is added to the window title.
    void setReadOnly(const QString& reason);

    Ui::traveltimes_table_Dialog* ui = nullptr;
    TomoDocument* document = nullptr;  // borrowed
    Logger* logger = nullptr;          // borrowed, may be null
    bool picksChanged = false;         // set by writeBack when a pick took a new value
    bool readOnly = false;

public slots:
    // OK: the dialog closes only when the table could be written back.
    void on_buttonBox_accepted();
    void on_pushButton_clicked();

private:
    void log(const std::string& message);
    // Large enough to show the whole table, as far as the screen allows.
    void fitToTable();
    // First row of each spread of the document.
    std::vector<int> spreadOffsets() const;
    // The cell texts as fillTable wrote them, by (row, column).
    std::map<std::pair<int, int>, QString> filledTexts;
};

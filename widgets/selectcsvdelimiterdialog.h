#pragma once
// The small modal choice of the field separator asked before every delimited
// text file is read or written. It only returns the label; callers turn it
// into a separator with separatorFromLabel (widgets/csv_separator.h).

#include <QDialog>
#include <string>

namespace Ui {
class SelectCSVDelimiterDialog;
}

class SelectCSVDelimiterDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectCSVDelimiterDialog(QWidget* parent = nullptr);
    ~SelectCSVDelimiterDialog() override;

    // The combo box's current text as shown (UTF-8).
    std::string getDelimiter() const;

    Ui::SelectCSVDelimiterDialog* ui = nullptr;
};

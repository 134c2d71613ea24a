#pragma once
// One row of the survey geometry dialog: a check box beside a read-only
// rich-text description of a shot or a spread.

#include <QString>
#include <QWidget>
#include <vector>

#include "document/records.h"

namespace Ui {
class geomTextWidget;
}

class geomTextWidget : public QWidget {
    Q_OBJECT
public:
    explicit geomTextWidget(QWidget* parent = nullptr);
    ~geomTextWidget() override;

    bool isChecked() const;
    void setChecked(bool checked);
    void setText(QString text);

    std::vector<GeophoneString>* strings = nullptr;  // the dialog's spreads on spread rows; not owned
    int rowType = 2;                                 // 1 shot row, 0 spread row
    Ui::geomTextWidget* ui = nullptr;

signals:
    void changed_selection_status();

public slots:
    void changed_selection(int id);
};

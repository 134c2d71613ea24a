#pragma once
// The shot editor: position, elevation and spread of the chosen shots, on
// copies of the survey geometry dialog's lists.

#include <QDialog>
#include <QList>
#include <vector>

#include "document/records.h"

class QScrollArea;
class QVBoxLayout;
class shotEditWidget;

namespace Ui {
class shotEditDialog;
}

class shotEditDialog : public QDialog {
    Q_OBJECT
public:
    shotEditDialog(const std::vector<GeophoneString>& spreads, const std::vector<TravelTimeRecord>& shotRecords,
                   const std::vector<TraceSet>& sets, QWidget* parent = nullptr);
    ~shotEditDialog() override;

    void setSelectedShots(QList<int> shotIndices);
    void fillShotRows();

    QList<int> selectedShots;
    QList<shotEditWidget*> rows;
    QWidget* listWidget = nullptr;
    QScrollArea* scrollArea = nullptr;
    QVBoxLayout* listLayout = nullptr;
    std::vector<GeophoneString> geophoneStrings;
    std::vector<TravelTimeRecord> shots;
    std::vector<TraceSet> traceSets;
    Ui::shotEditDialog* ui = nullptr;

public slots:
    void on_buttonBox_accepted();

private:
    QString rowTitle(int shot) const;
    // The row whose new spread has another number of points than its shot has
    // picks; -1 when every row is consistent.
    int rowWithMismatchedSpread() const;
};

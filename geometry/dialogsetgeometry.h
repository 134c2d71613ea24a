#pragma once
// The survey geometry dialog: shots and spreads of a survey edited on copies
// of the document's lists, with the plan view below them. The owner reads
// geophoneStrings, shots, traceSets, traceSetOrigins and shotOrigins after OK.
// The trace sets it was given are held as headers only (no samples): the
// owner takes the kept ones, samples and all, from its own list
// (keptTraceSets).

#include <QDialog>
#include <QList>
#include <vector>

#include "document/records.h"

class geomTextWidget;

namespace Ui {
class DialogSetGeometry;
}

class DialogSetGeometry : public QDialog {
    Q_OBJECT
public:
    DialogSetGeometry(const std::vector<GeophoneString>& spreads, const std::vector<TravelTimeRecord>& shotRecords,
                      const std::vector<TraceSet>& sets, double xOffset, QWidget* parent = nullptr);
    ~DialogSetGeometry() override;

    // Builds one row per shot and one per spread from the copies (rows unchecked).
    void fillLists();
    // Adds shots from SEG-2 files. No button leads here, so it is no slot:
    // binding by name would look for a button that does not exist.
    void on_pushButton_2_clicked();

    QList<geomTextWidget*> geometryRows;
    QList<geomTextWidget*> shotRows;
    std::vector<GeophoneString> geophoneStrings;
    std::vector<TravelTimeRecord> shots;
    std::vector<TraceSet> traceSets;
    // For every shot its index in the lists the dialog was given, -1 for a
    // shot the dialog added: lets the owner carry per-shot data along.
    std::vector<int> shotOrigins;
    // For every trace set its index in the sets the dialog was given, -1 for
    // a set the dialog read from a file (that one holds its samples).
    std::vector<int> traceSetOrigins;
    Ui::DialogSetGeometry* ui = nullptr;

public slots:
    void on_pushGeomEditButton_clicked();
    void on_editShotButton_clicked();
    void on_SelectAllButton_clicked();
    void on_selectAllStesaButton_clicked();
    void on_addStesa_clicked();
    void on_removeShotButton_clicked();
    void update_gtw_remove_button_status();
    void update_gtw_edit_button_status();
    void update_gte_edit_button_status();
    void on_saveShotsButton_clicked();
    void on_loadShotsButton_clicked();
    void on_addShotButton_clicked();

private:
    bool anyChecked(const QList<geomTextWidget*>& rows) const;
    void rewriteShotRows();
    void repaintPlan();
};

#pragma once
// Assembles an S-wave survey: DX and SX shot files, each with its shot
// position and geophone geometry; OK checks that they pair up one to one and
// lists the pairs in the shape TomoDocument::loadSWavePair takes.

#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

#include "document/records.h"

class QTableWidget;

namespace Ui {
class SWavesLoader;
}

class SWavesLoader : public QDialog {
    Q_OBJECT
public:
    explicit SWavesLoader(QWidget* parent = nullptr);
    ~SWavesLoader() override;

    enum Side { DX = 0, SX = 1 };

    void addTraceFiles(const QStringList& files, int side);
    bool isFileInTable(const std::string& fileName, int side) const;
    void showError(const QString& text);
    int addGeometry(const GeophoneString& geometry);
    void removeTraceRow(int row, int side);
    bool checkPairs();

    Ui::SWavesLoader* ui = nullptr;
    bool lockedDX = true;
    bool lockedSX = true;
    bool valid = true;
    QString message;
    std::vector<std::string> dxFiles;
    std::vector<std::string> sxFiles;
    std::vector<double> shotX;
    std::vector<double> shotY;
    std::vector<int> geometryIds;
    std::vector<GeophoneString> geometries;

public slots:
    void on_button_add_SX_clicked();
    void on_button_add_DX_clicked();
    // Closes the dialog only when the files pair up; otherwise shows why.
    void on_buttons_ok_cancel_accepted();
    void on_button_remove_SX_clicked();
    void on_button_remove_DX_clicked();
    void on_button_edit_geophones_clicked();
    void on_button_select_all_SX_clicked();
    void on_button_select_all_DX_clicked();
    void on_button_select_all_geophones_clicked();
    void on_button_add_geophones_clicked();
    void on_button_lock_SX_clicked();
    void on_button_lock_DX_clicked();
    void updateRemoveButtonsState();
    void updateEditButtonStatus();

private:
    QTableWidget* table(int side) const;
    void addFilesFromDialog(int side);
    void removeCheckedRows(int side);
    void toggleLock(int side);
    void selectAll(QTableWidget* table);
    bool anyRowChecked(QTableWidget* table) const;
    void repaintPlan();
};

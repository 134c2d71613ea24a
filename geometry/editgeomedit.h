#pragma once
// The spread editor: one row per channel with its x and elevation. The caller
// reads `geophones` after OK.

#include <QDialog>
#include <QList>

#include "document/records.h"

class QScrollArea;
class QVBoxLayout;
class QWidget;
class editGeomWidget;

namespace Ui {
class editGeomEdit;
}

class editGeomEdit : public QDialog {
    Q_OBJECT
public:
    explicit editGeomEdit(QWidget* parent = nullptr);
    ~editGeomEdit() override;

    // Most channels one spread may have; a larger count is refused by Set.
    static constexpr int maxChannels = 10000;

    void setGeometry(const GeophoneString& spread);
    void setChannelsLocked(bool locked);

    QList<editGeomWidget*> rows;
    QWidget* listWidget = nullptr;
    QScrollArea* scrollArea = nullptr;
    QVBoxLayout* listLayout = nullptr;
    bool channelsLocked = false;
    GeophoneString geophones;
    Ui::editGeomEdit* ui = nullptr;

public slots:
    void on_setButton_clicked();
    void on_pushButton_2_clicked();
    void on_buttonBox_accepted();
    void on_load_geometry_button_clicked();
    void on_save_geometry_button_clicked();

private:
    void makeRowList();
    void addRow(int index, double x, double z);
};

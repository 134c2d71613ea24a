#pragma once
// "Define Model Velocity": the layers of the starting velocity model, one
// editable row each, beside a plot of velocity against depth. On OK the
// layers become the working grid's model.

#include <QDialog>
#include <vector>

#include "document/records.h"

class QListWidgetItem;
class TomoDocument;
class setVelocityWidget;

namespace Ui {
class select_speed_Dialog;
}

class select_speed_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit select_speed_Dialog(QWidget* parent = nullptr);
    ~select_speed_Dialog() override;

    // Shows the document's layers; a document without layers gets the default
    // one (0 m / 300 m/s to the grid's depth / 2500 m/s), kept even on Cancel.
    void setDocument(TomoDocument* doc);
    void addRow(setVelocityWidget* row);

    TomoDocument* document = nullptr;  // borrowed
    std::vector<setVelocityWidget*> rows;
    std::vector<QListWidgetItem*> items;
    Ui::select_speed_Dialog* ui = nullptr;
    // Whether OK built a new model (the document then needs saving).
    bool modelBuilt = false;

public slots:
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void onLineeditmod();
    void on_buttonBox_accepted();

private:
    double gridDepth() const;
    std::vector<VelocityLayer> layersOfRows() const;
    void appendLayerRow(const VelocityLayer& layer);
    void refreshPlot();
};

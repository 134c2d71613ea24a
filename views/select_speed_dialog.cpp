/*
 * Edits the starting model's velocity layers as rows of setVelocityWidget in a list, with rows and
 * items kept as parallel lists of the row widgets and their list entries. setDocument seeds the
 * rows from the document. Each row's edit signal redraws the plot from the rows' current values,
 * and the add and remove buttons reshape the rows. OK hands the rows' layers to
 * buildLayeredStartingModel. Without a document the grid's depth counts as 0 and OK does nothing.
 */
#include "views/select_speed_dialog.h"

#include "ui_select_speed_dialog.h"

#include "document/tomodocument.h"
#include "tomography/starting_model.h"
#include "tomography/tomogrid.h"
#include "views/setvelocitywidget.h"

#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QMessageBox>
#include <algorithm>
#include <cmath>

select_speed_Dialog::select_speed_Dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::select_speed_Dialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Define Model Velocity"));
}

select_speed_Dialog::~select_speed_Dialog()
{
    delete ui;
}

double select_speed_Dialog::gridDepth() const
{
    const TomoGrid* grid = document ? document->grid.get() : nullptr;
    // The depth is the grid's righe times aLato, and 0 with no document or no grid.
    return grid ? grid->righe * grid->aLato : 0.0;
}

void select_speed_Dialog::setDocument(TomoDocument* doc)
{
    document = doc;
    if (!document)
        return;
    // The default layer goes into the document itself, so the rows and the plot both start from
    // it.
    if (document->velocityLayers.empty())
        document->velocityLayers.push_back({0.0, 300.0, gridDepth(), 2500.0});
    for (const VelocityLayer& layer : document->velocityLayers)
        appendLayerRow(layer);
    ui->widget->setProfile(gridDepth(), document->velocityLayers);
}

void select_speed_Dialog::appendLayerRow(const VelocityLayer& layer)
{
    auto* row = new setVelocityWidget;
    row->setValues(layer.topDepth, layer.topVelocity, layer.bottomDepth, layer.bottomVelocity);
    connect(row, SIGNAL(lineEditModified()), this, SLOT(onLineeditmod()));
    addRow(row);
}

void select_speed_Dialog::addRow(setVelocityWidget* row)
{
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->addWidget(row);
    layout->addStretch();
    auto* item = new QListWidgetItem(ui->listWidget);
    item->setSizeHint(container->sizeHint());
    // The list as wide as its rows: a row cut off hides its velocities.
    QListWidget* list = ui->listWidget;
    // The width needed is the row's own hint plus the frame on both sides and a vertical scroll
    // bar; std::max only ever widens the list, so the widest row added sets the minimum.
    const int rowWidth = container->sizeHint().width() + 2 * list->frameWidth() +
                         list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(std::max(list->minimumWidth(), rowWidth));
    ui->listWidget->setItemWidget(item, container);
    rows.push_back(row);
    items.push_back(item);
}

namespace {

VelocityLayer layerOf(const setVelocityWidget* row)
{
    VelocityLayer l;
    row->getValues(l.topDepth, l.topVelocity, l.bottomDepth, l.bottomVelocity);
    return l;
}

}  // namespace

std::vector<VelocityLayer> select_speed_Dialog::layersOfRows() const
{
    std::vector<VelocityLayer> layers;
    for (const setVelocityWidget* row : rows)
        layers.push_back(layerOf(row));
    return layers;
}

void select_speed_Dialog::refreshPlot()
{
    ui->widget->setProfile(gridDepth(), layersOfRows());
    ui->widget->repaint();
}

void select_speed_Dialog::onLineeditmod()
{
    refreshPlot();
}

void select_speed_Dialog::on_addButton_clicked()
{
    // With no rows there is no last layer to split.
    if (rows.empty())
        return;
    double zt, vt, zb, vb;
    rows.back()->getValues(zt, vt, zb, vb);
    // The last layer is split at its middle. Example: 0 m / 300 m/s to 20 m / 2500 m/s becomes
    // 0/300 to 10/1400, plus a new row 10/1400 to 20/2500, the velocity truncated to whole m/s.
    const double middleDepth = (zt + zb) / 2.0;
    const double middleVelocity = std::trunc(std::fabs(vt + vb) / 2.0);
    rows.back()->setValues(zt, vt, middleDepth, middleVelocity);
    appendLayerRow({middleDepth, middleVelocity, zb, vb});
    refreshPlot();
}

void select_speed_Dialog::on_removeButton_clicked()
{
    std::vector<VelocityLayer> kept;
    for (setVelocityWidget* row : rows) {
        // The unmarked rows' values are read here, before clear destroys the containers and the
        // rows in them.
        if (!row->isMarked())
            kept.push_back(layerOf(row));
        row->hide();
    }
    // The list destroys the rows' containers with their entries.
    ui->listWidget->clear();
    rows.clear();
    items.clear();

    // Removing every row brings back the default layer. Otherwise only the outer ends are pinned
    // to 0 and the grid's depth, and gaps or overlaps between the middle layers stay as they were.
    if (kept.empty()) {
        kept.push_back({0.0, 300.0, gridDepth(), 2500.0});
    } else {
        kept.back().bottomDepth = gridDepth();
        kept.front().topDepth = 0.0;
    }
    for (const VelocityLayer& layer : kept)
        appendLayerRow(layer);
    refreshPlot();
}

void select_speed_Dialog::on_buttonBox_accepted()
{
    if (!document)
        return;
    QString problem;
    switch (buildLayeredStartingModel(*document, layersOfRows())) {
    case StartingModelResult::Built:
        // modelBuilt is set only here; each failure leaves it as it was and names the reason in a
        // warning.
        modelBuilt = true;
        return;
    case StartingModelResult::NoValidLayer:
        problem = tr("No layer has its initial depth above its final depth.");
        break;
    case StartingModelResult::NoGrid:
        problem = tr("There is no grid yet: set up the grid first.");
        break;
    case StartingModelResult::CurveFailed:
        problem = tr("These layers give no velocity-depth curve.");
        break;
    case StartingModelResult::GridFailed:
        problem = tr("The grid of the new model could not be built.");
        break;
    }
    QMessageBox::warning(this, tr("Warning"), problem + "\n" + tr("The starting model was not changed."));
}

// The dialog's set-up, its shot rows and the small slots of its layer lists.
#include "refraction/refractionprocessingdialog.h"

#include "ui_refractionprocessingdialog.h"
#include "ui_viewoptionswidget.h"

#include "document/logger.h"
#include "refraction/model/refractiondata.h"
#include "refraction/viewoptionswidget.h"

#include <QVBoxLayout>
#include <iostream>

RefractionProcessingDialog::RefractionProcessingDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::RefractionProcessingDialog)
{
    ui->setupUi(this);
    // These four rows are the codes whose positions 0 to 3 are emitted by
    // on_listWidget_itemSelectionChanged.
    ui->listWidget->addItems({QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    ui->tabRefraction->setCurrentIndex(0);
    ui->phantomListWidget->clear();
    // No data is set yet, so this call only empties both lists.
    fillLayerLists();
    connect(this, &RefractionProcessingDialog::layerSelChanged, ui->TTWidget, &editTravelTimesWidget::layerSelChange);
}

RefractionProcessingDialog::~RefractionProcessingDialog()
{
    delete ui;
    // Clearing drops only the pointers; the rows themselves belong to their Qt parent.
    shotOptions.clear();
}

// Without a logger, messages are dropped.
void RefractionProcessingDialog::log(const std::string& message, int level) const
{
    if (logger)
        logger->log(message, level);
}

void RefractionProcessingDialog::setDocument(TomoDocument* doc)
{
    document = doc;
    // All three travel-time views share the same document.
    for (editTravelTimesWidget* view : {ui->TTWidget, ui->widgetTV, ui->widgetTG})
        view->setDocument(doc);
    struct Texts {
        PointLinePlot* plot;
        const char* title;
        const char* xLabel;
        const char* yLabel;
    };
    // QT_TR_NOOP only marks strings for translation; the actual tr call is made below. Unmarked
    // texts such as "tV" still pass through tr, which returns them unchanged when no translation
    // exists.
    const Texts texts[] = {
        {ui->TTWidget, QT_TR_NOOP("Travel times"), "(m)", QT_TR_NOOP("time (ms)")},
        {ui->widgetTV, "tV", "(m)", QT_TR_NOOP("time (ms)")},
        {ui->widgetTG, "tG", "(m)", QT_TR_NOOP("time (ms)")},
        {ui->phantomView, QT_TR_NOOP("Phantom travel times"), "(m)", QT_TR_NOOP("time (ms)")},
        {ui->widgetVelocity, QT_TR_NOOP("Velocity"), "[m]", "m/s"},
        {ui->widgetRefrProfile, QT_TR_NOOP("Refraction Profile"), "[m]", "[m]"},
    };
    for (const Texts& t : texts) {
        t.plot->title = tr(t.title).toStdString();
        t.plot->xLabel = tr(t.xLabel).toStdString();
        t.plot->yLabel = tr(t.yLabel).toStdString();
    }
}

void RefractionProcessingDialog::setRefractionData(RefractionData* data)
{
    refractionData = data;
    ui->TTWidget->setRefractionData(data);
    // The pick view stays editable, while the tV and tG views show offset curves read-only.
    ui->TTWidget->viewKind = editTravelTimesWidget::TravelTimes;
    for (editTravelTimesWidget* view : {ui->widgetTV, ui->widgetTG}) {
        view->setRefractionData(data);
        view->viewKind = editTravelTimesWidget::OffsetCurves;
        view->readOnly = true;
    }
    // The shot rows need the document set earlier, as does showing stored results.
    buildShotOptions();
    showStoredResults();
}

void RefractionProcessingDialog::fillLayerLists()
{
    ui->phantomListWidget->clear();
    ui->layerListCB->clear();
    // Both lists stay empty until there are at least two forward branches; initFromDocument
    // creates exactly two.
    if (!refractionData || refractionData->phnt_A.size() < 2)
        return;
    for (uint8_t k = 0; k < 2; ++k)
        if (refractionData->hasLayer(k)) {
            // List names are layer codes, branch index plus 2: k=0 shows "2" and k=1 shows "3".
            const QString name = QString::number(k + 2);
            ui->phantomListWidget->addItem(name);
            ui->layerListCB->addItem(name);
        }
}

void RefractionProcessingDialog::buildShotOptions()
{
    shotOptions.clear();
    auto* contents = new QWidget;
    auto* layout = new QVBoxLayout(contents);
    ui->scrollArea->setWidget(contents); // deletes the previous rows
    editTravelTimesWidget* view = ui->TTWidget;
    // shotVisible and shotEnabled are rebuilt index-parallel to ttLayer and shotOptions. They are
    // cleared before the early return, so missing data leaves them empty.
    view->shotVisible.clear();
    view->shotEnabled.clear();
    if (!document || !refractionData || refractionData->ttLayer.empty())
        return;
    for (ShotLayerAssignment& entry : refractionData->ttLayer) {
        auto* row = new viewOptionsWidget(contents);
        // The row is given the address of its entry inside ttLayer, not a copy.
        row->setShotRecord(document, &entry);
        // Every row starts visible; only the enabled state comes from the stored entry.
        row->ui->visibleCkBox->setChecked(true);
        row->ui->enableCkBox->setChecked(entry.enabled);
        layout->addWidget(row);
        connect(row, &viewOptionsWidget::visibleChanged, view, &editTravelTimesWidget::visibleChanged);
        connect(row, &viewOptionsWidget::enableChanged, view, &editTravelTimesWidget::enableChanged);
        shotOptions.push_back(row);
        view->shotVisible.push_back(true);
        view->shotEnabled.push_back(entry.enabled);
    }
}

void RefractionProcessingDialog::on_listWidget_itemSelectionChanged()
{
    const QListWidgetItem* item = ui->listWidget->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    log("Layer selected " + text.toStdString());
    std::cout << "LOG layerselected " << text.toStdString() << std::endl;
    const QStringList codes = {QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // The emitted number is the code's position: "*" gives 0 and "2" gives 2. Any other text emits
    // nothing.
    if (codes.contains(text))
        emit layerSelChanged(int(codes.indexOf(text)));
}

void RefractionProcessingDialog::on_phantomListWidget_itemSelectionChanged()
{
    const QListWidgetItem* item = ui->phantomListWidget->currentItem();
    if (!item)
        return;
    std::cout << "LOG layerselected " << item->text().toStdString() << std::endl;
    // Names "2" and "3" map to branch indices 0 and 1; any other text leaves layerCode unchanged,
    // but the view is repainted regardless.
    if (item->text() == QStringLiteral("2"))
        ui->phantomView->layerCode = 0;
    else if (item->text() == QStringLiteral("3"))
        ui->phantomView->layerCode = 1;
    ui->phantomView->update();
}

/*
 * Implements a shot-list row bound to one borrowed layer assignment. It relays its two check boxes
 * as signals keyed by the shot's id, and it defines the shot label that the pair dialog also uses.
 */
#include "refraction/viewoptionswidget.h"

#include "ui_viewoptionswidget.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"

QString shotLabel(const TomoDocument& doc, unsigned shotIndex)
{
    QString label = QStringLiteral("ID ") + QString::number(shotIndex);
    // The position is added only for an index inside ttArray. x is printed with 6 significant
    // digits.
    if (shotIndex < doc.ttArray.size())
        label += QStringLiteral(" X: ") + QString::number(doc.ttArray[shotIndex].shotPos2d.x, 'g', 6)
            + QStringLiteral(" m");
    return label;
}

viewOptionsWidget::viewOptionsWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::viewOptionsWidget)
{
    ui->setupUi(this);
}

viewOptionsWidget::~viewOptionsWidget()
{
    delete ui;
}

void viewOptionsWidget::setShotRecord(TomoDocument* doc, ShotLayerAssignment* record)
{
    document = doc;
    shotRecord = record;
    // Binding to null leaves the previous label text in place.
    if (document && shotRecord)
        ui->shotIDAndPos->setText(shotLabel(*document, shotRecord->shotID));
}

void viewOptionsWidget::on_visibleCkBox_stateChanged(int)
{
    // Before a record is bound, check box changes emit nothing.
    if (shotRecord)
        emit visibleChanged(int(shotRecord->shotID), ui->visibleCkBox->isChecked());
}

void viewOptionsWidget::on_enableCkBox_stateChanged(int)
{
    if (!shotRecord)
        return;
    const bool enabled = ui->enableCkBox->isChecked();
    // The signal goes out before `enabled` is stored, so receivers still read the old value in the
    // record.
    emit enableChanged(int(shotRecord->shotID), enabled);
    shotRecord->enabled = enabled;
}

/*
 * Lets the user choose a reciprocal shot pair from two combo boxes holding the same shot labels,
 * one entry per layer assignment in ttLayer order. The constructors chain: the parent-only one
 * sets up the UI, the next fills both lists and clears their selection, and the last preselects
 * the given indices. OK copies both indices and accepts only a complete pair of two different
 * shots; otherwise a note shows and the dialog stays open.
 */
#include "refraction/selectreciprocalshotdialog_6.h"

#include "ui_selectreciprocalshotdialog_6.h"

#include "refraction/model/refractiondata.h"
#include "refraction/viewoptionswidget.h"

SelectReciprocalShotDialog_6::SelectReciprocalShotDialog_6(QWidget* parent)
    : QDialog(parent), ui(new Ui::SelectReciprocalShotDialog_6)
{
    ui->setupUi(this);
}

SelectReciprocalShotDialog_6::SelectReciprocalShotDialog_6(TomoDocument* doc, RefractionData* data,
                                                           const QString& message, QWidget* parent)
    : SelectReciprocalShotDialog_6(parent)
{
    ui->msg_label->setText(message);
    // Without a document or data both lists stay empty, so OK is always refused.
    if (doc && data)
        for (const ShotLayerAssignment& entry : data->ttLayer) {
            const QString item = shotLabel(*doc, entry.shotID);
            ui->directComboBox->addItem(item);
            ui->reverseComboBox->addItem(item);
        }
    // The selection is cleared after filling, because adding the first item to an empty QComboBox
    // selects it.
    ui->directComboBox->setCurrentIndex(-1);
    ui->reverseComboBox->setCurrentIndex(-1);
}

SelectReciprocalShotDialog_6::SelectReciprocalShotDialog_6(TomoDocument* doc, RefractionData* data,
                                                           const QString& message, int direct, int reverse,
                                                           QWidget* parent)
    : SelectReciprocalShotDialog_6(doc, data, message, parent)
{
    // An index past the list end selects nothing. A negative value passes through as is, and -1
    // also selects nothing.
    ui->directComboBox->setCurrentIndex(direct < ui->directComboBox->count() ? direct : -1);
    ui->reverseComboBox->setCurrentIndex(reverse < ui->reverseComboBox->count() ? reverse : -1);
}

SelectReciprocalShotDialog_6::~SelectReciprocalShotDialog_6()
{
    delete ui;
}

void SelectReciprocalShotDialog_6::on_buttonBox_accepted()
{
    // Both indices are stored even when OK is refused. They are positions in the lists, which
    // match positions in ttLayer.
    directIndex = ui->directComboBox->currentIndex();
    reverseIndex = ui->reverseComboBox->currentIndex();
    // A pair needs two different shots: OK without them would end the build
    // with nothing to show.
    if (directIndex < 0 || reverseIndex < 0) {
        refuse(tr("Choose a direct shot and a reverse shot."));
        return;
    }
    if (directIndex == reverseIndex) {
        refuse(tr("A shot cannot be both the direct and the reverse shot: choose two different shots."));
        return;
    }
    accept();
}

void SelectReciprocalShotDialog_6::refuse(const QString& note)
{
    ui->noteLabel->setText(note);
    ui->noteLabel->setVisible(true);
}

// The travel-time table editor and the import of a survey from a travel-time
// file (exchange file, TX_CURVE, xyz or csv table, .sgt file).
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "traces/traveltimes_table_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

// The dialog is filled from the open document and run modally. The views are refreshed only when
// it is accepted and its picksChanged flag is set, so Cancel, or OK with no pick changed, redraws
// nothing.
void morvelian_MainWindows::on_actionView_travel_times_table_triggered()
{
    logger->log("morvelian_MainWindows::on_actionView_travel_times_table_triggered", 0);
    traveltimes_table_Dialog dialog(logger);
    dialog.fillTable(&tomoDoc);
    // A run inverts the picks it started with: they are shown, not changed.
    if (inversionRunning)
        dialog.setReadOnly(tr("read only while the inversion runs"));
    if (dialog.exec() == QDialog::Accepted && dialog.picksChanged)
        refreshAfterPickChanges();
}

// The dialog opens in the folder read from the history file. ExistingFile mode allows one existing
// file, so first() is the whole selection. An empty QString means nothing was chosen, and the
// caller then keeps the open survey.
QString morvelian_MainWindows::chooseTravelTimeFile()
{
    QFileDialog dialog(this, tr("Open TravelTimeExchange"), QString::fromStdString(readHistoryFile()),
                       tr("Travel times (*.otte *.sgt *.txt *.xyz *.XYZ *.csv *.CSV *.SGT);;"
                          "OpenTravelTimeExchange format (*.otte);;Unified data format (*.sgt *.SGT);;"
                          "All Files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// The steps run in a fixed order: the unsaved-changes question, the file choice, reading into a
// separate document, the trace question, and only then the replacement. Cancel at any step, or a
// failed save, leaves the open survey as it was.
void morvelian_MainWindows::on_actionLoad_TT_triggered()
{
    logger->log("morvelian_MainWindows::on_actionLoad_TT_triggered", 0);
    if (tomoDoc.modified && !askToSaveChanges())
        return;
    const QString path = chooseTravelTimeFile();
    if (path.isEmpty())
        return;  // nothing chosen: the survey stays
    // The folder is remembered before the file is read, so the next dialog opens there even when
    // this file turns out to be invalid.
    saveHistoryFile(QFileInfo(path).path().toStdString());

    // Read beside the survey: it is replaced only once the user goes on.
    TomoDocument loaded(logger);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string reason;
    // Only result 1 counts as a failure here; the loader's reason becomes the box's informative
    // text.
    const int result = loaded.loadTravelTimes(path.toStdString(), reason);
    QApplication::restoreOverrideCursor();
    if (result == 1) {
        QMessageBox box;
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(tr("Error"));
        box.setText(path + tr(" is not a valid TT file."));
        box.setInformativeText(QString::fromStdString(reason));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return;
    }

    QMessageBox question;
    question.setIcon(QMessageBox::Question);
    question.setText(tr("Load seismic traces"));
    question.setInformativeText(tr("Do you want to load seismic data togheter with otte file?"));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Only Cancel keeps the open survey. After Yes or No, the loaded document takes its place in
    // the same way.
    if (question.exec() == QMessageBox::Cancel)
        return;

    // The profile view borrows the refraction data, so it is forgotten before the document is
    // reset and overwritten. generateGrid(true) runs the survey geometry dialog before the grid
    // set-up, and its returned grid is not used here.
    forgetRefractionData();
    tomoDoc.resetDocument();
    tomoDoc = loaded;
    ui->showTracesWidget->clear();
    generateGrid(true);
    showImportedSurvey();
}

void morvelian_MainWindows::showImportedSurvey()
{
    attachNewRefractionData();
    // Passing false and then true puts the document commands through both states. The palette and
    // screenshot commands are then switched off again.
    setDocumentUiEnabled(false);
    setDocumentUiEnabled(true);
    ui->actionPalette->setEnabled(false);
    ui->actionScreenshot->setEnabled(false);
    update_palette_min_max_from_model();
    ui->tabWidget->setTabEnabled(0, true);
    ui->tabWidget->setTabEnabled(1, true);

    // No traces: the trace view shows the first shot's frame only.
    currentShot = tomoDoc.ttArray.empty() ? -1 : 0;
    ui->widget_3->setShot(0);
    ui->widget_3->showFiltered = false;
    ui->show_filtered_cb->setChecked(false);
    ui->show_filtered_cb->setEnabled(false);
    ui->target_att_plot->setEnabled(tomoDoc.has_attenuation);
    showSurveyInPreviews();
    forgetProjectFile();
}

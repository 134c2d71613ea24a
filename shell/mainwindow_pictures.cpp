// The picture commands: the PNG picture set into a folder and the screenshot
// of the profile or of the travel-time chart. The pictures themselves are
// drawn by export/ and the profile view; these slots ask and report.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "export/picture_set.h"
#include "export/result_pictures.h"
#include "export/selectexport.h"
#include "export/set_screenshot_scale_dialog.h"
#include "views/vtkviewer.h"
#include "widgets/picture_file.h"
#include "widgets/save_file_dialog.h"
#include "widgets/wait_cursor.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <memory>

namespace {

// Each failure in the log at error level, and one box naming every file.
void reportUnwrittenPictures(QWidget* parent, Logger* logger, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    for (const QString& path : paths)
        logger->log("The picture " + path.toStdString() + " could not be written", 1);
    QMessageBox::critical(parent, QCoreApplication::translate("morvelian_MainWindows", "Error"),
                          QCoreApplication::translate("morvelian_MainWindows", "These pictures could not be written:") +
                              "\n" + paths.join("\n"));
}

} // namespace

void morvelian_MainWindows::on_actionImages_triggered()
{
    logger->log("morvelian_MainWindows::on_actionImages_triggered", 0);
    auto dialog = std::make_unique<selectExport>(exportBackgroundColor, this);
    offerAvailablePictures(*dialog, tomoDoc, *ui->vtk_widget);
    dialog->setFontScaleFactor(exportFontScale);
    dialog->setExportHorizontalColorBar(settings.savePngHColorbar);
    exportNumberOfLabels = dialog->numberOfLabels;
    ui->vtk_widget->setNumberOfContourLabels(exportNumberOfLabels);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const ExportChoices choices = exportChoices(*dialog);
    dialog.reset();
    exportBackgroundColor = choices.background;
    exportFontScale = choices.fontScale;

    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Output Folder"), QString::fromStdString(readHistoryFile()), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    saveHistoryFile(folder.toStdString());
    const QString prefix = QDir(folder).absolutePath() + "/" + choices.basename + "_";

    std::vector<PictureJob> jobs;
    {
        WaitCursor wait;
        exportNumberOfLabels = choices.numberOfLabels;
        settings.savePngHColorbar = choices.horizontalColorBar;
        writeSettingsFile();
        jobs = pictureJobs(prefix, choices, tomoDoc);
    }
    if (jobs.empty())
        return;
    PictureSources sources;
    sources.view = ui->vtk_widget;
    sources.document = &tomoDoc;
    sources.logger = logger;
    sources.choices = choices;
    sources.contourLabels = exportNumberOfLabels;
    reportUnwrittenPictures(this, logger, writePictureSet(jobs, sources, this).failed);
}

void morvelian_MainWindows::on_actionScreenshot_triggered()
{
    logger->log("morvelian_MainWindows::on_actionScreenshot_triggered", 0);
    const QString file = askSaveFileName(this, tr("Save Screenshot"), QString::fromStdString(readHistoryFile()),
                                         tr("Image file png (*.png)"));
    if (file.isEmpty()) {
        logger->log("Empty filename to be saved", 0);
        return;
    }
    const int tab = ui->tabWidget->currentIndex();
    if (tab != 1 && tab != 2)
        return;
    saveHistoryFile(QFileInfo(file).absolutePath().toStdString());
    bool written = false;
    if (tab == 2) {
        set_screenshot_scale_dialog scaleDialog;
        vtkViewer* view = ui->vtk_widget;
        scaleDialog.showPictureSize([view](double scale) { return view->screenshotSize(scale); });
        const double scale = scaleDialog.exec() == QDialog::Accepted ? scaleDialog.getScale() : 1.0;
        const QSize size = view->screenshotSize(scale);
        ui->statusBar->showMessage(
            tr("Writing the screenshot of %1 x %2 pixels ...").arg(size.width()).arg(size.height()));
        WaitCursor wait;
        written = view->saveScreenshot(file, scale);
        ui->statusBar->clearMessage();
    } else {
        WaitCursor wait;
        written = savePicture(travelTimeChartPicture(&tomoDoc, settings.twoColors), file);
    }
    if (!written)
        reportUnwrittenPictures(this, logger, {file});
}

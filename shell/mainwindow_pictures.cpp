// The picture commands: the PNG picture set into a folder and the screenshot
// of the profile or of the travel-time chart. The pictures themselves are
// drawn by export/ and the profile view; these slots ask and report.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "export/picture_set.h"
#include "export/report_progress_dialog.h"
#include "export/result_pictures.h"
#include "export/selectexport.h"
#include "export/set_screenshot_scale_dialog.h"
#include "views/vtkviewer.h"
#include "widgets/beside_event_loop.h"
#include "widgets/picture_file.h"
#include "widgets/save_file_dialog.h"
#include "widgets/wait_cursor.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <atomic>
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

enum class ScreenshotEnd { Written, Failed, Cancelled };

// The profile rendered a tile at a time and written beside the event loop,
// behind a progress window: the window keeps painting throughout, and Cancel
// leaves no file (nor changes one that was there).
ScreenshotEnd writeProfileScreenshot(QWidget* parent, vtkViewer& view, const QString& file, double scale)
{
    const QSize size = view.screenshotSize(scale);
    ReportProgressDialog progressDialog(
        parent, QCoreApplication::translate("morvelian_MainWindows", "Writing the screenshot of %1 x %2 pixels ...")
                    .arg(size.width())
                    .arg(size.height()));
    StopRequestProgressDialog& window = progressDialog.window();
    window.setObjectName("screenshotProgress");
    std::atomic<bool> cancel{false};
    window.whenStopRequested([&cancel] { cancel = true; });
    const ReportProgress progress = progressDialog.progress();
    // The tiles fill the bar but its last tenth, which is the file's.
    QImage image =
        view.screenshotImage(scale, [&progress](int done, int total) { return progress(9 * done, 10 * total); });
    // A picture of hundreds of megabytes took the window's thread a good
    // part of a second to free: it is freed beside the event loop.
    const auto freeImage = [&image] { runBesideTheEventLoop([&image] { image = QImage(); }); };
    if (cancel) {
        freeImage();
        return ScreenshotEnd::Cancelled;
    }
    if (image.isNull())
        return ScreenshotEnd::Failed;
    window.setRange(0, 0);  // the encoder tells no progress
    bool written = false;
    runBesideTheEventLoop(
        [&] {
            written = vtkViewer::saveScreenshotImage(image, file, &cancel);
            image = QImage();
        },
        &cancel);
    if (cancel)
        return ScreenshotEnd::Cancelled;
    return written ? ScreenshotEnd::Written : ScreenshotEnd::Failed;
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
        // Cancel means no screenshot.
        if (scaleDialog.exec() != QDialog::Accepted) {
            logger->log("Screenshot cancelled", 0);
            return;
        }
        const double scale = scaleDialog.getScale();
        const QSize size = view->screenshotSize(scale);
        ui->statusBar->showMessage(
            tr("Writing the screenshot of %1 x %2 pixels ...").arg(size.width()).arg(size.height()));
        const ScreenshotEnd end = writeProfileScreenshot(this, *view, file, scale);
        ui->statusBar->clearMessage();
        if (end == ScreenshotEnd::Cancelled) {
            logger->log("Screenshot " + file.toStdString() + " cancelled", 0);
            return;
        }
        written = end == ScreenshotEnd::Written;
    } else {
        const QImage chart = travelTimeChartPicture(&tomoDoc, settings.twoColors);
        WaitCursor wait;
        written = savePictureBesideTheEventLoop(chart, file);
    }
    if (!written)
        reportUnwrittenPictures(this, logger, {file});
}

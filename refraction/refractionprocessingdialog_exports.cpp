// The dialog's exports: velocity plot and profile as one PNG picture, and the
// per-point results as a delimited text file. A file that cannot be written
// is named in an Error box and logged.
#include "refraction/refractionprocessingdialog.h"

#include "ui_refractionprocessingdialog.h"

#include "document/text_file.h"
#include "refraction/model/refraction_csv.h"
#include "widgets/csv_separator.h"
#include "widgets/save_file_dialog.h"
#include "widgets/selectcsvdelimiterdialog.h"

#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>

namespace {

constexpr int kPictureWidth = 1500;
constexpr int kPartHeight = 833;

} // namespace

// The picture holds the velocity plot above the profile. It is refused when there are no results,
// before any file name is asked for.
void RefractionProcessingDialog::on_exportRefPNGButton_clicked()
{
    // Without results both plots are empty: no picture of nothing is written.
    if (!hasResults()) {
        log("Refraction picture not exported: no profile has been built", 1);
        QMessageBox::warning(this, tr("Warning"),
                             tr("There is no refraction profile to export yet: press \"Build profiles\" first."));
        return;
    }
    // An empty name is read as a cancelled save dialog and only logged.
    const QString file =
        askSaveFileName(this, tr("Export refraction profile"), lastExportFolder, tr("Png image (*.png)"));
    if (file.isEmpty()) {
        log("Empty filename to be saved");
        return;
    }
    // The folder is remembered before anything is written, so it changes even when the save below
    // fails.
    lastExportFolder = QFileInfo(file).absolutePath();

    // The picture is 1500 by 1666 pixels, two parts of 1500 by 833. Each plot is painted at part
    // size into its own image, then both are copied in.
    QImage picture(kPictureWidth, 2 * kPartHeight, QImage::Format_RGB32);
    QImage profile(kPictureWidth, kPartHeight, QImage::Format_RGB32);
    QImage velocity(kPictureWidth, kPartHeight, QImage::Format_RGB32);
    {
        QPainter painter(&profile);
        // exportMode is raised only for this paint call and lowered right after, so the on-screen
        // widget keeps its usual state.
        ui->widgetRefrProfile->exportMode = true;
        ui->widgetRefrProfile->paintTo(painter, kPictureWidth, kPartHeight);
        ui->widgetRefrProfile->exportMode = false;
    }
    {
        QPainter painter(&velocity);
        ui->widgetVelocity->exportMode = true;
        ui->widgetVelocity->paintTo(painter, kPictureWidth, kPartHeight);
        ui->widgetVelocity->exportMode = false;
    }
    {
        QPainter painter(&picture);
        // Velocity goes at y 0, profile at y 833, right below it.
        painter.drawImage(0, 0, velocity);
        painter.drawImage(0, kPartHeight, profile);
    }
    if (!picture.save(file, "PNG")) {
        log("Error exporting refraction picture on:" + file.toStdString(), 1);
        showError(tr("The picture could not be written to %1.").arg(file));
    }
}

// The file name is asked for before the delimiter. There is no hasResults check here: only a
// missing refractionData stops the export.
void RefractionProcessingDialog::on_pushButton_clicked()
{
    log("Exporting refraction data to csv");
    const QString file = askSaveFileName(this, tr("Export refraction data"), lastExportFolder,
                                         tr("Comma separated values (*.csv)"));
    if (file.isEmpty()) {
        log("Empty filename to be saved");
        return;
    }
    SelectCSVDelimiterDialog chooser(this);
    // Cancelling the delimiter choice, or having no refraction data, ends after a name was chosen:
    // nothing is written and nothing is logged.
    if (chooser.exec() != QDialog::Accepted || !refractionData)
        return;
    const std::string separator = separatorFromLabel(chooser.getDelimiter());
    std::string text, error;
    // A failed format step skips the save. Whichever step failed fills `error`, which goes into
    // the message.
    if (!formatRefractionCsv(*refractionData, separator, text, error) || !saveTextFile(file.toStdString(), text, error)) {
        log("Error exporting refraction data on:" + file.toStdString(), 1);
        showError(tr("The refraction data could not be written to %1: %2").arg(file, QString::fromStdString(error)));
    }
}

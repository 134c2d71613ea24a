// The report commands: the ODT and the PDF report. They ask which pictures
// to include and for the file, draw the pictures into a folder of the
// report's own, let export/ write the report behind a progress dialog and
// report what failed. Cancel anywhere leaves no report and no picture.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "export/odt_report.h"
#include "export/pdf_report.h"
#include "export/picture_file_behind.h"
#include "export/picture_set.h"
#include "export/report_pictures.h"
#include "export/report_progress_dialog.h"
#include "export/report_writer_beside.h"
#include "export/result_pictures.h"
#include "export/selectexport.h"
#include "views/vtkviewer.h"
#include "widgets/beside_event_loop.h"
#include "widgets/picture_file.h"
#include "widgets/save_file_dialog.h"

#include <QFileInfo>
#include <QMessageBox>
#include <memory>

namespace {

enum class ReportFormat { Odt, Pdf };

// The ODT report draws the chart and the traces small (its frames are 650
// points wide) in black and red; the PDF report at the size of its page,
// the chart and the trace pictures without the watermark, which the PDF
// writer lays over them from one stored layer.
struct ReportLayout {
  QSize chartSize;
  bool twoColors = false;
  PictureWatermark pictureWatermark = PictureWatermark::Drawn;
};

ReportLayout reportLayout(ReportFormat format) {
  if (format == ReportFormat::Odt)
    return {QSize(900, 660), true, PictureWatermark::Drawn};
  return {pdfPictureSize(), false, PictureWatermark::LeftOut};
}

struct PictureStep {
  int kind = kTravelTimePicture; // or kTracePicture, or a profile's show type
  int shot = -1;
  std::string path;
};

std::vector<PictureStep> pictureSteps(const ExportChoices &choices,
                                      const TomoDocument &doc,
                                      const ReportWorkFolder &folder) {
  std::vector<PictureStep> steps;
  if (choices.travelTimes)
    steps.push_back(
        {kTravelTimePicture, -1, folder.filePath("travelTimes.png")});
  if (choices.traces)
    for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot)
      if (hasTracePicture(doc, int(shot)))
        steps.push_back(
            {kTracePicture, int(shot),
             folder.filePath("trace" + std::to_string(shot) + ".png")});
  for (int type : reportProfileOrder(choices.profileTypes))
    steps.push_back(
        {type, -1, folder.filePath("profile" + std::to_string(type) + ".png")});
  return steps;
}

bool drawPicture(const PictureStep &step, ReportFormat format,
                 const PictureSources &sources) {
  const ReportLayout layout = reportLayout(format);
  const QString path = QString::fromStdString(step.path);
  // The chart is drawn, encoded and written beside the event loop (the
  // modal progress keeps the document as it is meanwhile).
  if (step.kind == kTravelTimePicture) {
    bool saved = false;
    runBesideTheEventLoop([&] {
      saved = savePicture(travelTimeChartPicture(sources.document,
                                                 layout.chartSize,
                                                 layout.chartSize.height(),
                                                 false, layout.twoColors, 1.0,
                                                 layout.pictureWatermark),
                          path);
    });
    return saved;
  }
  PictureSources profileSources = sources;
  // The ODT report's filled isolines always come from the classic renderer.
  if (format == ReportFormat::Odt && step.kind == 3)
    profileSources.choices.newEngine = false;
  PictureJob job;
  job.path = path;
  job.kind = step.kind;
  return writePicture(job, profileSources);
}

void addPicture(ReportPictures &pictures, const PictureStep &step) {
  if (step.kind == kTravelTimePicture)
    pictures.travelTimes = step.path;
  else if (step.kind == kTracePicture)
    pictures.traces.push_back(step.path);
  else
    pictures.profiles.push_back({step.kind, step.path});
}

struct ReportRequest {
  ReportFormat format;
  const char *commandName;
  const char *dialogTitle;
  const char *fileFilter;
  const char *progressLabel;
  const char *failureText;
};

const ReportRequest kOdtReport{
    ReportFormat::Odt,
    "morvelian_MainWindows::on_actionODT_triggered",
    QT_TRANSLATE_NOOP("morvelian_MainWindows", "Save ODT"),
    QT_TRANSLATE_NOOP("morvelian_MainWindows",
                      "Open document format (*.odt);;All Files (*)"),
    QT_TRANSLATE_NOOP("morvelian_MainWindows", "Writing the ODT report..."),
    QT_TRANSLATE_NOOP("morvelian_MainWindows",
                      "Ops! Something wrong writing ODT file")};

const ReportRequest kPdfReport{
    ReportFormat::Pdf,
    "morvelian_MainWindows::on_actionPDF_triggered",
    QT_TRANSLATE_NOOP("morvelian_MainWindows", "Save PDF"),
    QT_TRANSLATE_NOOP("morvelian_MainWindows",
                      "Portable Document Format (*.pdf);;All Files (*)"),
    QT_TRANSLATE_NOOP("morvelian_MainWindows", "Writing the PDF report..."),
    QT_TRANSLATE_NOOP("morvelian_MainWindows",
                      "Ops! Something wrong writing PDF file")};

QString trWindow(const char *text) {
  return QCoreApplication::translate("morvelian_MainWindows", text);
}

// Draws the chosen pictures into the folder, one progress step each. False
// on Cancel or when a picture cannot be drawn or written (its path in
// `failedPicture`). A trace picture's file is written while the next
// picture is drawn; its view is a widget, made here.
bool drawPictures(const std::vector<PictureStep> &steps, ReportFormat format,
                  const PictureSources &sources, const ReportProgress &progress,
                  int total, ReportPictures &pictures,
                  std::string &failedPicture) {
  // The bar shows its steps before the first picture is drawn.
  if (!progress(0, total))
    return false;
  const ReportLayout layout = reportLayout(format);
  PictureFileBehind traceFiles;
  const auto failedAt = [&failedPicture](const std::string &path) {
    failedPicture = path;
    return false;
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const PictureStep &step = steps[i];
    if (step.kind == kTracePicture) {
      const QImage picture = tracePicture(
          sources.document, step.shot, layout.chartSize,
          layout.chartSize.height(), sources.logger, layout.pictureWatermark);
      if (!traceFiles.start(picture, QString::fromStdString(step.path)))
        return failedAt(traceFiles.failedPath().toStdString());
      if (picture.isNull())
        return failedAt(step.path);
    } else if (!traceFiles.finish()) {
      return failedAt(traceFiles.failedPath().toStdString());
    } else if (!drawPicture(step, format, sources)) {
      return failedAt(step.path);
    }
    addPicture(pictures, step);
    if (!progress(int(i) + 1, total)) {
      traceFiles.finish();
      return false;
    }
  }
  if (!traceFiles.finish())
    return failedAt(traceFiles.failedPath().toStdString());
  return true;
}

void showReportFailure(morvelian_MainWindows &window,
                       const ReportRequest &request, const std::string &path,
                       const std::string &error) {
  window.logger->log("Saving : " + path + " ... FAILED. " + error, 1);
  QMessageBox::critical(
      &window, QCoreApplication::translate("morvelian_MainWindows", "Error"),
      trWindow(request.failureText) + "\n" + QString::fromStdString(error));
}

void writeReport(morvelian_MainWindows &window, const ReportRequest &request) {
  window.logger->log(request.commandName, 0);
  vtkViewer *view = window.ui->vtk_widget;
  auto dialog =
      std::make_unique<selectExport>(window.exportBackgroundColor, &window);
  dialog->setReportMode();
  offerAvailablePictures(*dialog, window.tomoDoc, *view);
  // The dialog starts from the options the user chose last: OK stores what
  // it shows, so a default shown here would overwrite the saved choice.
  dialog->setExportHorizontalColorBar(window.settings.savePngHColorbar);
  dialog->setFontScaleFactor(window.exportFontScale);
  if (dialog->exec() != QDialog::Accepted)
    return;
  const ExportChoices choices = exportChoices(*dialog);
  dialog.reset();
  window.exportBackgroundColor = choices.background;
  window.exportFontScale = choices.fontScale;
  window.exportNumberOfLabels = choices.numberOfLabels;
  window.settings.savePngHColorbar = choices.horizontalColorBar;
  window.writeSettingsFile();
  view->setNumberOfContourLabels(window.exportNumberOfLabels);

  const QString file = askSaveFileName(
      &window, trWindow(request.dialogTitle),
      QString::fromStdString(window.readHistoryFile()),
      trWindow(request.fileFilter));
  if (file.isEmpty())
    return;
  const std::string path = file.toStdString();
  window.saveHistoryFile(QFileInfo(file).absolutePath().toStdString());
  window.logger->log("Saving : " + path + " ... ", 0);

  // The pictures live in a folder of this report's own, gone when it ends.
  const ReportWorkFolder folder(window.tempFolder);
  if (!folder.isValid()) {
    showReportFailure(window, request, path,
                      folder.errorString().toStdString());
    return;
  }
  const std::vector<PictureStep> steps =
      pictureSteps(choices, window.tomoDoc, folder);
  PictureSources sources;
  sources.view = view;
  sources.document = &window.tomoDoc;
  sources.logger = window.logger;
  sources.choices = choices;
  sources.contourLabels = window.exportNumberOfLabels;

  ReportProgressDialog progressDialog(&window, trWindow(request.progressLabel));
  const ReportProgress progress = progressDialog.progress();
  const int pictureCount = int(steps.size());
  ReportPictures pictures;
  pictures.picturesWithoutWatermark =
      reportLayout(request.format).pictureWatermark == PictureWatermark::LeftOut;
  std::string failedPicture;
  if (!drawPictures(steps, request.format, sources, progress, pictureCount + 1,
                    pictures, failedPicture)) {
    if (!failedPicture.empty())
      showReportFailure(
          window, request, path,
          QCoreApplication::translate("morvelian_MainWindows",
                                      "The picture %1 could not be drawn.")
              .arg(QString::fromStdString(failedPicture))
              .toStdString());
    else
      window.logger->log("Saving : " + path + " ... CANCELLED.", 0);
    return;
  }
  // The writer's steps share out the last step of the bar, so that it only
  // moves forward.
  const ReportProgress writerProgress = [&](int done, int total) {
    const int scale = 1000;
    const int share = total > 0 ? done * scale / total : scale;
    return progress(pictureCount * scale + share, (pictureCount + 1) * scale);
  };
  // The pages are laid out and compressed beside the event loop; the
  // document does not change meanwhile, since the progress window is modal.
  std::string error;
  const TomoDocument &document = window.tomoDoc;
  const ReportStatus status = writeReportBesideTheEventLoop(
      [&](const ReportProgress &steps) {
        return request.format == ReportFormat::Odt
                   ? writeOdtReport(path, document, pictures, error, steps)
                   : writePdfReport(path, document, pictures, error, steps);
      },
      writerProgress);
  if (status == ReportStatus::Written)
    window.logger->log("Saving : " + path + " ... COMPLETED.", 0);
  else if (status == ReportStatus::Cancelled)
    window.logger->log("Saving : " + path + " ... CANCELLED.", 0);
  else
    showReportFailure(window, request, path, error);
}

} // namespace

void morvelian_MainWindows::on_actionODT_triggered() {
  writeReport(*this, kOdtReport);
}

void morvelian_MainWindows::on_actionPDF_triggered() {
  writeReport(*this, kPdfReport);
}

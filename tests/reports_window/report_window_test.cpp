// The ODT and PDF reports through the real main window on the field line:
// the action triggered, the options dialog, the file dialog and the progress
// dialog answered as the user would; the files read back by bsdtar and the
// poppler tools.
#include "export/pdf_report.h"
#include "export/result_pictures.h"
#include "pictures_window/picture_survey.h"
#include "pictures_window/progress_paint_watch.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QDirIterator>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QTransform>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <tuple>

namespace {

#define REQUIRE_FIELD_SURVEY()                                                 \
  if (!field_survey::available())                                              \
  FAIL() << "field data missing"

const QString kReportTitle =
    QStringLiteral("Set images to be included in the document");

ModalScript::Step chooseReportPictures(QStringList keep,
                                       QStringList *offered = nullptr) {
  return choosePictures(keep, offered, kReportTitle);
}

// Standard output of a shell command.
QString runCommand(const QString &command) {
  std::unique_ptr<FILE, int (*)(FILE *)> pipe(
      popen(command.toLocal8Bit().constData(), "r"), pclose);
  QByteArray output;
  if (!pipe)
    return QString();
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
    output.append(buffer, qsizetype(n));
  return QString::fromLocal8Bit(output);
}

QString quoted(const QString &path) { return "'" + path + "'"; }

// The page sizes pdfinfo reports, rounded to whole points ("1684x1191").
QStringList pdfPageSizes(const QString &pdf) {
  const QString info =
      runCommand("pdfinfo -f 1 -l 1000 " + quoted(pdf) + " 2>/dev/null");
  QStringList sizes;
  static const QRegularExpression pageSize(
      R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  for (auto match = pageSize.globalMatch(info); match.hasNext();) {
    const auto m = match.next();
    sizes << QString("%1x%2")
                 .arg(qRound(m.captured(1).toDouble()))
                 .arg(qRound(m.captured(2).toDouble()));
  }
  return sizes;
}

// The report folders the work folder holds (each report's pictures live in
// one).
QStringList reportWorkFolders(const morvelian_MainWindows &window) {
  return QDir(QString::fromStdString(window.tempFolder))
      .entryList({"report-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

void expectCompletedLog(const morvelian_MainWindows &window,
                        const QString &file) {
  const std::string log = readFile(window.logFilePath);
  EXPECT_NE(log.find("Saving : " + file.toStdString() + " ... COMPLETED."),
            std::string::npos);
  EXPECT_EQ(log.find("ERROR"), std::string::npos);
}

// The pictures drawn so far into the report folders of the work folder.
int reportPicturesWritten(const morvelian_MainWindows &window) {
  int count = 0;
  const QDir work(QString::fromStdString(window.tempFolder));
  for (const QString &folder : reportWorkFolders(window))
    for (QDirIterator it(work.filePath(folder), QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext(); it.next())
      ++count;
  return count;
}

const QString kAPicturePage = QStringLiteral("1684x1191");
const QString kATablePage = QStringLiteral("1684x2384");

TEST_F(MainWindowTest, OdtReportHoldsOnePictureEntryPerChosenPicture) {
  REQUIRE_FIELD_SURVEY();
  ASSERT_TRUE(showWindow(*window));
  ASSERT_TRUE(loadFieldShots(*window));
  invertAndShowProfile(*window);
  const QString file = freshFolder(home, "odt") + "/report.odt";
  QStringList offered;
  ModalScript script(
      {chooseReportPictures({"checkTT", "checkTraces", "checkProfRays"},
                            &offered),
       chooseFile(file)},
      60000);
  window->ui->actionODT->trigger();
  ASSERT_TRUE(script.finished());
  EXPECT_TRUE(offered.contains("checkProfRays"));

  const QStringList entries =
      runCommand("bsdtar -tf " + quoted(file)).split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(entries.contains("mimetype"));
  EXPECT_TRUE(entries.contains("content.xml"));
  // The chart, one trace picture per shot, the profile with rays.
  EXPECT_EQ(entries.filter(QRegularExpression("^Pictures/.+")).size(),
            1 + 9 + 1)
      << entries.join(' ').toStdString();
  EXPECT_EQ(readFile(window->historyFilePath),
            QFileInfo(file).absolutePath().toStdString());
  expectCompletedLog(*window, file);
  EXPECT_TRUE(reportWorkFolders(*window).isEmpty());
}

TEST_F(MainWindowTest, PdfReportHasPicturePagesThenTablePages) {
  REQUIRE_FIELD_SURVEY();
  ASSERT_TRUE(showWindow(*window));
  ASSERT_TRUE(loadFieldShots(*window));
  invertAndShowProfile(*window);
  const QString file = freshFolder(home, "pdf") + "/report.pdf";
  // Only the profile with rays: an empty chart page, an empty profile page,
  // the rays picture, then the table.
  ModalScript script(
      {chooseReportPictures({"checkProfRays"}), chooseFile(file)}, 60000);
  window->ui->actionPDF->trigger();
  ASSERT_TRUE(script.finished());
  const QStringList pages = pdfPageSizes(file);
  ASSERT_GE(pages.size(), 4) << pages.join(' ').toStdString();
  EXPECT_EQ(pages.mid(0, 3),
            QStringList({kAPicturePage, kAPicturePage, kAPicturePage}));
  for (const QString &page : pages.mid(3))
    EXPECT_EQ(page, kATablePage);
  expectCompletedLog(*window, file);
  EXPECT_TRUE(reportWorkFolders(*window).isEmpty());
}

TEST_F(MainWindowTest, PdfReportOfChartAndTraces) {
  REQUIRE_FIELD_SURVEY();
  ASSERT_TRUE(loadFieldShots(*window));
  const QString file = freshFolder(home, "pdf_traces") + "/report.pdf";
  ModalScript script(
      {chooseReportPictures({"checkTT", "checkTraces"}), chooseFile(file)});
  window->ui->actionPDF->trigger();
  ASSERT_TRUE(script.finished());
  const QStringList pages = pdfPageSizes(file);
  // Chart, nine trace pages, the empty profile page, then the table.
  ASSERT_GE(pages.size(), 12) << pages.join(' ').toStdString();
  for (const QString &page : pages.mid(0, 11))
    EXPECT_EQ(page, kAPicturePage);
  for (const QString &page : pages.mid(11))
    EXPECT_EQ(page, kATablePage);
  const QString images = runCommand("pdfimages -list " + quoted(file));
  // The chart and the nine trace pictures (stored turned a quarter when
  // that deflates smaller), and on the chart's and each trace page the
  // watermark layer with its soft mask, one object for all ten pages.
  EXPECT_EQ(images.count(QRegularExpression(
                R"(\simage\s+(3332\s+2356|2356\s+3332)\s)")),
            10 + 10)
      << images.toStdString();
  QSet<QString> layers;
  QRegularExpressionMatchIterator masks =
      QRegularExpression(R"(\ssmask\s+3332\s+2356(\s+\S+){5}\s+(\d+)\s)")
          .globalMatch(images);
  int maskedPages = 0;
  for (; masks.hasNext(); ++maskedPages)
    layers.insert(masks.next().captured(2));
  EXPECT_EQ(maskedPages, 10) << images.toStdString();
  EXPECT_EQ(layers.size(), 1);
  const QSize size = pdfPictureSize();
  // The chart's page stores the chart without a watermark of its own.
  const QString chartPrefix = QFileInfo(file).absolutePath() + "/page1";
  runCommand("pdfimages -f 1 -l 1 -png " + quoted(file) + " " +
             quoted(chartPrefix));
  QImage chart = QImage(chartPrefix + "-000.png");
  if (chart.size() == size.transposed())
    chart = chart.transformed(QTransform().rotate(-90));
  EXPECT_EQ(chart.convertToFormat(QImage::Format_RGB32),
            travelTimeChartPicture(&window->tomoDoc, size, size.height(),
                                   false, false, 1.0,
                                   PictureWatermark::LeftOut));
  // The first trace page stores the first shot's picture without the
  // watermark, exactly as the trace view draws it, turned a quarter (its
  // traces deflate smaller so).
  const QString prefix = QFileInfo(file).absolutePath() + "/page2";
  runCommand("pdfimages -f 2 -l 2 -png " + quoted(file) + " " + quoted(prefix));
  const QImage stored = QImage(prefix + "-000.png");
  ASSERT_EQ(stored.size(), size.transposed());
  EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32)
                .transformed(QTransform().rotate(-90)),
            tracePicture(&window->tomoDoc, 0, size, size.height(), nullptr,
                         PictureWatermark::LeftOut));
}

TEST_F(MainWindowTest, ReportCancelledInTheFileDialogWritesNothing) {
  REQUIRE_FIELD_SURVEY();
  ASSERT_TRUE(loadFieldShots(*window));
  window->saveHistoryFile(home + "/before");
  const QString folder = freshFolder(home, "cancelled");
  for (QAction *action : {window->ui->actionODT, window->ui->actionPDF}) {
    SCOPED_TRACE(action->objectName().toStdString());
    {
      ModalScript script(
          {chooseReportPictures({"checkTT", "checkTraces"}), cancelDialog()});
      action->trigger();
      EXPECT_TRUE(script.finished());
    }
    {
      ModalScript script({cancelDialog()});
      action->trigger();
      EXPECT_TRUE(script.finished());
    }
  }
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(readFile(window->historyFilePath), home + "/before");
  EXPECT_TRUE(reportWorkFolders(*window).isEmpty());
}

TEST_F(MainWindowTest, ReportCancelledInTheProgressDialogLeavesNoFile) {
  REQUIRE_FIELD_SURVEY();
  ASSERT_TRUE(showWindow(*window));
  ASSERT_TRUE(loadFieldShots(*window));
  for (const auto &[action, name] :
       {std::pair{window->ui->actionODT, "report.odt"},
        std::pair{window->ui->actionPDF, "report.pdf"}}) {
    SCOPED_TRACE(name);
    const QString file = freshFolder(home, "progress") + "/" + name;
    // Presses Cancel once a few trace pictures are drawn, and looks at
    // the report's picture folder meanwhile.
    bool cancelled = false;
    int foldersWhileRunning = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *progress = qobject_cast<QProgressDialog *>(widget))
          if (progress->isVisible() && progress->value() >= 3 && !cancelled) {
            EXPECT_TRUE(progress->isModal());
            foldersWhileRunning = int(reportWorkFolders(*window).size());
            cancelled = true;
            progress->findChild<QPushButton *>()->click();
          }
    });
    watcher.start();
    ModalScript script(
        {chooseReportPictures({"checkTT", "checkTraces"}), chooseFile(file)});
    action->trigger();
    watcher.stop();
    ASSERT_TRUE(script.finished());
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(foldersWhileRunning, 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(
        QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(reportWorkFolders(*window).isEmpty());
    EXPECT_EQ(readFile(window->logFilePath).find("COMPLETED"),
              std::string::npos);
  }
}

TEST_F(MainWindowTest, ReportProgressIsOnScreenBeforeTheFirstPicture) {
  REQUIRE_FIELD_SURVEY();
  ASSERT_TRUE(showWindow(*window)) << "the main window never appeared";
  ASSERT_TRUE(loadFieldShots(*window));
  for (const auto &[action, typed, label] :
       {std::tuple{window->ui->actionODT, "report1.odt",
                   "Writing the ODT report..."},
        std::tuple{window->ui->actionPDF, "report1.pdf",
                   "Writing the PDF report..."}}) {
    SCOPED_TRACE(typed);
    const QString folder = freshFolder(home, "typed");
    ProgressPaintWatch watch([&] {
      return reportPicturesWritten(*window) +
             int(QDir(folder).entryList(QDir::Files).size());
    });
    // The name is typed without its extension.
    ModalScript script({chooseReportPictures({"checkTT", "checkTraces"}),
                        chooseFile(folder + "/report1")});
    action->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{typed});
    expectCompletedLog(*window, folder + "/" + typed);

    // Painted with its text while no picture was drawn yet ...
    EXPECT_TRUE(watch.labelPainted);
    EXPECT_TRUE(watch.exposedAtFirstPaint);
    EXPECT_EQ(watch.firstLabel, label);
    EXPECT_EQ(watch.filesAtFirstPaint, 0);
    // ... and the bar moved on as the chart, the nine traces and the pages
    // were written.
    EXPECT_GE(watch.barValues.size(), 10u);
    EXPECT_TRUE(
        std::is_sorted(watch.barValues.begin(), watch.barValues.end()));
    // The bar only moves forward, the writer's pages included, and ends full.
    EXPECT_TRUE(
        std::is_sorted(watch.barShares.begin(), watch.barShares.end()));
    ASSERT_FALSE(watch.barShares.empty());
    EXPECT_EQ(watch.barShares.back(), 1.0);
  }
}

} // namespace

namespace {

// What the report's options dialog showed of the colour bar and font scale;
// OK with the pictures as offered.
ModalScript::Step readReportOptions(bool *horizontalBar, double *fontScale) {
  return [horizontalBar, fontScale](QWidget *modal) {
    ASSERT_EQ(modal->windowTitle(), kReportTitle);
    auto *bar = modal->findChild<QCheckBox *>("horizontalBarCB");
    auto *scale = modal->findChild<QDoubleSpinBox *>("fontScaleSpinBox");
    ASSERT_TRUE(bar && scale);
    *horizontalBar = bar->isChecked();
    *fontScale = scale->value();
    modal->findChild<QDialogButtonBox *>("buttonBox")
        ->button(QDialogButtonBox::Ok)
        ->click();
  };
}

} // namespace

// Both reports' options dialog starts from the saved colour-bar choice and
// the font scale in use; OK without a change leaves both as they were.
TEST_F(MainWindowTest, ReportOptionsStartFromTheSavedChoices) {
  REQUIRE_FIELD_SURVEY();
  ASSERT_TRUE(loadFieldShots(*window));
  for (QAction *action : {window->ui->actionODT, window->ui->actionPDF})
    for (const bool saved : {false, true}) {
      SCOPED_TRACE(action->objectName().toStdString() +
                   (saved ? " bar saved on" : " bar saved off"));
      window->settings.savePngHColorbar = saved;
      window->writeSettingsFile();
      window->exportFontScale = saved ? 1.5 : 0.75;
      bool shownBar = !saved;
      double shownScale = 0.0;
      ModalScript script({readReportOptions(&shownBar, &shownScale),
                          cancelDialog()});
      action->trigger();
      ASSERT_TRUE(script.finished());
      EXPECT_EQ(shownBar, saved);
      EXPECT_DOUBLE_EQ(shownScale, saved ? 1.5 : 0.75);
      EXPECT_EQ(window->settings.savePngHColorbar, saved);
      EXPECT_DOUBLE_EQ(window->exportFontScale, saved ? 1.5 : 0.75);
      const std::string file = readFile(window->settingsFilePath);
      EXPECT_NE(file.find(std::string("<savePngHColorbar>") +
                          (saved ? "true" : "false") + "</savePngHColorbar>"),
                std::string::npos)
          << file;
    }
}

// The picture set through the real main window on the field line: the
// action triggered, the options dialog, folder chooser and questions answered
// as the user would.
#include "picture_survey.h"
#include "progress_paint_watch.h"

#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>

namespace {

// Fails the test, rather than skipping it, when the field data is absent. The macro expands to a
// bare if whose body is FAIL(), which returns from the test function, so nothing after it runs.
#define REQUIRE_FIELD_SURVEY()                                                                                         \
    if (!field_survey::available())                                                                                    \
    FAIL() << "field data missing"

// The ten profile view files, ordered so that mid(0, 4) matches the four boxes of the first
// profile test and mid(4) matches the six of the second. The per-folder file count relies on each
// split matching its boxes.
const QStringList kProfileFiles = {"profile.png",
                                   "profile_rays.png",
                                   "profile_isolines.png",
                                   "profile_isolines_filled.png",
                                   "profile_vertical_gradient.png",
                                   "profile_laplacian_gradient.png",
                                   "profile_gradient_rays.png",
                                   "profile_laplacian_gradient_rays.png",
                                   "profile_gradient_isolines.png",
                                   "profile_laplacian_isolines.png"};

// Names trace_0 up to trace_{count-1}, numbered from zero. With count 9 this gives trace_0 to
// trace_8, one per field shot.
QStringList traceFiles(int count)
{
    QStringList names;
    for (int shot = 0; shot < count; ++shot)
        names << QString("trace_%1.png").arg(shot);
    return names;
}

// The size of a valid PNG file; an empty size when it is not one.
QSize pngSize(const QString& path)
{
    // Checks the format before reading, so a non-PNG file, such as the "old" text that
    // writeOldFile leaves, yields an empty size and fails the size checks.
    QImageReader reader(path);
    if (reader.format() != "png")
        return QSize();
    const QImage image = reader.read();
    return image.isNull() ? QSize() : image.size();
}

void writeOldFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
}

// Gives an empty string when the file cannot be opened, so a missing file never compares equal to
// "old".
QString contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Every picture is offered after an inversion with isolines on screen; the
// chosen profile views (their boxes and files) are written, the screen is
// left as it was. The ten views are split over two tests to keep each short.
void writeProfileViews(morvelian_MainWindows& window, const std::string& home, const QStringList& boxes,
                       const QStringList& files)
{
    // Order matters here. The window is shown, the shots are loaded, the inversion is run and the
    // isolines are put on screen before the reference image is taken, which the final comparison
    // then checks against.
    ASSERT_TRUE(showWindow(window));
    ASSERT_TRUE(loadFieldShots(window));
    invertAndShowProfile(window);
    showVelocityIsolines(window);
    vtkViewer* view = window.ui->vtk_widget;
    const QImage screenBefore = view->renderToImage(400, 300);

    const QString folder = freshFolder(home, "profile_views");
    QStringList offered;
    ModalScript script({choosePictures(boxes, &offered), chooseFolder(folder)}, 60000);
    window.ui->actionImages->trigger();
    ASSERT_TRUE(script.finished());
    // Twelve boxes: the ten profile views plus the chart and traces boxes that are offered even
    // before an inversion.
    EXPECT_EQ(offered.size(), 12);

    for (const QString& name : files) {
        const QSize size = pngSize(folder + "/Figure_" + name);
        EXPECT_FALSE(size.isEmpty()) << name.toStdString();
        EXPECT_LE(size.width(), 4096 + 120) << name.toStdString();
    }
    // Only the chosen views are written. choosePictures unchecks every other enabled box,
    // including the chart and the traces.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), files.size());

    // The folder is remembered, the command logged, nothing failed.
    EXPECT_EQ(readFile(window.historyFilePath), folder.toStdString());
    EXPECT_NE(readFile(window.logFilePath).find("morvelian_MainWindows::on_actionImages_triggered"),
              std::string::npos);
    EXPECT_EQ(readFile(window.logFilePath).find("ERROR"), std::string::npos);
    // The screen shows what it showed.
    EXPECT_EQ(view->showType, 2);
    EXPECT_TRUE(view->renderToImage(400, 300) == screenBefore);
}

TEST_F(MainWindowTest, PictureSetWritesTheVelocityProfileViews)
{
    REQUIRE_FIELD_SURVEY();
    writeProfileViews(*window, home, {"checkProf", "checkProfRays", "checkProfIsolines", "checkProfIsolinesFilled"},
                      kProfileFiles.mid(0, 4));
}

TEST_F(MainWindowTest, PictureSetWritesTheGradientAndLaplacianViews)
{
    REQUIRE_FIELD_SURVEY();
    writeProfileViews(*window, home,
                      {"checkProfGradient", "checkProfLaplacian", "checkProfGradientRays", "checkProfLaplacianRays",
                       "checkProfGradientIsolines", "checkProfLaplacianIsolines"},
                      kProfileFiles.mid(4));
}

TEST_F(MainWindowTest, PictureSetWritesTheChartAndOneTracePicturePerShot)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(loadFieldShots(*window));
    const QString folder = freshFolder(home, "chart_and_traces");
    QStringList offered;
    // An empty keep list leaves every offered box as it is. Sorting the offered names makes the
    // comparison independent of the dialog's child order.
    ModalScript script({choosePictures({}, &offered), chooseFolder(folder)});
    window->ui->actionImages->trigger();
    ASSERT_TRUE(script.finished());
    offered.sort();
    EXPECT_EQ(offered, QStringList({"checkTT", "checkTraces"}));
    EXPECT_EQ(pngSize(folder + "/Figure_traveltimes.png"), QSize(2000, 1666));
    for (const QString& name : traceFiles(9))
        EXPECT_EQ(pngSize(folder + "/Figure_" + name), QSize(2000, 1666)) << name.toStdString();
    // One chart plus nine trace pictures, and no profile files, because no grid or inversion
    // exists.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1 + 9);
}

TEST_F(MainWindowTest, PictureSetAsksBeforeReplacingFiles)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(loadFieldShots(*window));
    using Button = QMessageBox::StandardButton;
    // The existing files hold "old" before the run. The answers are consumed in order, one per
    // question, and the questions come in shot order. In the second case, trace_1 gets Yes and
    // trace_3 gets Cancel: traces 0 to 2 are written, trace_3 keeps "old", and traces 4 to 8 are
    // never written.
    struct Case {
        const char* name;
        QStringList existing;
        std::vector<Button> answers;
        QStringList keptOld;   // still hold the old content
        QStringList missing;   // not written
    } cases[] = {
        {"No skips only that file", {"trace_0.png", "trace_4.png"}, {QMessageBox::No, QMessageBox::Yes},
         {"trace_0.png"}, {}},
        {"Cancel at the second question leaves the first written", {"trace_1.png", "trace_3.png"},
         {QMessageBox::Yes, QMessageBox::Cancel}, {"trace_3.png"},
         {"trace_4.png", "trace_5.png", "trace_6.png", "trace_7.png", "trace_8.png"}},
        {"Yes to All asks no more", {"trace_2.png", "trace_5.png", "trace_8.png"}, {QMessageBox::YesToAll}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // freshFolder empties the folder again, so each case starts with only its own existing
        // files.
        const QString folder = freshFolder(home, "replace");
        for (const QString& name : c.existing)
            writeOldFile(folder + "/Figure_" + name);
        std::vector<ModalScript::Step> steps = {choosePictures({"checkTraces"}), chooseFolder(folder)};
        for (Button answer : c.answers)
            steps.push_back(answerReplace(answer));
        ModalScript script(steps);
        window->ui->actionImages->trigger();
        EXPECT_TRUE(script.finished());
        // Each step consumed one dialog title. An equal count means no replace question appeared
        // beyond the scripted answers, which is what the Yes to All case depends on.
        EXPECT_EQ(script.seenTitles().size(), steps.size());  // no question beyond the script
        for (const QString& name : traceFiles(9)) {
            const QString path = folder + "/Figure_" + name;
            if (c.keptOld.contains(name))
                EXPECT_EQ(contents(path), "old") << name.toStdString();
            else if (c.missing.contains(name))
                EXPECT_FALSE(QFileInfo::exists(path)) << name.toStdString();
            else
                EXPECT_EQ(pngSize(path), QSize(2000, 1666)) << name.toStdString();
        }
    }
}

TEST_F(MainWindowTest, PictureSetCancelledWritesNothing)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(loadFieldShots(*window));
    // Records a known history value, so the final check can show that neither cancel remembered
    // the folder.
    window->saveHistoryFile(home + "/before");
    const QString folder = freshFolder(home, "cancelled");
    {
        // The first run is cancelled at the folder chooser and the second at the options dialog.
        // Neither may write a file.
        ModalScript script({choosePictures({"checkTraces", "checkTT"}), cancelDialog()});
        window->ui->actionImages->trigger();
        EXPECT_TRUE(script.finished());
    }
    {
        ModalScript script({cancelDialog()});
        window->ui->actionImages->trigger();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(readFile(window->historyFilePath), home + "/before");
}

TEST_F(MainWindowTest, PictureSetOffersNoProfileBeforeAnInversion)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(loadFieldShots(*window));
    // A grid without an inversion still leaves every profile box disabled.
    buildFieldGrid(*window);
    ASSERT_NE(window->tomoDoc.grid, nullptr);
    QStringList offered;
    ModalScript script({choosePictures({"checkTT"}, &offered), cancelDialog()});
    window->ui->actionImages->trigger();
    EXPECT_TRUE(script.finished());
    offered.sort();
    EXPECT_EQ(offered, QStringList({"checkTT", "checkTraces"}));
}

TEST_F(MainWindowTest, PictureSetCancelStopsAfterTheCurrentPicture)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(showWindow(*window));
    ASSERT_TRUE(loadFieldShots(*window));
    const QString folder = freshFolder(home, "progress");
    // Presses Cancel once the progress dialog stands at the third picture.
    int cancelledAt = -1;
    // Polls every 5 ms while trigger() is running its modal loops. The cancelledAt < 0 guard means
    // Cancel is pressed only once.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget))
                if (progress->isVisible() && progress->value() >= 3 && cancelledAt < 0) {
                    EXPECT_TRUE(progress->isModal());
                    cancelledAt = progress->value();
                    // The progress dialog's first QPushButton child is taken as its Cancel button.
                    progress->findChild<QPushButton*>()->click();  // as the user presses Cancel
                }
    });
    watcher.start();
    ModalScript script({choosePictures({"checkTraces"}), chooseFolder(folder)});
    window->ui->actionImages->trigger();
    watcher.stop();
    ASSERT_TRUE(script.finished());
    ASSERT_GE(cancelledAt, 3);
    ASSERT_LT(cancelledAt, 9);
    // The picture under way when Cancel came is finished (its file is written
    // while the window turns); no further picture is begun.
    const QStringList written = QDir(folder).entryList(QDir::Files);
    // Cancelling at value 3 allows 3 or 4 files. The picture in progress may or may not have been
    // saved when the click landed, but no further picture is begun.
    EXPECT_GE(written.size(), cancelledAt);
    EXPECT_LE(written.size(), cancelledAt + 1);
    for (const QString& name : written)
        EXPECT_EQ(pngSize(folder + "/" + name), QSize(2000, 1666)) << name.toStdString();
}

TEST_F(MainWindowTest, PictureSetReportsWhatCouldNotBeWritten)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(loadFieldShots(*window));
    const QString folder = freshFolder(home, "unwritable");
    // A folder in place of the third trace picture: that file cannot be written.
    QDir().mkpath(folder + "/Figure_trace_2.png");
    QString error;
    ModalScript script({choosePictures({"checkTraces", "checkTT"}), chooseFolder(folder),
                        answerReplace(QMessageBox::Yes), readMessageBox(&error)});
    window->ui->actionImages->trigger();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.seenTitles().back(), "Error");
    EXPECT_NE(error.indexOf("Figure_trace_2.png"), -1) << error.toStdString();
    // Only the failed file is reported, and writing continues past it. The chart and the other
    // traces are written with full size.
    EXPECT_EQ(error.indexOf("Figure_trace_3.png"), -1);
    EXPECT_EQ(pngSize(folder + "/Figure_traveltimes.png"), QSize(2000, 1666));
    for (int shot : {0, 1, 3, 8})
        EXPECT_EQ(pngSize(folder + QString("/Figure_trace_%1.png").arg(shot)), QSize(2000, 1666)) << shot;
    EXPECT_NE(readFile(window->logFilePath).find("ERROR : The picture " + folder.toStdString() + "/Figure_trace_2.png"),
              std::string::npos);
}

TEST_F(MainWindowTest, PictureSetProgressIsOnScreenBeforeTheFirstPicture)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(showWindow(*window)) << "the main window never appeared";
    ASSERT_TRUE(loadFieldShots(*window));
    const QString folder = freshFolder(home, "painted");
    // The watcher counts the files in the folder at the moment the progress dialog is first
    // painted.
    ProgressPaintWatch watch([&folder] { return int(QDir(folder).entryList(QDir::Files).size()); });
    ModalScript script({choosePictures({"checkTT", "checkTraces"}), chooseFolder(folder)});
    window->ui->actionImages->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1 + 9);

    // Painted with its text while no picture was written yet, then moved on
    // picture by picture.
    EXPECT_TRUE(watch.labelPainted);
    EXPECT_TRUE(watch.exposedAtFirstPaint);
    EXPECT_TRUE(watch.firstLabel.startsWith("Writing ")) << watch.firstLabel.toStdString();
    EXPECT_EQ(watch.filesAtFirstPaint, 0);
    // At least one bar value per picture: one chart plus nine traces. is_sorted accepts repeated
    // values, so the bar may stay on a value but never goes back.
    EXPECT_GE(watch.barValues.size(), 10u);
    EXPECT_TRUE(std::is_sorted(watch.barValues.begin(), watch.barValues.end()));
}

} // namespace

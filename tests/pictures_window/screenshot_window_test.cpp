// The screenshot command through the real main window: the profile at the
// chosen scale, the travel-time chart, nothing on the traces tab.
#include "picture_survey.h"

#include "document/logger.h"
#include "traces/shot_colors.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include "common/event_loop_probes.h"
#include "views/picture_rendering.h"
#include "views/picture_tiles.h"
#include <optional>
#include <vtkGenericOpenGLRenderWindow.h>

namespace {

// Used as the first statement of a test body: when the field survey is not available the test
// fails and returns at once rather than being skipped.
#define REQUIRE_FIELD_SURVEY()                                                                                         \
    if (!field_survey::available())                                                                                    \
    FAIL() << "field data missing"

// Qt's own save dialog: types the name in the folder and accepts.
ModalScript::Step saveAs(const QString& folder, const QString& name)
{
    // Folder and name are captured by value because the step runs later, when the command opens
    // its modal. A wrong title is reported, but the name is still typed.
    return [folder, name](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Save Screenshot"));
        typeIntoFileDialog(modal, folder, name);
    };
}

ModalScript::Step chooseScale(double scale)
{
    // ASSERT_NE returns from this lambda only, so a missing spin box fails the test without the
    // dialog being accepted. The modal is taken to be a QDialog.
    return [scale](QWidget* modal) {
        auto* spin = modal->findChild<QDoubleSpinBox*>("screenshot_scale_SpinBox");
        ASSERT_NE(spin, nullptr) << modal->windowTitle().toStdString();
        spin->setValue(scale);
        qobject_cast<QDialog*>(modal)->accept();
    };
}

// Runs the inversion, shows the profile tab and gives the size of its view.
QSize showInvertedProfile(morvelian_MainWindows& w)
{
    // Setting the tab does not emit tabBarClicked, so its handler is called by hand. processEvents
    // then lets the view lay out and render before its size is read.
    invertAndShowProfile(w);
    w.ui->tabWidget->setCurrentIndex(2);
    w.on_tabWidget_tabBarClicked(2);
    QApplication::processEvents();
    // The size is taken from the render window, the same pixels that renderToImage and the
    // expected screenshot sizes are measured in.
    const int* actual = w.ui->vtk_widget->renderWindow()->GetActualSize();
    return QSize(actual[0], actual[1]);
}

// A pixel counts when its red, green and blue each lie within 2 of the colour's, and alpha is
// ignored. For pure red, (254,1,0) counts and (252,0,0) does not.
long pixelsOf(const QImage& image, const QColor& colour)
{
    long count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2 &&
                     std::abs(c.blue() - colour.blue()) <= 2;
        }
    return count;
}

TEST_F(MainWindowTest, ScreenshotOfTheProfileAtTheChosenScale)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(showWindow(*window));
    ASSERT_TRUE(loadFieldShots(*window));
    vtkViewer* view = window->ui->vtk_widget;
    const QSize viewSize = showInvertedProfile(*window);
    ASSERT_FALSE(viewSize.isEmpty());
    // Rendered before any screenshot, so the last check can show that taking them left the view on
    // screen unchanged.
    const QImage before = view->renderToImage(viewSize.width(), viewSize.height());

    const QString folder = freshFolder(home, "screenshots");
    // The second name has no extension, and the check below appends .png, so the command is
    // expected to add it. Halving rounds down, so a width of 801 expects 400.
    struct Case {
        double scale;
        const char* name;
        QSize expected;
    } cases[] = {
        {2.0, "twice.png", viewSize * 2},
        {0.5, "half", QSize(viewSize.width() / 2, viewSize.height() / 2)},
    };
    for (const Case& c : cases) {
        // The steps are listed in the order the command is expected to open its modals: the save
        // dialog first, then the scale dialog.
        ModalScript script({saveAs(folder, c.name), chooseScale(c.scale)});
        window->ui->actionScreenshot->trigger();
        EXPECT_TRUE(script.finished());
        QString path = folder + "/" + c.name;
        // Matches the extension the command adds, so "half" is looked for as "half.png".
        if (!path.endsWith(".png"))
            path += ".png";
        // A missing file loads as a null image of size 0 x 0, so a screenshot that was not written
        // fails the size check.
        const QImage shot(path);
        EXPECT_EQ(shot.size(), c.expected) << c.scale;
    }
    // Cancel in the scale dialog: no screenshot.
    ModalScript script({saveAs(folder, "cancelled.png"), cancelDialog()});
    // The scale dialog is cancelled after a name was chosen, so no file may appear under that
    // name.
    window->ui->actionScreenshot->trigger();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(QFileInfo::exists(folder + "/cancelled.png"));
    // The history file is expected to hold the save folder alone, with no file name.
    EXPECT_EQ(readFile(window->historyFilePath), folder.toStdString());
    // QImage equality compares the pixels, so the view after the screenshots must match the one
    // before exactly.
    EXPECT_TRUE(view->renderToImage(viewSize.width(), viewSize.height()) == before);
}

TEST_F(MainWindowTest, ScreenshotOfTheTravelTimeChart)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(loadFieldShots(*window));
    invertAndShowProfile(*window);  // computed times for the chart
    window->ui->tabWidget->setCurrentIndex(1);
    const QString folder = freshFolder(home, "chart");
    // Each value of the setting writes under its own name, so the two charts are checked apart.
    for (bool twoColors : {true, false}) {
        window->settings.twoColors = twoColors;
        const QString name = twoColors ? "two_colours" : "shot_colours";
        // Only the save dialog is scripted: the chart is expected to ask for no scale.
        ModalScript script({saveAs(folder, name)});
        window->ui->actionScreenshot->trigger();
        EXPECT_TRUE(script.finished());
        // The name was typed without an extension, so the file may exist only with .png appended.
        EXPECT_FALSE(QFileInfo::exists(folder + "/" + name));
        const QImage chart(folder + "/" + name + ".png");
        // The chart has a fixed size whatever the window's size. A failed ASSERT ends the test
        // here, so the pixel counts never run on a null image.
        ASSERT_EQ(chart.size(), QSize(2000, 1666)) << twoColors;
        // Shot 101 (the first shot) is drawn in its colour only without the setting.
        const long firstShotColour = pixelsOf(chart, shotColor(0));
        // With the setting on, red is expected and the first shot's own colour absent; with it
        // off, the reverse. The 500-pixel threshold keeps stray shades from passing.
        const long red = pixelsOf(chart, Qt::red);
        if (twoColors) {
            EXPECT_EQ(firstShotColour, 0);
            EXPECT_GT(red, 500);
        } else {
            EXPECT_GT(firstShotColour, 500);
            EXPECT_EQ(red, 0);
        }
    }
}

TEST_F(MainWindowTest, ScreenshotOnTheTracesTabWritesNothing)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(loadFieldShots(*window));
    // Index 0 is the traces tab, where the command is expected to write nothing.
    window->ui->tabWidget->setCurrentIndex(0);
    // A known history value is written first, so the check below can tell that this tab's save
    // left the history alone.
    window->saveHistoryFile(home + "/before");
    const QString folder = freshFolder(home, "traces_tab");
    {
        // The block ends this script's life before the next one is made for the second trigger.
        ModalScript script({saveAs(folder, "traces.png")});
        window->ui->actionScreenshot->trigger();
        EXPECT_TRUE(script.finished());
    }
    // The folder must hold no file at all, neither under the typed name nor any other.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(readFile(window->historyFilePath), home + "/before");

    // Cancelling the save dialog leaves an empty name, which the command is expected to log
    // instead of writing.
    ModalScript cancelled({cancelDialog()});
    window->ui->actionScreenshot->trigger();
    EXPECT_TRUE(cancelled.finished());
    EXPECT_NE(readFile(window->logFilePath).find("Empty filename to be saved"), std::string::npos);
}

} // namespace

// The scale dialog says the size of the picture before it is written, as the
// scale is typed: "90" is taken as 9 (the largest scale is 10), and the size
// shown is that of 9; the size shown for the scale accepted is the one written.
TEST_F(MainWindowTest, ScreenshotScaleDialogSaysThePictureSizeAsTheScaleIsTyped)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(showWindow(*window));
    ASSERT_TRUE(loadFieldShots(*window));
    vtkViewer* view = window->ui->vtk_widget;
    const QSize viewSize = showInvertedProfile(*window);
    ASSERT_FALSE(viewSize.isEmpty());

    // These are filled in by the step while the scale dialog is open and checked after trigger()
    // returns.
    double typedScale = 0;
    QString atNinety, atTwo;
    auto typeScales = [&](QWidget* modal) {
        auto* spin = modal->findChild<QDoubleSpinBox*>("screenshot_scale_SpinBox");
        auto* size = modal->findChild<QLabel*>("pictureSize");
        ASSERT_NE(spin, nullptr);
        ASSERT_NE(size, nullptr) << "the dialog shows no picture size";
        // Focus plus a full selection make the typed keys replace the spin box's text instead of
        // adding to it.
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, "90");
        // The value is read right after the keys, so it is what the spin box made of "90".
        typedScale = spin->value();
        atNinety = size->text();
        spin->selectAll();
        QTest::keyClicks(spin, "2");
        // The label is read after typing 2, the scale the dialog is then accepted with.
        atTwo = size->text();
        qobject_cast<QDialog*>(modal)->accept();
    };
    const QString folder = freshFolder(home, "sized");
    ModalScript script({saveAs(folder, "sized.png"), typeScales});
    window->ui->actionScreenshot->trigger();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(typedScale, 9.0);
    // The expected label comes from the view's own size for 9, which can stay below nine times the
    // view's size.
    const QSize nine = view->screenshotSize(9.0);
    EXPECT_EQ(atNinety, QString("Picture: %1 x %2 pixels").arg(nine.width()).arg(nine.height()));
    // Below the GL's largest side the size is nine times the view's.
    if (std::max(viewSize.width(), viewSize.height()) * 9 <= largestOffScreenSide())
        EXPECT_EQ(nine, viewSize * 9);
    // The label for 2 must match the file as written: a 400 x 300 view gives 800 x 600 and
    // "Picture: 800 x 600 pixels".
    const QSize written = QImage(folder + "/sized.png").size();
    EXPECT_EQ(written, viewSize * 2);
    EXPECT_EQ(atTwo, QString("Picture: %1 x %2 pixels").arg(written.width()).arg(written.height()));
}

namespace {

// The stages of a large screenshot as its progress window shows them: the
// bar counts the tiles while they are rendered, and is busy while the file
// is written.
enum class ScreenshotStage { Rendering, Writing };

// Returns the dialog only while it is visible, so a poller sees null both before it shows and
// after it hides.
QProgressDialog* screenshotProgress(morvelian_MainWindows& w)
{
    auto* dialog = w.findChild<QProgressDialog*>("screenshotProgress");
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Writing is told by a maximum of 0, which makes the bar busy. Rendering is told by a value above
// 0 and below nine tenths of the maximum: with 10 tiles, 10*9/10 = 9, so values 1 to 8 count and 0
// and 9 do not.
bool inStage(QProgressDialog* dialog, ScreenshotStage stage)
{
    // A null dialog, which screenshotProgress gives while it is hidden, is in no stage.
    if (!dialog)
        return false;
    if (stage == ScreenshotStage::Writing)
        return dialog->maximum() == 0;
    return dialog->maximum() > 0 && dialog->value() > 0 && dialog->value() < dialog->maximum() * 9 / 10;
}

// Qt's own question about replacing the file the name names: Yes.
void replaceIt(QWidget* modal)
{
    // Any modal other than a message box fails the step with its description. Otherwise Yes is
    // clicked to replace the file.
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr) << ModalScript::describe(modal);
    box->button(QMessageBox::Yes)->click();
}

}  // namespace

// A screenshot of many tiles: its progress window paints while the tiles are
// rendered and while the file is written, and a Cancel in either stage leaves
// the file that was there as it was.
TEST_F(MainWindowTest, LargeScreenshotPaintsItsProgressAndItsCancelWritesNothing)
{
    REQUIRE_FIELD_SURVEY();
    ASSERT_TRUE(showWindow(*window));
    ASSERT_TRUE(loadFieldShots(*window));
    vtkViewer* view = window->ui->vtk_widget;
    const QSize viewSize = showInvertedProfile(*window);
    ASSERT_FALSE(viewSize.isEmpty());
    // Scale 6 must give a picture of at least four tiles; the assertion stops the test when the
    // view is too small for that.
    constexpr double kScale = 6.0;
    const QSize size = view->screenshotSize(kScale);
    ASSERT_GE(tilePlan(size, vtkViewer::kScreenshotTileSide).count(), 4) << size.width() << " x " << size.height();
    const QImage screenBefore = view->renderToImage(viewSize.width(), viewSize.height());

    const QString folder = freshFolder(home, "large");
    const QString path = folder + "/large.png";
    // A 16 x 16 blue picture takes the file's place before each case, so its size shows afterwards
    // whether a cancelled screenshot replaced it.
    QImage old(16, 16, QImage::Format_RGB32);
    old.fill(Qt::blue);

    struct Case {
        const char* name;
        std::optional<ScreenshotStage> cancelIn;
    } cases[] = {{"to the end", std::nullopt},
                 {"cancelled while rendered", ScreenshotStage::Rendering},
                 {"cancelled while written", ScreenshotStage::Writing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // It is saved again for each case because the case that runs to the end replaces it with
        // the full screenshot.
        ASSERT_TRUE(old.save(path));
        bool paintedRendering = false, paintedWriting = false;
        RepaintProbe renderingRepaint, writingRepaint;
        // Builds a readiness test for a stage: the visible dialog is in that stage and the probe
        // reports its bar repainted. The && keeps findChild from running on a null dialog.
        const auto stageWatch = [&](ScreenshotStage stage, RepaintProbe& repaint) {
            return [&, stage] {
                QProgressDialog* dialog = screenshotProgress(*window);
                return inStage(dialog, stage) && repaint.repainted(dialog->findChild<QProgressBar*>());
            };
        };
        // Marks the stage as painted and, only in the case that names this stage, clicks the
        // dialog's push button. The stage is copied into the inner lambda; the rest is referenced
        // from locals that outlive the watchers in this loop body.
        const auto act = [&](ScreenshotStage stage, bool& painted) {
            return [&, stage] {
                painted = true;
                if (c.cancelIn == stage)
                    screenshotProgress(*window)->findChild<QPushButton*>()->click();
            };
        };
        // Both watchers are set up before the trigger because the checks after trigger() expect
        // the whole command, both stages included, to be over.
        WhenReady rendering(stageWatch(ScreenshotStage::Rendering, renderingRepaint),
                            act(ScreenshotStage::Rendering, paintedRendering), 1);
        WhenReady writing(stageWatch(ScreenshotStage::Writing, writingRepaint),
                          act(ScreenshotStage::Writing, paintedWriting), 1);
        // The replace question comes between the two dialogs because the name is that of the blue
        // file saved above.
        ModalScript script({saveAs(folder, "large.png"), replaceIt, chooseScale(kScale)});
        window->ui->actionScreenshot->trigger();
        EXPECT_TRUE(script.finished());
        // Looked up without the visibility filter, so a dialog that is hidden but still exists
        // also fails.
        EXPECT_EQ(window->findChild<QProgressDialog*>("screenshotProgress"), nullptr) << "the progress outlived it";
        EXPECT_TRUE(paintedRendering) << "the progress never painted while the tiles were rendered";
        // A cancel while rendering ends the command before the file is written, so the writing
        // stage must then never paint; in the other two cases it must.
        const bool writingReached = c.cancelIn != ScreenshotStage::Rendering;
        EXPECT_EQ(paintedWriting, writingReached) << "the progress while the file was written";
        const QImage written(path);
        if (c.cancelIn) {
            EXPECT_EQ(written.size(), old.size()) << "the cancelled screenshot replaced the file";
            // Flushed first so the cancel line written through the logger's stream is in the file
            // when it is read.
            window->logger->stream.flush();
            EXPECT_NE(readFile(window->logFilePath).find("Screenshot " + path.toStdString() + " cancelled"),
                      std::string::npos);
        } else {
            // When not cancelled, the picture has the size screenshotSize gave for scale 6.
            EXPECT_EQ(written.size(), size);
        }
        // Exactly the one file may remain, whether the case was cancelled or ran to the end.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"large.png"}) << "a file left behind";
    }
    // The view on screen is the one before.
    EXPECT_TRUE(view->renderToImage(viewSize.width(), viewSize.height()) == screenBefore);
}

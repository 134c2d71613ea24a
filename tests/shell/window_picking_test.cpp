// Picking first arrivals with the mouse on the field survey, in the real
// main window: the picks land in the survey, the previews follow them.

#include "new_survey_support.h"
#include "common/shown_window.h"
#include "traces_io/segy_builder.h"

#include "traces/drawalltraceswidget.h"
#include "traces/drawtraces.h"
#include "traces/drawttime.h"
#include "traces/shot_colors.h"
#include "views/plot_attenuation.h"

#include <QMouseEvent>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace newsurvey;

namespace {

// A receiver index and a pick time in seconds.
struct HandPick {
    int receiver;
    double seconds;
};

// The hand picks of shot 101: positions digitised from a plot, each taken to
// the nearest receiver (3 m apart).
std::vector<HandPick> handPicks101()
{
    std::vector<HandPick> picks;
    // Each line of the file holds a position in metres and a time in ms. Reading stops at end of
    // file or at the first value that is not a number.
    std::ifstream in((fieldFolder() + "/101.txt").toStdString());
    double x = 0, ms = 0;
    while (in >> x >> ms)
        picks.push_back({int(std::lround(x / 3.0)), ms / 1000.0});
    return picks;
}

// Pixel of a receiver's column centre at a time, and one pixel row in seconds.
QPointF pixelOf(const drawTraces& view, const TraceSet& set, int receiver, double seconds)
{
    const SeismicTrace& first = set.traceSet.front();
    // Columns share the width left after xMargin, with half the margin on each side. At width
    // 1000, xMargin 40 and 24 traces, the column is 40 px and receiver 9 sits at floor(20 + 9.5 ×
    // 40) = 400.
    const double columnWidth = (view.width() - view.xMargin) / double(set.traceSet.size());
    // The vertical position uses the first trace's delay and interval for every column, so it only
    // fits shots whose traces share one delay.
    const double rowHeight = (view.height() - view.yMargin) / double(first.samples.size());
    return QPointF(std::floor(view.xMargin / 2 + (receiver + 0.5) * columnWidth),
                   std::round(view.yMargin / 2 + (seconds - first.delay) / first.sampleInterval * rowHeight));
}

// Pixel of a receiver's column centre at a time counted on that trace's own
// first sample.
QPointF pixelOnTrace(const drawTraces& view, const TraceSet& set, int receiver, double seconds)
{
    // Uses the clicked trace's own delay and interval, as needed for staggered shots. at() throws
    // on a receiver past the end.
    const SeismicTrace& trace = set.traceSet.at(std::size_t(receiver));
    const double columnWidth = (view.width() - view.xMargin) / double(set.traceSet.size());
    const double rowHeight = (view.height() - view.yMargin) / double(trace.samples.size());
    return QPointF(std::floor(view.xMargin / 2 + (receiver + 0.5) * columnWidth),
                   std::round(view.yMargin / 2 + (seconds - trace.delay) / trace.sampleInterval * rowHeight));
}

// A SEG-Y shot of six traces whose delay recording times differ (ms).
QString staggeredShot(const std::vector<std::int16_t>& delaysMs)
{
    // Every trace has 1000 samples. With the SEG-Y scalar -100, coordinates are divided by 100,
    // which puts the source at -1 and the receivers 2 apart from 0.
    SegyRecipe recipe = regularSegy(delaysMs.size(), 1000);
    recipe.declaredCount = std::uint16_t(delaysMs.size());
    recipe.fileSampleCount = 1000;
    for (std::size_t k = 0; k < delaysMs.size(); ++k) {
        SegyTraceRecipe& trace = recipe.traces[k];
        trace.scalar = -100;
        trace.sourceX = -100;
        trace.receiverX = std::int32_t(200 * k);
        trace.delayMs = delaysMs[k];
    }
    // The same path is written on every call, replacing the previous file.
    const std::filesystem::path folder = std::filesystem::path(MORVELIAN_TEST_TMP) / "staggered";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "staggered.sgy").string();
    const ByteBuffer bytes = buildSegy(recipe);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
    return QString::fromStdString(path);
}

// The time one pixel row spans. The tests allow 1.01 of it for the rounding of the drag point.
double secondsPerRow(const drawTraces& view, const TraceSet& set)
{
    const SeismicTrace& first = set.traceSet.front();
    return first.sampleInterval * double(first.samples.size()) / (view.height() - view.yMargin);
}

void mouse(drawTraces* view, QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Move events carry no button but a held left button. The release carries the left button with
    // nothing held, as in a real drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(view, &event);
}

// Press, a move and release at one point: the left-button drag of a user.
void drag(drawTraces* view, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The press lands 3 pixels above the target, so the view sees motion while the button is held.
    // The pick comes from the release point.
    mouse(view, QEvent::MouseButtonPress, at - QPointF(0, 3), modifiers);
    mouse(view, QEvent::MouseMove, at - QPointF(0, 3), modifiers);
    mouse(view, QEvent::MouseMove, at, modifiers);
    mouse(view, QEvent::MouseButtonRelease, at, modifiers);
}

// Scans every pixel and accepts the first one within tolerance on each of the three channels.
bool hasColour(const QImage& image, const QColor& colour, int tolerance)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

class WindowPickingTest : public FieldLineWindowTest {
protected:
    void newFieldSurvey(bool showAllTraces)
    {
        // Set before the survey is built, so the chosen layout is used: strip views per shot, or
        // the single view.
        window->settings.showAllTraces = showAllTraces;
        // A real on-screen size gives the views the dimensions the pixel mapping depends on.
        ASSERT_TRUE(showOnScreen(*window, {1400, 900})) << "the main window never appeared";
        runNew(*window, fieldFiles());
        QApplication::processEvents();
        ASSERT_EQ(window->tomoDoc.ttArray.size(), 9u);
    }
};

TEST_F(WindowPickingTest, DraggingOnTheTraceViewPicksAndThePreviewsFollow)
{
    newFieldSurvey(false);
    const std::vector<HandPick> hand = handPicks101();
    ASSERT_EQ(hand.size(), 24u);
    drawTraces* view = window->ui->widget_3;
    const TraceSet& set = window->tomoDoc.traceSets[0];
    const std::vector<double>& picks = window->tomoDoc.ttArray[0].ttMisurati;
    // The second tab stays disabled until the first pick exists.
    EXPECT_FALSE(window->ui->tabWidget->isTabEnabled(1)) << "no picks yet";

    const double tolerance = secondsPerRow(*view, set) * 1.01;
    for (int k : {9, 10}) {
        const HandPick& pick = hand[size_t(k)];
        drag(view, pixelOf(*view, set, pick.receiver, pick.seconds));
        EXPECT_NEAR(picks[size_t(pick.receiver)], pick.seconds, tolerance) << "receiver " << pick.receiver;
    }
    EXPECT_TRUE(window->tomoDoc.modified);
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(1));

    // The travel-time preview draws the picks in shot 0's colour.
    const QImage preview = window->ui->travelTimePreview->grab().toImage();
    // A tolerance of 12 per channel allows for blended edge pixels.
    EXPECT_TRUE(hasColour(preview, shotColor(0), 12));

    // The amplitude preview has a point at both receivers.
    plot_attenuation* amplitudes = window->ui->plotAttPreview;
    ASSERT_FALSE(amplitudes->stagedSeries.empty());
    const PlotSeries& shot0 = amplitudes->stagedSeries[0];
    for (int k : {9, 10}) {
        // The series x values are receiver positions in metres, 3 m apart.
        const double x = 3.0 * hand[size_t(k)].receiver;
        bool found = false;
        for (size_t i = 0; i < shot0.x.size(); ++i)
            found = found || (shot0.x[i] == x && std::isfinite(shot0.y[i]));
        EXPECT_TRUE(found) << "receiver at " << x << " m";
    }

    // Shift-drag deletes a pick.
    const HandPick& third = hand[11];
    // A pick is made first so the shift-drag has something to delete. Deletion leaves -2.0, not
    // 0.0.
    drag(view, pixelOf(*view, set, third.receiver, third.seconds));
    ASSERT_GT(picks[size_t(third.receiver)], 0.0);
    drag(view, pixelOf(*view, set, third.receiver, third.seconds), Qt::ShiftModifier);
    EXPECT_EQ(picks[size_t(third.receiver)], -2.0);

    // A right click changes nothing.
    const std::vector<double> before = picks;
    const QPointF at = pixelOf(*view, set, 3, 0.02);
    // Only a right-button release is sent, at receiver 3 and 0.02 s.
    QMouseEvent right(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &right);
    EXPECT_EQ(picks, before);

    // Closing the window asks to save the picks; Cancel keeps it open.
    QString question;
    // Installed before close() because the save question is modal. Cancel makes close() return
    // false.
    answerNextModal([&](QWidget* box) {
        question = static_cast<QMessageBox*>(box)->text();
        clickMessageBoxButton(box, QMessageBox::Cancel);
    });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(question, "The document has been modified");
    EXPECT_TRUE(window->isVisible());
}

// SEG-Y traces carry a delay each: a click picks the time under the pointer
// on the trace clicked, counted from that trace's own first sample, as the
// picks are drawn.
TEST_F(WindowPickingTest, AClickPicksTheTimeUnderThePointerOnEachTracesOwnDelay)
{
    // Delays in ms. Trace 1 reads back as -0.030 s. Receivers 0 and 4 have no delay, so the loop
    // picks only the staggered ones.
    const std::vector<std::int16_t> delays = {0, -30, 10, -20, 0, 40};
    window->settings.showAllTraces = false;
    ASSERT_TRUE(showOnScreen(*window, {1400, 900})) << "the main window never appeared";
    runNew(*window, {staggeredShot(delays)});
    QApplication::processEvents();
    ASSERT_EQ(window->tomoDoc.traceSets.size(), 1u);
    const TraceSet& set = window->tomoDoc.traceSets[0];
    ASSERT_EQ(set.traceSet.size(), delays.size());
    ASSERT_NEAR(set.traceSet[1].delay, -0.030, 1e-12);
    drawTraces* view = window->ui->widget_3;
    const std::vector<double>& picks = window->tomoDoc.ttArray[0].ttMisurati;
    const double tolerance = secondsPerRow(*view, set) * 1.01;
    for (int receiver : {1, 2, 3, 5}) {
        drag(view, pixelOnTrace(*view, set, receiver, 0.1));
        EXPECT_NEAR(picks[std::size_t(receiver)], 0.1, tolerance) << "receiver " << receiver;
    }
}

TEST_F(WindowPickingTest, DraggingOnAStripViewPicksItsShot)
{
    newFieldSurvey(true);
    EXPECT_FALSE(window->ui->showTracesWidget->isHidden());
    EXPECT_TRUE(window->ui->scrollArea->isHidden());
    // The strip view of shot 4. A pick there must reach ttArray[4] only, and the other shots keep
    // 0.0 at receiver 7.
    drawTraces* view = window->ui->showTracesWidget->traceWidget(4);
    EXPECT_TRUE(view->isVisibleTo(window.get()));
    const TraceSet& set = window->tomoDoc.traceSets[4];
    drag(view, pixelOf(*view, set, 7, 0.030));
    EXPECT_NEAR(window->tomoDoc.ttArray[4].ttMisurati[7], 0.030, secondsPerRow(*view, set) * 1.01);
    for (size_t shot = 0; shot < 9; ++shot)
        if (shot != 4)
            EXPECT_EQ(window->tomoDoc.ttArray[shot].ttMisurati[7], 0.0) << "shot " << shot;
    drawTTime* preview = window->ui->travelTimePreview;
    EXPECT_TRUE(preview->highlightSelectedShot);
    EXPECT_EQ(preview->selectedShot, 4);
    EXPECT_EQ(window->ui->plotAttPreview->selectedShot, 4);
    EXPECT_TRUE(window->tomoDoc.modified);
}

}  // namespace

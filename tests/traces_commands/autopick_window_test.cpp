// AutoPick over a survey of many shots, driven as a user does: the command
// runs beside the window's event loop with a progress by shot, the commands
// that would change or read the picks locked; Cancel keeps the shots finished
// before it and leaves the others as they were; a close asked meanwhile stops
// the picking and closes the window; a run to the end gives the picks of
// picking each shot directly.
#include "common/event_loop_probes.h"
#include "common/gated_stdout.h"
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "common/shown_window.h"
#include "document/logger.h"
#include "shell/new_survey_support.h"
#include "shell/settingdialog.h"
#include "traces/drawalltraceswidget.h"
#include "traces/drawttime.h"
#include "traces/drawtraces.h"
#include "traces_io/seg2_builder.h"

#include "ui_morvelian_mainwindows.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Many more shots than cores: the picking of most of them is left when it
// stops.
constexpr int kShots = 96;
constexpr int kReceivers = 48;
constexpr int kSamples = 3000;
constexpr double kDt = 0.00025;  // s
constexpr double kUntouched = 0.1234;  // s, a pick no shot of the survey gets

// A line of kReceivers geophones 2 m apart and kShots shots along it: a
// direct wave at 600 m/s, a head wave at 1800 m/s, weak noise.
std::vector<Seg2TraceRecipe> syntheticShot(int shot)
{
    const double sourceX = -3.0 + 2.1 * shot;
    std::uint32_t seed = 12345u + 977u * static_cast<std::uint32_t>(shot);
    auto noise = [&seed] {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1664525u + 1013904223u;
            sum += (seed >> 8) / double(1u << 24) - 0.5;
        }
        return sum;
    };
    std::vector<Seg2TraceRecipe> traces;
    for (int r = 0; r < kReceivers; ++r) {
        const double x = 2.0 * r;
        const double offset = std::abs(x - sourceX);
        const double arrival = std::min(offset / 600.0, 0.010 + offset / 1800.0);
        const double amplitude = 1000.0 / (1.0 + offset / 10.0);
        std::vector<float> samples(kSamples);
        for (int k = 0; k < kSamples; ++k) {
            const double tau = k * kDt - arrival;
            const double wave = tau >= 0.0 ? amplitude * std::sin(2 * M_PI * 60.0 * tau) * std::exp(-30.0 * tau) : 0.0;
            samples[k] = static_cast<float>(wave + 4.0 * noise());
        }
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = kSamples;
        t.data = floatBytes(samples);
        t.strings = {"SAMPLE_INTERVAL 0.00025", "SOURCE_LOCATION " + std::to_string(sourceX),
                     "RECEIVER_LOCATION " + std::to_string(x), "DELAY 0"};
        traces.push_back(std::move(t));
    }
    return traces;
}

// The picking held once its first shot is done (see GatedStdout) until the
// window asks it to stop; should it never ask, until the wait limit passes,
// and the test fails on what it finds instead of waiting for ever.
struct HeldUntilStopped {
    explicit HeldUntilStopped(const std::atomic<bool>& stopRequest)
        : gate(1), stopped([&stopRequest] { return stopRequest.load(); }, [this] { gate.release(); }, 1)
    {
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [this] { gate.release(); });
        limit.start(kWaitLimitMs);
    }
    GatedStdout gate;
    WhenReady stopped;
    QTimer limit;
};

QStringList syntheticSurveyFiles()
{
    const QString folder = QString::fromStdString(std::string(MORVELIAN_TEST_TMP) + "/autopick_survey");
    QDir().mkpath(folder);
    QStringList files;
    for (int s = 0; s < kShots; ++s) {
        const QString path = folder + QString("/shot%1.dat").arg(s + 100);
        if (!QFileInfo::exists(path))
            writeBytes(path.toStdString(), buildSeg2(syntheticShot(s)));
        files << path;
    }
    return files;
}

class AutoPickWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(showOnScreen(*window, {1300, 850})) << "the main window never appeared";
        const QStringList files = syntheticSurveyFiles();
        testing::internal::CaptureStdout();
        newsurvey::runNew(*window, files);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(window->tomoDoc.traceSets.size(), std::size_t(kShots));
        ASSERT_EQ(window->tomoDoc.ttArray.size(), std::size_t(kShots));
        // Every shot, with picks no picking gives, so that an untouched shot shows.
        window->settings.showAllTraces = true;
        for (TravelTimeRecord& shot : window->tomoDoc.ttArray)
            shot.ttMisurati.assign(shot.ttMisurati.size(), kUntouched);
        window->tomoDoc.modified = false;
        window->updateWindowTitle(false);
    }

    TomoDocument& doc() { return window->tomoDoc; }

    // The document after picking every shot directly, trace by trace.
    TomoDocument pickedDirectly()
    {
        TomoDocument copy = doc();
        testing::internal::CaptureStdout();
        for (unsigned s = 0; s < copy.traceSets.size(); ++s) {
            for (unsigned i = 0; i < copy.traceSets[s].traceSet.size(); ++i)
                copy.autoPickTrace(i, s, 0);
            copy.validatePicks(s);
        }
        testing::internal::GetCapturedStdout();
        return copy;
    }

    QProgressDialog* progress() const { return window->findChild<QProgressDialog*>("autoPickProgress"); }

    void triggerAutoPick()
    {
        ASSERT_TRUE(window->ui->actionAutoPick->isEnabled());
        testing::internal::CaptureStdout();
        window->ui->actionAutoPick->trigger();
        testing::internal::GetCapturedStdout();
    }

    std::string log() const
    {
        window->logger->stream.flush();
        return readFile(window->logFilePath);
    }

    // "AutoPick stopped after N of M shots" in the log: N, or -1.
    int shotsFinishedAtStop() const
    {
        const QRegularExpressionMatch m =
            QRegularExpression("AutoPick stopped after (\\d+) of (\\d+) shots").match(QString::fromStdString(log()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    bool samePicks(const TravelTimeRecord& a, const TravelTimeRecord& b) const { return a.ttMisurati == b.ttMisurati; }

    // The commands that change or read the picks, each locked while the
    // picking runs.
    std::vector<QAction*> lockedCommands() const
    {
        Ui_morvelian_MainWindows& ui = *window->ui;
        return {ui.actionRun_tomography_inversion,
                ui.actionNew,
                ui.actionLoad_Project,
                ui.actionLoad_TT,
                ui.actionGrid,
                ui.actionGeometry,
                ui.actionDefine_model_velocity,
                ui.actionRestore_previous_model,
                ui.actionEnable_attenuation_processing,
                ui.actionSample_amplitudes,
                ui.actionDefine_frequence,
                ui.actionAutoPick,
                ui.actionAGC,
                ui.actionApply_Tacet,
                ui.actionFilter,
                ui.actionView_travel_times_table,
                ui.actionSet_sempling_window,
                ui.actionSet_travel_times_tollerance,
                ui.actionSet_geography_coordinates,
                ui.actionRefraction,
                ui.actionNext_file,
                ui.actionPrev_file,
                ui.actionExport_TravelTimes,
                ui.actionImages,
                ui.actionPDF,
                ui.actionODT};
    }
};

}  // namespace

TEST_F(AutoPickWindow, CancelKeepsTheShotsFinishedBeforeItAndARunToTheEndEqualsDirectPicking)
{
    const TomoDocument before = doc();
    const TomoDocument expected = pickedDirectly();
    for (int s = 0; s < kShots; ++s)
        ASSERT_FALSE(samePicks(expected.ttArray[s], before.ttArray[s])) << "shot " << s << " would show no change";
    const std::vector<QAction*> locked = lockedCommands();
    // Each enabled before, as on a survey with a grid and a model, so that
    // the lock shows on every one.
    for (QAction* action : locked)
        action->setEnabled(true);
    std::vector<bool> enabledBefore;
    for (QAction* action : locked)
        enabledBefore.push_back(action->isEnabled());

    // Once a shot is done: the progress says so and paints, the commands are
    // locked, a Save is refused with a notice; then Cancel.
    RepaintProbe repaint;
    int valueSeen = -1, maximumSeen = -1;
    QString label, notice;
    QString openCommands;
    bool dialogShown = false;
    auto held = std::make_unique<HeldUntilStopped>(window->engineStopRequest);
    WhenReady cancel(
        [&] {
            // A second shot's picks stored and held at its output: the
            // Cancel finds two shots done whatever the machine's load.
            QProgressDialog* dialog = progress();
            if (!dialog || !dialog->isVisible() || dialog->value() < 1 || !held->gate.holding)
                return false;
            return repaint.repainted(dialog->findChild<QProgressBar*>());
        },
        [&] {
            QProgressDialog* dialog = progress();
            dialogShown = dialog->isVisible();
            valueSeen = dialog->value();
            maximumSeen = dialog->maximum();
            label = dialog->labelText();
            for (QAction* action : locked)
                if (action->isEnabled())
                    openCommands += action->objectName() + " ";
            window->ui->actionSave_Project->trigger();
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == "runningNotice" && widget->isVisible()) {
                    notice = qobject_cast<QMessageBox*>(widget)->text();
                    widget->close();
                }
            dialog->findChild<QPushButton*>()->click();
        }, 1);
    triggerAutoPick();
    ASSERT_TRUE(cancel.done) << "the progress never showed a finished shot";
    EXPECT_TRUE(held->stopped.done) << "the Cancel never asked the picking to stop";
    held.reset();
    EXPECT_TRUE(dialogShown);
    EXPECT_GE(valueSeen, 1);
    EXPECT_EQ(maximumSeen, kShots);
    EXPECT_TRUE(label.contains(QString("%1 of %2 shots done").arg(valueSeen).arg(kShots))) << label.toStdString();
    EXPECT_EQ(openCommands.toStdString(), "") << "commands that change or read the picks were open during the picking";
    EXPECT_TRUE(notice.contains("not possible while the automatic picking runs")) << notice.toStdString();
    EXPECT_FALSE(window->autoPickRunning);
    EXPECT_EQ(progress(), nullptr) << "the progress outlived the command";

    // The shot finished before the Cancel and the one held at its end hold
    // their picks, the others are untouched.
    const int finished = shotsFinishedAtStop();
    ASSERT_EQ(finished, 2) << log();
    int picked = 0;
    for (int s = 0; s < kShots; ++s) {
        SCOPED_TRACE("shot " + std::to_string(s));
        if (samePicks(doc().ttArray[s], expected.ttArray[s])) {
            ++picked;
            EXPECT_EQ(doc().att_array[s].measured_amplitude, expected.att_array[s].measured_amplitude);
        } else {
            EXPECT_TRUE(samePicks(doc().ttArray[s], before.ttArray[s])) << "a shot was picked in part";
            EXPECT_EQ(doc().att_array[s].measured_amplitude, before.att_array[s].measured_amplitude);
        }
    }
    EXPECT_EQ(picked, finished);
    // The counts in the status bar, not only in the log.
    EXPECT_EQ(window->ui->statusBar->currentMessage(),
              QString("AutoPick stopped: 2 of %1 shots picked, %2 left with the picks they had")
                  .arg(kShots)
                  .arg(kShots - 2));
    EXPECT_TRUE(doc().modified);
    EXPECT_TRUE(window->windowTitle().contains("*")) << window->windowTitle().toStdString();
    for (std::size_t a = 0; a < locked.size(); ++a)
        EXPECT_EQ(locked[a]->isEnabled(), enabledBefore[a]) << locked[a]->objectName().toStdString();

    // Again, to the end: every shot as picked directly.
    triggerAutoPick();
    for (int s = 0; s < kShots; ++s) {
        EXPECT_EQ(doc().ttArray[s].ttMisurati, expected.ttArray[s].ttMisurati) << "shot " << s;
        EXPECT_EQ(doc().att_array[s].measured_amplitude, expected.att_array[s].measured_amplitude) << "shot " << s;
    }
    const std::string text = log();
    EXPECT_EQ(text.find("AutoPick stopped after"), text.rfind("AutoPick stopped after")) << "the second run stopped";
    EXPECT_FALSE(window->ui->statusBar->currentMessage().contains("AutoPick stopped"))
        << "the count of the first run's stop outlived the second run";
}

TEST_F(AutoPickWindow, CloseDuringThePickingAsksThenStopsItAndCloses)
{
    QString question;
    bool visibleAfterClose = false;
    // The first shot's lines pass; the second shot waits to write them,
    // its picks stored, until the answer has asked the picking to stop.
    HeldUntilStopped held(window->engineStopRequest);
    WhenReady close([&] { return progress() && progress()->isVisible(); },
                    [&] {
                        window->close();
                        visibleAfterClose = window->isVisible();
                    }, 1);
    // Outlives the command: the question comes while it runs, and is
    // answered once a shot is done.
    ModalScript script({[&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << ModalScript::describe(modal);
        question = box->text();
        ASSERT_TRUE(QTest::qWaitFor([&] { return progress() && progress()->value() >= 1 && held.gate.holding; },
                                    kWaitLimitMs));
        box->button(QMessageBox::Discard)->click();
    }});
    ASSERT_TRUE(window->ui->actionAutoPick->isEnabled());
    window->ui->actionAutoPick->trigger();
    ASSERT_TRUE(close.done);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(held.stopped.done) << "the answer never asked the picking to stop";
    EXPECT_EQ(question, "The document has been modified");
    EXPECT_TRUE(visibleAfterClose) << "the window closed under the picking";
    // The picking stopped at the answer: the shot done before it and the
    // one held at its end keep their picks, and the window closes after it.
    EXPECT_EQ(shotsFinishedAtStop(), 2) << log();
    int untouched = 0;
    for (const TravelTimeRecord& shot : doc().ttArray)
        untouched += shot.ttMisurati == std::vector<double>(shot.ttMisurati.size(), kUntouched) ? 1 : 0;
    EXPECT_EQ(untouched, kShots - 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitLimitMs)) << "the window stayed open";
    EXPECT_FALSE(window->closeAfterRun);
}

// The application's loop exits while the picking runs (an exit that asks no
// window, as a session's end may): the picking is asked to stop, as by
// Cancel, and the window waits for no more than the shot under way, not for
// every shot.
TEST_F(AutoPickWindow, QuitDuringThePickingStopsIt)
{
    HeldUntilStoppedOffTheWindow held(window->engineStopRequest, 1);
    WhenReady quit([&] { return progress() && progress()->value() >= 1 && held.gate.holding; },
                   [] { QCoreApplication::exit(0); }, 1);
    ASSERT_TRUE(window->ui->actionAutoPick->isEnabled());
    QTimer::singleShot(0, window.get(), [this] { window->ui->actionAutoPick->trigger(); });
    EXPECT_EQ(runApplicationLoop(2 * kWaitLimitMs), 0);
    ASSERT_TRUE(quit.done) << "the picking never showed a finished shot";
    EXPECT_TRUE(held.stopped) << "the exit never asked the picking to stop";
    EXPECT_FALSE(window->autoPickRunning);
    // The shot done before the quit and the one held at its end keep their
    // picks; the others were never picked.
    EXPECT_EQ(shotsFinishedAtStop(), 2) << log();
    int untouched = 0;
    for (const TravelTimeRecord& shot : doc().ttArray)
        untouched += shot.ttMisurati == std::vector<double>(shot.ttMisurati.size(), kUntouched) ? 1 : 0;
    EXPECT_EQ(untouched, kShots - 2);
}

// The trace view reads and writes the picks the picking writes: it is
// frozen while the picking runs, and a click on it then picks nothing. The
// click comes with the shot's picks stored and its worker held at its
// output, so that a click the view took would stay in the picks.
TEST_F(AutoPickWindow, AClickOnTheTraceViewDuringThePickingPicksNothing)
{
    window->settings.showAllTraces = false;  // the shot shown, in the single view
    const TomoDocument expected = pickedDirectly();
    drawTraces* view = window->ui->widget_3;
    ASSERT_TRUE(view->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const int receiver = kReceivers / 2;
    const double columnWidth = (view->width() - view->xMargin) / double(kReceivers);
    const QPoint at(int(view->xMargin / 2 + (receiver + 0.5) * columnWidth), int(view->height() * 0.8));

    auto gate = std::make_unique<GatedStdout>(0);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] { gate->release(); });
    limit.start(kWaitLimitMs);
    bool enabledDuring = true;
    WhenReady click([&] { return gate->holding && progress() && progress()->isVisible(); },
                    [&] {
                        enabledDuring = view->isEnabled();
                        QTest::mouseClick(view, Qt::LeftButton, {}, at);
                        QTest::mousePress(view, Qt::LeftButton, {}, at);
                        QTest::mouseMove(view, at + QPoint(0, 10));
                        QTest::mouseRelease(view, Qt::LeftButton, {}, at + QPoint(0, 10));
                        gate->release();
                    });
    triggerAutoPick();
    gate.reset();
    ASSERT_TRUE(click.done) << "the progress never showed";
    EXPECT_FALSE(enabledDuring) << "the trace view took the mouse during the picking";
    EXPECT_EQ(doc().ttArray[0].ttMisurati, expected.ttArray[0].ttMisurati);

    // The picking over, the same click picks.
    EXPECT_TRUE(view->isEnabled());
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    EXPECT_NE(doc().ttArray[0].ttMisurati.at(receiver), expected.ttArray[0].ttMisurati.at(receiver));
}

// The views of the picks (the travel-time preview, the shots of the strip in
// sight) are painted with the new picks once the command has returned, on
// the next turn of the event loop, and not by the command itself: painting
// them one after the other there (the preview twice, inside its container)
// held the window for a third of a second after the picking of a large
// survey.
TEST_F(AutoPickWindow, TheViewsOfThePicksArePaintedWithTheNewPicksAfterTheCommand)
{
    // The strip in sight, as the settings show it.
    window->settings.showAllTraces = false;
    answerNextModal([](QWidget* dialog) {
        auto* settings = qobject_cast<SettingDialog*>(dialog);
        ASSERT_NE(settings, nullptr);
        settings->setShowAllTraces(true);
        settings->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window->ui->actionSettings->trigger();
    ASSERT_TRUE(window->settings.showAllTraces);
    drawTTime* preview = window->ui->travelTimePreview;
    drawTraces* firstShot = window->ui->showTracesWidget->traceWidget(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->isVisible() && !firstShot->visibleRegion().isEmpty(); },
                                kWaitLimitMs))
        << "the preview or the strip's first shot is not in sight";

    // Whatever they had to paint painted, their paints are counted from
    // there; while the picking runs they paint nothing (frozen).
    RepaintProbe previewShown, firstShotShown;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const bool previewDone = previewShown.repainted(preview);
            const bool firstShotDone = firstShotShown.repainted(firstShot);
            return previewDone && firstShotDone;
        },
        kWaitLimitMs));
    PaintCounter previewPaints, firstShotPaints;
    preview->installEventFilter(&previewPaints);
    firstShot->installEventFilter(&firstShotPaints);
    triggerAutoPick();
    EXPECT_EQ(previewPaints.paints, 0) << "the command painted the travel-time preview";
    EXPECT_EQ(firstShotPaints.paints, 0) << "the command painted the strip";

    // Then the event loop paints them, the preview with the new picks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return previewPaints.paints > 0 && firstShotPaints.paints > 0; }, kWaitLimitMs))
        << "the views were not painted after the picking";
    double latest = 0.0;
    for (const TravelTimeRecord& shot : doc().ttArray)
        for (double t : shot.ttMisurati)
            latest = std::max(latest, t);
    ASSERT_LT(latest, kUntouched);
    EXPECT_DOUBLE_EQ(preview->maxTime, latest);
}

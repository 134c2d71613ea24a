// How long the main window's event loop waits during the long commands on a
// big survey: 60 SEG-2 shots of 96 channels (2000 samples, 0.25 ms; another
// size with "--survey SHOTSxCHANNELSxSAMPLES", e.g. 100x240x8000), written
// here as a synthetic line over a velocity gradient, made a survey with New
// (geometry from the headers, the grid the dialog offers; measured too),
// every shot picked by the window's AutoPick (all traces shown side by side,
// as the settings offer, then back to one shot), then one run of 3 external
// iterations, the profile's layer commands with its rays shown (Show Rays,
// Information Density, Grid Lines, Contour Lines, each on and off), Restore
// previous model (the model before the run, its rays traced), a Save, a Load Project and a PDF report with every picture
// offered and a screenshot of the profile at scale 9. A timer on the
// window's thread notes the gaps between its ticks;
// each command prints its longest gap, its wall time and its peak resident
// memory; the event loop's work that the command leaves behind (layouts, the
// first frames of what it shows) counts for the command. Last, how long a
// Cancel in the middle of an iteration takes to end the run, and a Cancel of
// a second AutoPick over picks the user has since changed: how long it takes,
// and that the shots it did not finish keep those picks. Then the resident
// memory once the survey is replaced by the field line with New, and after
// three more cycles of Load Project and New. Needs an X server.
#include "bench_util.h"
#include "platform/memory_reuse.h"
#include "dialog_answers.h"
#include "window_home.h"

#include "common/peak_memory.h"
#include "traces_io/seg2_builder.h"

#include "shell/morvelian_mainwindows.h"
#include "shell/settingdialog.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_runtomography_dialog.h"
#include "ui_settingdialog.h"
#include "export/selectexport.h"
#include "export/set_screenshot_scale_dialog.h"
#include "ui_set_screenshot_scale_dialog.h"
#include "tomography/tomogrid.h"
#include "views/contourlines_dialog.h"
#include "views/griddialog.h"
#include "views/progresstomography_dialog.h"
#include "views/runtomography_dialog.h"
#include "views/vtk_opengl_bridge.h"
#include "views/vtkviewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The survey: 60 x 96 x 2000 unless "--survey SHOTSxCHANNELSxSAMPLES" says otherwise.
int kShots = 60;
int kChannels = 96;
int kSamples = 2000;
constexpr double kInterval = 0.00025;  // s
constexpr double kSpacing = 2.0;       // m between receivers
constexpr double kScreenshotScale = 9.0;

// First arrival over v(z) = v0 + g z, the analytic time of a gradient.
double arrival(double offset)
{
    const double v0 = 500.0, g = 25.0;
    const double x = std::abs(offset);
    return std::acosh(1.0 + g * g * x * x / (2.0 * v0 * v0)) / g;
}

std::string sg2Line(const QString& folder, int shot)
{
    const double source = -1.0 + shot * (kSpacing * (kChannels + 0.5)) / (kShots - 1);
    std::vector<Seg2TraceRecipe> traces;
    for (int r = 0; r < kChannels; ++r) {
        const double receiver = r * kSpacing;
        const double t0 = arrival(receiver - source);
        std::vector<float> samples(kSamples);
        for (int k = 0; k < kSamples; ++k) {
            const double t = k * kInterval;
            const double noise = 0.01 * std::sin(12.9898 * k + 78.233 * r + shot);
            const double wave = t > t0 ? std::sin(2 * M_PI * 60 * (t - t0)) * std::exp(-20 * (t - t0)) : 0.0;
            samples[std::size_t(k)] = float(wave + noise);
        }
        Seg2TraceRecipe recipe;
        recipe.strings = {"SAMPLE_INTERVAL 0.00025", "DELAY 0", "SOURCE_LOCATION " + std::to_string(source),
                          "RECEIVER_LOCATION " + std::to_string(receiver)};
        recipe.sampleCount = kSamples;
        recipe.data = floatBytes(samples);
        traces.push_back(std::move(recipe));
    }
    return writeBytes(QString("%1/%2.sg2").arg(folder).arg(1000 + shot).toStdString(), buildSeg2(traces));
}


// Answers every modal window of the commands as a user who accepts what is offered.
struct Answers {
    QString fileName;
    bool showAllTraces = false;
    bool cancelContours = false;  // the contour dialog cancelled: the contours off
    QTimer timer;
    Answers()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* run = qobject_cast<runTomography_Dialog*>(modal)) {
                run->ui->extIter_edit->setValue(3);
                bench::clickOk(run);
            } else if (auto* pictures = qobject_cast<selectExport*>(modal)) {
                bench::chooseEveryPicture(pictures);
            } else if (auto* scale = qobject_cast<set_screenshot_scale_dialog*>(modal)) {
                scale->ui->screenshot_scale_SpinBox->setValue(kScreenshotScale);
                bench::clickOk(scale);
            } else if (auto* contours = qobject_cast<contourlines_dialog*>(modal); contours && cancelContours) {
                contours->reject();
            } else if (auto* settings = qobject_cast<SettingDialog*>(modal)) {
                settings->ui->showAllCB->setChecked(showAllTraces);
                bench::clickOk(settings);
            } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                bench::acceptFileName(files, fileName);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->button(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::Ok)
                    ->click();
            } else if (modal->inherits("QProgressDialog") || modal->inherits("SaveProjectLogDialog")) {
                return;  // the command's own progress
            } else {
                bench::clickOk(modal);  // geometry and grid, as offered
            }
        });
        timer.start();
    }
};

// The longest wait of the event loop while `command` runs: the gaps between
// the ticks of a timer on the window's thread.
struct StallWatch {
    QTimer timer;
    Clock::time_point last;
    double longest = 0.0;
    StallWatch()
    {
        timer.setInterval(5);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
    }
    void tick()
    {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    void measure(const char* name, const std::function<void()>& command)
    {
        longest = 0.0;
        peak_memory::reset();
        const Clock::time_point start = Clock::now();
        last = start;
        timer.start();
        command();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        QEventLoop settle;  // what the command left for the event loop
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
        tick();
        timer.stop();
        bench::report(std::string("window_longest_stall_") + name + "_ms", longest, "ms");
        bench::report(std::string("window_") + name + "_wall", wall, "s");
        bench::report(std::string("window_") + name + "_peak_memory", double(peak_memory::bytes()) / 1048576.0,
                      "MiB");
    }
};

// Calls `hidden` when a widget it filters is hidden.
struct WhenHidden : QObject {
    std::function<void()> hidden;
    explicit WhenHidden(std::function<void()> hidden) : hidden(std::move(hidden)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            hidden();
        return QObject::eventFilter(watched, event);
    }
};

// Turns "Show all traces side by side" on or off in the settings dialog, as
// AutoPick picks every shot only with all of them shown.
void showAllTraces(morvelian_MainWindows& window, Answers& answers, bool show)
{
    answers.showAllTraces = show;
    window.ui->actionSettings->trigger();
}

double residentMib() { return double(peak_memory::residentBytes()) / 1048576.0; }

// Half a second of the event loop: what a command leaves for it is done.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
}

// The real field line's nine shots, when the shared data is there.
QStringList fieldLineFiles()
{
    QStringList files;
    for (int shot = 101; shot <= 109; ++shot) {
        const QString path = QString("%1/field-seg2/%2.dat").arg(MORVELIAN_TEST_DATA).arg(shot);
        if (!QFileInfo::exists(path))
            return {};
        files << path;
    }
    return files;
}

std::size_t positivePicks(const std::vector<TravelTimeRecord>& shots)
{
    std::size_t count = 0;
    for (const TravelTimeRecord& shot : shots)
        count += std::size_t(
            std::count_if(shot.ttMisurati.begin(), shot.ttMisurati.end(), [](double t) { return t > 0; }));
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse();  // as the program does
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::cerr << "window_stall_bench: no X display, nothing measured" << std::endl;
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (const int at = int(arguments.indexOf("--survey")); at >= 0 && at + 1 < arguments.size()) {
        const QStringList sizes = arguments[at + 1].split('x');
        if (sizes.size() == 3) {
            kShots = std::max(2, sizes[0].toInt());
            kChannels = std::max(2, sizes[1].toInt());
            kSamples = std::max(100, sizes[2].toInt());
        }
    }
    bench::useScratchHome("morvelian_window_stall_bench");
    QTemporaryDir folder;
    QStringList files;
    for (int shot = 0; shot < kShots; ++shot)
        files << QString::fromStdString(sg2Line(folder.path(), shot));

    std::cout.setstate(std::ios::failbit);  // the engine reports every step
    std::cerr.setstate(std::ios::failbit);
    auto window = std::make_unique<morvelian_MainWindows>();
    bench::showExposed(*window, 1800, 1300);
    Answers answers;
    StallWatch watch;
    const double emptyWindowMib = residentMib();
    watch.measure("new", [&] { window->newSurveyFromFiles(files); });
    TomoDocument& doc = window->tomoDoc;
    // Every shot picked as a user picks them: all traces shown, AutoPick.
    showAllTraces(*window, answers, true);
    watch.measure("autopick", [&] { window->ui->actionAutoPick->trigger(); });
    showAllTraces(*window, answers, false);
    const std::vector<TravelTimeRecord> picked = doc.ttArray;
    const std::size_t cells = doc.grid ? doc.grid->cells.size() : 0;

    std::cout.clear();
    bench::report("window_survey_shots", double(doc.traceSets.size()), "shots");
    bench::report("window_survey_picks", double(positivePicks(picked)), "picks");
    bench::report("window_survey_cells", double(cells), "cells");
    std::cout.setstate(std::ios::failbit);
    if (cells == 0)
        return 1;

    const QString project = folder.filePath("big.morvl");
    std::vector<std::function<void()>> reports;
    auto quietly = [&](const char* name, const std::function<void()>& command) {
        watch.measure(name, [&] {
            std::cout.setstate(std::ios::failbit);
            command();
            std::cout.clear();
        });
    };
    quietly("run", [&] { window->ui->actionRun_tomography_inversion->trigger(); });
    // The profile's layer commands with the run's rays shown, each on and
    // off, the frames each leaves drawn before the next.
    Ui_morvelian_MainWindows& ui = *window->ui;
    // Each switch's own longest wait is printed too.
    std::vector<std::pair<std::string, double>> switches;
    quietly("layers", [&] {
        double longest = 0.0;
        const auto toggle = [&](QAction* action, const char* name) {
            watch.longest = 0.0;
            action->trigger();
            QEventLoop frames;
            QTimer::singleShot(300, &frames, &QEventLoop::quit);
            frames.exec();
            switches.emplace_back(name, watch.longest);
            longest = std::max(longest, watch.longest);
        };
        toggle(ui.actionShow_rays, "rays_off");
        toggle(ui.actionShow_rays, "rays_on");
        toggle(ui.actionShow_Information_Density_Layer, "density_on");
        toggle(ui.actionShow_Information_Density_Layer, "density_off");
        toggle(ui.actionShow_Grid_Lines, "grid_lines_on");
        toggle(ui.actionShow_Grid_Lines, "grid_lines_off");
        toggle(ui.actionShow_Contour_Lines, "contours_on");
        answers.cancelContours = true;
        toggle(ui.actionShow_Contour_Lines, "contours_off");
        answers.cancelContours = false;
        watch.longest = longest;
    });
    for (const auto& [name, longest] : switches)
        bench::report("window_longest_stall_layer_" + name + "_ms", longest, "ms");
    // Back to the model the run started from, its rays traced anew.
    quietly("restore", [&] { ui.actionRestore_previous_model->trigger(); });
    std::cout.setstate(std::ios::failbit);
    window->saveProject(project.toStdString());
    window->tomoDoc.modified = false;
    std::cout.clear();
    quietly("load", [&] { window->loadProject(project.toStdString()); });
    answers.fileName = folder.filePath("report.pdf");
    quietly("pdf", [&] { window->ui->actionPDF->trigger(); });
    bench::report("window_pdf_written", QFileInfo::exists(answers.fileName) ? 1.0 : 0.0, "");
    bench::report("window_pdf_size", double(QFileInfo(answers.fileName).size()) / 1048576.0, "MiB");
    // A screenshot of the profile at scale 9.
    window->ui->tabWidget->setCurrentIndex(2);
    window->on_tabWidget_tabBarClicked(2);
    answers.fileName = folder.filePath("screenshot.png");
    const QSize screenshot = window->ui->vtk_widget->screenshotSize(kScreenshotScale);
    quietly("screenshot", [&] { window->ui->actionScreenshot->trigger(); });
    bench::report("window_screenshot_pixels", double(screenshot.width()) * screenshot.height() / 1e6, "Mpx");
    bench::report("window_screenshot_written", QFileInfo::exists(answers.fileName) ? 1.0 : 0.0, "");
    QFile::remove(answers.fileName);

    // Cancel a second run a second into its first iteration: the time until
    // its progress window is gone (the step stopped, the model handed back).
    Clock::time_point shown, clicked, closed;
    QTimer stopper;
    stopper.setInterval(5);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        ProgressTomography_Dialog* progress = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<ProgressTomography_Dialog*>(widget); dialog && dialog->isVisible())
                progress = dialog;
        const Clock::time_point now = Clock::now();
        if (progress && shown == Clock::time_point())
            shown = now;
        if (progress && clicked == Clock::time_point() && now - shown > std::chrono::seconds(1)) {
            clicked = now;
            progress->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        }
        if (!progress && clicked != Clock::time_point() && closed == Clock::time_point())
            closed = now;
    });
    stopper.start();
    std::cout.setstate(std::ios::failbit);
    window->ui->actionRun_tomography_inversion->trigger();
    std::cout.clear();
    if (clicked != Clock::time_point() && closed != Clock::time_point())
        bench::report("window_run_stop", std::chrono::duration<double, std::milli>(closed - clicked).count(), "ms");
    stopper.stop();

    // The picks changed by hand since (a value no picking gives), then a
    // second AutoPick cancelled once its first shot is done: the time until
    // its progress window is gone; each shot holds either its new picks or
    // the ones it had, none lost or picked in part.
    window->ui->tabWidget->setCurrentIndex(0);
    window->on_tabWidget_tabBarClicked(0);
    showAllTraces(*window, answers, true);
    constexpr double kByHand = 0.1234;  // s
    for (TravelTimeRecord& shot : window->tomoDoc.ttArray)
        std::fill(shot.ttMisurati.begin(), shot.ttMisurati.end(), kByHand);
    const std::vector<TravelTimeRecord> byHand = window->tomoDoc.ttArray;
    clicked = closed = Clock::time_point();
    QTimer autoPickStopper;
    autoPickStopper.setInterval(5);
    // The command hides its progress and returns without turning the event
    // loop again: the hide itself is noted.
    WhenHidden hidden([&] {
        if (clicked != Clock::time_point() && closed == Clock::time_point())
            closed = Clock::now();
    });
    QObject::connect(&autoPickStopper, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>("autoPickProgress");
        if (progress && progress->isVisible() && clicked == Clock::time_point() && progress->value() >= 1) {
            progress->installEventFilter(&hidden);
            clicked = Clock::now();
            progress->findChild<QPushButton*>()->click();
        }
    });
    autoPickStopper.start();
    quietly("autopick_cancel", [&] { window->ui->actionAutoPick->trigger(); });
    autoPickStopper.stop();
    if (clicked != Clock::time_point() && closed != Clock::time_point())
        bench::report("window_autopick_stop", std::chrono::duration<double, std::milli>(closed - clicked).count(),
                      "ms");
    std::size_t repicked = 0, kept = 0;
    for (std::size_t s = 0; s < byHand.size(); ++s) {
        repicked += window->tomoDoc.ttArray[s].ttMisurati == picked[s].ttMisurati ? 1 : 0;
        kept += window->tomoDoc.ttArray[s].ttMisurati == byHand[s].ttMisurati ? 1 : 0;
    }
    bench::report("window_autopick_stop_shots_picked", double(repicked), "shots");
    bench::report("window_autopick_stop_shots_kept", double(kept), "shots");
    bench::report("window_autopick_stop_shots_lost", double(byHand.size() - repicked - kept), "shots");
    const QRegularExpressionMatch told =
        QRegularExpression("AutoPick stopped: (\\d+) of").match(window->ui->statusBar->currentMessage());
    bench::report("window_autopick_stop_status_shots", told.hasMatch() ? told.captured(1).toDouble() : -1.0,
                  "shots");
    window->tomoDoc.modified = false;

    // The memory the process keeps once the big survey is replaced by the
    // field line (nine shots of 24 traces), and after three more cycles of
    // Load Project of the big survey and New of the field line.
    const QStringList fieldLine = fieldLineFiles();
    if (!fieldLine.isEmpty()) {
        const auto replaceBySmall = [&] {
            window->tomoDoc.modified = false;
            window->newSurveyFromFiles(fieldLine);
            settle();
        };
        replaceBySmall();
        std::cout.clear();
        bench::report("window_rss_empty_window_mib", emptyWindowMib, "MiB");
        bench::report("window_rss_after_close_mib", residentMib(), "MiB");
        std::cout.setstate(std::ios::failbit);
        for (int cycle = 0; cycle < 3; ++cycle) {
            window->tomoDoc.modified = false;
            window->loadProject(project.toStdString());
            settle();
            replaceBySmall();
        }
        std::cout.clear();
        bench::report("window_rss_after_close_cycles_mib", residentMib(), "MiB");
        bench::report("window_rss_load_average", bench::loadAverage(), "");
        window->tomoDoc.modified = false;
    }
    return 0;
}

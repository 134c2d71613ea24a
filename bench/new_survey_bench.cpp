// The main window's New on the nine field shots, up to the painted trace view
// (and, with the setting, the painted strip of all shots); Next on shots of
// 96 traces x 4000 samples with a 1600 x 1000 plot, up to the painted view;
// and a survey of 100 SEG-2 shots of 240 channels x 8000 samples (written
// here): its files read on one thread and on every core, and New of it in
// the window, with the longest wait of the window's event loop meanwhile,
// and the geometry dialog opened on it.
// Needs an X server (bench/run.sh starts one when there is none).
// With --write-survey <folder> it only writes the big survey's files there;
// with --read-survey <folder> <threads> it only reads the SEG-2 files of a
// folder and prints the time (bench/compare_new_survey.sh sets both beside
// numpy reading the same files).
#include "bench_util.h"
#include "platform/memory_reuse.h"
#include "synthetic_seg2_file.h"
#include "synthetic_shot.h"
#include "window_home.h"

#include "document/reader_progress.h"
#include "document/trace_loading_parallel.h"

#include "geometry/dialogsetgeometry.h"
#include "shell/morvelian_mainwindows.h"
#include "ui_morvelian_mainwindows.h"
#include "views/vtk_opengl_bridge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>

namespace {

const QString kField = MORVELIAN_TEST_DATA "/field-seg2";

QStringList fieldFiles()
{
    QStringList files;
    for (int shot = 101; shot <= 109; ++shot)
        files << kField + QString("/%1.dat").arg(shot);
    return files;
}

constexpr int kBigShots = 100, kBigChannels = 240, kBigSamples = 8000;

QStringList writeBigSurvey(const QString& folder)
{
    QStringList files;
    for (int shot = 0; shot < kBigShots; ++shot) {
        const QString path = QString("%1/%2.sg2").arg(folder).arg(1000 + shot);
        bench::writeSyntheticSeg2Shot(path.toStdString(), shot, kBigChannels, kBigSamples,
                                      [](int k, int r) { return 0.001f * float((7 * k + 13 * r) % 17 - 8); });
        files << path;
    }
    return files;
}

// The grid set-up dialogs New opens, cancelled once they are there; New's
// own progress is left alone.
struct CancelSetUpDialogs {
    QTimer timer;
    CancelSetUpDialogs()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !modal->inherits("QProgressDialog"))
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
        });
        timer.start();
    }
};

// The longest gap between the ticks of a timer on the window's thread while `work` runs.
double longestStallMs(const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    QTimer ticker;
    ticker.setInterval(5);
    ticker.setTimerType(Qt::PreciseTimer);
    Clock::time_point last = Clock::now();
    double longest = 0.0;
    auto tick = [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    QObject::connect(&ticker, &QTimer::timeout, tick);
    ticker.start();
    work();
    tick();
    return longest;
}

// The big survey's files read into trace sets on `threads` threads (0: every core).
double timeRead(const QStringList& files, unsigned int threads)
{
    setReaderProgressEnabled(false);
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(file.toStdString());
    const std::atomic<bool> never{false};
    return bench::medianSeconds(3, [&] {
        const std::vector<ShotFileRead> reads = readShotFiles(paths, threads, never, {}, nullptr);
        if (reads.size() != paths.size() || reads.back().result != 0)
            std::abort();
    });
}

// New, as the user gets it: the grid set-up dialogs, once there, are cancelled.
double timeNew(morvelian_MainWindows& window, bool showAllTraces)
{
    window.settings.showAllTraces = showAllTraces;
    CancelSetUpDialogs cancelDialogs;
    const QStringList files = fieldFiles();
    return bench::medianSeconds(5, [&] {
        window.newSurveyFromFiles(files);
        QApplication::processEvents();  // the strip's first paint
    });
}

}  // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse();  // as the program does
    if (argc == 3 && std::strcmp(argv[1], "--write-survey") == 0) {
        writeBigSurvey(argv[2]);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--read-survey") == 0) {
        QStringList files;
        for (const QFileInfo& file : QDir(argv[2]).entryInfoList({"*.sg2"}, QDir::Files, QDir::Name))
            files << file.filePath();
        const unsigned int threads = unsigned(std::atoi(argv[3]));
        bench::report("read_seg2_" + std::to_string(files.size()) + "_files_" +
                          (threads == 0 ? std::string("all_cores") : std::to_string(threads) + "_thread"),
                      timeRead(files, threads), "s");
        return 0;
    }
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::cerr << "new_survey_bench: no X display, nothing measured" << std::endl;
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);
    bench::useScratchHome("morvelian_new_survey_bench");
    std::cout.setstate(std::ios::failbit);  // the readers and views report every step
    std::cerr.setstate(std::ios::failbit);
    morvelian_MainWindows window;
    bench::showExposed(window, 1800, 1300);
    QApplication::processEvents();

    double newSurvey = 0, newSurveyStrip = 0;
    const bool field = QFileInfo::exists(kField + "/101.dat");
    if (field) {
        newSurvey = timeNew(window, false);
        newSurveyStrip = timeNew(window, true);
    }

    // Three synthetic shots; the view is as large as the plot needs.
    window.settings.showAllTraces = false;
    window.ui->showTracesWidget->hide();
    window.ui->scrollArea->show();
    window.tomoDoc = TomoDocument(window.logger);
    for (int shot = 0; shot < 3; ++shot)
        bench::addSyntheticShot(window.tomoDoc, 7 * shot);
    drawTraces* view = window.ui->widget_3;
    view->setMinimumSize(int(1600 + view->xMargin), int(1000 + view->yMargin));
    window.currentShot = 0;
    view->setShot(0);
    QApplication::processEvents();
    // A widget shown again paints once the window system has it on screen.
    QElapsedTimer waited;
    waited.start();
    while (!view->testAttribute(Qt::WA_Mapped) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const double next = bench::medianSeconds(9, [&] {
        window.on_actionNext_file_triggered();
        QApplication::processEvents();
    });
    window.tomoDoc.modified = false;

    // The big survey: its files read by the engine, then New in the window.
    QTemporaryDir bigFolder;
    const QStringList bigFiles = writeBigSurvey(bigFolder.path());
    setReaderProgressEnabled(false);
    const double readOne = timeRead(bigFiles, 1);
    const double readAll = timeRead(bigFiles, 0);
    window.settings.showAllTraces = false;
    double bigNew = 0.0;
    const double bigNewStall = longestStallMs([&] {
        CancelSetUpDialogs cancelDialogs;
        bigNew = bench::medianSeconds(1, [&] {
            window.newSurveyFromFiles(bigFiles);
            QApplication::processEvents();  // the trace view's first paint
        });
    });
    const std::size_t bigShots = window.tomoDoc.traceSets.size();
    window.tomoDoc.modified = false;
    // The geometry dialog on the big survey, up to its filled lists (New and
    // the Geometry command open it on the window's thread).
    const TomoDocument& big = window.tomoDoc;
    const double geometryDialog = bench::medianSeconds(3, [&] {
        DialogSetGeometry dialog(big.goephonesStringSet, big.ttArray, big.traceSets, big.xOffset);
        dialog.fillLists();
    });

    std::cout.clear();
    std::cerr.clear();
    if (field) {
        bench::report("new_survey_field_9_shots", newSurvey * 1000, "ms");
        bench::report("new_survey_field_9_shots_with_strip", newSurveyStrip * 1000, "ms");
    }
    bench::report("next_shot_96x4000_1600x1000", next * 1000, "ms");
    bench::report("new_survey_read_100x240x8000_one_thread", readOne, "s");
    bench::report("new_survey_read_100x240x8000_all_cores", readAll, "s");
    bench::report("new_survey_window_100x240x8000", bigNew, "s");
    bench::report("new_survey_window_100x240x8000_longest_stall", bigNewStall, "ms");
    bench::report("new_survey_window_100x240x8000_shots", double(bigShots), "shots");
    bench::report("geometry_dialog_open_100x240x8000", geometryDialog * 1000, "ms");
    return 0;
}

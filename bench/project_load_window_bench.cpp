// Load Project of a big survey through the window: 100 SEG-2 shots of 240
// channels x 8000 samples (another size with "SHOTSxCHANNELSxSAMPLES"), the
// grid the grid dialog offers and a model as a run leaves it, its rays
// stored. Prints when each stage of the progress log showed, how often the
// progress bar moved in the grid stage and its longest still spell, the
// window's longest event-loop wait, and how long after the log closed the
// trace view and the strip of all shots were first painted. Needs an X server.
#include "bench_util.h"
#include "bench/model_with_rays.h"
#include "bench/synthetic_seg2_file.h"
#include "window_home.h"

#include "document/tomodocument.h"
#include "platform/memory_reuse.h"
#include "project/archive/project_writer.h"
#include "project/saveprojectlogdialog.h"
#include "shell/morvelian_mainwindows.h"
#include "tomography/grid_build.h"
#include "tomography/tomogrid.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_saveprojectlogdialog.h"
#include "views/vtk_opengl_bridge.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

int kShots = 100, kChannels = 240, kSamples = 8000;

double since(Clock::time_point start, Clock::time_point t)
{
    return std::chrono::duration<double>(t - start).count();
}

// The survey with the grid the dialog offers and a model on it, its rays traced.
TomoDocument bigSurvey(const QString& folder)
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    QStringList files;
    for (int s = 0; s < kShots; ++s)
        files << QString::fromStdString(bench::writeSyntheticSeg2Shot(
            (folder + "/shot%1.sg2").arg(s).toStdString(), s * 120 / kShots, kChannels, kSamples,
            [&](int, int) { return noise(random); }));
    TomoDocument doc;
    doc.loadSeismicFiles(files);
    doc.buildShotsFromHeaders();
    for (TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t j = 0; j < shot.ttMisurati.size(); ++j)
            shot.ttMisurati[j] = std::abs(double(j) - shot.shotPos2d.x) / 1500.0;
    doc.prepareGridExtent();
    const GridExtent extent = gridExtentOf(doc);
    const double cell = extent.cellSizeHint;
    doc.buildGrid(int(gridColumnsFor(extent.length, cell)), int(std::round(extent.length / 2.0 / cell)), cell, 6);
    bench::giveModelWithRays(doc);
    doc.title = "big line";
    return doc;
}

// Notes the times of what the load shows: the log's stages, the grid
// stage's bar, the log's closing and the trace views' first paints.
struct LoadWatch : QObject {
    Clock::time_point start, closed, tracesPainted, stripPainted, lastBarMove;
    std::vector<std::pair<double, QString>> stages;
    int barMoves = 0;
    double longestStill = 0.0;  // s without the bar moving in the grid stage
    bool inGrid = false;
    QWidget* traces = nullptr;
    QWidget* strip = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* log = qobject_cast<SaveProjectLogDialog*>(watched)) {
            if (event->type() == QEvent::Show)
                attach(log);
            if (event->type() == QEvent::Hide && closed == Clock::time_point())
                closed = Clock::now();
        }
        if (event->type() == QEvent::Paint && closed != Clock::time_point()) {
            if (watched == traces && tracesPainted == Clock::time_point())
                tracesPainted = Clock::now();
            if (watched == strip && stripPainted == Clock::time_point())
                stripPainted = Clock::now();
        }
        return false;
    }
    void attach(SaveProjectLogDialog* log)
    {
        QObject::connect(log->ui->log_text, &QTextEdit::textChanged, this, [this, log] {
            const QString text = log->ui->log_text->toPlainText().section('\n', -1);
            if (!stages.empty() && stages.back().second == text)
                return;
            stages.emplace_back(since(start, Clock::now()), text);
            if (inGrid)
                longestStill = std::max(longestStill, since(lastBarMove, Clock::now()));
            inGrid = text.startsWith("Loading grid");
            lastBarMove = Clock::now();
        });
        if (auto* bar = log->findChild<QProgressBar*>())
            QObject::connect(bar, &QProgressBar::valueChanged, this, [this] {
                if (!inGrid)
                    return;
                ++barMoves;
                longestStill = std::max(longestStill, since(lastBarMove, Clock::now()));
                lastBarMove = Clock::now();
            });
    }
};

}  // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse();  // as the program does
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::cerr << "project_load_window_bench: no X display, nothing measured" << std::endl;
        return 0;
    }
    for (int i = 1; i < argc; ++i)
        if (std::sscanf(argv[i], "%dx%dx%d", &kShots, &kChannels, &kSamples) != 3)
            return 2;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);
    bench::useScratchHome("morvelian_project_load_window_bench");
    QTemporaryDir folder;
    const QString project = folder.filePath("big.morvl");
    std::cout.setstate(std::ios::failbit);  // the engine reports every step
    std::cerr.setstate(std::ios::failbit);
    std::size_t cells = 0;
    {
        TomoDocument doc = bigSurvey(folder.path());
        cells = doc.grid ? doc.grid->cells.size() : 0;
        ProjectWriter writer;
        if (writer.save(project.toStdString(), doc) != 0)
            return 1;
    }
    auto window = std::make_unique<morvelian_MainWindows>();
    bench::showExposed(*window, 1800, 1300);
    // Into the empty window, then over the survey it opened, as a user
    // reopens a project, then once more with every shot shown side by side.
    for (const char* when : {"empty", "over_open", "all_shots"}) {
        window->settings.showAllTraces = std::string(when) == "all_shots";
        LoadWatch watch;
        watch.traces = window->ui->widget_3;
        watch.strip = window->ui->showTracesWidget;
        qApp->installEventFilter(&watch);

        double longestWait = 0.0;
        Clock::time_point last = Clock::now();
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestWait = std::max(longestWait, since(last, Clock::now()));
            last = Clock::now();
        });
        ticks.start();
        watch.start = last = Clock::now();
        window->loadProject(project.toStdString());
        const Clock::time_point returned = Clock::now();
        // Until both views have painted, or half a minute.
        QEventLoop wait;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const bool traces = !window->ui->widget_3->isVisible() || watch.tracesPainted != Clock::time_point();
            const bool strip = !window->ui->showTracesWidget->isVisible() || watch.stripPainted != Clock::time_point();
            if ((traces && strip) || since(returned, Clock::now()) > 30.0)
                wait.quit();
        });
        poll.start();
        wait.exec();
        std::cout.clear();
        const auto name = [when](const char* what) { return std::string("load_window_") + when + "_" + what; };
        bench::report(name("cells"), double(cells), "cells");
        for (const auto& [at, text] : watch.stages)
            std::cout << "  " << at << " s  " << text.toStdString() << std::endl;
        bench::report(name("grid_bar_moves"), double(watch.barMoves), "");
        bench::report(name("grid_longest_still"), watch.longestStill, "s");
        bench::report(name("log_closed"), since(watch.start, watch.closed), "s");
        bench::report(name("returned_after_close"), since(watch.closed, returned), "s");
        if (watch.tracesPainted != Clock::time_point())
            bench::report(name("traces_painted_after_close"), since(watch.closed, watch.tracesPainted), "s");
        if (watch.stripPainted != Clock::time_point())
            bench::report(name("strip_painted_after_close"), since(watch.closed, watch.stripPainted), "s");
        bench::report(name("longest_wait"), longestWait, "s");
        bench::report(name("load_average"), bench::loadAverage(), "");
        std::cout.setstate(std::ios::failbit);
        qApp->removeEventFilter(&watch);
        window->tomoDoc.modified = false;
    }
    return 0;
}

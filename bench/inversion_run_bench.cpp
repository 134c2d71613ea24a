// "Run tomography inversion" from the main window on the picked field line
// (New, geometry from the headers, a grid of 1 m cells, 20 m deep, 6 nodes;
// every trace picked by the engine): 4 external x 5 solver iterations, from
// the trigger to the profile's first frame of the new model (the summary box
// answered at once, the time it waits for the user left out), and the part
// after the loop, whole and split into the summary box's own cost (built,
// shown, closed: the window under it is presented again), the first frame
// and the command's own work (statistics, layers, contours, palette range,
// scene). Then the ODT and PDF reports of the
// model reached, every picture offered, from the trigger to the file written.
// Needs an X server.
#include "bench_util.h"
#include "dialog_answers.h"
#include "window_home.h"

#include "shell/morvelian_mainwindows.h"
#include "ui_griddialog.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_runtomography_dialog.h"
#include "export/selectexport.h"
#include "views/griddialog.h"
#include "views/progresstomography_dialog.h"
#include "views/runtomography_dialog.h"
#include "views/colorpalettewidget.h"
#include "views/vtkviewer.h"
#include "views/vtk_opengl_bridge.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kField = MORVELIAN_TEST_DATA "/field-seg2";

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}


// Answers the dialogs of New and of the run, and notes when the loop and the box happen.
struct Answers {
    Clock::time_point loopEnd, boxShown, boxClosed, boxCreated, boxDestroyed;
    QString reportFile;  // the name typed into the report's file dialog
    QTimer timer;

    Answers()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<ProgressTomography_Dialog*>(widget))
                    if (progress->total > 0 && progress->done >= progress->total && loopEnd == Clock::time_point())
                        loopEnd = Clock::now();
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* grid = qobject_cast<gridDialog*>(modal)) {
                grid->ui->maxProf_edit->setValue(20.0);
                grid->ui->celSize_edit->setValue(1.0);
                grid->ui->numNode_edit->setValue(6);
                bench::clickOk(grid);
            } else if (auto* run = qobject_cast<runTomography_Dialog*>(modal)) {
                run->ui->extIter_edit->setValue(4);
                run->ui->solvIter_Edit->setValue(5);
                bench::clickOk(run);
            } else if (auto* pictures = qobject_cast<selectExport*>(modal)) {
                bench::chooseEveryPicture(pictures);
            } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                bench::acceptFileName(files, reportFile);
            } else if (qobject_cast<QProgressDialog*>(modal)) {
                return;  // the report's own progress
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxShown = Clock::now();
                box->button(QMessageBox::Ok)->click();
                boxClosed = Clock::now();
            } else {
                bench::clickOk(modal);  // the geometry dialog, as built from the headers
            }
        });
        timer.start();
    }
};

// When the summary box, a child of the window, comes and goes: the window
// hears of each child's arrival and departure at once; the box is the child
// that arrived before it was seen and left after.
struct BoxLifetime : QObject {
    Answers& answers;
    std::map<QObject*, Clock::time_point> added;
    explicit BoxLifetime(Answers& a) : answers(a) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        QObject* child = event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved
                             ? static_cast<QChildEvent*>(event)->child()
                             : nullptr;
        if (!child)
            return false;
        if (event->type() == QEvent::ChildAdded) {
            added[child] = Clock::now();
            return false;
        }
        const auto arrival = added.find(child);
        if (arrival != added.end() && answers.boxShown != Clock::time_point() && arrival->second <= answers.boxShown &&
            answers.boxClosed != Clock::time_point()) {
            answers.boxCreated = arrival->second;
            answers.boxDestroyed = Clock::now();
        }
        if (arrival != added.end())
            added.erase(arrival);
        return false;
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("DISPLAY") || !QFileInfo::exists(kField + "/101.dat")) {
        std::cerr << "inversion_run_bench: no X display or no field data, nothing measured" << std::endl;
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);
    bench::useScratchHome("morvelian_inversion_run_bench");
    std::cout.setstate(std::ios::failbit);  // the engine reports every step
    std::cerr.setstate(std::ios::failbit);
    morvelian_MainWindows window;
    bench::showExposed(window, 1800, 1300);

    std::vector<double> runs, afterLoops, boxes, frames, work;
    std::vector<std::pair<const char*, double>> steps, reports;
    {
        Answers answers;
        QStringList files;
        for (int shot = 101; shot <= 109; ++shot)
            files << kField + QString("/%1.dat").arg(shot);
        window.newSurveyFromFiles(files);
        TomoDocument& doc = window.tomoDoc;
        for (unsigned s = 0; s < doc.traceSets.size(); ++s) {
            for (unsigned i = 0; i < doc.traceSets[s].traceSet.size(); ++i)
                doc.autoPickTrace(i, s, 0);
            doc.validatePicks(s);
        }
        window.contoursEquallySpaced = true;
        window.contourValueCount = 10;

        // The run ends when the profile view has shown its first frame of the
        // new model: the command asks for it, the event loop draws it.
        Clock::time_point lastFrame;
        QObject::connect(window.ui->vtk_widget, &QOpenGLWidget::frameSwapped,
                         [&lastFrame] { lastFrame = Clock::now(); });
        BoxLifetime boxLifetime(answers);
        window.installEventFilter(&boxLifetime);
        for (int run = 0; run < 5; ++run) {
            answers.loopEnd = answers.boxShown = answers.boxClosed = Clock::time_point();
            answers.boxCreated = answers.boxDestroyed = Clock::time_point();
            const Clock::time_point start = Clock::now();
            window.ui->actionRun_tomography_inversion->trigger();
            const Clock::time_point commandEnd = Clock::now();
            QElapsedTimer frameWait;
            frameWait.start();
            while (lastFrame < commandEnd && frameWait.elapsed() < 2000)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            const Clock::time_point end = std::max(commandEnd, lastFrame);
            const double reading = secondsBetween(answers.boxShown, answers.boxClosed);
            const double box = secondsBetween(answers.boxCreated, answers.boxDestroyed);
            if (run > 0) {  // the first run also creates the GL resources of the view
                runs.push_back(secondsBetween(start, end) - reading);
                afterLoops.push_back(secondsBetween(answers.loopEnd, end) - reading);
                boxes.push_back(box - reading);
                frames.push_back(secondsBetween(commandEnd, end));
                work.push_back(secondsBetween(answers.loopEnd, commandEnd) - box);
            }
            window.on_actionRestore_previous_model_triggered();  // the next run starts alike
        }
        // The after-loop steps one by one on the model reached, for where the time goes.
        window.ui->actionRun_tomography_inversion->trigger();
        vtkViewer* view = window.ui->vtk_widget;
        steps.push_back({"inversion_run_step_smooth_density", bench::medianSeconds(3, [&] {
                             doc.smoothInfoDensity(false, 3, 4, false);
                         })});
        steps.push_back({"inversion_run_step_velocity_layer", bench::medianSeconds(3, [&] {
                             view->buildVelocityLayer();
                         })});
        steps.push_back({"inversion_run_step_palette_range", bench::medianSeconds(3, [&] {
                             window.update_palette_min_max_from_model();
                         })});
        steps.push_back({"inversion_run_step_show_rays", bench::medianSeconds(3, [&] { view->showProfile(4); })});
        steps.push_back({"inversion_run_step_other_layers", bench::medianSeconds(3, [&] {
                             view->buildDerivedLayers();
                         })});
        steps.push_back({"inversion_run_step_trace_view_repaint", bench::medianSeconds(3, [&] {
                             window.ui->widget_3->repaint();
                         })});
        steps.push_back({"inversion_run_step_palette_new_range", bench::medianSeconds(3, [&] {
                             window.palettes.setAllMin(1.0);
                             window.paletteWidget->minField->setValue(1.0);
                             window.update_palette_min_max_from_model();
                         })});
        // The reports of this model with every picture offered.
        QTemporaryDir out;
        for (const auto& [name, action, suffix] :
             {std::tuple{"report_odt_field_survey", window.ui->actionODT, ".odt"},
              std::tuple{"report_pdf_field_survey", window.ui->actionPDF, ".pdf"}}) {
            answers.reportFile = out.filePath(QString("report") + suffix);
            answers.boxShown = answers.boxClosed = Clock::time_point();
            const Clock::time_point start = Clock::now();
            action->trigger();
            const Clock::time_point end = Clock::now();
            if (QFileInfo::exists(answers.reportFile))
                reports.push_back({name, secondsBetween(start, end) - secondsBetween(answers.boxShown, answers.boxClosed)});
        }
        window.tomoDoc.modified = false;
    }

    std::cout.clear();
    std::cerr.clear();
    const double run = median(runs), afterLoop = median(afterLoops), commandWork = median(work);
    bench::report("inversion_run_field_4x5_window", run, "s");
    bench::report("inversion_run_field_after_loop", afterLoop * 1000.0, "ms");
    bench::report("inversion_run_field_after_loop_share", afterLoop / run * 100.0, "%");
    bench::report("inversion_run_field_after_loop_summary_box", median(boxes) * 1000.0, "ms");
    bench::report("inversion_run_field_after_loop_first_frame", median(frames) * 1000.0, "ms");
    bench::report("inversion_run_field_after_loop_command_work", commandWork * 1000.0, "ms");
    bench::report("inversion_run_field_after_loop_command_work_share", commandWork / run * 100.0, "%");
    for (const auto& [name, seconds] : steps)
        bench::report(name, seconds * 1000.0, "ms");
    for (const auto& [name, seconds] : reports)
        bench::report(name, seconds, "s");
    return 0;
}

// The main window's New on the nine field shots, up to the painted trace view
// (and, with the setting, the painted strip of all shots); and Next on shots
// of 96 traces x 4000 samples with a 1600 x 1000 plot, up to the painted view.
// Needs an X server (bench/run.sh starts one when there is none).
#include "bench_util.h"
#include "synthetic_shot.h"
#include "window_home.h"

#include "shell/morvelian_mainwindows.h"
#include "ui_morvelian_mainwindows.h"
#include "views/vtk_opengl_bridge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDialog>
#include <QFileInfo>
#include <QSurfaceFormat>
#include <QTimer>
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

// New, as the user gets it: the grid set-up dialogs, once there, are cancelled.
double timeNew(morvelian_MainWindows& window, bool showAllTraces)
{
    window.settings.showAllTraces = showAllTraces;
    QTimer cancelDialogs;
    cancelDialogs.setInterval(0);
    QObject::connect(&cancelDialogs, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancelDialogs.start();
    const QStringList files = fieldFiles();
    return bench::medianSeconds(5, [&] {
        window.newSurveyFromFiles(files);
        QApplication::processEvents();  // the strip's first paint
    });
}

}  // namespace

int main(int argc, char** argv)
{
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

    std::cout.clear();
    std::cerr.clear();
    if (field) {
        bench::report("new_survey_field_9_shots", newSurvey * 1000, "ms");
        bench::report("new_survey_field_9_shots_with_strip", newSurveyStrip * 1000, "ms");
    }
    bench::report("next_shot_96x4000_1600x1000", next * 1000, "ms");
    return 0;
}

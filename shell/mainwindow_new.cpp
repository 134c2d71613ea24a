// New survey from P-wave trace files: a fresh document read from the chosen
// shot files, shots and spreads from their headers, the grid set-up, new
// refraction data, and every view of the window on the new survey.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "document/trace_loading_parallel.h"
#include "platform/memory_reuse.h"
#include "refraction/model/refractiondata.h"
#include "shell/document_commands_lock.h"
#include "shell/dropdowntoolbutton.h"
#include "widgets/beside_event_loop.h"
#include "widgets/stop_request_progress_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>

void morvelian_MainWindows::on_actionNew_triggered()
{
    logger->log("morvelian_MainWindows::on_actionNew_triggered", 0);
    if (tomoDoc.modified && !askToSaveChanges())
        return;
    const QStringList files = chooseTraceFiles();
    if (files.isEmpty())
        return;  // nothing chosen: nothing changes
    newSurveyFromFiles(files);
}

QStringList morvelian_MainWindows::chooseTraceFiles()
{
    QFileDialog dialog(nullptr, tr("Open Seismic Trace"), QString::fromStdString(readHistoryFile()),
                       tr("Seismic traces (*.sg2 *.seg2 *.dat *.sgy *.segy *.su);;"
                          "SEG2 format (*.sg2 *.dat *.seg2);;SEG-Y format (*.sgy *.segy);;"
                          "Seismic Unix format (*.su);;All Files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void morvelian_MainWindows::newSurveyFromFiles(const QStringList& files)
{
    if (!loadTraces_PWave(files))
        return;  // refused or cancelled: the open survey stays as it was
    if (!tomoDoc.traceSets.empty())
        generateGrid(true);
    if (tomoDoc.traceSets.empty())
        showEmptySurvey();
    else
        showNewSurvey();
    // The survey open before is freed by now: its heap goes back.
    runBesideTheEventLoop(giveFreedMemoryBack);
}

bool morvelian_MainWindows::loadTraces_PWave(QStringList files)
{
    if (files.isEmpty())
        return false;
    saveHistoryFile(QFileInfo(files.first()).path().toStdString());

    // Read into a document of its own: a refused or cancelled read must leave
    // the open survey, its title and its commands as they were. Every file is
    // read, so that the message names each one that cannot be, not only the
    // first.
    TomoDocument fresh(logger);
    std::vector<TraceLoadFailure> failures;
    if (!readTraceFiles(files, fresh, failures))
        return false;
    // A survey of only some of the chosen shots is no survey the user asked
    // for: New is refused whole and the open survey stays.
    if (!failures.empty()) {
        showTraceLoadError(failures);
        return false;
    }
    fresh.buildShotsFromHeaders();
    const QString noSurvey = whyNoSurvey(fresh);
    if (!noSurvey.isEmpty()) {
        logger->log("New refused: " + noSurvey.toStdString(), 1);
        std::vector<TraceLoadFailure> refused;
        for (const QString& file : files)
            refused.push_back({1, TomoDocument::LoadFailure{file.toStdString(), noSurvey.toStdString()}});
        showTraceLoadError(refused, noSurvey);
        return false;
    }
    // The refraction data describes the survey about to be replaced; it goes
    // first, so that no view meets it with the new survey.
    forgetRefractionData();
    ui->showTracesWidget->clear();
    // The survey open before is freed beside the event loop once the views
    // show the new one: a big survey's traces and grid took a second and
    // more to free.
    auto previousDocument = std::make_unique<TomoDocument>(std::move(tomoDoc));
    tomoDoc = std::move(fresh);
    createTraceWidgets();
    {
        DocumentCommandsLock lock(documentChangingActions());
        runBesideTheEventLoop([&previousDocument] { previousDocument.reset(); });
    }
    return true;
}

bool morvelian_MainWindows::readTraceFiles(const QStringList& files, TomoDocument& fresh,
                                           std::vector<TraceLoadFailure>& failures)
{
    const auto label = [total = files.size()](std::size_t read) {
        return tr("Reading the shot files: %1 of %2 read").arg(read).arg(total);
    };
    // Modal to the window: nothing else starts, or changes the open survey,
    // while the files are read; the window still paints and Cancel answers.
    StopRequestProgressDialog progress(label(0), tr("Cancel"), 0, int(files.size()), this);
    progress.setObjectName("newSurveyProgress");
    progress.setWindowTitle(tr("New"));
    progress.makeWindowModal();
    std::atomic<bool>& stop = traceReadingStopRequest;
    stop = false;
    progress.whenStopRequested([this, &stop] {
        logger->log("New: reading of the shot files stopped by the user", 0);
        stop = true;
    });
    progress.show();

    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(file.toStdString());
    const auto fileRead = [&progress, &label](std::size_t read) {
        QMetaObject::invokeMethod(
            &progress,
            [&progress, &label, read] {
                if (read > std::size_t(progress.value())) {  // the threads may report out of turn
                    progress.setLabelText(label(read));
                    progress.setValue(int(read));
                }
            },
            Qt::QueuedConnection);
    };
    std::vector<ShotFileRead> reads;
    runBesideTheEventLoop([&] { reads = readShotFiles(paths, 0, stop, fileRead, logger); }, &stop);
    progress.hide();
    if (stop) {  // cancelled, or the application quits: what was read is dropped
        const auto begun = std::count_if(reads.begin(), reads.end(),
                                         [](const ShotFileRead& read) { return read.result != kShotFileNotRead; });
        logger->log("New stopped after reading " + std::to_string(begun) + " of " + std::to_string(files.size()) +
                        " shot files: the open survey stays",
                    0);
        return false;
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        if (reads[i].result == 0)
            fresh.traceSets.push_back(std::move(reads[i].set));
        else
            failures.push_back({reads[i].result, TomoDocument::LoadFailure{paths[i], reads[i].reason}});
    }
    return true;
}

// A tomographic section needs geophones at two or more positions: files that
// together hold fewer give no survey, whatever the geometry dialog would set.
QString morvelian_MainWindows::whyNoSurvey(const TomoDocument& doc)
{
    std::size_t geophones = 0;
    for (const GeophoneString& spread : doc.goephonesStringSet)
        geophones += spread.size();
    if (geophones >= 2)
        return {};
    const QString held = geophones == 0 ? tr("The chosen files hold no trace")
                                        : tr("The chosen files hold the traces of a single geophone");
    return held +
           tr(": a tomographic section needs geophones at two or more positions.\n"
              "Choose in File > New the trace files of geophones at two or more positions.");
}

void morvelian_MainWindows::showTraceLoadError(const std::vector<TraceLoadFailure>& failures, const QString& why)
{
    auto reasonOf = [](const TraceLoadFailure& f) {
        if (f.result == 3)
            return tr("Unsupported file format.");
        return f.failure.reason.empty() ? tr("The file cannot be read.") : QString::fromStdString(f.failure.reason);
    };
    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(tr("Error occured"));
    QString files;
    if (failures.size() == 1 || !why.isEmpty()) {
        box.setText(tr("Error while loading one or more traces.") + "\n\n" +
                    (why.isEmpty() ? reasonOf(failures.front()) : why));
        for (const TraceLoadFailure& f : failures)
            files += tr("File: %1").arg(QString::fromStdString(f.failure.path)) + "\n";
        files = files.trimmed();
    } else {
        box.setText(tr("Error while loading one or more traces.") + "\n\n" +
                    tr("%1 of the chosen files cannot be read.").arg(failures.size()));
        for (const TraceLoadFailure& f : failures)
            files += tr("File: %1").arg(QString::fromStdString(f.failure.path)) + "\n" + reasonOf(f) + "\n\n";
        files = files.trimmed();
    }
    box.setInformativeText(files + "\n\n" + tr("No survey was made of the chosen files; the open survey is unchanged."));
    box.exec();
}

void morvelian_MainWindows::createTraceWidgets()
{
    if (tomoDoc.traceSets.empty())
        return;
    ui->showTracesWidget->clear();
    for (size_t i = 0; i < tomoDoc.traceSets.size(); ++i) {
        auto* view = new drawTraces(this);  // the strip takes it over
        view->setDocument(&tomoDoc);
        view->setShot(unsigned(i));
        view->ttPreview = ui->target_tt_plot;
        view->attPlot = ui->target_att_plot;
        view->showFiltered = false;
        view->update();
        ui->showTracesWidget->addTraceWidget(view);
        std::cout << "created trace widget " << i << std::endl;
    }
}

// Steps New shares with the travel-time import.

void morvelian_MainWindows::attachNewRefractionData()
{
    forgetRefractionData();
    refractionData = new RefractionData(&tomoDoc);
    refractionData->initFromDocument();
    ui->vtk_widget->refractionData = refractionData;
}

// The previews, the attenuation plots and the profile view on the document.
void morvelian_MainWindows::showSurveyInPreviews()
{
    ui->widget_3->ttPreview = ui->target_tt_plot;
    ui->widget_3->attPlot = ui->target_att_plot;
    ui->showTracesWidget->attPlot = ui->target_att_plot;

    ui->target_tt_plot->setDocument(&tomoDoc);
    ui->target_tt_plot->repaint();
    ui->target_att_plot->document = &tomoDoc;
    ui->target_att_plot->xLabel = tr("(m)").toStdString();
    ui->target_att_plot->dbMode = 1;
    ui->target_att_plot->setAttenuationCurves();
    ui->target_att_plot->repaint();

    ui->travelTimePreview->highlightSelectedShot = true;
    ui->travelTimePreview->setDocument(&tomoDoc);
    ui->travelTimePreview->repaint();

    ui->plotAttPreview->document = &tomoDoc;
    ui->plotAttPreview->yLabel = tr("log(Signal intensity)").toStdString();
    ui->plotAttPreview->xLabel = tr("(m)").toStdString();
    ui->plotAttPreview->dbMode = 0;
    ui->plotAttPreview->setAmplitudeCurves();
    ui->plotAttPreview->repaint();

    ui->vtk_widget->setTomoDocument(&tomoDoc);
}

// A new survey stands behind no project file: Save cannot overwrite the old
// project with it. What the user set in the set-up dialogs (geometry edits, a
// grid) is in no file either: it stays marked, so that closing asks first.
void morvelian_MainWindows::forgetProjectFile()
{
    projectPath.clear();
    hasProjectFile = false;
    updateWindowTitle(tomoDoc.modified);
}

void morvelian_MainWindows::forgetRefractionData()
{
    ui->vtk_widget->refractionData = nullptr;
    delete refractionData;
    refractionData = nullptr;
}

// No trace set was read: the window shows an empty survey that no project
// file stands behind, so Save cannot overwrite the previous project with it.
void morvelian_MainWindows::showEmptySurvey()
{
    currentShot = -1;
    hasProjectFile = false;
    projectPath.clear();
    setDocumentUiEnabled(false);
    ui->tabWidget->setCurrentIndex(0);
    on_tabWidget_tabBarClicked(0);
    ui->show_filtered_cb->setChecked(false);
    ui->show_filtered_cb->setEnabled(false);
    ui->widget_3->setShot(0);
    ui->widget_3->repaint();
    ui->travelTimePreview->repaint();
    ui->target_tt_plot->repaint();
    ui->plotAttPreview->setAmplitudeCurves();
    ui->plotAttPreview->repaint();
    ui->target_att_plot->setAttenuationCurves();
    ui->target_att_plot->repaint();
    updateWindowTitle(false);
}

namespace {

// A widget's paints held back while it lives; one paint is asked for after.
struct PaintsHeldBack {
    explicit PaintsHeldBack(QWidget* widget) : widget(widget) { widget->setUpdatesEnabled(false); }
    ~PaintsHeldBack() { widget->setUpdatesEnabled(true); }
    PaintsHeldBack(const PaintsHeldBack&) = delete;
    PaintsHeldBack& operator=(const PaintsHeldBack&) = delete;
    QWidget* widget;
};

}  // namespace

void morvelian_MainWindows::showNewSurvey()
{
    // The trace view paints once, with the survey's display settings, when
    // the window next turns: each step below would otherwise paint every
    // trace of the shot again, a wait of a second on a big shot.
    const PaintsHeldBack tracePaints(ui->widget_3);
    attachNewRefractionData();
    setDocumentUiEnabled(false);
    setDocumentUiEnabled(true);
    ui->actionPalette->setEnabled(false);
    ui->actionShow_rays->setEnabled(false);
    ui->actionScreenshot->setEnabled(false);

    currentShot = 0;
    ui->widget_3->setDocument(&tomoDoc);
    ui->widget_3->setShot(0);
    zoomInAction->setEnabled(true);
    timeZoomInAction->setEnabled(true);
    const bool severalShots = tomoDoc.traceSets.size() >= 2;
    ui->actionNext_file->setEnabled(severalShots);
    ui->actionPrev_file->setEnabled(severalShots);
    ui->widget_3->repaint();

    showSurveyInPreviews();
    forgetProjectFile();

    ui->actionFilter->setEnabled(true);
    ui->actionAGC->setEnabled(true);
    for (QAction* zoom : {zoomInAction, zoomOutAction, timeZoomInAction, timeZoomOutAction})
        zoom->setEnabled(true);
    zoomButton->setEnabled(true);
    timeZoomButton->setEnabled(true);

    ui->show_filtered_cb->setChecked(false);
    ui->show_filtered_cb->setEnabled(false);

    applyTraceDisplaySettings();
}

// The trace display the settings ask for, on a survey just loaded.
void morvelian_MainWindows::applyTraceDisplaySettings()
{
    cutWaveForm(settings.cutHorizontal);
    zoomInWindow(settings.zoomIn);
    show_fill_wiggle(settings.fillWiggle);
    update_show_traces(settings.showFiltered);
    ui->target_tt_plot->twoColors = settings.twoColors;
    ui->travelTimePreview->twoColors = settings.twoColors;
    ui->scrollArea->setVisible(!settings.showAllTraces);
    ui->showTracesWidget->setVisible(settings.showAllTraces);
}

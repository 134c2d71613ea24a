// The Load Project command: the question about unsaved changes, the file
// dialog, the load on a worker thread behind the progress log, and the
// rebuild of the window from what was read. The open survey is left alone
// until the whole load has succeeded.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "platform/memory_reuse.h"
#include "project/archive/palettes_xml.h"
#include "project/archive/project_reader.h"
#include "project/archive/refraction_xml.h"
#include "project/saveprojectlogdialog.h"
#include "refraction/model/refractiondata.h"
#include "views/colorpalettewidget.h"
#include "widgets/beside_event_loop.h"

#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkStructuredGrid.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <atomic>
#include <memory>
#include <utility>

namespace {

std::string flag(bool value) { return value ? "1" : "0"; }

// A project opens on the plain velocity section.
constexpr int kLoadedShowType = 5;

}  // namespace

void morvelian_MainWindows::on_actionLoad_Project_triggered()
{
    logger->log("morvelian_MainWindows::on_actionLoad_Project_triggered", 0);
    if (refusedDuringRun(tr("Load Project")))
        return;
    // A save in the question that was cancelled or failed stops the command:
    // the unsaved survey is not thrown away.
    if (tomoDoc.modified && !askToSaveChanges())
        return;
    const QString folder = QString::fromStdString(readHistoryFile());
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Open Project"), QDir::toNativeSeparators(folder),
                                                      tr("Morvelian projects (*.morvl);;All Files (*)"));
    if (path.isEmpty())
        return;
    // The tab stays as it is until the survey is loaded: a load that fails or
    // is cancelled leaves the window showing what it showed, with its commands.
    saveHistoryFile(QFileInfo(path).absolutePath().toStdString());
    loadProject(path.toStdString());
}

void morvelian_MainWindows::loadProject(const std::string& path)
{
    auto content = std::make_unique<ProjectContent>(logger);
    PaletteMemberUnit palettesUnit;
    RefractionMemberUnit refraction(&content->document);
    projectReader reader;
    SaveProjectLogDialog log(&reader, nullptr);
    log.setCancel([&reader] { reader.requestCancel(); });
    const std::atomic<bool>& cancelled = reader.cancelRequest();
    const std::string workFolder = tempFolder;
    int status = ProjectFailed;
    // The profile's layers and section, built from a copy of the view's.
    ProfileLayerData layers(*ui->vtk_widget);
    ProfileSection section;
    vtkViewer::RayLines rayLines;  // the lines Show Rays draws, kept by the view
    // The rays of a stored model come with the project; a project without
    // them (or with rays that do not fit it) has them traced here, behind
    // the progress log: the window shows the survey only once it is whole.
    // Cancel stops the tracing as a run's stop does; the document forgets
    // the flag before it moves into the window. The profile's layers follow:
    // a big survey's take a good part of a second.
    log.runWorker([&] {
        status = reader.load(path, workFolder, *content, {&palettesUnit, &refraction});
        TomoDocument& loaded = content->document;
        if (status == ProjectDone && loaded.has_tomographic_info && loaded.grid && !cancelled) {
            if (!content->raysFromArchive) {
                emit log.stageStarted(tr("Tracing the rays of the stored model..."));
                loaded.stopRequest = &cancelled;
                loaded.traceRaysThreaded();
                loaded.stopRequest = nullptr;
            }
            layers.buildVelocityLayerOf(&loaded);
            layers.buildDerivedLayersOf(&loaded);
            section = ProfileSection::cut(layers.grid, layers.attachableArray(surfaceLayer(kLoadedShowType)));
            if (!cancelled)
                rayLines = vtkViewer::rayLinesOf(&loaded);
        }
    });
    // A Cancel pressed after the reader had ended (while the rays were
    // traced) keeps the open survey too: its rays may be partial.
    if (cancelled && status == ProjectDone)
        status = ProjectCancelled;

    const QString file = QString::fromStdString(path);
    switch (status) {
    case ProjectDone:
        break;
    case ProjectCancelled:
        logger->log("Loading " + path + " cancelled", 0);
        return;
    case ProjectUnsupportedTraceFile:
        QMessageBox::critical(nullptr, tr("Error"),
                              file + tr(" is not a valid project.\n\n") +
                                  tr("Error while loading traces: Invalid file format.") + "\n" +
                                  QString::fromStdString(reader.errorText));
        return;
    default:
        QMessageBox::critical(nullptr, tr("Error"),
                              file + tr(" is not a valid project.\n\n") + QString::fromStdString(reader.errorText));
        return;
    }
    applyLoadedProject(path, *content, refraction.takeRead(), std::move(palettesUnit.read_palettes),
                       std::move(layers), std::move(section));
    if (!rayLines.empty())
        ui->vtk_widget->keepRayLines(std::move(rayLines));
    if (!content->missingMembers.empty()) {
        QString members;
        for (const std::string& member : content->missingMembers)
            members += "\n" + QString::fromStdString(member);
        QMessageBox::warning(nullptr, tr("Warning"),
                             file + tr(" lacks parts of a project and was opened without them:") + members +
                                 tr("\n\nSave it under a new name to keep it."));
    }
}

// Makes the loaded survey the window's: document, refraction data, palettes,
// project path, then every view, as after an inversion run.
void morvelian_MainWindows::applyLoadedProject(const std::string& path, ProjectContent& content,
                                               std::unique_ptr<RefractionData> loadedRefraction,
                                               std::vector<ColorPalette> loadedPalettes,
                                               ProfileLayerData&& layers, ProfileSection section)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int shownBefore = ui->tabWidget->currentIndex();

    ui->vtk_widget->contourFilter = nullptr;
    contourValueCount = 0;
    contoursEquallySpaced = contoursCustomized = contoursOnProfile = false;
    contoursOnVerticalGradient = contoursOnLaplacian = contoursFilled = false;
    contourIsovalues.clear();
    ui->actionShow_Contour_Lines->setChecked(false);

    // The survey open before is freed beside the event loop once the views
    // show the new one: a big survey's grid takes half a second to free.
    auto previousDocument = std::make_unique<TomoDocument>(std::move(tomoDoc));
    tomoDoc = std::move(content.document);
    tomoDoc.logger = logger;
    tomoDoc.modified = false;
    // The document's trace files are in the extraction folder: a later save
    // copies them from there. The folder of the survey open before goes with it.
    std::shared_ptr<ExtractionFolder> previousFolder = std::exchange(projectFolder, content.folder);
    logger->log("a Attenuation enabled: " + flag(tomoDoc.attenuation_enabled), 0);

    // The profile view borrows the refraction data: it gets the new data
    // before the old are freed.
    std::unique_ptr<RefractionData> refraction = std::move(loadedRefraction);
    if (!refraction || refraction->phnt_A.empty()) {
        refraction = std::make_unique<RefractionData>(&tomoDoc);
        refraction->initFromDocument();
    }
    refraction->document = &tomoDoc;
    RefractionData* previous = refractionData;
    refractionData = refraction.release();
    ui->vtk_widget->refractionData = refractionData;
    delete previous;

    palettes.palettes.clear();
    initPalettes();
    for (ColorPalette& palette : loadedPalettes)
        palettes.palettes.push_back(std::move(palette));

    // A project that lacks members is not saved over in place.
    hasProjectFile = content.missingMembers.empty();
    projectPath = hasProjectFile ? path : std::string();
    updateWindowTitle(false);

    rebuildTraceViewsAfterLoad();
    const bool profileBuilt = rebuildProfileAfterLoad(std::move(layers), std::move(section));
    // The tab the load ends on is shown before the profile's new scene is
    // drawn: rebuilding the views moves the current tab to the profile for a
    // while, and a big survey's scene, drawn a prop a frame, then held the
    // trace views' first paint for seconds. A hidden profile draws its scene
    // when its tab is shown.
    showTabAfterLoad(shownBefore);
    if (profileBuilt)
        ui->vtk_widget->showSceneFrameByFrame();
    QApplication::restoreOverrideCursor();
    // Removing a big survey's trace files took a third of a second.
    runBesideTheEventLoop([&previousDocument, &previousFolder] {
        previousDocument.reset();
        previousFolder.reset();
        giveFreedMemoryBack();
    });
}

void morvelian_MainWindows::showTabAfterLoad(int shownBefore)
{
    // Enabling and disabling the tabs while the views were rebuilt moved the
    // current tab by itself: the tab is set here, and its commands with it.
    int tab = tomoDoc.traceSets.empty() ? 1 : 0;
    if (shownBefore == 2 && ui->tabWidget->isTabEnabled(2))
        tab = 2;
    ui->tabWidget->setCurrentIndex(tab);
    on_tabWidget_tabBarClicked(tab);
}

void morvelian_MainWindows::rebuildTraceViewsAfterLoad()
{
    logger->log("B Attenuation enabled: " + flag(tomoDoc.attenuation_enabled), 0);
    ui->widget_3->setDocument(&tomoDoc);
    ui->showTracesWidget->clear();
    const std::size_t sets = tomoDoc.traceSets.size();
    if (sets > 0 || !tomoDoc.ttArray.empty()) {
        setDocumentUiEnabled(false);
        setDocumentUiEnabled(true);
        logger->log("Attenuation enabled: " + flag(tomoDoc.attenuation_enabled), 0);
        if (sets > 0) {
            currentShot = 0;
            ui->widget_3->setShot(0);
            createTraceWidgets();
            ui->menuTraces->setEnabled(true);
            ui->actionNext_file->setEnabled(sets >= 2);
            ui->actionPrev_file->setEnabled(sets >= 2);
            ui->show_filtered_cb->setEnabled(tomoDoc.traceSets[0].hasFiltered);
        } else {
            currentShot = -1;
        }
        // Finding the nearest traces does not sample amplitudes: the
        // project's own flag says whether they were.
        const bool sampled = tomoDoc.has_attenuation;
        tomoDoc.findNearestTraces();
        tomoDoc.has_attenuation = sampled;
        logger->log("B1 Attenuation enabled: " + flag(tomoDoc.attenuation_enabled), 0);
        applyTraceDisplaySettings();
    } else {
        currentShot = -1;
        setDocumentUiEnabled(false);
    }
    // The views are painted once, with the window, when the load ends: each
    // repaint drew the whole window on the spot.
    ui->widget_3->update();
    ui->widget_3->ttPreview = ui->target_tt_plot;
    ui->widget_3->attPlot = ui->target_att_plot;

    ui->target_tt_plot->setDocument(&tomoDoc);
    ui->target_tt_plot->showComputedTimes = true;
    ui->target_tt_plot->update();
    ui->tab_target_2->setEnabled(tomoDoc.has_attenuation);
    if (tomoDoc.has_attenuation) {
        ui->target_att_plot->document = &tomoDoc;
        ui->target_att_plot->setAttenuationCurves();
        ui->target_att_plot->dbMode = 1;
        ui->target_att_plot->update();
    }
    ui->travelTimePreview->setDocument(&tomoDoc);
    ui->travelTimePreview->highlightSelectedShot = true;
    ui->travelTimePreview->update();
    ui->plotAttPreview->document = &tomoDoc;
    ui->plotAttPreview->dbMode = 0;
    ui->plotAttPreview->setAmplitudeCurves();
    ui->plotAttPreview->update();
    setAttenuationPlotLabels();
}

// True when the profile got a new scene, not yet drawn.
bool morvelian_MainWindows::rebuildProfileAfterLoad(ProfileLayerData&& layers, ProfileSection section)
{
    const bool info = tomoDoc.has_tomographic_info;
    // The model's range only: the scene is built below, once its layers are.
    takePaletteRangeFromModel();
    ui->tabWidget->setEnabled(true);
    ui->tabWidget->setTabEnabled(0, !tomoDoc.traceSets.empty());
    ui->tabWidget->setTabEnabled(2, info && tomoDoc.grid);
    if (info && tomoDoc.grid && tomoDoc.rays.empty())
        tomoDoc.traceRaysThreaded();
    ui->showSimTT_CB->setEnabled(info);
    ui->actionShow_rays->setEnabled(!tomoDoc.rays.empty());
    // The reopened profile is the plain section: Show Rays says so until the
    // user asks for them.
    ui->actionShow_rays->setChecked(false);

    ui->vtk_widget->setTomoDocument(&tomoDoc);
    const bool profile = info && tomoDoc.grid;
    if (profile) {
        ui->vtk_widget->updateAllLayers(std::move(layers), std::move(section));
        ui->vtk_widget->setPalette(palettes.currentPalette());
        if (paletteWidget)
            paletteWidget->setPalette(palettes.currentPalette());
        ui->vtk_widget->resetView(kLoadedShowType);
        logger->log("morvelian_MainWindows::on_actionReset_View_triggered", 0);
        ui->vtk_widget->resetView(kKeepShowType);
        syncVelocityLayerAction();
        for (QAction* action : {ui->actionShow_Contour_Lines, ui->actionVertical_Gradient,
                                ui->actionNormalized_vertical_gradient})
            action->setEnabled(true);
    } else {
        // The previous survey's profile must not be drawn over this one's rays and grid.
        ui->vtk_widget->grid = nullptr;
    }
    logger->log("B2 Attenuation enabled: " + flag(tomoDoc.attenuation_enabled), 0);
    const bool attenuationLayers = tomoDoc.has_tomographic_attenuation && tomoDoc.attenuation_enabled;
    ui->actionShow_Attenuation_Tomography_Profile->setEnabled(attenuationLayers);
    ui->actionShow_Q_Factor_Tomography->setEnabled(attenuationLayers);
    logger->log("C Attenuation enabled " + flag(tomoDoc.attenuation_enabled), 0);
    const bool attenuation = tomoDoc.attenuation_enabled;
    ui->actionSample_amplitudes->setEnabled(attenuation);
    ui->tt_at_tabs->setTabEnabled(1, attenuation);
    ui->tab_target_2->setTabEnabled(1, attenuation);
    return profile;
}

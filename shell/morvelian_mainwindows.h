#pragma once
// The main window: holds the one survey document, the user settings, the
// palettes, the languages and the form; every user command is one of its slots.

#include "document/tomodocument.h"
#include "shell/build_settings.h"
#include "shell/languages.h"
#include "shell/usersettings.h"
#include "shell/versionchecker.h"
#include "views/palettes/color_palette.h"
#include "views/vtkviewer.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QTranslator;
class QAction;
class Logger;
class RefractionData;
class ColorPaletteWidget;
class DropDownToolButton;
class TomoGrid;
class ExtractionFolder;
struct ProjectContent;
class runTomography_Dialog;
class ProgressTomography_Dialog;
class InversionRun;
struct UserMessage;
struct RunMisfit;
struct RunEnd;
class drawTraces;
class Ui_morvelian_MainWindows;
enum class TraceProcessing;

class morvelian_MainWindows : public QMainWindow {
    Q_OBJECT
public:
    explicit morvelian_MainWindows(QWidget* parent = nullptr);
    ~morvelian_MainWindows() override;

    // Document state in the window.
    void setDocumentUiEnabled(bool hasDocument);
    void enableActionsForState(bool hasDocument) { setDocumentUiEnabled(hasDocument); }
    // The commands that need an inverted model (exports, profile layers, view
    // options), enabled exactly while the document holds one.
    void enableModelActions();
    // View > Show Tomographic Profile is checked exactly while the profile
    // view colours its section by velocity.
    void syncVelocityLayerAction();
    void updateWindowTitle(bool modified);
    void setModified(bool modified);

    // Settings, history, languages and theme.
    std::string readHistoryFile() const;
    void saveHistoryFile(std::string folder) const;
    void loadLanguages();
    // Installs language entry `index`; false (logged) when its file cannot be loaded.
    bool switchLanguage(int index);
    void applyTheme(int appStyle);
    // Writes the settings file; a file that cannot be written is logged as an error.
    bool writeSettingsFile();

    // Grid set-up: with withGeometry the survey geometry dialog runs first.
    // Returns the document's grid afterwards (null when there is none).
    TomoGrid* generateGrid(bool withGeometry);
    // The survey geometry dialog on copies of the document's spreads, shots and
    // trace sets; on OK the edited copies replace the document's, which is
    // marked modified when they differ (true), on Cancel nothing changes (false).
    bool runGeometryDialog();
    // The trace view and previews after the set-up.
    void showSurveyAfterGridSetUp();
    bool keepDiscardedModel();
    void tellDiscardedModelKept();
    void clearProfileOfDiscardedModel();
    void applyTraceDisplaySettings();

    // Shows a message for the user (installed as the engine's notifier).
    static void showUserMessage(const UserMessage& message);

    QTranslator* translator = nullptr;
    QString languagesFolder = ":/languages/";
    UserSettings settings;
    QColor exportBackgroundColor;
    double exportFontScale = 1.0;
    int exportNumberOfLabels = 1;
    TomoDocument tomoDoc;
    RefractionData* refractionData = nullptr;
    int currentShot = -1;
    double timeZoom = 1.0;
    double amplitudeZoom = 1.0;
    std::string tempFolder;
    std::string logFilePath;
    std::string settingsFilePath;
    std::string historyFilePath;
    PaletteList palettes;
    LanguageList languages;
    int currentLanguage = -1;
    int amplitudeZoomSteps = 0;
    int timeZoomSteps = 0;
    bool checkPanelCollapsed = true;
    std::string baseTitle;
    bool hasProjectFile = false;
    std::string projectPath;
    ColorPaletteWidget* paletteWidget = nullptr;
    // Contour settings: written by the contour command and the layer
    // commands, read by the inversion run, reset by a project load.
    int contourValueCount = 0;
    bool contoursEquallySpaced = false;
    std::set<double> contourIsovalues;
    bool contoursCustomized = false;
    bool contoursOnProfile = false;
    bool contoursOnVerticalGradient = false;
    bool contoursOnLaplacian = false;
    bool contoursOnDensity = false;
    bool contoursOnNormalizedGradient = false;
    bool contoursFilled = false;
    QColor contoursColor = Qt::darkGray;
    int contoursLabelSize = 11;
    Ui_morvelian_MainWindows* ui = nullptr;
    Logger* logger = nullptr;
    DropDownToolButton* zoomButton = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    DropDownToolButton* timeZoomButton = nullptr;
    QAction* timeZoomInAction = nullptr;
    QAction* timeZoomOutAction = nullptr;
    // The stop request of the inversion run (the progress dialog's Cancel);
    // the engine's copy is read by the run's worker thread between shots,
    // and by the automatic picking's between shots.
    bool stopRequested = false;
    std::atomic<bool> engineStopRequest{false};
    // The stop request of New's reading of the shot files: its Cancel, or the
    // application quitting under it, sets it; no further file is begun.
    std::atomic<bool> traceReadingStopRequest{false};
    // An inversion loop, or the automatic picking, is under way; a close
    // asked meanwhile, its save question answered Save or Discard, stops it
    // and waits for its end.
    bool inversionRunning = false;
    bool autoPickRunning = false;
    bool closeAfterRun = false;
    bool saveBeforeClosing = false;

public slots:
    void on_actionExit_triggered();
    void on_actionSettings_triggered();
    void on_tabWidget_tabBarClicked(int index);
    void on_splitter_splitterMoved(int pos, int index);
    void on_pushButton_clicked();
    void on_tomo_stopped();

    // Trace, zoom and display commands.
    void on_actionNext_file_triggered();
    void on_actionPrev_file_triggered();
    void on_actionZoom_in_traces_triggered();
    void on_actionZoom_out_traces_triggered();
    void on_actionZoomT_in_traces_triggered();
    void on_actionZoomT_out_traces_triggered();
    void on_actionShow_intensity_map_changed();
    void on_showAllPicksCB_stateChanged(int checked);
    void on_showSimTT_CB_stateChanged(int checked);
    void on_showSamplingWindCB_stateChanged(int arg1);
    void on_showUncertaintyCBox_stateChanged(int arg1);
    void on_showTravelTimeCB_stateChanged(int checked);
    void update_show_traces(bool show_filtered);
    void cutWaveForm(bool b);
    void show_fill_wiggle(bool b);
    void zoomInWindow(bool b);
    void updateWindowZooming();
    void enable_draw_travel_times();
    void on_pickEdited(int i);
    void on_mousemoved(int i);

    // Grid set-up, layered starting velocity model and profile title.
    void on_actionGrid_triggered();
    void on_actionDefine_model_velocity_triggered();
    void on_actionSet_title_triggered();

    // Data exports: the exchange file, the velocity text files, the KML survey line and section.
    void on_actionExport_TravelTimes_triggered();
    void on_actionExport_tomographic_data_triggered();
    void on_actionGridded_Data_triggered();
    void on_actionVertical_average_velocity_profile_triggered();
    void on_actionExportSeismic_line_triggered();
    void on_actionExportTomographic_profile_2_KML_triggered();

    // Pictures: the PNG picture set and the screenshot of the current tab.
    void on_actionImages_triggered();
    void on_actionScreenshot_triggered();

    // Reports: the ODT and the PDF report of the pictures and travel times.
    void on_actionODT_triggered();
    void on_actionPDF_triggered();

    // Survey geometry and georeference commands.
    void on_actionGeometry_triggered();
    void on_actionSet_geography_coordinates_triggered();

    // Attenuation processing: the switch and the controls it enables, amplitude
    // sampling, signal frequency, sampling-window editing, pick tolerance.
    void on_actionEnable_attenuation_processing_changed();
    void set_attenuation_ui_enabled(bool enabled);
    void on_actionSample_amplitudes_triggered();
    void on_actionDefine_frequence_triggered();
    void on_actionSet_sempling_window_changed();
    void on_actionSet_travel_times_tollerance_triggered();

    // Refraction interpretation by the generalized reciprocal method.
    void on_actionRefraction_triggered();
    // Contour lines over the profile: the contour dialog, the contour filter
    // and the isoline show type of the chosen layer.
    void on_actionShow_Contour_Lines_triggered();
    // Palettes and the profile view's commands: the built-in palettes, the
    // editor under the profile view, the palette dialog, the range of every
    // palette; the layer, rays, display, marker and reset commands.
public:
    void initPalettes();
    // Gives every palette the range of the layer shown (a reversed or
    // non-finite pair keeps the current range), places a new editor and
    // re-shows the profile.
    void set_vtk_palette_min_max(double min, double max);
    // Every palette's range from the velocities of the drawn cells.
    void update_palette_min_max_from_model();
    // The same without redrawing the profile: true when the editor and the
    // view took the new range (the caller draws).
    bool takePaletteRangeFromModel();
    // The editor's palette becomes every palette's range, the current
    // palette and the view's colours, without redrawing.
    void applyEditedPalette();
public slots:
    void on_actionPalette_triggered();
    void on_vtk_palette_changed();
    void update_palette_min(int min);
    void update_palette_max(int max);
    void on_actionShow_Tomographic_Profile_triggered();
    void on_actionVertical_Gradient_triggered();
    void on_actionNormalized_vertical_gradient_triggered();
    void on_actionLaplacian_Gradient_triggered();
    void on_actionShow_Information_Density_Layer_triggered();
    void on_actionShow_Attenuation_Tomography_Profile_triggered();
    void on_actionShow_Q_Factor_Tomography_triggered();
    void on_actionShow_rays_triggered();
    void on_actionShow_Grid_Lines_triggered();
    void on_actionShow_refraction_triggered();
    void on_actionShow_scalarbar_triggered();
    void on_actionShow_title_triggered();
    void on_actionSmallGeo_triggered();
    void on_actionNormalGeo_triggered();
    void on_actionLargeGeo_triggered();
    void on_actionReset_View_triggered();

    // Project files: Load Project, Save and Save As (shell/mainwindow_project_load.cpp,
    // shell/mainwindow_project_save.cpp).
public slots:
    void on_actionLoad_Project_triggered();
    void on_actionSave_Project_triggered();
    void on_actionSave_Project_As_triggered();
public:
    // Loads the project at path; the open survey changes only when it loads completely.
    void loadProject(const std::string& path);
    // Save: to the project file, else as Save As; true only when saved.
    bool saveCurrentProject();
    // Asks for a file and saves the survey there; true only when saved.
    bool saveProjectAs();
    bool saveProject(const std::string& path);
    // The open project's extracted trace files, which the document's trace
    // sets were read from and a save copies.
    std::shared_ptr<ExtractionFolder> projectFolder;
private:
    // `layers` and `section`: the profile's, built from the loaded document
    // when it has a model.
    void applyLoadedProject(const std::string& path, ProjectContent& content,
                            std::unique_ptr<RefractionData> loadedRefraction, std::vector<ColorPalette> loadedPalettes,
                            ProfileLayerData&& layers, ProfileSection section);
    void rebuildTraceViewsAfterLoad();
    bool rebuildProfileAfterLoad(ProfileLayerData&& layers, ProfileSection section);
    // The tab a loaded survey opens on, with the commands of that tab: the
    // profile stays when it was shown (`shownBefore`) and the survey has one.
    void showTabAfterLoad(int shownBefore);

public slots:
    // The inversion run and the restore of the model it started from.
    void on_actionRun_tomography_inversion_triggered();
    void on_actionRestore_previous_model_triggered();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Actions disabled while the inversion loop runs.
    std::vector<QAction*> documentChangingActions() const;
    // Actions disabled while the automatic picking runs: those and the ones
    // that change or read the traces and picks.
    std::vector<QAction*> pickingLockedActions() const;
    // The views and log lines after a whole external iteration; its misfit
    // is that of `inverted`, the document the run computes on.
    void showExternalIteration(int i, ProgressTomography_Dialog& progress, const TomoDocument& inverted);
    // What the run aims at, in its progress window and the log.
    void showRunTarget(const InversionRun& inversion, ProgressTomography_Dialog& progress);
    QString misfitPicksNote(const InversionRun& inversion);
    // The picks the model reached misfits, one line each.
    void logMisfitPicks(const InversionRun& inversion);
    // The trace views a user picks on with the mouse.
    std::vector<drawTraces*> pickingViews() const;
    // The misfit of the model reached: log lines, the box "Inversion results"
    // (saying how the run ended when it ended early) and the document's RMSE
    // values; nothing without picks.
    void reportInversionMisfit(long long seconds, const RunMisfit& figures, const RunEnd& end);
    // While a run or the automatic picking goes on, a command that would
    // save, open or start anew is refused with a notice saying so; true when refused.
    bool refusedDuringRun(const QString& command);
    // Result actions, profile layers, palette range and the profile tab;
    // `rays`, when given, are the lines of the document's rays built
    // beforehand, as are the view's `layers` and the `section` they colour.
    void showInversionResult(const vtkViewer::RayLines* rays, ProfileLayerData&& layers, ProfileSection section);
    void syncProfileOverlayActions(bool enabled);
    // A new palette editor for the current palette under the profile view.
    void placePaletteEditor();
    // The axis labels of the two amplitude plots, in the current language.
    void setAttenuationPlotLabels();
    void createZoomButtons();
    // Runs retranslateUi and re-texts what the form does not own.
    void retranslateWindow();
    void connectTraceViews();
    void runFirstStartDialog();
    void showShot(int shot, bool repaintFirst);
    void syncFilteredSwitchToShot(int shot);
    void setZoomOnViews();
    template <typename F>
    void forEachStripView(F&& apply);

    // New survey from P-wave trace files; About, help, user guide and update check.
public:
    // Reads the files into a new document that replaces the open one; false
    // (and the open survey unchanged) when any of them cannot be read, with
    // a message naming each. One strip view per trace set read.
    bool loadTraces_PWave(QStringList files);
    void createTraceWidgets();
    // New after the files are chosen: shots and spreads from the headers, the
    // grid set-up, refraction data and every view on the new survey.
    void newSurveyFromFiles(const QStringList& files);
    // Asks what to do with unsaved changes; true when the command may go on.
    bool askToSaveChanges();
    // The unsaved-changes question alone: QMessageBox::Save, Discard or Cancel.
    int saveChangesAnswer();
    UpdateCheckSettings updateCheck = builtInUpdateCheck();
    QUrl helpPage = builtInHelpPage();
    // Opens `page` (named `what` to the user); false, said in a box and the log, when no browser starts.
    bool openWebPage(const QUrl& page, const QString& what);

public slots:
    void on_actionNew_triggered();
    void on_actionAbout_triggered();
    void on_actionHelp_triggered();
    void on_actionUser_guide_triggered();
    void on_actionCheck_for_update_triggered();

private:
    QStringList chooseTraceFiles();
    // A chosen trace file that could not be read: the loader's result code and why.
    struct TraceLoadFailure {
        int result = 1;
        TomoDocument::LoadFailure failure;
    };
    // `why`, when given, is the one reason for all the files listed.
    void showTraceLoadError(const std::vector<TraceLoadFailure>& failures, const QString& why = {});
    // The chosen files read into `fresh` on every core behind a progress
    // window; false when its Cancel stopped the reading.
    bool readTraceFiles(const QStringList& files, TomoDocument& fresh, std::vector<TraceLoadFailure>& failures);
    // Why the shots built from the headers make no survey; empty when they do.
    static QString whyNoSurvey(const TomoDocument& doc);
    // The profile view borrows the refraction data: both forget it at once.
    void forgetRefractionData();
    void showNewSurvey();
    void showEmptySurvey();
    // Steps of New that the travel-time import shares.
    void attachNewRefractionData();
    void showSurveyInPreviews();
    void forgetProjectFile();

    // Trace processing, filtering, automatic picking, the travel-time table
    // and the import of a survey from a travel-time file.
public:
    // The noise-reduction band filter; reached through the Tacet command.
    void on_actionAuto_improve_triggered();

public slots:
    void on_actionAGC_triggered();
    void on_actionApply_Tacet_triggered();
    void on_actionAutoPick_triggered();
    void on_actionFilter_triggered();
    void on_actionView_travel_times_table_triggered();
    void on_actionLoad_TT_triggered();

private:
    // The trace sets a command works on: the current shot's, or all of them
    // while the strip of all shots is shown; none when the current shot has
    // no trace set.
    std::vector<size_t> selectedTraceSets() const;
    void processSelectedShots(TraceProcessing processing);
    // Strip views follow the filtered display only where their set has filtered samples.
    void setStripFilteredDisplay(bool show);
    // Views, title and modified flag after the picks changed.
    void refreshAfterPickChanges();
    QString chooseTravelTimeFile();
    void showImportedSurvey();
};

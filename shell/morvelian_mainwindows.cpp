/*
 * Builds and tears down the main window and decides how it closes. The constructor derives the
 * log, settings and history paths from a folder under the home directory, starts the logger,
 * points every view at the one document, loads palettes, languages and settings, and starts with
 * the document commands disabled. The destructor frees the refraction data only after the profile
 * view stops borrowing it, and frees the logger last. A close while an inversion or the automatic
 * picking runs asks the save question, requests a stop and is ignored. A later close with no run
 * under way then applies the stored answer without asking again.
 */
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "document/notifier.h"
#include "refraction/model/refractiondata.h"
#include "shell/dropdowntoolbutton.h"
#include "shell/settingdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTranslator>
#include <utility>

morvelian_MainWindows::morvelian_MainWindows(QWidget* parent)
    : QMainWindow(parent)
{
    baseTitle = tr("morvelian 2025.0").toStdString();
    ui = new Ui_morvelian_MainWindows;
    ui->setupUi(this);
    createZoomButtons();

    // The folder is created when absent; the log, settings and history files all live in it.
    tempFolder = QDir::homePath().toStdString() + "/morvelian_TMP/";
    if (!QDir(QString::fromStdString(tempFolder)).exists())
        QDir().mkdir(QString::fromStdString(tempFolder));
    logFilePath = tempFolder + "morvelian_log.log";
    settingsFilePath = tempFolder + "morvelian_settings.xml";
    historyFilePath = tempFolder + "morvelian_history.txt";

    // The logger exists before anything logs. The engine's notifier is then the static
    // showUserMessage.
    logger = new Logger(logFilePath);
    logger->log("Application Start", 0);
    setUserNotifier(&morvelian_MainWindows::showUserMessage);

    settings.filePath = settingsFilePath;
    ui->vtk_widget->tempFolder = tempFolder;
    ui->vtk_widget->setTomoDocument(&tomoDoc);
    ui->widget_3->setDocument(&tomoDoc);
    ui->travelTimePreview->setDocument(&tomoDoc);
    ui->target_tt_plot->setDocument(&tomoDoc);
    ui->plotAttPreview->document = &tomoDoc;
    ui->target_att_plot->document = &tomoDoc;
    ui->plotAttPreview->dbMode = 0;
    ui->target_att_plot->dbMode = 1;
    setAttenuationPlotLabels();
    ui->widget_3->ttPreview = ui->travelTimePreview;
    ui->widget_3->attPlot = ui->plotAttPreview;

    initPalettes();
    loadLanguages();
    exportBackgroundColor = QColor(235, 235, 235);

    // The settings file is loaded only when it exists. When it is missing or fails to load, the
    // first-start dialog runs instead.
    if (!settings.settingsFileExists() || !settings.loadSettingsFile())
        runFirstStartDialog();

    // The theme comes after the settings, so it uses the style just loaded or chosen.
    applyTheme(settings.app_style);
    setDocumentUiEnabled(false);
    connectTraceViews();

    const int width = ui->parentOfSplit->width();
    const int traces = int(width * 0.618);
    // The trace side gets the golden-ratio share of the current width; for example, 1000 pixels
    // gives 618 and 382.
    ui->splitter->setSizes({traces, width - traces});
    ui->showTracesWidget->hide();
    ui->actionSave_Project->setEnabled(false);
    ui->actionSave_Project_As->setEnabled(false);
    ui->tabWidget->setCurrentIndex(0);
    // setCurrentIndex does not emit tabBarClicked, so the handler is called directly to set up tab
    // 0's state.
    on_tabWidget_tabBarClicked(0);
    connect(ui->show_filtered_cb, &QCheckBox::clicked, this, &morvelian_MainWindows::update_show_traces);
}

morvelian_MainWindows::~morvelian_MainWindows()
{
    // The notifier is cleared first, so no message is routed to a window being destroyed.
    setUserNotifier(nullptr);
    // The profile view borrows the refraction data: detach it before freeing.
    ui->vtk_widget->refractionData = nullptr;
    delete refractionData;
    refractionData = nullptr;
    delete ui;
    // With ui null, event() skips its profile redraw for anything arriving during teardown.
    ui = nullptr;
    tomoDoc.resetDocument();
    if (translator) {
        // The translator is removed from the application before it is deleted.
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    // Last: the document and the views log until they are gone.
    tomoDoc.logger = nullptr;
    delete logger;
    logger = nullptr;
}

// Each drop-down button carries an in and an out action, both connected to the trace zoom slots
// and disabled until a survey is open. Both are inserted before the intensity map action, so they
// sit in the order amplitude zoom, time zoom, then that action.
void morvelian_MainWindows::createZoomButtons()
{
    zoomInAction = new QAction(tr("Zoom In"), this);
    zoomOutAction = new QAction(tr("Zoom Out"), this);
    connect(zoomInAction, &QAction::triggered, this, &morvelian_MainWindows::on_actionZoom_in_traces_triggered);
    connect(zoomOutAction, &QAction::triggered, this, &morvelian_MainWindows::on_actionZoom_out_traces_triggered);
    zoomButton = new DropDownToolButton;
    zoomButton->setObjectName("zoomButton");
    addActionToDropDown(zoomButton, zoomInAction, ":/icons/zoomInOriz.png");
    addActionToDropDown(zoomButton, zoomOutAction, ":/icons/zoomOutOriz.png");
    zoomButton->setDefaultAction(zoomInAction);
    zoomInAction->setEnabled(false);
    zoomOutAction->setEnabled(false);
    zoomButton->setEnabled(false);
    ui->trace_toolBar->insertWidget(ui->actionShow_intensity_map, zoomButton);

    // The tolerance command and the second tab of both tab widgets also start disabled.
    ui->actionSet_travel_times_tollerance->setEnabled(false);
    ui->tt_at_tabs->setTabEnabled(1, false);
    ui->tab_target_2->setTabEnabled(1, false);

    timeZoomInAction = new QAction(tr("Zoom Time In"), this);
    timeZoomOutAction = new QAction(tr("Zoom Time Out"), this);
    connect(timeZoomInAction, &QAction::triggered, this, &morvelian_MainWindows::on_actionZoomT_in_traces_triggered);
    connect(timeZoomOutAction, &QAction::triggered, this, &morvelian_MainWindows::on_actionZoomT_out_traces_triggered);
    timeZoomButton = new DropDownToolButton;
    timeZoomButton->setObjectName("timeZoomButton");
    addActionToDropDown(timeZoomButton, timeZoomInAction, ":/icons/zoomInVert.png");
    addActionToDropDown(timeZoomButton, timeZoomOutAction, ":/icons/zoomOutVert.png");
    timeZoomButton->setDefaultAction(timeZoomInAction);
    timeZoomInAction->setEnabled(false);
    timeZoomOutAction->setEnabled(false);
    timeZoomButton->setEnabled(false);
    ui->trace_toolBar->insertWidget(ui->actionShow_intensity_map, timeZoomButton);
}

void morvelian_MainWindows::setAttenuationPlotLabels()
{
    ui->plotAttPreview->yLabel = tr("log(Signal intensity)").toStdString();
    ui->plotAttPreview->xLabel = tr("(m)").toStdString();
    ui->target_att_plot->yLabel = tr("(dB)").toStdString();
    ui->target_att_plot->xLabel = tr("(m)").toStdString();
}

void morvelian_MainWindows::connectTraceViews()
{
    // Member-function pointers: a signature-string connection of pick_edited()
    // to the one-argument on_pickEdited would fail at run time.
    connect(ui->widget_3, &drawTraces::pick_added, this, &morvelian_MainWindows::enable_draw_travel_times);
    connect(ui->widget_3, &drawTraces::pick_edited, this, [this] { on_pickEdited(0); });
    connect(ui->widget_3, &drawTraces::mouse_moved, this, &morvelian_MainWindows::on_mousemoved);
    connect(ui->showTracesWidget, &DrawAllTracesWidget::pick_added, this,
            &morvelian_MainWindows::enable_draw_travel_times);
    connect(ui->showTracesWidget, &DrawAllTracesWidget::pick_edited, this, [this] { on_pickEdited(0); });
    connect(ui->showTracesWidget, &DrawAllTracesWidget::mouse_moved, this, &morvelian_MainWindows::on_mousemoved);
}

// The dialog offers only the language choice. On OK the language is switched only if it differs,
// and the settings file is written; on Cancel nothing is written.
void morvelian_MainWindows::runFirstStartDialog()
{
    auto* dialog = new SettingDialog(languages, currentLanguage, this);
    dialog->setLanguageOnly();
    if (dialog->exec() == QDialog::Accepted) {
        if (dialog->selectedLanguage != currentLanguage)
            switchLanguage(dialog->selectedLanguage);
        writeSettingsFile();
    }
    delete dialog;
}

bool morvelian_MainWindows::writeSettingsFile()
{
    if (settings.saveSettingsFile())
        return true;
    logger->log("Cannot write the settings file " + settings.filePath, 1);
    return false;
}

// During a run the exit goes through close(), so closeEvent asks and stops the run; otherwise the
// application is asked to quit directly.
void morvelian_MainWindows::on_actionExit_triggered()
{
    // A run or the picking under way: the close asks, and stops it only when it is to close.
    if (inversionRunning || autoPickRunning) {
        close();
        return;
    }
    QCoreApplication::quit();
}

// While a run is under way, the event is always ignored. Cancel, or a closed box, leaves the run
// going. Save or Discard is stored, both stop flags are set, and repeated closes wait without
// asking again.
void morvelian_MainWindows::closeEvent(QCloseEvent* event)
{
    // The inversion loop and the automatic picking work on the document: the
    // window closes once they have ended. The question comes first: Cancel
    // leaves the work going.
    if (inversionRunning || autoPickRunning) {
        event->ignore();
        if (closeAfterRun)
            return;  // asked already; the run is stopping
        const int answer = saveChangesAnswer();
        if (answer != QMessageBox::Save && answer != QMessageBox::Discard)
            return;
        closeAfterRun = true;
        saveBeforeClosing = answer == QMessageBox::Save;
        on_tomo_stopped();  // the picking reads the same stop request

        return;
    }
    // The close asked during the run that has just ended: answered then.
    if (closeAfterRun) {
        closeAfterRun = false;
        // The save request is read and cleared in one step, so a later close does not save again.
        const bool save = std::exchange(saveBeforeClosing, false);
        if (save && !saveCurrentProject())
            event->ignore();
        return;
    }
    if (tomoDoc.modified && !askToSaveChanges())
        event->ignore();
}

int morvelian_MainWindows::saveChangesAnswer()
{
    QMessageBox box;
    box.setText(tr("The document has been modified"));
    box.setInformativeText(tr("Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    return box.exec();
}

// Save returns whatever saveCurrentProject returns. Discard lets the command go on, while Cancel
// or a box closed without a choice stops it.
bool morvelian_MainWindows::askToSaveChanges()
{
    switch (saveChangesAnswer()) {
    case QMessageBox::Save:
        // Save as the Save command does: to the project file, else under a
        // new name. A cancelled or failed save stops the command, so no work is lost.
        return saveCurrentProject();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool morvelian_MainWindows::event(QEvent* event)
{
    // A mouse release on the window frame or title bar redraws the profile with show type 6, but
    // only while the form exists.
    if (event->type() == QEvent::NonClientAreaMouseButtonRelease && ui)
        ui->vtk_widget->showProfile(6);
    return QMainWindow::event(event);
}

// The box is blocking. Error messages get the critical icon and red label text through a style
// sheet.
void morvelian_MainWindows::showUserMessage(const UserMessage& message)
{
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(message.title));
    box.setText(QString::fromStdString(message.text));
    box.setInformativeText(QString::fromStdString(message.informativeText));
    if (message.error) {
        box.setIcon(QMessageBox::Critical);
        box.setStyleSheet("QLabel { color: #c00000; }");
    } else {
        box.setIcon(QMessageBox::Information);
    }
    box.exec();
}

// Both the plain flag and the engine's atomic copy are set. The call returns at once; the run and
// the picking notice the request between shots.
void morvelian_MainWindows::on_tomo_stopped()
{
    logger->log("morvelian_MainWindows::on_tomo_stopped", 0);
    stopRequested = true;
    engineStopRequest = true;
}

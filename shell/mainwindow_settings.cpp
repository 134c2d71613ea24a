// Settings, the history file, the interface languages and the theme.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "shell/history_file.h"
#include "shell/settingdialog.h"
#include "shell/theme.h"
#include "views/colorpalettewidget.h"
#include "views/vtkviewer.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

// The leading :: calls the namespace-scope reader with this window's history path. Without it, the
// call would resolve to this member and recurse.
std::string morvelian_MainWindows::readHistoryFile() const
{
    return ::readHistoryFile(historyFilePath);
}

// The folder arrives by value and is moved on to the free function together with historyFilePath.
void morvelian_MainWindows::saveHistoryFile(std::string folder) const
{
    ::saveHistoryFile(historyFilePath, std::move(folder));
}

void morvelian_MainWindows::retranslateWindow()
{
    // retranslateUi resets the title to the bare program name: keep the
    // project path and the unsaved-changes mark.
    const QString title = windowTitle();
    ui->retranslateUi(this);
    setWindowTitle(title);
    // The zoom actions are made by hand, before any translator is installed.
    zoomInAction->setText(tr("Zoom In"));
    zoomOutAction->setText(tr("Zoom Out"));
    timeZoomInAction->setText(tr("Zoom Time In"));
    timeZoomOutAction->setText(tr("Zoom Time Out"));
    setAttenuationPlotLabels();
    // The panels built by hand beside the form.
    if (paletteWidget)
        paletteWidget->retranslate();
    ui->vtk_widget->retranslateTitle();
}

void morvelian_MainWindows::loadLanguages()
{
    // English is kept when there is no settings file or it fails to load. Only a loaded file
    // supplies the wanted language and the display options below.
    std::string wanted = "en";
    if (settings.settingsFileExists() && settings.loadSettingsFile()) {
        wanted = settings.language;
        ui->travelTimePreview->twoColors = settings.twoColors;
        ui->target_tt_plot->twoColors = settings.twoColors;
        ui->actionFill_wiggle->setChecked(settings.fillWiggle);
        show_fill_wiggle(settings.fillWiggle);
        // Filtered traces are switched on at start only if the current shot exists and has a
        // filtered set. Otherwise the stored choice is not applied here.
        if (settings.showFiltered && currentShot >= 0 && size_t(currentShot) < tomoDoc.traceSets.size()
            && tomoDoc.traceSets[size_t(currentShot)].hasFiltered) {
            ui->show_filtered_cb->setChecked(true);
            ui->widget_3->setShowFiltered(true);
            ui->widget_3->repaint();
        }
    }
    // Each entry pairs a language code (first, compared with the wanted one) with a translation
    // file name (second), which is loaded from languagesFolder.
    languages = findLanguages(languagesFolder);
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].first.toStdString() != wanted)
            continue;
        // One QTranslator is made on first need and reused later by switchLanguage. If no code
        // matches or the load fails, none is installed and currentLanguage keeps its value.
        if (!translator)
            translator = new QTranslator;
        if (translator->load(languages[i].second, languagesFolder)) {
            currentLanguage = int(i);
            QApplication::installTranslator(translator);
            retranslateWindow();
            settings.setLanguage(languages[i].first.toStdString());
        }
    }
}

bool morvelian_MainWindows::switchLanguage(int index)
{
    // An index outside the list changes nothing and reports false.
    if (index < 0 || size_t(index) >= languages.size())
        return false;
    if (!translator)
        translator = new QTranslator;
    // The shared translator is taken out of the application before it is reloaded, so it is never
    // installed while its contents change.
    QApplication::removeTranslator(translator);
    const auto& entry = languages[size_t(index)];
    logger->log("Loading language " + entry.second.toStdString(), 0);
    // The default locale follows the entry's code before the translation file is loaded.
    QLocale::setDefault(QLocale(entry.first));
    if (!translator->load(entry.second, languagesFolder)) {
        logger->log("Loading language " + entry.second.toStdString(), 1);
        return false;
    }
    QApplication::installTranslator(translator);
    currentLanguage = index;
    retranslateWindow();
    // The choice is stored only in the settings object; writing the file is left to the caller, as
    // on_actionSettings_triggered does at its end.
    settings.setLanguage(entry.first.toStdString());
    return true;
}

void morvelian_MainWindows::applyTheme(int appStyle)
{
    // Style 0 follows the system: dark mode picks the dark theme, otherwise light. Style 1 always
    // forces dark, and every other value, e.g. 2, falls to light.
    if (appStyle == 0) {
        const bool dark = isWindowsDarkMode();
        logger->log(std::string("Is dark mode enabled: ") + (dark ? "true" : "false"), 0);
        if (dark)
            applyDarkTheme();
        else
            applyLightTheme();
    } else if (appStyle == 1) {
        applyDarkTheme();
    } else {
        applyLightTheme();
    }
}

void morvelian_MainWindows::on_actionSettings_triggered()
{
    // The dialog is filled from the current settings, so OK with nothing touched reproduces them.
    // Cancel deletes it and leaves all settings and views as they were.
    auto* dialog = new SettingDialog(languages, currentLanguage, this);
    dialog->setZoomIn(settings.zoomIn);
    dialog->setCutHorizontal(settings.cutHorizontal);
    dialog->setShowFiltered(settings.showFiltered);
    dialog->setFillWiggle(settings.fillWiggle);
    dialog->setShowAllTraces(settings.showAllTraces);
    dialog->setTwoColors(settings.twoColors);
    dialog->setAppStyle(settings.app_style);
    if (dialog->exec() != QDialog::Accepted) {
        delete dialog;
        return;
    }
    // A copy taken before the edit lets each option below be reapplied to the views only when its
    // value actually changed.
    const UserSettings old = settings;
    settings.zoomIn = dialog->getZoomIn();
    settings.cutHorizontal = dialog->getCutHorizontal();
    settings.showFiltered = dialog->getShowFiltered();
    settings.fillWiggle = dialog->getFillWiggle();
    settings.showAllTraces = dialog->getShowAllTraces();
    settings.twoColors = dialog->getTwoColors();
    settings.app_style = dialog->appStyle;
    const int chosenLanguage = dialog->selectedLanguage;
    delete dialog;

    // The language is switched only for a different index, so the active translation is not
    // reloaded.
    if (chosenLanguage != currentLanguage)
        switchLanguage(chosenLanguage);
    if (settings.cutHorizontal != old.cutHorizontal)
        cutWaveForm(settings.cutHorizontal);
    if (settings.zoomIn != old.zoomIn)
        zoomInWindow(settings.zoomIn);
    if (settings.showFiltered != old.showFiltered) {
        ui->show_filtered_cb->setChecked(settings.showFiltered);
        ui->widget_3->setShowFiltered(settings.showFiltered);
        ui->widget_3->repaint();
    }
    if (settings.fillWiggle != old.fillWiggle) {
        ui->actionFill_wiggle->setChecked(settings.fillWiggle);
        show_fill_wiggle(settings.fillWiggle);
    }
    if (settings.showAllTraces != old.showAllTraces) {
        if (settings.showAllTraces) {
            ui->scrollArea->hide();
            ui->showTracesWidget->attPlot = ui->widget_3->attPlot;
            ui->showTracesWidget->show();
        } else {
            ui->scrollArea->show();
            ui->showTracesWidget->hide();
        }
    }
    if (settings.twoColors != old.twoColors) {
        ui->target_tt_plot->twoColors = settings.twoColors;
        ui->travelTimePreview->twoColors = settings.twoColors;
    }
    // Stepping through shots needs at least two of them and the single view.
    const bool canStep = !settings.showAllTraces && tomoDoc.ttArray.size() >= 2;
    ui->actionNext_file->setEnabled(canStep);
    ui->actionPrev_file->setEnabled(canStep);
    // The theme is reapplied and the settings file written on every accepted dialog, whether
    // anything changed or not.
    applyTheme(settings.app_style);
    writeSettingsFile();
}

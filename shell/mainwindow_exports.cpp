// The data export commands: the travel-time exchange or .sgt file, the velocity text
// files, the KML survey line and the KML velocity section. They ask for the
// file, call the writers of document/ and export/data/ and report what failed.
#include "shell/morvelian_mainwindows.h"

#include "document/logger.h"
#include "document/otte_writer.h"
#include "document/sgt_writer.h"
#include "document/text_file.h"
#include "export/data/export_geometry.h"
#include "export/data/kml_writer.h"
#include "export/data/velocity_text.h"
#include "ui_morvelian_mainwindows.h"
#include "views/vtkviewer.h"
#include "widgets/save_file_dialog.h"
#include "widgets/wait_cursor.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <functional>

namespace {

using FileWriter = std::function<bool(const std::string& path, std::string& error)>;

void showError(Logger* logger, const std::string& error)
{
    logger->log(error, 1);
    QMessageBox::critical(nullptr, QCoreApplication::translate("morvelian_MainWindows", "Error"),
                          QString::fromStdString(error));
}

// Asks for the file, starting in the folder of the history file (the chosen
// file's folder is written back only after a choice), logs `logPrefix` and
// the path and writes the file under the wait cursor. A failure is logged and
// shown once the cursor is back. Returns the path written, empty on Cancel
// or failure.
std::string exportToChosenFile(morvelian_MainWindows* window, const QString& title, const QString& filter,
                               const std::string& logPrefix, const FileWriter& write)
{
    const std::string path =
        askSaveFileName(window, title, QString::fromStdString(window->readHistoryFile()), filter)
            .toStdString();
    if (path.empty())
        return path;
    window->saveHistoryFile(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
    if (!logPrefix.empty())
        window->logger->log(logPrefix + path, 0);
    std::string error;
    bool written = false;
    {
        WaitCursor wait;
        written = write(path, error);
    }
    if (written)
        return path;
    showError(window->logger, error);
    return std::string();
}

// A command as the user finds it in the menu bar, "Menu > Command": no
// mnemonic marks, no trailing dots.
QString menuCommandName(const QMenu* menu, const QAction* action)
{
    QString command = action->text().remove(QLatin1Char('&')).trimmed();
    while (command.endsWith(QLatin1Char('.')))
        command.chop(1);
    return menu->title().remove(QLatin1Char('&')) + QStringLiteral(" > ") + command.trimmed();
}

// Both KML commands need a georeference PROJ can use: its absence gets the
// warning, an unusable coordinate system an error, and neither a file dialog.
bool kmlGeoreferenceUsable(morvelian_MainWindows* window)
{
    if (!isGeoreferenced(window->tomoDoc)) {
        QMessageBox::critical(nullptr, morvelian_MainWindows::tr("Warning"),
                              morvelian_MainWindows::tr(
                                  "Geographical coordinates are missing, data cannot be exported in KML format") +
                                  QStringLiteral(".\n") +
                                  morvelian_MainWindows::tr("Set them with %1.")
                                      .arg(menuCommandName(window->ui->menuProject,
                                                           window->ui->actionSet_geography_coordinates)));
        return false;
    }
    std::string error;
    if (!KmlLine(window->tomoDoc).check(error)) {
        showError(window->logger, error);
        return false;
    }
    return true;
}

}  // namespace

void morvelian_MainWindows::on_actionExport_TravelTimes_triggered()
{
    logger->log("morvelian_MainWindows::on_actionExport_TravelTimes_triggered", 0);
    // A survey the exchange reader could not read back is refused before a file is chosen.
    std::string text, error;
    if (!formatOtte(tomoDoc, text, error)) {
        showError(logger, error);
        return;
    }
    // The name's extension chooses the format; a name without one is an exchange file.
    exportToChosenFile(this, tr("Save TravelTimeExchange"),
                       tr("Travel times (*.otte *.sgt);;Open Travel Time Exchange format (*.otte);;"
                          "Unified data format (*.sgt);;All Files (*)"),
                       std::string(), [&](const std::string& path, std::string& error) {
                           if (QFileInfo(QString::fromStdString(path)).suffix().toLower() == QLatin1String("sgt"))
                               return writeSgtFile(path, tomoDoc, error);
                           return saveTextFile(path, text, error);
                       });
}

void morvelian_MainWindows::on_actionExport_tomographic_data_triggered()
{
    logger->log("morvelian_MainWindows::on_actionExport_tomographic_data_triggered", 0);
    exportToChosenFile(this, tr("Export Gridded Data"),
                       tr("Save gridded tomographic velocity in a text file (*.txt);;All Files (*)"),
                       "Exporting tomographic data on file: ", [&](const std::string& path, std::string& error) {
                           return writeTomographicData(path, tomoDoc, error);
                       });
}

void morvelian_MainWindows::on_actionGridded_Data_triggered()
{
    const std::string written = exportToChosenFile(
        this, tr("Export Gridded Data"), tr("Save gridded tomographic velocity in a text file (*.txt);;All Files (*)"),
        "Exporting tomographic data on file: ",
        [&](const std::string& path, std::string& error) { return writeGriddedData(path, tomoDoc, error); });
    if (!written.empty())
        logger->log("Eported to grid file" + written, 0);
}

void morvelian_MainWindows::on_actionVertical_average_velocity_profile_triggered()
{
    exportToChosenFile(this, tr("Export average velocity"),
                       tr("Save vertical profile of velocity in a text file (*.txt);;All Files (*)"),
                       "Exporting average velocity data on file: ", [&](const std::string& path, std::string& error) {
                           return writeVerticalAverageProfile(path, tomoDoc, error);
                       });
}

void morvelian_MainWindows::on_actionExportSeismic_line_triggered()
{
    if (!kmlGeoreferenceUsable(this))
        return;
    const KmlNames names{tomoDoc.title + tr(" Shots and Receivers ").toStdString() + " ", "Content"};
    exportToChosenFile(this, tr("Export Seismic Line to KML"), tr("KML (*.kml);;All Files (*)"),
                       "Exporting tomographic data on file: ", [&](const std::string& path, std::string& error) {
                           return writeSurveyLineKml(path, tomoDoc, names, error);
                       });
}

void morvelian_MainWindows::on_actionExportTomographic_profile_2_KML_triggered()
{
    if (!kmlGeoreferenceUsable(this))
        return;
    const ColorGradient gradient = palettes.curr_palette < palettes.palettes.size()
                                       ? palettes.currentPalette().color_gradient
                                       : ui->vtk_widget->palette.color_gradient;
    // The range of the profile's velocity layer; before the view has built
    // it, the same range from the model's drawn cells.
    auto [vmin, vmax] = ui->vtk_widget->layerRange(ProfileLayer::Velocity);
    if (vmin > vmax && tomoDoc.grid)
        drawnVelocityRange(*tomoDoc.grid, vmin, vmax);
    const PaletteLookup colourAt = [&gradient](double position) {
        const QColor colour = gradient.getColorAt(position);
        return KmlColour{colour.red(), colour.green(), colour.blue()};
    };
    const KmlNames names{tomoDoc.title + tr(" Profile").toStdString(), tomoDoc.title};
    exportToChosenFile(this, tr("Export Tomography to KML"), tr("KML (*.kml);;All Files (*)"),
                       "Exporting tomographic data on KML file: ", [&](const std::string& path, std::string& error) {
                           return writeSectionKml(path, tomoDoc, names, colourAt, vmin, vmax, error);
                       });
}

// The Save and Save As commands: the project archive written on a worker
// thread behind the progress log. Only a complete save sets the project path
// and clears the modified mark; a failed or cancelled one changes nothing.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "project/archive/palettes_xml.h"
#include "project/archive/project_writer.h"
#include "project/archive/refraction_xml.h"
#include "project/saveprojectlogdialog.h"
#include "refraction/model/refractiondata.h"
#include "widgets/save_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const char* const kProjectSuffix = ".morvl";

}  // namespace

void morvelian_MainWindows::on_actionSave_Project_triggered()
{
    logger->log("morvelian_MainWindows::on_actionSave_Project_triggered", 0);
    // The model of a run under way is not the one the project should keep.
    if (refusedDuringRun(tr("Save Project")))
        return;
    saveCurrentProject();
}

void morvelian_MainWindows::on_actionSave_Project_As_triggered()
{
    if (refusedDuringRun(tr("Save Project As")))
        return;
    saveProjectAs();
}

bool morvelian_MainWindows::saveCurrentProject()
{
    if (hasProjectFile && !projectPath.empty())
        return saveProject(projectPath);
    return saveProjectAs();
}

bool morvelian_MainWindows::saveProjectAs()
{
    logger->log("morvelian_MainWindows::on_actionSave_Project_As_triggered", 0);
    QString path = askSaveFileName(nullptr, tr("Save Project"),
                                   QDir::toNativeSeparators(QString::fromStdString(readHistoryFile())),
                                   tr("Morvelian projects (*.morvl);;All Files (*)"));
    if (path.isEmpty())
        return false;
    // A project file always carries its extension, also when the filter
    // of all files was left selected.
    if (!path.endsWith(kProjectSuffix, Qt::CaseInsensitive)) {
        path += kProjectSuffix;
        if (QFileInfo::exists(path) && !confirmReplace(nullptr, tr("Save Project"), path))
            return false;
    }
    saveHistoryFile(QFileInfo(path).absolutePath().toStdString());
    return saveProject(path.toStdString());
}

bool morvelian_MainWindows::saveProject(const std::string& path)
{
    PaletteMemberUnit palettesUnit(&palettes);
    RefractionMemberUnit refraction(refractionData);
    ProjectWriter writer;
    SaveProjectLogDialog log(&writer, nullptr);
    log.setCancel([&writer] { writer.requestCancel(); });
    int status = ProjectFailed;
    log.runWorker([&] { status = writer.save(path, tomoDoc, {&palettesUnit, &refraction}); });
    if (status == ProjectDone) {
        hasProjectFile = true;
        projectPath = path;
        updateWindowTitle(false);
        logger->log("Project saved: " + path, 0);
        return true;
    }
    if (status == ProjectCancelled) {
        logger->log("Saving " + path + " cancelled", 0);
        return false;
    }
    logger->log("Project " + path + " not saved: " + writer.errorText, 1);
    QMessageBox::critical(nullptr, tr("Error"),
                          tr("The project %1 could not be saved:\n%2")
                              .arg(QString::fromStdString(path), QString::fromStdString(writer.errorText)));
    return false;
}

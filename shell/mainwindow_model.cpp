// The layered starting velocity model and the profile title.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "views/select_speed_dialog.h"
#include "views/setprojecttitle.h"

void morvelian_MainWindows::on_actionDefine_model_velocity_triggered()
{
    logger->log("morvelian_MainWindows::on_actionDefine_model_velocity_triggered", 0);
    select_speed_Dialog dialog;
    dialog.setDocument(&tomoDoc);
    dialog.exec();
    // The dialog's OK builds the model; a new model must not be lost on close.
    if (dialog.modelBuilt) {
        tomoDoc.modified = true;
        updateWindowTitle(true);
    }
}

void morvelian_MainWindows::on_actionSet_title_triggered()
{
    setProjectTitle dialog;
    dialog.setTitle(tomoDoc.title);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.title != tomoDoc.title) {
        tomoDoc.title = dialog.title;
        tomoDoc.modified = true;
        updateWindowTitle(true);
    }
    if (ui->tabWidget->currentIndex() == 2)
        ui->vtk_widget->showProfile(6);
}

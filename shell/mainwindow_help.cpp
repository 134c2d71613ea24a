// Help menu: About box, on-line help, user guide and update check.
#include "shell/morvelian_mainwindows.h"

#include "document/logger.h"
#include "shell/dialogabout.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

void morvelian_MainWindows::on_actionAbout_triggered()
{
    logger->log("morvelian_MainWindows::on_actionAbout_triggered", 0);
    DialogAbout dialog;
    dialog.exec();
}

void morvelian_MainWindows::on_actionHelp_triggered()
{
    logger->log("morvelian_MainWindows::on_actionHelp_triggered", 0);
    QDesktopServices::openUrl(helpPage);
}

void morvelian_MainWindows::on_actionUser_guide_triggered()
{
    // Beside the program, wherever it was started from.
    const QString guide = QCoreApplication::applicationDirPath() + tr("/Quickstartmorvelian.pdf");
    QDesktopServices::openUrl(QUrl::fromLocalFile(guide));
}

void morvelian_MainWindows::on_actionCheck_for_update_triggered()
{
    startUpdateCheck(this, updateCheck);
}

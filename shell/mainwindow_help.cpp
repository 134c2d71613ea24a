// Help menu: About box, on-line help, user guide and update check.
#include "shell/morvelian_mainwindows.h"

#include "document/logger.h"
#include "shell/dialogabout.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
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
    const QString shownPath = QDir::toNativeSeparators(guide);
    QString failure;
    if (!QFileInfo::exists(guide))
        failure = tr("The user guide was not found:\n%1").arg(shownPath);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        // No desktop application opens PDF files here: the user can still
        // open the guide by hand.
        failure = tr("No application could open the user guide. You can open it by hand:\n%1").arg(shownPath);
    if (failure.isEmpty())
        return;
    logger->log("User guide not opened: " + guide.toStdString(), 1);
    QMessageBox box(QMessageBox::Warning, tr("Warning"), failure, QMessageBox::Ok);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path can be copied
    box.exec();
}

void morvelian_MainWindows::on_actionCheck_for_update_triggered()
{
    startUpdateCheck(this, updateCheck);
}

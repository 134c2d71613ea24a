// Help menu: About box, on-line help, user guide and update check.
#include "shell/morvelian_mainwindows.h"

#include "document/logger.h"
#include "shell/dialogabout.h"
#include "shell/versionchecker.h"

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
    openWebPage(helpPage, tr("the on-line help"));
}

// Opens a page in the desktop's browser; when none starts the user is told
// where the page is, so that it can be opened by hand.
bool morvelian_MainWindows::openWebPage(const QUrl& page, const QString& what)
{
    if (QDesktopServices::openUrl(page))
        return true;
    const QString address = page.toString();
    logger->log("Web page not opened: " + address.toStdString(), 1);
    QMessageBox box(QMessageBox::Warning, tr("Warning"),
                    tr("No browser could open %1. You can open it by hand:\n%2").arg(what, address),
                    QMessageBox::Ok);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // the address can be copied
    box.exec();
    return false;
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
    UpdateCheckSettings check = updateCheck;
    check.openSite = [this](const QUrl& site) { openWebPage(site, tr("the download page")); };
    startUpdateCheck(this, check);
}

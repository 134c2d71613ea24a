/*
 * Builds the update-check settings and the help page address from build-time constants, appending
 * fixed paths to the server and site addresses.
 */
#include "shell/build_settings.h"

#include "resources/shared_constants.h"

UpdateCheckSettings builtInUpdateCheck()
{
    UpdateCheckSettings settings;
    settings.versionFile = QUrl(QStringLiteral(MORVELIAN_UPDATE_SERVER "/versione2025.txt"));
    settings.site = QUrl(QStringLiteral(MORVELIAN_WEB_SITE));
    settings.currentVersion = QString::fromStdString(MORVELIAN_UPDATE_VERSION);
    return settings;
}

QUrl builtInHelpPage()
{
    return QUrl(QStringLiteral(MORVELIAN_WEB_SITE "/wp/category/documents/"));
}

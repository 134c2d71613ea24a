#pragma once
// Addresses chosen when the program is built (CMake cache variables
// MORVELIAN_WEB_SITE and MORVELIAN_UPDATE_SERVER).

#include "shell/versionchecker.h"

#include <QUrl>

// The update check: the version file on the makers' server, the product's
// site and the running version.
UpdateCheckSettings builtInUpdateCheck();

// The documentation page of the product's site.
QUrl builtInHelpPage();

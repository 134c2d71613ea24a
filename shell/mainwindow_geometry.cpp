// STAND-IN until the survey geometry dialog lands: acts as a cancelled dialog.
#include "shell/morvelian_mainwindows.h"

bool morvelian_MainWindows::runGeometryDialog()
{
    return false;
}

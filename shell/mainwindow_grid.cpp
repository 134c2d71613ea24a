// STAND-IN until the grid set-up lands: runs the geometry pass when asked and
// returns the current grid unchanged.
#include "shell/morvelian_mainwindows.h"

#include "tomography/tomogrid.h"

TomoGrid* morvelian_MainWindows::generateGrid(bool withGeometry)
{
    if (withGeometry)
        runGeometryDialog();
    return tomoDoc.grid.get();
}

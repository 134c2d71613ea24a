// Survey geometry commands of the main window: the geometry dialog on the
// document's lists, the Geometry command and the georeference.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/geometry_edit.h"
#include "document/logger.h"
#include "geometry/dialogsetgeometry.h"
#include "geometry/setgeographydialog.h"
#include "refraction/model/refractiondata.h"

#include <utility>

bool morvelian_MainWindows::runGeometryDialog()
{
    DialogSetGeometry dialog(tomoDoc.goephonesStringSet, tomoDoc.ttArray, tomoDoc.traceSets, tomoDoc.xOffset);
    dialog.fillLists();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog held headers only: the kept sets are the document's own,
    // moved with their samples, never copied.
    std::vector<TraceSet> sets =
        keptTraceSets(std::move(tomoDoc.traceSets), std::move(dialog.traceSets), dialog.traceSetOrigins);
    const bool changed =
        applyGeometryEdit(tomoDoc, dialog.geophoneStrings, std::move(sets), dialog.shots, dialog.shotOrigins);
    // OK on an untouched geometry leaves nothing to save.
    if (changed)
        setModified(true);
    // The refraction picks' layer assignments belong to the shots: keep them
    // unless the shots or the spreads changed.
    if (changed && refractionData)
        refractionData->initFromDocument();
    return true;
}

void morvelian_MainWindows::on_actionGeometry_triggered()
{
    logger->log("morvelian_MainWindows::on_actionGeometry_triggered", 0);
    // The grid set-up keeps its grid in the document; the pointer it returns is the document's.
    generateGrid(true);
    showSurveyAfterGridSetUp();
}

void morvelian_MainWindows::on_actionSet_geography_coordinates_triggered()
{
    logger->log("morvelian_MainWindows::on_actionSet_geography_coordinates_triggered", 0);
    setGeographyDialog dialog;
    if (tomoDoc.geoCoord_isSet) {
        const GeoCoord& g = tomoDoc.geoCoord;
        dialog.setValues(g.mEastFstGeoph, g.mEastLstGeoph, g.mNorthFstGeoph, g.mNorthLstGeoph, g.CRS);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    tomoDoc.setGeoCoord(dialog.eastFirst, dialog.eastLast, dialog.northFirst, dialog.northLast, int(dialog.epsg));
    // A stored georeference is a change to save: without the mark, closing
    // the window would lose it silently.
    tomoDoc.modified = true;
    updateWindowTitle(true);
}

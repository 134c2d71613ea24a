/*
 * Helpers for the data exports that read the document's georeference, receivers and grid cells.
 */
#include "export/data/export_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/tomodocument.h"

namespace {

bool isSetCoordinate(double value)
{
    // A coordinate counts as set only when it is finite and differs from kUnsetDouble.
    return std::isfinite(value) && value != kUnsetDouble;
}

}  // namespace

bool isGeoreferenced(const TomoDocument& doc)
{
    const GeoCoord& g = doc.geoCoord;
    return doc.geoCoord_isSet && g.CRS > 0 && isSetCoordinate(g.mEastFstGeoph) &&
           isSetCoordinate(g.mEastLstGeoph) && isSetCoordinate(g.mNorthFstGeoph) &&
           isSetCoordinate(g.mNorthLstGeoph);
}

double referenceDistance(const TomoDocument& doc)
{
    double d0 = std::numeric_limits<double>::infinity();
    for (const GeophoneString& spread : doc.goephonesStringSet)
        for (const Pos2d& receiver : spread)
            d0 = std::min(d0, receiver.x);
    // Without any receivers d0 stays infinite, and 0 is returned instead.
    return std::isfinite(d0) ? d0 : 0.0;
}

double cellVelocity(const GridCell& cell)
{
    return cell.slowness == 0.0 ? std::numeric_limits<double>::max() : 1.0 / cell.slowness;
}

CellCentre cellCentre(const TomoDocument& doc, const GridCell& cell)
{
    const TomoGrid& grid = *doc.grid;
    // Needs non-empty top and bottom node lists: x is the midpoint of the first and last top
    // nodes, z that of the first top and last bottom nodes, and at() throws on a node index out of
    // range.
    const GridNode& topFirst = grid.nodes.at(std::size_t(cell.top.front()));
    const GridNode& topLast = grid.nodes.at(std::size_t(cell.top.back()));
    const GridNode& bottomLast = grid.nodes.at(std::size_t(cell.bottom.back()));
    return {(topFirst.x + topLast.x) / 2.0 - doc.xOffset, (topFirst.z + bottomLast.z) / 2.0};
}

bool drawnVelocityRange(const TomoGrid& grid, double& vmin, double& vmax)
{
    bool any = false;
    for (const GridCell& cell : grid.cells) {
        if (!cell.to_be_draw)
            continue;
        const double v = cellVelocity(cell);
        // The first drawn cell sets both bounds; when no cell is drawn, vmin and vmax are left
        // untouched.
        vmin = any ? std::min(vmin, v) : v;
        vmax = any ? std::max(vmax, v) : v;
        any = true;
    }
    return any;
}

/*
 * Moves the tomography grid between a TomoDocument, the GridValues stored in XML, and a rebuilt
 * TomoGrid. gridValuesOf takes the values from the document's grid, and save and load write and
 * read them. load refuses sizes that cannot be built before it reads any per-cell list. placeGrid
 * then builds the grid from loaded values against the document's topography spline, and leaves the
 * document without a grid when that fails.
 */
#include "grid_xml.h"

#include <cmath>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/grid_memory.h"
#include "tomography/tomogrid.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"

namespace {

// The grid set-up offers at most 99 nodes per cell side; a larger count
// would ask for more links than any machine holds.
constexpr std::uint32_t kMaxNodesPerSide = 99;
constexpr double kDefaultAttenuationCoefficient = 0.01;

void checkCellList(const XmlElement& list, std::size_t length, std::uint64_t cells)
{
    if (length < cells)
        list.fail("holds " + std::to_string(length) + " values for " + std::to_string(cells) + " cells");
}

}  // namespace

GridValues gridValuesOf(const TomoDocument& document)
{
    GridValues values;
    const TomoGrid* grid = document.grid.get();
    // No grid and a grid without cells both give default GridValues.
    if (grid == nullptr || grid->cells.empty())
        return values;
    values.righe = grid->righe;
    values.col = grid->col;
    values.nV = grid->nV;
    values.aLato = grid->aLato;
    values.velocities = grid->slownessVector();
    values.to_be_draw = grid->drawFlags();
    values.coef_attenuation = grid->attenuationVector();
    return values;
}

void save(XmlWriter& out, const GridValues& grid)
{
    out.writeUnsigned("righe", grid.righe);
    out.writeUnsigned("col", grid.col);
    out.writeUnsigned("nV", grid.nV);
    out.write("aLato", grid.aLato);
    out.writeList("velocities", grid.velocities);
    out.writeList("to_be_draw", grid.to_be_draw);
    out.writeList("coef_attenuation", grid.coef_attenuation);
}

void load(const XmlElement& root, GridValues& grid)
{
    grid.righe = root.at("righe").toUnsigned();
    grid.col = root.at("col").toUnsigned();
    const XmlElement nodes = root.at("nV");
    grid.nV = nodes.toUnsigned();
    const XmlElement side = root.at("aLato");
    grid.aLato = side.toDouble();

    // The size is judged before any per-cell list is read or any grid built.
    const std::uint64_t cells = grid.cellCount();
    if (cells > 0) {
        // Checked only when there are cells, so an empty grid loads with any nV.
        if (grid.nV < 2 || grid.nV > kMaxNodesPerSide)
            nodes.fail(std::to_string(grid.nV) + " nodes per cell side (2 to " + std::to_string(kMaxNodesPerSide) +
                       " possible)");
        // checkGridMemory judges righe, col and nV together, so an oversized grid is refused
        // before any per-cell list is parsed.
        const GridMemoryCheck memory = checkGridMemory(grid.righe, grid.col, int(grid.nV));
        if (!memory.fits())
            nodes.fail(gridMemoryRefusal(grid.righe, grid.col, int(grid.nV), memory));
        // Written negated so that NaN, which fails every comparison, is refused too.
        if (!(grid.aLato > 0.0) || !std::isfinite(grid.aLato))
            side.fail("a cell side must be a positive length");
    }

    const XmlElement velocities = root.at("velocities");
    grid.velocities = readDoubles(velocities);
    const XmlElement drawn = root.at("to_be_draw");
    grid.to_be_draw = readBools(drawn);
    // Optional key: when it is absent, each velocity gets the default coefficient, so the list
    // takes the velocities' length.
    const auto coefficients = root.find("coef_attenuation");
    if (coefficients)
        grid.coef_attenuation = readDoubles(*coefficients);
    else
        grid.coef_attenuation.assign(grid.velocities.size(), kDefaultAttenuationCoefficient);
    if (cells == 0)
        return;
    // Lists shorter than the cell count are refused; longer ones pass.
    checkCellList(velocities, grid.velocities.size(), cells);
    checkCellList(drawn, grid.to_be_draw.size(), cells);
    if (coefficients)
        checkCellList(*coefficients, grid.coef_attenuation.size(), cells);
}

bool placeGrid(TomoDocument& document, const GridValues& values, std::string& error,
               const std::atomic<bool>* stop, const GridBuildProgress& progress)
{
    // Reset first so a return on any path leaves no old grid behind.
    document.grid.reset();
    if (!values.hasCells())
        return true;
    document.buildTopographySpline();
    if (document.topography == nullptr) {
        error = "the survey has too few positions for the topography of the stored grid";
        return false;
    }
    auto* grid = new TomoGrid(values.righe, values.col, values.nV, values.aLato, values.velocities,
                              values.to_be_draw, values.coef_attenuation, *document.topography, stop, progress);
    document.grid.reset(grid);
    // A build that comes back with another cell count or no nodes is dropped, leaving the document
    // with no grid.
    if (grid->cellCount() != values.cellCount() || grid->nodes.empty()) {
        document.grid.reset();
        error = "the stored grid of " + std::to_string(values.righe) + " x " + std::to_string(values.col) +
                " cells cannot be built";
        return false;
    }
    // resizeInfoDensity runs only when has_tomographic_info is set.
    if (document.has_tomographic_info)
        document.resizeInfoDensity();
    return true;
}

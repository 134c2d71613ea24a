/*
 * Prepares a loaded survey for the inversion run. readInversionCommand parses the arguments, loads
 * the picks file, refuses one without a positive pick, warns of far positions and then calls
 * buildInversionGrid. modelText turns the grid into the output text. Each failure returns exit
 * code 2 for the command line or 1 for the file, with the message written after the tool's name.
 */
#include "tools/invert_support.h"

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <vector>

#include "document/survey_checks.h"
#include "document/tomodocument.h"
#include "tomography/grid_build.h"
#include "tomography/grid_memory.h"
#include "tomography/tomogrid.h"

int buildInversionGrid(TomoDocument& doc, const InvertOptions& options, std::string& error)
{
    if (!doc.hasGeometry()) {
        error = "its receivers stand at one place: there is no line to invert";
        return 1;
    }
    const GridExtent extent = gridExtentOf(doc);
    // A cell size of 0 in the options means not given, so the survey's hint is used; a hint of 0
    // or less refuses the file.
    const double cell = options.cell > 0.0 ? options.cell : extent.cellSizeHint;
    if (!(cell > 0.0)) {
        error = "no cell size: a quarter of its smallest receiver spacing is less than 0.01 m; give one with --cell";
        return 1;
    }
    const double depth = options.depth > 0.0 ? options.depth : extent.length / 2.0;
    // The grid is weighed as the window weighs it, before anything is built.
    const GridPlan plan = planGrid(extent.length, cell, depth, options.nodes);
    if (plan.fault != GridPlan::Fault::None) {
        error = gridPlanRefusal(plan) + "; give a larger --cell or a smaller --depth";
        // The same refused plan gives exit 2 when any of --cell, --depth or --nodes was given, and
        // 1 when all came from the survey's defaults.
        return options.gridAsked ? 2 : 1;
    }
    doc.prepareGridExtent();
    doc.buildGrid(int(plan.columns), int(plan.rows), cell, options.nodes);
    if (doc.grid == nullptr || doc.grid->cells.empty()) {
        error = "the grid could not be built on its receivers and shots";
        return 1;
    }
    return 0;
}

std::string modelText(const TomoDocument& doc)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(10);
    const TomoGrid& grid = *doc.grid;
    // Index of the last node along a cell side, so top[last] and bottom[last] are the right-hand
    // corners; with 6 nodes per side it is 5.
    const unsigned int last = grid.nV - 1;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const GridCell& cell = grid.cells[i];
        const GridNode& topLeft = grid.nodes[std::size_t(cell.top[0])];
        const GridNode& topRight = grid.nodes[std::size_t(cell.top[last])];
        const GridNode& bottomRight = grid.nodes[std::size_t(cell.bottom[last])];
        // Midpoint of the top edge, shifted by the document's xOffset: corners at x 10 and 12 with
        // an offset of 0 give 11.
        const double x = (topLeft.x + topRight.x) / 2.0 - doc.xOffset;
        // Node z is negated into an elevation: a top-left z of 2 and a bottom-right z of 4 give
        // -3.
        const double elevation = 0.0 - (topLeft.z + bottomRight.z) / 2.0;
        // Cells beyond the ray-hit counts report 0 rays.
        const unsigned int rays = i < doc.rayHits.size() ? doc.rayHits[i] : 0;
        out << x << ' ' << elevation << ' ' << 1.0 / cell.slowness << ' ' << rays << '\n';
    }
    return out.str();
}

int readInversionCommand(int argc, char** argv, const std::string& name, InvertOptions& options, TomoDocument& doc,
                         Logger* verboseLog)
{
    std::string error;
    if (!parseInvertOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << name << ": " << error << "\n" << kInvertUsage;
        return 2;
    }
    if (options.verbose)
        doc.logger = verboseLog;
    if (doc.loadTravelTimes(options.picks, error) != 0) {
        std::cerr << name << ": " << error << std::endl;
        return 1;
    }
    if (positivePickCount(doc) == 0) {
        std::cerr << name << ": " << options.picks
                  << ": no pick: every time in it is 0 (not picked) or marks a missing pick; there is nothing to "
                     "invert"
                  << std::endl;
        return 1;
    }
    for (const FarPosition& far : farPositions(doc))
        std::cerr << name << ": warning: " << options.picks << ": " << farPositionText(far) << std::endl;
    if (const int refused = buildInversionGrid(doc, options, error)) {
        std::cerr << name << ": " << options.picks << ": " << error << std::endl;
        return refused;
    }
    return 0;
}

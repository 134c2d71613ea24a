#include "tools/invert_support.h"

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <vector>

#include "document/tomodocument.h"
#include "tomography/grid_build.h"
#include "tomography/tomogrid.h"

bool buildInversionGrid(TomoDocument& doc, const InvertOptions& options, std::string& error)
{
    if (!doc.hasGeometry()) {
        error = "its receivers stand at one place: there is no line to invert";
        return false;
    }
    const GridExtent extent = gridExtentOf(doc);
    const double cell = options.cell > 0.0 ? options.cell : extent.cellSizeHint;
    if (!(cell > 0.0)) {
        error = "no cell size: give one with --cell";
        return false;
    }
    const double length = doc.prepareGridExtent();
    const double depth = options.depth > 0.0 ? options.depth : length / 2.0;
    const double columns = gridColumnsFor(length, cell);
    const double rows = std::round(depth / cell);
    if (!(rows >= 1.0) || !(columns >= 1.0) || rows * columns > 5.0e7) {
        error = "a grid of " + std::to_string(rows) + " x " + std::to_string(columns) + " cells cannot be built";
        return false;
    }
    doc.buildGrid(int(columns), int(rows), cell, options.nodes);
    if (doc.grid == nullptr || doc.grid->cells.empty()) {
        error = "the grid could not be built on its receivers and shots";
        return false;
    }
    return true;
}

std::string modelText(const TomoDocument& doc)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(10);
    const TomoGrid& grid = *doc.grid;
    const unsigned int last = grid.nV - 1;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const GridCell& cell = grid.cells[i];
        const GridNode& topLeft = grid.nodes[std::size_t(cell.top[0])];
        const GridNode& topRight = grid.nodes[std::size_t(cell.top[last])];
        const GridNode& bottomRight = grid.nodes[std::size_t(cell.bottom[last])];
        const double x = (topLeft.x + topRight.x) / 2.0 - doc.xOffset;
        const double elevation = 0.0 - (topLeft.z + bottomRight.z) / 2.0;
        const unsigned int rays = i < doc.rayHits.size() ? doc.rayHits[i] : 0;
        out << x << ' ' << elevation << ' ' << 1.0 / cell.slowness << ' ' << rays << '\n';
    }
    return out.str();
}

int readInversionCommand(int argc, char** argv, const std::string& name, InvertOptions& options, TomoDocument& doc)
{
    std::string error;
    if (!parseInvertOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << name << ": " << error << "\n" << kInvertUsage;
        return 2;
    }
    if (doc.loadTravelTimes(options.picks, error) != 0) {
        std::cerr << name << ": " << error << std::endl;
        return 1;
    }
    if (!buildInversionGrid(doc, options, error)) {
        std::cerr << name << ": " << options.picks << ": " << error << std::endl;
        return 1;
    }
    return 0;
}

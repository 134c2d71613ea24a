// morvelian-invert PICKS OUT [options]: the inversion the window's Run makes,
// without a window. Prints "step K rmse_ms R" for the starting model (K = 0)
// and after every step, R the misfit of the model reached (its rays traced
// through it); writes OUT with one line per cell: x z v rays (the cell
// centre's x in the picks file's coordinates, its elevation, velocity m/s and
// the rays of picked receivers crossing it). Exit code 0 on success, 1 when
// the file or the run fails (the message names the file and why), 2 for a
// wrong command line.

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "document/text_file.h"
#include "document/tomodocument.h"
#include "tomography/grid_build.h"
#include "tomography/inversion_run.h"
#include "tomography/tomogrid.h"
#include "tools/invert_options.h"

namespace {

int fail(const std::string& message)
{
    std::cerr << "morvelian-invert: " << message << std::endl;
    return 1;
}

bool buildGrid(TomoDocument& doc, const InvertOptions& options, std::string& error)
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

}  // namespace

int main(int argc, char** argv)
{
    // The step lines alone go to standard output; the engine's own chatter
    // goes to standard error.
    std::ostream steps(std::cout.rdbuf());
    steps.imbue(std::locale::classic());
    std::cout.rdbuf(std::cerr.rdbuf());

    InvertOptions options;
    std::string error;
    if (!parseInvertOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "morvelian-invert: " << error << "\n" << kInvertUsage;
        return 2;
    }
    TomoDocument doc;
    if (doc.loadTravelTimes(options.picks, error) != 0)
        return fail(error);
    if (!buildGrid(doc, options, error))
        return fail(options.picks + ": " + error);

    InversionRun run(doc, options.run);
    if (!run.start())
        return fail(options.picks + ": nothing to invert (no picks on the grid)");
    std::cerr << "target misfit " << run.targetMs << " ms: " << run.targetSource << std::endl;
    steps << "step 0 rmse_ms " << run.misfitMs() << std::endl;
    int printed = 0;
    while (!run.done() && run.step())
        if (run.stepsDone() > printed) {
            printed = run.stepsDone();
            steps << "step " << printed << " rmse_ms " << run.misfitMs() << std::endl;
        }
    run.finish();
    std::cerr << "stopped: " << run.stopReason << std::endl;
    if (!saveTextFile(options.out, modelText(doc), error))
        return fail(options.out + ": " + error);
    return 0;
}

/*
 * Writes the grid's link graph as counts, then a start offset per node, then every link's target
 * and time. Links are visited in node-index order and their targets are mapped back to node
 * indices, whatever positions the grid stores them at.
 */
#include "graph_export.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "tomography/tomogrid.h"

bool writeGraphFile(const TomoGrid& grid, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const std::int64_t nodes = std::int64_t(grid.nodes.size()), links = std::int64_t(grid.linkCount());
    out.write(reinterpret_cast<const char*>(&nodes), sizeof nodes);
    out.write(reinterpret_cast<const char*>(&links), sizeof links);
    // In node-index order, as the node numbering defines the graph.
    std::vector<std::int64_t> start{0};
    std::vector<std::int32_t> targets;
    std::vector<double> times;
    targets.reserve(grid.linkCount());
    times.reserve(grid.linkCount());
    // Without a start offset for each position plus one, every node is written with no links, yet
    // start still gets its count + 1 entries.
    const bool linked = grid.linkStart.size() == grid.nodes.size() + 1;
    for (std::size_t node = 0; node < grid.nodes.size(); ++node) {
        const std::size_t p = linked ? std::size_t(grid.nodePosition[node]) : 0;
        for (std::size_t k = linked ? grid.linkStart[p] : 0; linked && k < grid.linkStart[p + 1]; ++k) {
            // Targets are stored as positions; nodeAtPosition turns them back into node indices so
            // the file keeps one numbering throughout.
            targets.push_back(grid.nodeAtPosition[std::size_t(grid.timedLinks[k].target)]);
            const double time = grid.timedLinks[k].time;  // copied: packed members take no references
            times.push_back(time);
        }
        // Each entry is the running link total, so a node's links lie in [start[n], start[n+1]).
        start.push_back(std::int64_t(targets.size()));
    }
    out.write(reinterpret_cast<const char*>(start.data()), std::streamsize(start.size() * sizeof(std::int64_t)));
    out.write(reinterpret_cast<const char*>(targets.data()), std::streamsize(targets.size() * sizeof(std::int32_t)));
    out.write(reinterpret_cast<const char*>(times.data()), std::streamsize(times.size() * sizeof(double)));
    // A stream's failure persists, so one check here reports any write that failed above.
    return bool(out);
}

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
    std::vector<std::int64_t> start(grid.linkStart.begin(), grid.linkStart.end());
    start.resize(grid.nodes.size() + 1, links);
    out.write(reinterpret_cast<const char*>(start.data()), std::streamsize(start.size() * sizeof(std::int64_t)));
    out.write(reinterpret_cast<const char*>(grid.linkTarget.data()),
              std::streamsize(grid.linkTarget.size() * sizeof(int)));
    out.write(reinterpret_cast<const char*>(grid.linkTime.data()),
              std::streamsize(grid.linkTime.size() * sizeof(double)));
    return bool(out);
}

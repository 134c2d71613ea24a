#include "shortest_paths.h"

#include <algorithm>

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

namespace {

// Min-heap order on (distance, node).
struct Later {
    template <class E>
    bool operator()(const E& a, const E& b) const
    {
        return a.distance > b.distance || (a.distance == b.distance && a.node > b.node);
    }
};

}  // namespace

void ShortestPathSearch::run(const TomoGrid& grid, int source)
{
    const std::size_t n = grid.nodes.size();
    distance.assign(n, std::numeric_limits<double>::infinity());
    predecessor.assign(n, -1);
    viaLink.assign(n, kNoLink);
    heap.clear();
    if (source < 0 || std::size_t(source) >= n || grid.linkStart.size() != n + 1)
        return;

    const std::size_t* start = grid.linkStart.data();
    const int* target = grid.linkTarget.data();
    const double* time = grid.linkTime.data();
    double* dist = distance.data();
    distance[source] = 0.0;
    heap.push_back({0.0, source});
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), Later());
        const Entry top = heap.back();
        heap.pop_back();
        const int u = top.node;
        if (top.distance > dist[u])
            continue;  // superseded by a shorter way
        const double d = top.distance;
        for (std::size_t k = start[u], end = start[u + 1]; k < end; ++k) {
            const int v = target[k];
            const double candidate = d + time[k];
            if (dist[v] > candidate) {
                dist[v] = candidate;
                viaLink[v] = k;
                predecessor[v] = u;
                heap.push_back({candidate, v});
                std::push_heap(heap.begin(), heap.end(), Later());
            }
        }
    }
}

std::vector<int> ShortestPathSearch::pathTo(int target) const
{
    return TomoDocument::pathToNode(target, predecessor);
}

std::vector<int> TomoDocument::pathToNode(int target, const std::vector<int>& predecessors)
{
    std::vector<int> path;
    int node = target;
    while (true) {
        path.push_back(node);
        if (node < 0 || std::size_t(node) >= predecessors.size() || predecessors[node] < 0)
            break;
        node = predecessors[node];
        if (path.size() > predecessors.size())
            break;  // a broken predecessor list: never loop forever
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void TomoDocument::shortestPathsFromSource(int source, const TomoGrid& grid, std::vector<int>& predecessors,
                                           std::vector<GridLink>& viaLinks)
{
    ShortestPathSearch search;
    search.run(grid, source);
    predecessors = search.predecessor;
    viaLinks.resize(grid.nodes.size());
    for (std::size_t v = 0; v < viaLinks.size(); ++v)
        if (search.viaLink[v] != ShortestPathSearch::kNoLink)
            viaLinks[v] = grid.link(search.viaLink[v]);
}

#pragma once
// Dijkstra's algorithm over the links of a grid. A binary heap with lazy
// deletion keyed by (distance, node) settles nodes in the same order as an
// ordered set with removal and reinsertion, so ties resolve the same way: of
// two equally fast ways the first found stays, of two nodes at one distance
// the smaller index leaves first.

#include <cstddef>
#include <limits>
#include <vector>

class TomoGrid;

// Scratch of one search; reused from shot to shot without reallocation.
class ShortestPathSearch {
public:
    static constexpr std::size_t kNoLink = std::numeric_limits<std::size_t>::max();

    // Fills distance, predecessor (-1 = none) and viaLink (index into the
    // grid's link arrays, kNoLink = none) for every node.
    void run(const TomoGrid& grid, int source);

    // Nodes from the source to target, source first; an unreached target
    // gives the target alone.
    std::vector<int> pathTo(int target) const;

    std::vector<double> distance;
    std::vector<int> predecessor;
    std::vector<std::size_t> viaLink;

private:
    struct Entry {
        double distance;
        int node;
    };
    std::vector<Entry> heap;
};

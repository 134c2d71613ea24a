#pragma once
// Dijkstra's algorithm over the links of a grid, with the results of a search
// that takes nodes from an ordered set of (distance, node index) pairs and
// changes a node only for a strictly shorter way: of two equally fast ways to
// a node the one found first stays, i.e. the one through the predecessor that
// comes first in (distance, node index) order.
//
// Two queues give those results. Normally a ring of distance buckets half as
// wide as the fastest link: no node in a bucket can improve another node of
// the same bucket, so their distances are final and a bucket is emptied in any
// order, the tie rule above being applied explicitly. Where the link times
// spread too widely for a ring, an indexed 4-ary heap in (distance, node) order.

#include <atomic>
#include <cstddef>
#include <limits>
#include <vector>

#include "tomography/default_init_allocator.h"

class TomoGrid;

// Scratch of one search; reused from shot to shot without reallocation.
class ShortestPathSearch {
public:
    static constexpr std::size_t kNoLink = std::numeric_limits<std::size_t>::max();

    void run(const TomoGrid& grid, int source);
    // When set, the search gives up (its results then incomplete) as soon as
    // it sees the flag raised: a stopped inversion step throws them away.
    const std::atomic<bool>* stop = nullptr;
    // The nodes the caller needs. When given, the search ends as soon as each
    // has its final distance and predecessor: nodes settled after the last of
    // them lie on no way to any, so their results are not worth the search
    // (they are left incomplete).
    std::vector<int> targets;
    // The same search with the heap queue.
    void runWithHeap(const TomoGrid& grid, int source);

    // Results by node index (outside the searched grid: infinity and -1).
    double distance(int node) const;
    int predecessor(int node) const;
    // The link by which the search reached node (index into the grid's link
    // arrays), kNoLink for the source and unreached nodes.
    std::size_t viaLink(int node) const;
    std::size_t nodeCount() const { return dist.size(); }

    // Nodes from the source to target, source first; an unreached target
    // gives the target alone.
    std::vector<int> pathTo(int target) const;

private:
    // Nodes are held by their position in the grid's link arrays; order is
    // the node index, which breaks ties between equal distances in the heap.
    struct Entry {
        double distance;
        int node;
        int order;
    };
    int start(const TomoGrid& grid, int source);  // the source's position, -1 = none
    // Marks the targets' positions as wanted (none when one lies outside the
    // grid: then the whole grid is searched).
    void markTargets();
    // Called as the node at a position is settled: true once every target is.
    bool settled(int position)
    {
        if (wantedLeft == 0 || !wanted[std::size_t(position)])
            return false;
        wanted[std::size_t(position)] = 0;
        return --wantedLeft == 0;
    }
    bool runWithBuckets(int source);
    int position(int node) const;
    void siftUp(std::size_t i, Entry e);
    void siftDown(std::size_t i, Entry e);

    const TomoGrid* grid = nullptr;
    BigVector<double> dist;        // per position
    BigVector<int> pred;           // per position: the predecessor's position
    std::vector<int> heapPosition;  // per position; -1 = not queued
    std::vector<Entry> heap;
    std::vector<std::vector<Entry>> buckets;
    std::vector<char> wanted;  // per position, cleared as each target is settled
    std::size_t wantedLeft = 0;
};

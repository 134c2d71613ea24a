/*
 * Computes shortest travel times and predecessors from one source over a grid's timed links,
 * holding every result by the node's position in the grid's link arrays and mapping node indices
 * in and out through nodePosition and nodeAtPosition. run first tries the bucket ring and, when
 * that cannot be used or meets a link time outside the grid's recorded range, repeats the whole
 * search with the heap. start must precede any result query: it sizes and resets the per-position
 * arrays and marks the targets. TomoDocument's two helpers turn a search into node-indexed
 * predecessor and via-link arrays.
 */
#include "shortest_paths.h"

#include <algorithm>
#include <cmath>

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

namespace {

// Strict (distance, order) ordering: equal distances fall back to the smaller order, so
// before(1.0, 3, 1.0, 5) is true and before(1.0, 5, 1.0, 5) is false.
inline bool before(double da, int a, double db, int b) { return da < db || (da == db && a < b); }

// Largest ring of buckets worth using; wider spreads of link times use the heap.
constexpr double kMaxBuckets = 65536.0;

}  // namespace

int ShortestPathSearch::start(const TomoGrid& g, int source)
{
    grid = &g;
    const std::size_t n = g.nodes.size();
    // The arrays are reset before the checks below, so after a rejected source every node still
    // reads as infinity and -1 rather than as the previous shot's results.
    dist.assign(n, std::numeric_limits<double>::infinity());
    pred.assign(n, -1);
    // Besides an out-of-range source, grid arrays of mismatched sizes also give -1; markTargets
    // then never runs.
    if (source < 0 || std::size_t(source) >= n || g.linkStart.size() != n + 1 || g.nodePosition.size() != n)
        return -1;
    markTargets();
    return g.nodePosition[std::size_t(source)];
}

void ShortestPathSearch::markTargets()
{
    const std::size_t n = grid->nodes.size();
    // With no targets, wanted stays empty and wantedLeft 0, so settled() never ends the search
    // early.
    wanted.assign(targets.empty() ? 0 : n, 0);
    wantedLeft = 0;
    for (int node : targets) {
        if (node < 0 || std::size_t(node) >= n) {
            // A node outside the grid is never settled: search everything.
            wanted.clear();
            wantedLeft = 0;
            return;
        }
        char& mark = wanted[std::size_t(grid->nodePosition[std::size_t(node)])];
        // A node listed twice is counted once: only the first mark raises wantedLeft.
        wantedLeft += mark == 0;
        mark = 1;
    }
}

int ShortestPathSearch::position(int node) const
{
    // Also -1 before any start, or when the arrays were sized for a grid of another node count.
    if (!grid || node < 0 || std::size_t(node) >= grid->nodePosition.size() || dist.size() != grid->nodes.size())
        return -1;
    return grid->nodePosition[std::size_t(node)];
}

double ShortestPathSearch::distance(int node) const
{
    const int p = position(node);
    return p < 0 ? std::numeric_limits<double>::infinity() : dist[std::size_t(p)];
}

int ShortestPathSearch::predecessor(int node) const
{
    const int p = position(node);
    // pred holds positions, so the predecessor is turned back into a node index here.
    return p < 0 || pred[std::size_t(p)] < 0 ? -1 : grid->nodeAtPosition[std::size_t(pred[std::size_t(p)])];
}

void ShortestPathSearch::run(const TomoGrid& g, int source)
{
    const int s = start(g, source);
    // runWithHeap calls start again, which wipes what an abandoned bucket run left behind.
    if (s >= 0 && !runWithBuckets(s))
        runWithHeap(g, source);
}

bool ShortestPathSearch::runWithBuckets(int source)
{
    const TomoGrid& g = *grid;
    const double tMin = g.minLinkTime, tMax = g.maxLinkTime;
    // Written as negations so that NaN bounds also fail and send the search to the heap.
    if (!(tMin > 0.0) || !(tMax >= tMin) || !(tMax / tMin < kMaxBuckets))
        return false;
    // A link adds at least two bucket widths, so it never lands in the bucket
    // being emptied.
    const double perWidth = 2.0 / tMin;
    // A power of two at least 2 x tMax / tMin + 4 buckets: tMin 1 ms and tMax 10 ms need 24,
    // giving 32. Any pending entry then lies less than ringSize buckets ahead, so masking never
    // mixes two laps.
    std::size_t ringSize = 4;
    while (double(ringSize) < tMax * perWidth + 4.0)
        ringSize *= 2;
    const std::size_t ringMask = ringSize - 1;
    // Buckets are kept between searches and only cleared, so their memory is reused from shot to
    // shot.
    if (buckets.size() != ringSize)
        buckets.resize(ringSize);
    for (std::vector<Entry>& b : buckets)
        b.clear();

    const std::size_t* linkStart = g.linkStart.data();
    const TimedLink* links = g.timedLinks.data();
    const int* nodeAt = g.nodeAtPosition.data();
    double* distance = dist.data();
    int* predecessor = pred.data();

    std::size_t current = 0;
    distance[source] = 0.0;
    buckets[0].push_back({0.0, source, nodeAt[source]});
    while (true) {
        std::vector<Entry>& bucket = buckets[current & ringMask];
        // The loop runs by index, and new entries never go into this bucket (such an index is
        // rejected below), so this vector is not appended to while being read.
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            const Entry top = bucket[i];
            // A node is queued again on each strict improvement, so older entries of it are
            // skipped here.
            if (top.distance > distance[top.node])
                continue;  // superseded by a shorter way
            const int u = top.node;
            // A way through a node of this bucket is at least two widths
            // longer, so u is final, its predecessor too (ties come from
            // nodes two buckets earlier).
            if (settled(u))
                return true;
            const double d = top.distance;
            for (std::size_t k = linkStart[u], end = linkStart[u + 1]; k < end; ++k) {
                const int v = links[k].target;
                const double candidate = d + links[k].time;
                const double known = distance[v];
                if (known > candidate) {
                    distance[v] = candidate;
                    predecessor[v] = u;
                    const std::size_t index = std::size_t(candidate * perWidth);
                    // Unsigned: an index below current wraps to a huge difference and is rejected
                    // too. Either case means a link faster than tMin or slower than tMax, and
                    // false makes run fall back to the heap.
                    if (index == current || index - current >= ringSize)
                        return false;  // link times changed since the grid was built
                    std::vector<Entry>& later = buckets[index & ringMask];
                    later.emplace_back();
                    later.back().distance = candidate;
                    later.back().node = v;
                    later.back().order = nodeAt[v];
                } else if (known == candidate) {
                    // The same time through u: the ordered search would have
                    // kept the predecessor it took first.
                    const int p = predecessor[v];
                    // Keeps whichever of the two predecessors comes first in (distance, node
                    // index) order, which is the one the heap search would have reached v from
                    // first.
                    if (p >= 0 && before(d, nodeAt[u], distance[p], nodeAt[p]))
                        predecessor[v] = u;
                }
            }
        }
        bucket.clear();
        // The stop flag is read once per emptied bucket; returning true keeps run from starting
        // the heap search.
        if (stop && stop->load(std::memory_order_relaxed))
            return true;
        // On to the next bucket that holds anything; none left ends the search.
        std::size_t step = 1;
        // Every pending entry lies within ringSize buckets of current, so a scan of the whole ring
        // finding nothing means the queue is empty.
        while (step < ringSize && buckets[(current + step) & ringMask].empty())
            ++step;
        if (step == ringSize)
            return true;
        current += step;
    }
}

void ShortestPathSearch::siftUp(std::size_t i, Entry e)
{
    while (i > 0) {
        // A 4-ary heap: the parent of i is (i - 1) / 4, its children 4i + 1 to 4i + 4. Entries are
        // moved down into the hole rather than swapped, and heapPosition follows each moved node
        // so a queued node can later be found and raised.
        const std::size_t parent = (i - 1) / 4;
        if (!before(e.distance, e.order, heap[parent].distance, heap[parent].order))
            break;
        heap[i] = heap[parent];
        heapPosition[std::size_t(heap[i].node)] = int(i);
        i = parent;
    }
    heap[i] = e;
    heapPosition[std::size_t(e.node)] = int(i);
}

void ShortestPathSearch::siftDown(std::size_t i, Entry e)
{
    const std::size_t n = heap.size();
    while (true) {
        const std::size_t first = 4 * i + 1;
        if (first >= n)
            break;
        std::size_t best = first;
        // The last node of the heap may have fewer than four children.
        const std::size_t last = first + 4 < n ? first + 4 : n;
        for (std::size_t c = first + 1; c < last; ++c)
            if (before(heap[c].distance, heap[c].order, heap[best].distance, heap[best].order))
                best = c;
        if (!before(heap[best].distance, heap[best].order, e.distance, e.order))
            break;
        heap[i] = heap[best];
        heapPosition[std::size_t(heap[i].node)] = int(i);
        i = best;
    }
    heap[i] = e;
    heapPosition[std::size_t(e.node)] = int(i);
}

void ShortestPathSearch::runWithHeap(const TomoGrid& g, int sourceNode)
{
    const int source = start(g, sourceNode);
    if (source < 0)
        return;
    const std::size_t* linkStart = g.linkStart.data();
    const TimedLink* links = g.timedLinks.data();
    const int* nodeAt = g.nodeAtPosition.data();
    double* distance = dist.data();
    int* predecessor = pred.data();
    // Each node has at most one heap entry, updated in place, so unlike the bucket ring no stale
    // entries need skipping.
    heapPosition.assign(dist.size(), -1);
    int* queued = heapPosition.data();

    heap.clear();
    distance[source] = 0.0;
    heap.push_back({0.0, source, nodeAt[source]});
    queued[source] = 0;
    std::size_t taken = 0;
    while (!heap.empty()) {
        // The stop flag is read once every 4096 nodes taken from the heap.
        if ((++taken & 0xfff) == 0 && stop && stop->load(std::memory_order_relaxed))
            return;
        const Entry top = heap.front();
        const Entry last = heap.back();
        // The last entry fills the root's hole and sinks to its place; the popped node is marked
        // as no longer queued.
        heap.pop_back();
        queued[top.node] = -1;
        if (!heap.empty())
            siftDown(0, last);
        const int u = top.node;
        if (settled(u))
            return;
        const double d = top.distance;
        for (std::size_t k = linkStart[u], end = linkStart[u + 1]; k < end; ++k) {
            const int v = links[k].target;
            const double candidate = d + links[k].time;
            if (distance[v] > candidate) {
                distance[v] = candidate;
                predecessor[v] = u;
                const Entry e{candidate, v, nodeAt[v]};
                if (queued[v] < 0) {
                    heap.push_back(e);
                    siftUp(heap.size() - 1, e);
                } else {
                    // The distance only ever decreases, so the entry can only need to move up.
                    siftUp(std::size_t(queued[v]), e);
                }
            }
        }
    }
}

std::size_t ShortestPathSearch::viaLink(int node) const
{
    const int v = position(node);
    // The source and unreached nodes have no predecessor.
    if (v < 0 || pred[std::size_t(v)] < 0)
        return kNoLink;
    // The link that set the final distance: the first of the predecessor's
    // links to v that gives it (a later one would have had to be strictly faster).
    const int u = pred[std::size_t(v)];
    const double d = dist[std::size_t(u)], dv = dist[std::size_t(v)];
    // The comparison is exact because d + time is the same sum that set dv.
    for (std::size_t k = grid->linkStart[std::size_t(u)]; k < grid->linkStart[std::size_t(u) + 1]; ++k)
        if (grid->timedLinks[k].target == v && d + grid->timedLinks[k].time == dv)
            return k;
    return kNoLink;
}

std::vector<int> ShortestPathSearch::pathTo(int target) const
{
    std::vector<int> path{target};
    int p = position(target);
    // The size bound stops a predecessor chain that loops back on itself.
    while (p >= 0 && pred[std::size_t(p)] >= 0 && path.size() <= pred.size()) {
        p = pred[std::size_t(p)];
        path.push_back(grid->nodeAtPosition[std::size_t(p)]);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Works on node-indexed predecessors; a target outside the list gives a path of the target alone.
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
    // No targets or stop flag are set, so every reachable node gets its final result.
    ShortestPathSearch search;
    search.run(grid, source);
    predecessors.assign(grid.nodes.size(), -1);
    // Only nodes with a via link get an entry written; the others keep what the vector already
    // held.
    viaLinks.resize(grid.nodes.size());
    for (std::size_t v = 0; v < search.nodeCount(); ++v) {
        predecessors[v] = search.predecessor(int(v));
        const std::size_t k = search.viaLink(int(v));
        if (k != ShortestPathSearch::kNoLink)
            viaLinks[v] = grid.linkFrom(search.predecessor(int(v)), k);
    }
}

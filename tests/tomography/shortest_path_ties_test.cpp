// The fast search against a plain ordered-set Dijkstra written from the
// definition: same distances, predecessors and via links, ties included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "survey_fixture.h"
#include "tomography/shortest_paths.h"

namespace {

// Distance, predecessor and via link for each node, as the reference search leaves them.
struct Reference {
    std::vector<double> dist;
    std::vector<int> pred;
    std::vector<GridLink> via;
};

// Dijkstra from its definition: nodes are settled in order of (distance, index), so equal
// distances go to the lower index first, and a node's entry changes only on a strictly shorter
// candidate, so on a tie the first predecessor found stays.
Reference orderedSetDijkstra(const TomoGrid& g, int source)
{
    const std::size_t n = g.nodes.size();
    Reference r{std::vector<double>(n, std::numeric_limits<double>::infinity()), std::vector<int>(n, -1),
                std::vector<GridLink>(n)};
    std::set<std::pair<double, int>> queue;
    r.dist[source] = 0.0;
    queue.insert({0.0, source});
    while (!queue.empty()) {
        // With non-negative link times a node leaves the set only once its distance is final.
        const auto [d, u] = *queue.begin();
        queue.erase(queue.begin());
        for (const GridLink& l : g.linksOf(u)) {
            const double candidate = d + l.time;
            if (r.dist[l.target] > candidate) {
                // The old pair is removed before the new one goes in; for a node still at infinity
                // no such pair exists and erase does nothing.
                queue.erase({r.dist[l.target], l.target});
                r.dist[l.target] = candidate;
                r.via[l.target] = l;
                r.pred[l.target] = u;
                queue.insert({candidate, l.target});
            }
        }
    }
    return r;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameAsReference(const TomoGrid& g, int source)
{
    const Reference ref = orderedSetDijkstra(g, source);
    // Both the bucket search (run) and the heap search (runWithHeap) are checked against one
    // reference.
    ShortestPathSearch fast, heap;
    fast.run(g, source);
    heap.runWithHeap(g, source);
    std::size_t mismatches = 0;
    for (std::size_t v = 0; v < g.nodes.size(); ++v)
        for (const ShortestPathSearch* s : {&fast, &heap}) {
            const std::size_t k = s->viaLink(int(v));
            // kNoLink, as for the source, maps to a default GridLink, which is what the reference
            // holds for a node it never reaches through a link.
            const GridLink via = k == ShortestPathSearch::kNoLink ? GridLink() : g.link(k);
            const bool same = sameBits(s->distance(int(v)), ref.dist[v]) && s->predecessor(int(v)) == ref.pred[v] &&
                              via.target == ref.via[v].target && via.cell == ref.via[v].cell &&
                              sameBits(via.time, ref.via[v].time);
            // Every mismatch is counted, but only the first four are reported in detail.
            if (!same && ++mismatches < 5)
                ADD_FAILURE() << "node " << v << (s == &fast ? " (buckets)" : " (heap)") << ": distance "
                              << s->distance(int(v)) << " vs " << ref.dist[v] << ", predecessor "
                              << s->predecessor(int(v)) << " vs " << ref.pred[v] << ", via cell " << via.cell
                              << " vs " << ref.via[v].cell;
        }
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace

// A uniform flat model is full of exactly equal distances (mirror symmetry).
TEST(ShortestPathTies, UniformModelMatchesTheOrderedSetSearch)
{
    // Side 2 and slowness 0.5 give exact binary link times, so mirror-image distances tie exactly
    // and the tie rules are tested.
    for (unsigned nV : {2u, 3u, 4u, 6u}) {
        FlatSurvey s;
        s.rows = 5;
        s.cols = 12;
        s.nV = nV;
        s.side = 2.0;
        s.slownessOfRow = [](unsigned) { return 0.5; };  // exact binary values
        TomoDocument d = s.build();
        SCOPED_TRACE(testing::Message() << "nV " << nV);
        // One source mid-line and one at node 0.
        expectSameAsReference(*d.grid, d.grid->columnOfX(12.0));
        expectSameAsReference(*d.grid, 0);
    }
}

TEST(ShortestPathTies, LayeredAndIrregularModelsMatchTheOrderedSetSearch)
{
    FlatSurvey s;
    s.rows = 8;
    s.cols = 15;
    s.nV = 5;
    s.slownessOfRow = [](unsigned r) { return 1.0 / (300.0 + 120.0 * r); };
    TomoDocument d = s.build();
    expectSameAsReference(*d.grid, d.grid->columnOfX(7.3));

    // Slowness is varied cell by cell and the grid rebuilt under a hill through (0, 0), (7, 3) and
    // (15, 1), so the links are uneven and tilted.
    std::vector<double> slowness = d.grid->slownessVector();
    for (std::size_t i = 0; i < slowness.size(); ++i)
        slowness[i] *= 1.0 + 0.4 * std::sin(double(i) * 1.3);
    Splines::LinearSpline hill;
    hill.build(std::vector<double>{0.0, 7.0, 15.0}, std::vector<double>{0.0, 3.0, 1.0});
    const TomoGrid rough(8, 15, 5, 1.0, slowness, hill);
    expectSameAsReference(rough, rough.columnOfX(3.0));
}

// A model whose link times span too widely for the bucket ring uses the heap.
TEST(ShortestPathTies, WideSpreadOfLinkTimesUsesTheHeap)
{
    FlatSurvey s;
    s.rows = 4;
    s.cols = 10;
    s.nV = 3;
    // Row 2 at the highest cell velocity and all other rows at the lowest give the widest spread
    // of link times.
    s.slownessOfRow = [](unsigned r) { return r == 2 ? 1.0 / kMaxCellVelocity : 1.0 / kMinCellVelocity; };
    TomoDocument d = s.build();
    expectSameAsReference(*d.grid, 4);
}

// A search told which nodes it needs stops once they are settled: the
// targets, and every node on their ways, keep the full search's results,
// while nodes later than the last target are left unsearched.
TEST(ShortestPathTies, ASearchForSomeTargetsGivesTheirWaysAndStopsAfterThem)
{
    // Eight rows of 30 one-metre cells, faster with depth.
    FlatSurvey layered{8, 30, 4};
    // Velocity rises from 300 m/s by 150 m/s per row.
    layered.slownessOfRow = [](unsigned r) { return 1.0 / (300.0 + 150.0 * r); };
    TomoDocument d = layered.build();
    const TomoGrid& g = *d.grid;
    const int source = g.columnOfX(10.0);
    const Reference ref = orderedSetDijkstra(g, source);
    // The targets are unordered and include the source's own node.
    const std::vector<int> targets = {g.columnOfX(9.0), g.columnOfX(16.0), g.columnOfX(11.0), g.columnOfX(10.0)};
    // The latest target is the one the reference reaches last.
    double lastTarget = 0.0;
    for (int t : targets)
        lastTarget = std::max(lastTarget, ref.dist[std::size_t(t)]);

    for (const bool heap : {false, true}) {
        SCOPED_TRACE(heap ? "heap" : "buckets");
        ShortestPathSearch search;
        // Targets are set before the search runs.
        search.targets = targets;
        if (heap)
            search.runWithHeap(g, source);
        else
            search.run(g, source);
        for (int t : targets) {
            const std::vector<int> way = search.pathTo(t);
            ASSERT_EQ(way.front(), source) << "target " << t;
            for (int v : way) {
                EXPECT_TRUE(sameBits(search.distance(v), ref.dist[std::size_t(v)])) << "node " << v;
                EXPECT_EQ(search.predecessor(v), ref.pred[std::size_t(v)]) << "node " << v;
                const std::size_t k = search.viaLink(v);
                EXPECT_EQ(k == ShortestPathSearch::kNoLink ? -1 : g.link(k).cell, ref.via[std::size_t(v)].cell);
            }
        }
        // The far end of the line is much later than every target.
        std::size_t unsearched = 0, later = 0;
        for (std::size_t v = 0; v < g.nodes.size(); ++v) {
            // Nodes beyond 1.5 times the latest target's distance must all be left with a
            // different distance, and at least one such node must exist.
            later += ref.dist[v] > 1.5 * lastTarget;
            unsearched += ref.dist[v] > 1.5 * lastTarget && !(search.distance(int(v)) == ref.dist[v]);
        }
        EXPECT_GT(later, 0u);
        EXPECT_EQ(unsearched, later);
    }
}

// A target outside the grid cannot be settled: the whole grid is searched.
TEST(ShortestPathTies, ATargetOutsideTheGridMakesTheSearchWhole)
{
    FlatSurvey uniform{5, 12, 3};
    uniform.slownessOfRow = [](unsigned) { return 0.5; };
    TomoDocument d = uniform.build();
    const TomoGrid& g = *d.grid;
    const Reference ref = orderedSetDijkstra(g, 0);
    ShortestPathSearch search;
    // The second target lies beyond the node count, so the search cannot settle it and must cover
    // the whole grid.
    search.targets = {0, int(g.nodes.size()) + 5};
    search.run(g, 0);
    for (std::size_t v = 0; v < g.nodes.size(); ++v)
        ASSERT_TRUE(sameBits(search.distance(int(v)), ref.dist[v])) << "node " << v;
}

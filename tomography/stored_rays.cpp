#include "tomography/stored_rays.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

#include "document/tomodocument.h"
#include "platform/hash_mix.h"
#include "platform/threads.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/tomogrid.h"

namespace {

// The tie rule of ShortestPathSearch::viaLink: of a node's links to the
// next node, the first that gives the shortest time from the way so far
// (the same sums in the same order as the search's). The place of that link
// among the node's, or -1 when none leads there.
long searchedLinkOf(const TomoGrid& grid, int from, int to, double& distance)
{
    const std::size_t p = std::size_t(grid.nodePosition[std::size_t(from)]);
    const int target = grid.nodePosition[std::size_t(to)];
    double shortest = std::numeric_limits<double>::infinity();
    long via = -1;
    for (std::size_t k = grid.linkStart[p]; k < grid.linkStart[p + 1]; ++k)
        if (grid.timedLinks[k].target == target && distance + grid.timedLinks[k].time < shortest) {
            shortest = distance + grid.timedLinks[k].time;
            via = long(k - grid.linkStart[p]);
        }
    distance = shortest;
    return via;
}

// The links of a ray, each step along the link `steps` names (a default
// link for the first node).
bool linksOfRay(const TomoGrid& grid, const std::vector<int>& ray, const std::vector<std::uint16_t>& steps,
                std::vector<GridLink>& links, std::string& reason)
{
    const std::size_t nodes = grid.nodes.size();
    links.clear();
    links.reserve(ray.size());
    if (steps.size() + 1 != std::max<std::size_t>(ray.size(), 1)) {
        reason = "the ray names " + std::to_string(steps.size()) + " links for its " + std::to_string(ray.size()) +
                 " nodes";
        return false;
    }
    for (std::size_t i = 0; i < ray.size(); ++i) {
        const int v = ray[i];
        if (v < 0 || std::size_t(v) >= nodes) {
            reason = "node " + std::to_string(v) + " is outside the grid's " + std::to_string(nodes);
            return false;
        }
        if (i == 0) {
            links.emplace_back();
            continue;
        }
        const int u = ray[i - 1];
        const std::size_t p = std::size_t(grid.nodePosition[std::size_t(u)]);
        const std::size_t k = grid.linkStart[p] + steps[i - 1];
        if (k >= grid.linkStart[p + 1] || grid.timedLinks[k].target != grid.nodePosition[std::size_t(v)]) {
            reason = "no link leads from node " + std::to_string(u) + " to node " + std::to_string(v) +
                     " as the ray names it";
            return false;
        }
        links.push_back(grid.linkFrom(u, k));
    }
    return true;
}

// A shot's rays (rays[first] onwards) as its trace worker would hold them
// after its search; null with the reason when they cannot be those. The
// worker gets the links only: what it works out needs no more.
std::unique_ptr<DijkstraComputePathsThread> searchedShot(TomoDocument& doc, unsigned int shot,
                                                         const std::vector<std::vector<int>>& rays,
                                                         const std::vector<std::vector<std::uint16_t>>& links,
                                                         std::size_t first, std::string& reason)
{
    auto worker = std::make_unique<DijkstraComputePathsThread>(&doc, shot, RaySums(), true);
    if (worker->spreadIndex >= doc.goephonesStringSet.size())
        return worker;  // a trace gives such a shot no rays
    const TomoGrid& grid = *doc.grid;
    const GeophoneString& spread = doc.goephonesStringSet[worker->spreadIndex];
    const bool sourceInside = worker->sourceNode >= 0 && std::size_t(worker->sourceNode) < grid.nodes.size();
    worker->paths.resize(spread.size());
    worker->pathLinks.resize(spread.size());
    worker->searched = true;
    for (std::size_t j = 0; j < spread.size(); ++j) {
        const std::string where = "shot " + std::to_string(shot + 1) + ", receiver " + std::to_string(j + 1);
        const std::vector<int>& ray = rays[first + j];
        const int receiver = grid.columnOfX(spread[j].x + doc.xOffset);
        const bool receiverInside = receiver >= 0 && std::size_t(receiver) < grid.nodes.size();
        // A ray runs from the shot's node to the receiver's; a receiver the
        // search did not reach has its own node alone; outside the grid, none.
        const bool expectedEmpty = !sourceInside || !receiverInside;
        if (expectedEmpty != ray.empty() ||
            (!ray.empty() && (ray.back() != receiver || (ray.size() > 1 && ray.front() != worker->sourceNode)))) {
            reason = "the ray of " + where + " does not join its shot and its receiver";
            return nullptr;
        }
        if (!linksOfRay(grid, ray, links[first + j], worker->pathLinks[j], reason)) {
            reason = where + ": " + reason;
            return nullptr;
        }
    }
    return worker;
}

// The rays a trace gives each shot: one per receiver of its spread, none
// without a spread.
std::vector<std::size_t> firstRayOfShots(const TomoDocument& doc)
{
    std::vector<std::size_t> first{0};
    for (const TravelTimeRecord& shot : doc.ttArray) {
        const bool spread = shot.indexStesa >= 0 && std::size_t(shot.indexStesa) < doc.goephonesStringSet.size();
        first.push_back(first.back() + (spread ? doc.goephonesStringSet[std::size_t(shot.indexStesa)].size() : 0));
    }
    return first;
}

}  // namespace

std::uint64_t tracedModelPrint(const TomoGrid& grid)
{
    HashMix mix;
    mix.add(grid.righe);
    mix.add(grid.col);
    mix.add(grid.nV);
    mix.addDouble(grid.aLato);
    mix.add(grid.nodes.size());
    mix.add(grid.timedLinks.size());
    mix.add(grid.bentLinks);
    for (const GridNode& node : grid.nodes) {
        mix.addDouble(node.x);
        mix.addDouble(node.z);
    }
    for (const GridCell& cell : grid.cells)
        mix.addDouble(cell.slowness);
    return mix.value();
}

bool searchedLinks(const TomoGrid& grid, const std::vector<std::vector<int>>& rays,
                   std::vector<std::vector<std::uint16_t>>& links)
{
    const std::size_t nodes = grid.nodes.size();
    if (grid.linkStart.size() != nodes + 1 || grid.nodePosition.size() != nodes)
        return false;
    std::vector<std::vector<std::uint16_t>> found(rays.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (std::size_t r = next++; r < rays.size() && !failed; r = next++) {
            const std::vector<int>& ray = rays[r];
            std::vector<std::uint16_t>& steps = found[r];
            steps.reserve(ray.empty() ? 0 : ray.size() - 1);
            double distance = 0.0;
            for (std::size_t i = 1; i < ray.size() && !failed; ++i) {
                const int u = ray[i - 1], v = ray[i];
                if (u < 0 || v < 0 || std::size_t(u) >= nodes || std::size_t(v) >= nodes) {
                    failed = true;
                    break;
                }
                const long via = searchedLinkOf(grid, u, v, distance);
                if (via < 0 || via > long(UINT16_MAX))
                    failed = true;
                else
                    steps.push_back(std::uint16_t(via));
            }
        }
    };
    const std::size_t threads =
        std::max<std::size_t>(1, std::min<std::size_t>(machineThreads(), rays.size() / 64));
    runOnThreads(threads, work);
    if (failed)
        return false;
    links = std::move(found);
    return true;
}

bool takeTracedRays(TomoDocument& doc, std::vector<std::vector<int>> rays,
                    std::vector<std::vector<std::uint16_t>> links, std::string& reason)
{
    if (!doc.grid) {
        reason = "the project has no grid";
        return false;
    }
    const TomoGrid& grid = *doc.grid;
    if (grid.linkStart.size() != grid.nodes.size() + 1 || grid.nodePosition.size() != grid.nodes.size()) {
        reason = "the grid has no links";
        return false;
    }
    const std::vector<std::size_t> first = firstRayOfShots(doc);
    if (first.back() != rays.size()) {
        reason = std::to_string(rays.size()) + " rays for the survey's " + std::to_string(first.back()) + " receivers";
        return false;
    }
    if (links.size() != rays.size()) {
        reason = "links for " + std::to_string(links.size()) + " of the " + std::to_string(rays.size()) + " rays";
        return false;
    }
    // The computed values a failure hands back.
    std::vector<std::vector<double>> times, attenuations;
    for (const TravelTimeRecord& shot : doc.ttArray)
        times.push_back(shot.ttCalcolati);
    for (const AttenuationRecord& shot : doc.att_array)
        attenuations.push_back(shot.computed_attenuation);

    // As traceRaysThreaded does, each shot's search done already; shots in
    // parallel, each writing its own records and its thread's hit counts.
    for (TravelTimeRecord& shot : doc.ttArray)
        if (shot.indexStesa >= 0 && std::size_t(shot.indexStesa) < doc.goephonesStringSet.size()) {
            const std::size_t receivers = doc.goephonesStringSet[std::size_t(shot.indexStesa)].size();
            if (shot.ttCalcolati.size() < receivers)
                shot.ttCalcolati.resize(receivers, 0.0);
        }
    // Shots in batches, one a thread, each with its own coverage sums,
    // added in shot order as a run adds them: the same sums to the last digit.
    const std::size_t shots = doc.ttArray.size(), cells = grid.cells.size();
    const std::size_t threads = std::max<std::size_t>(1, std::min<std::size_t>(machineThreads(), shots));
    std::vector<unsigned int> hits(cells, 0);
    std::vector<double> coverage(cells, 0.0);
    std::vector<std::vector<double>> lengths(threads);
    std::vector<std::unique_ptr<DijkstraComputePathsThread>> batch(threads);
    std::vector<std::string> reasons(shots);
    bool failed = false;
    for (std::size_t g = 0; g < shots && !failed; g += threads) {
        const std::size_t end = std::min(g + threads, shots);
        const auto work = [&](std::size_t slot) {
            const std::size_t s = g + slot;
            batch[slot] = searchedShot(doc, unsigned(s), rays, links, first[s], reasons[s]);
            if (!batch[slot])
                return;
            lengths[slot].assign(cells, 0.0);
            batch[slot]->sums.lengthSum = &lengths[slot];
            batch[slot]->pathsOnly = false;
            batch[slot]->trace();
        };
        runSlots(end - g, work);
        for (std::size_t slot = 0; slot < end - g && !failed; ++slot) {
            failed = !batch[slot];
            if (failed)
                break;
            batch[slot]->addRayHits(hits);
            for (std::size_t c = 0; c < cells; ++c)
                coverage[c] += lengths[slot][c];
            batch[slot].reset();
        }
    }

    if (failed) {
        for (const std::string& why : reasons)
            if (!why.empty()) {
                reason = why;
                break;
            }
        for (std::size_t s = 0; s < shots; ++s)
            doc.ttArray[s].ttCalcolati = std::move(times[s]);
        for (std::size_t s = 0; s < doc.att_array.size(); ++s)
            doc.att_array[s].computed_attenuation = std::move(attenuations[s]);
        return false;
    }
    doc.rays = std::move(rays);
    doc.rayLinks = std::move(links);
    doc.raysModelPrint = tracedModelPrint(grid);
    doc.rayHits = std::move(hits);
    doc.coverage = std::move(coverage);
    doc.attenuationCoverage.resize(grid.cells.size(), 0.0);
    return true;
}

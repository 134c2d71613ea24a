#include "tomography/stored_rays.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>

#include "document/tomodocument.h"
#include "platform/hash_mix.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/tomogrid.h"

namespace {

// The links a search gave a ray: the link by which it reached each node (a
// default link for the first). The search keeps, of a node's links to the
// next node, the first that gives the shortest time from the way so far
// (ShortestPathSearch::viaLink); the same sums in the same order find it here.
bool linksOfRay(const TomoGrid& grid, const std::vector<int>& ray, std::vector<GridLink>& links,
                std::string& reason)
{
    const std::size_t nodes = grid.nodes.size();
    links.clear();
    links.reserve(ray.size());
    double distance = 0.0;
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
        const int target = grid.nodePosition[std::size_t(v)];
        double shortest = std::numeric_limits<double>::infinity();
        std::size_t via = std::numeric_limits<std::size_t>::max();
        for (std::size_t k = grid.linkStart[p]; k < grid.linkStart[p + 1]; ++k)
            if (grid.timedLinks[k].target == target && distance + grid.timedLinks[k].time < shortest) {
                shortest = distance + grid.timedLinks[k].time;
                via = k;
            }
        if (via == std::numeric_limits<std::size_t>::max()) {
            reason = "no link leads from node " + std::to_string(u) + " to node " + std::to_string(v);
            return false;
        }
        links.push_back(grid.linkFrom(u, via));
        distance = shortest;
    }
    return true;
}

// A shot's rays (rays[first] onwards) as its trace worker would hold them
// after its search; null with the reason when they cannot be those. The
// worker gets the links only: what it works out needs no more.
std::unique_ptr<DijkstraComputePathsThread> searchedShot(TomoDocument& doc, unsigned int shot,
                                                         const std::vector<std::vector<int>>& rays,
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
        if (!linksOfRay(grid, ray, worker->pathLinks[j], reason)) {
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

bool takeTracedRays(TomoDocument& doc, std::vector<std::vector<int>> rays, std::string& reason)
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
    const std::size_t shots = doc.ttArray.size();
    const std::size_t threads = std::max<std::size_t>(1, std::min<std::size_t>(hardwareThreadCount(), shots));
    std::vector<std::vector<unsigned int>> hits(threads);
    std::vector<std::string> reasons(shots);
    std::atomic<std::size_t> nextShot{0};
    std::atomic<bool> failed{false};
    const auto work = [&](std::size_t thread) {
        hits[thread].assign(grid.cells.size(), 0);
        for (std::size_t s = nextShot++; s < shots && !failed; s = nextShot++) {
            const std::unique_ptr<DijkstraComputePathsThread> shot =
                searchedShot(doc, unsigned(s), rays, first[s], reasons[s]);
            if (!shot) {
                failed = true;
                break;
            }
            shot->trace();
            shot->addRayHits(hits[thread]);
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(work, t);
    work(0);
    for (std::thread& worker : workers)
        worker.join();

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
    // Counts add up alike in any order.
    for (std::size_t t = 1; t < threads; ++t)
        for (std::size_t c = 0; c < hits[0].size(); ++c)
            hits[0][c] += hits[t][c];
    doc.rays = std::move(rays);
    doc.raysModelPrint = tracedModelPrint(grid);
    doc.rayHits = std::move(hits[0]);
    doc.coverage.assign(grid.cells.size(), 0.0);
    doc.attenuationCoverage.resize(grid.cells.size(), 0.0);
    return true;
}

// Rays of every shot through the working grid, in batches of worker threads.
#include <algorithm>
#include <memory>
#include <string>

#include "document/logger.h"
#include "document/tomodocument.h"
#include "platform/threads.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/shortest_paths.h"
#include "tomography/stored_rays.h"
#include "tomography/tomogrid.h"

void TomoDocument::traceRaysThreaded(int threads)
{
    rays.clear();
    raysModelPrint = 0;
    rayLinks.clear();
    auto log = [this](const std::string& line) {
        if (logger)
            logger->log(line, 0);
    };
    log(" Raytracing ... ");
    if (grid == nullptr)
        return;
    const std::size_t cellCount = grid->cells.size();
    rayHits.assign(cellCount, 0);
    coverage.assign(cellCount, 0.0);
    attenuationCoverage.resize(cellCount, 0.0);

    // Lists the workers write are sized here, never while they run.
    for (TravelTimeRecord& shot : ttArray)
        if (shot.indexStesa >= 0 && std::size_t(shot.indexStesa) < goephonesStringSet.size()) {
            const std::size_t receivers = goephonesStringSet[std::size_t(shot.indexStesa)].size();
            if (shot.ttCalcolati.size() < receivers)
                shot.ttCalcolati.resize(receivers, 0.0);
        }

    const std::size_t shots = ttArray.size();
    const std::size_t n = threads > 0 ? std::size_t(threads) : machineThreads();
    log(" [TOTAL N. THREADS] " + std::to_string(shots) + " to be run " + std::to_string(n) + " by " +
        std::to_string(n));
    std::vector<ShortestPathSearch> workspaces(n);
    // The coverage: each picked ray's length in every cell it crosses, a
    // shot's sums added in shot order, as a run's trace gives it.
    std::vector<std::vector<double>> lengths(n);
    for (std::size_t g = 0; g < shots; g += n) {
        const std::size_t end = std::min(g + n, shots);
        log("[RUNNIG DIJKSTRA] Traces from " + std::to_string(g) + " to " + std::to_string(end - 1));
        std::vector<std::unique_ptr<DijkstraComputePathsThread>> batch;
        for (std::size_t i = g; i < end; ++i) {
            log(" --- Creating and running thread " + std::to_string(i));
            lengths[i - g].assign(cellCount, 0.0);
            RaySums sums;
            sums.lengthSum = &lengths[i - g];
            batch.emplace_back(new DijkstraComputePathsThread(this, unsigned(i), sums, false, &workspaces[i - g]));
        }
        std::vector<DijkstraComputePathsThread*> together;
        for (auto& worker : batch)
            together.push_back(worker.get());
        traceTogether(together);
        log(" --- Updating coorslow and coorcount ");
        for (std::size_t i = g; i < end; ++i) {
            const auto& worker = batch[i - g];
            rays.insert(rays.end(), worker->paths.begin(), worker->paths.end());
            rayLinks.insert(rayLinks.end(), worker->pathSteps.begin(), worker->pathSteps.end());
            worker->addRayHits(rayHits);
            for (std::size_t c = 0; c < cellCount; ++c)
                coverage[c] += lengths[i - g][c];
        }
        if (shotsTraced)
            shotsTraced->fetch_add(int(end - g), std::memory_order_relaxed);
    }
    if (!stopWanted())
        raysModelPrint = tracedModelPrint(*grid);
    if (rayLinks.size() != rays.size())
        rayLinks.clear();  // a Save searches them
    // A stop gives up the searches where they stand: say how many rays got
    // to their receiver (a ray that did not is the receiver's node alone).
    if (stopWanted() && logger) {
        const auto traced = std::count_if(rays.begin(), rays.end(), [](const std::vector<int>& ray) {
            return ray.size() >= 2;
        });
        logger->log("Ray tracing stopped: " + std::to_string(traced) + " of " + std::to_string(rays.size()) +
                        " rays traced",
                    0);
    }
}

bool TomoDocument::hasComputedTime(unsigned int shot, unsigned int receiver) const
{
    return shot < ttArray.size() && receiver < ttArray[shot].ttCalcolati.size() &&
           ttArray[shot].ttCalcolati[receiver] > 0.0;
}

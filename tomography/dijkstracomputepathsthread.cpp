/*
 * Each worker traces one shot. The constructor finds the shot's spread and source node; trace()
 * runs the shortest-path search once through findPaths, then accumulateReceiver walks each
 * receiver's stored path. It writes the computed time and attenuation into the shot's records and,
 * unless pathsOnly, adds the residuals into the RaySums vectors. The paths stay stored because
 * searched stays set until clearPaths, so a repeated trace() only accumulates again.
 * updatePathTimes and addRayHits read the same pathLinks, and traceTogether runs a batch of
 * workers and waits for them.
 */
#include "dijkstracomputepathsthread.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "document/logger.h"
#include "document/tomodocument.h"
#include "platform/thread_start.h"
#include "tomography/shortest_paths.h"


DijkstraComputePathsThread::DijkstraComputePathsThread(TomoDocument* document, unsigned int shotIndex,
                                                       RaySums sums, bool pathsOnly, ShortestPathSearch* workspace)
    : QThread(nullptr), shotIndex(shotIndex), document(document), sums(sums), pathsOnly(pathsOnly),
      workspace(workspace)
{
    // A missing document or a shot index past the records leaves spreadIndex at UINT_MAX, which
    // trace() rejects as past every spread; without a grid sourceNode keeps its INT_MAX default.
    if (document && shotIndex < document->ttArray.size()) {
        const TravelTimeRecord& shot = document->ttArray[shotIndex];
        spreadIndex = static_cast<unsigned int>(shot.indexStesa);
        if (document->grid != nullptr)
            sourceNode = document->grid->columnOfX(shot.shotPos2d.x + document->xOffset);
    } else {
        spreadIndex = UINT_MAX;
    }
}

DijkstraComputePathsThread::~DijkstraComputePathsThread()
{
    // Only a workspace this worker created is deleted; a shared one passed in is left to its
    // owner.
    clearPaths();
    delete ownWorkspace;
}

void DijkstraComputePathsThread::run() { trace(); }

void traceTogether(const std::vector<DijkstraComputePathsThread*>& workers)
{
    // Workers refused a thread are traced here only after every other worker has been started, so
    // they run alongside the threads; wait() on a thread that never started returns at once.
    std::vector<DijkstraComputePathsThread*> refused;
    for (DijkstraComputePathsThread* worker : workers)
        if (!startQThread(*worker))
            refused.push_back(worker);
    for (DijkstraComputePathsThread* worker : refused)
        worker->trace();
    for (DijkstraComputePathsThread* worker : workers)
        worker->wait();
}

void DijkstraComputePathsThread::trace()
{
    try {
        if (!document || !document->grid || spreadIndex >= document->goephonesStringSet.size())
            return;  // nothing to trace: the shot contributes nothing
        // findPaths sets searched even when it finds no rays, so a later trace() reuses the stored
        // paths instead of searching again.
        if (!searched)
            findPaths();
        // An out-of-range reference trace is only logged; the accumulation below still runs.
        if (!pathsOnly && !document->att_array.empty() && sums.attenuationResidualSum &&
            shotIndex < document->att_array.size()) {
            const int reference = document->att_array[shotIndex].nearestTrace;
            if ((reference < 0 || std::size_t(reference) >= paths.size()) && document->logger)
                document->logger->log("Shot " + std::to_string(shotIndex) + ": its reference trace for the "
                                      "attenuation lies outside its receivers", 1);
        }
        for (std::size_t j = 0; j < paths.size(); ++j)
            accumulateReceiver(int(j));
    } catch (const std::exception& error) {
        // Every exception ends in failure and is logged below, which is how trace() keeps its
        // promise never to throw.
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) {
        const std::string line = "Ray tracing of shot " + std::to_string(shotIndex) + " stopped: " + failure;
        if (document && document->logger)
            document->logger->log(line, 1);
    }
}

void DijkstraComputePathsThread::findPaths()
{
    const TomoGrid& grid = *document->grid;
    const GeophoneString& spread = document->goephonesStringSet[spreadIndex];
    // All three per-receiver arrays are sized to the spread before any early return, so a shot
    // outside the grid still has one empty path per receiver and accumulates zero times.
    paths.assign(spread.size(), {});
    pathLinks.assign(spread.size(), {});
    pathSteps.assign(spread.size(), {});
    searched = true;
    if (sourceNode < 0 || std::size_t(sourceNode) >= grid.nodes.size())
        return;  // the shot lies outside the grid: no rays
    // The worker's own workspace is made only when needed and is kept for later searches.
    if (!workspace)
        workspace = ownWorkspace = new ShortestPathSearch;
    ShortestPathSearch& search = *workspace;
    search.stop = document->stopRequest;
    // Only the receivers' rays are wanted: the search ends once they are known.
    std::vector<int> receiverNodes(spread.size());
    // The target list is rebuilt for every shot because a shared workspace still holds the
    // previous worker's targets.
    search.targets.clear();
    for (std::size_t j = 0; j < spread.size(); ++j) {
        // A receiver outside the grid keeps its out-of-range node here and is left out of the
        // targets; the loop below skips it.
        receiverNodes[j] = grid.columnOfX(spread[j].x + document->xOffset);
        if (receiverNodes[j] >= 0 && std::size_t(receiverNodes[j]) < grid.nodes.size())
            search.targets.push_back(receiverNodes[j]);
    }
    search.run(grid, sourceNode);
    bool stepsFit = true;
    for (std::size_t j = 0; j < spread.size(); ++j) {
        const int node = receiverNodes[j];
        if (node < 0 || std::size_t(node) >= grid.nodes.size())
            continue;  // a receiver outside the grid gets no path
        std::vector<int> path = search.pathTo(node);
        std::vector<GridLink> links;
        std::vector<std::uint16_t>& steps = pathSteps[j];
        links.reserve(path.size());
        steps.reserve(path.size());
        for (int v : path) {
            const std::size_t k = search.viaLink(v);
            // Only the source has no arriving link; its default link (cell -1) keeps pathLinks
            // aligned with paths, but it adds no step, so steps holds one entry fewer than the
            // path.
            if (k == ShortestPathSearch::kNoLink) {
                links.emplace_back();
                continue;
            }
            const int from = search.predecessor(v);
            links.push_back(grid.linkFrom(from, k));
            // The step is the link's offset within its from-node's link range, found through the
            // node's position: links of that node starting at 1200 and k = 1203 give step 3.
            const std::size_t step = k - grid.linkStart[std::size_t(grid.nodePosition[std::size_t(from)])];
            // A step above 65535 cannot be stored in 16 bits; one such step empties pathSteps for
            // the whole shot below.
            if (step > UINT16_MAX)
                stepsFit = false;
            steps.push_back(std::uint16_t(step));
        }
        paths[j] = std::move(path);
        pathLinks[j] = std::move(links);
    }
    if (!stepsFit)
        pathSteps.clear();
}

void DijkstraComputePathsThread::accumulateReceiver(int receiver)
{
    if (!document || !document->grid || shotIndex >= document->ttArray.size() || receiver < 0 ||
        std::size_t(receiver) >= pathLinks.size())
        return;
    const std::size_t j = std::size_t(receiver);
    const std::vector<GridCell>& cells = document->grid->cells;
    TravelTimeRecord& shot = document->ttArray[shotIndex];
    AttenuationRecord* att = shotIndex < document->att_array.size() ? &document->att_array[shotIndex] : nullptr;
    const bool withAttenuation = att && sums.attenuationResidualSum;

    // Receivers without an entry count as not picked.
    const double pick = j < shot.ttMisurati.size() ? shot.ttMisurati[j] : 0.0;
    const double measured = withAttenuation && j < att->attenuation.size() ? att->attenuation[j] : 0.0;

    // T, A and L are the sums over the ray of length times slowness, length times attenuation
    // coefficient, and length: links of 5 m in cells of 0.002 and 0.001 s/m give T = 0.015 s and L
    // = 10 m.
    double T = 0.0, A = 0.0, L = 0.0;
    const std::vector<GridLink>& links = pathLinks[j];
    for (const GridLink& link : links) {
        if (link.cell < 0 || std::size_t(link.cell) >= cells.size())
            continue;
        const GridCell& cell = cells[std::size_t(link.cell)];
        const double l = link.length;
        T += l * cell.slowness;
        A += l * cell.attenuationCoef;
        L += l;
    }

    // A receiver without a path (outside the grid) is left unset: 0.
    if (j < shot.ttCalcolati.size())
        shot.ttCalcolati[j] = T;
    if (document->has_attenuation && att && j < att->computed_attenuation.size())
        att->computed_attenuation[j] = A * L;
    if (pathsOnly)
        return;

    // A pick the step leaves out adds nothing, not even its length: the
    // cells it crosses are corrected by the other rays alone.
    const bool kept = !(leftOut && j < leftOut->size() && (*leftOut)[j]);
    // r is the time residual spread over the ray's length. With T = 0.015 s, pick 0.012 s and L =
    // 10 m, r = 0.0003 s/m, and each crossed cell gets r times its link length. A missing pick, no
    // path or a left-out pick gives 0.
    const double r = pick > 0.0 && L > 0.0 && kept ? (T - pick) / L : 0.0;
    double e = 0.0;
    if (measured > 0.0 && L > 0.0) {
        // e uses the measured attenuation divided by L to match A's per-length units, then divides
        // by L again as r does.
        e = (A - measured / L) / L;
    }
    // A null sum or a cell past its vector adds nothing; callers have already rejected negative
    // cells.
    auto add = [](std::vector<double>* sum, int c, double value) {
        if (sum && std::size_t(c) < sum->size())
            (*sum)[std::size_t(c)] += value;
    };
    // A zero residual adds no length either, so those cells' averages are not diluted by this ray.
    if (r != 0.0)
        for (const GridLink& link : links)
            if (link.cell >= 0 && std::size_t(link.cell) < cells.size()) {
                add(sums.residualSum, link.cell, r * link.length);
                add(sums.lengthSum, link.cell, link.length);
            }
    if (e != 0.0 && withAttenuation)
        for (const GridLink& link : links)
            if (link.cell >= 0 && std::size_t(link.cell) < cells.size()) {
                add(sums.attenuationResidualSum, link.cell, e * link.length);
                add(sums.attenuationLengthSum, link.cell, link.length);
            }
}

void DijkstraComputePathsThread::updatePathTimes(int receiver)
{
    if (!document || !document->grid || receiver < 0 || std::size_t(receiver) >= pathLinks.size())
        return;
    const std::vector<GridCell>& cells = document->grid->cells;
    // The source's default link has cell -1 and is skipped; only the link times change, not the
    // path.
    for (GridLink& link : pathLinks[std::size_t(receiver)])
        if (link.cell >= 0 && std::size_t(link.cell) < cells.size())
            link.time = link.length * cells[std::size_t(link.cell)].slowness;
}

void DijkstraComputePathsThread::addRayHits(std::vector<unsigned int>& hits) const
{
    if (!document || shotIndex >= document->ttArray.size())
        return;
    const std::vector<double>& picks = document->ttArray[shotIndex].ttMisurati;
    std::vector<int> crossed;
    for (std::size_t j = 0; j < pathLinks.size() && j < picks.size(); ++j) {
        // Picks that are not positive, NaN included, cross no cells.
        if (!(picks[j] > 0.0))
            continue;
        crossed.clear();
        for (const GridLink& link : pathLinks[j])
            if (link.cell >= 0 && std::size_t(link.cell) < hits.size() && link.length > 0.0)
                crossed.push_back(link.cell);
        // Sorting and removing duplicates counts a cell once per ray, even when the ray leaves and
        // enters it again; zero-length links count for nothing.
        std::sort(crossed.begin(), crossed.end());
        crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
        for (int cell : crossed)
            ++hits[std::size_t(cell)];
    }
}

void DijkstraComputePathsThread::clearPaths()
{
    paths.clear();
    pathLinks.clear();
    pathSteps.clear();
    searched = false;
    // Detaching the document and the sums stops a later call from writing into a run's vectors;
    // trace() then returns at its first check.
    document = nullptr;
    sums = RaySums();
}

#pragma once
// One worker per shot: finds the rays from the shot to every receiver of its
// spread and, unless it only finds paths, accumulates the residuals along them
// into the per-cell sums of its batch slot.

#include <QThread>
#include <cstdint>
#include <string>
#include <vector>

#include "tomography/tomogrid.h"

class TomoDocument;
class ShortestPathSearch;

// Per-cell sums of one batch slot, owned by the driver. Any may be null.
struct RaySums {
    std::vector<double>* residualSum = nullptr;             // time residual x length ("coorslow")
    std::vector<double>* lengthSum = nullptr;               // ray length with a time residual ("coorcount")
    std::vector<double>* attenuationResidualSum = nullptr;  // attenuation residual x length
    std::vector<double>* attenuationLengthSum = nullptr;    // ray length with an attenuation residual
};

class DijkstraComputePathsThread : public QThread {
    Q_OBJECT
public:
    // Shot shotIndex of the document; its spread and source node are taken
    // from the shot's record and the working grid. The search scratch may be
    // shared by workers that never run at the same time (one per batch slot);
    // without one the worker keeps its own.
    DijkstraComputePathsThread(TomoDocument* document, unsigned int shotIndex, RaySums sums, bool pathsOnly,
                               ShortestPathSearch* workspace = nullptr);
    ~DijkstraComputePathsThread() override;

    // The body of run(), callable on the current thread. Never throws.
    void trace();
    void accumulateReceiver(int receiver);
    // Re-prices the links of a receiver's path with the cells' current slowness.
    void updatePathTimes(int receiver);
    void clearPaths();
    // Adds 1 to the count of every cell that the ray of a picked receiver
    // crosses (once per ray, however often it enters the cell).
    void addRayHits(std::vector<unsigned int>& hits) const;

    unsigned int shotIndex = 0;
    TomoDocument* document = nullptr;
    unsigned int spreadIndex = 0;
    int sourceNode = INT_MAX;  // INT_MAX: the shot lies outside the grid
    // Per receiver, the nodes from the source to the receiver, source first;
    // empty for a receiver outside the grid.
    std::vector<std::vector<int>> paths;
    // Per receiver, the link by which the search reached each node of its path
    // (a default link, cell -1, for the source).
    std::vector<std::vector<GridLink>> pathLinks;
    // Per receiver, which of its node's links each step of the path took, as
    // a project stores them; empty for every receiver when one does not fit.
    std::vector<std::vector<std::uint16_t>> pathSteps;
    RaySums sums;
    bool pathsOnly = true;
    // Per receiver, the picks left out of the sums (a gross error does not
    // steer its cells); null or short: none. Owned by the run.
    const std::vector<char>* leftOut = nullptr;
    bool searched = false;
    std::string failure;  // what stopped the worker, empty when it finished

protected:
    void run() override;

private:
    void findPaths();
    ShortestPathSearch* workspace = nullptr;
    ShortestPathSearch* ownWorkspace = nullptr;
};

// Runs the workers together, each on a thread of its own; a worker the
// system gives no thread is traced on the calling thread. Returns when all
// are done.
void traceTogether(const std::vector<DijkstraComputePathsThread*>& workers);

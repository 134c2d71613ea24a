// One step of the travel-time (and attenuation) inversion: rays through the
// current model, slowness corrections along fixed rays, smoothing, and a new
// grid from the smoothed model.

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

#include "document/logger.h"
#include "platform/threads.h"
#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/shortest_paths.h"
#include "tomography/tomogrid.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock keeps step timings unaffected by changes to the wall clock.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The per-cell sums of one batch slot: time residual, length, attenuation
// residual, attenuation length.
struct SlotSums {
    // Each list is indexed by cell. clear() refills every list with zeros, so a slot reused by the
    // next batch starts empty.
    std::array<std::vector<double>, 4> lists;
    void clear(std::size_t cells)
    {
        for (std::vector<double>& list : lists)
            list.assign(cells, 0.0);
    }
    // RaySums points at the vectors themselves, not their data. A worker made in the forward pass
    // therefore keeps writing into the same slot in later passes, and slotSums must never be
    // resized once workers exist.
    RaySums pointers() { return {&lists[0], &lists[1], &lists[2], &lists[3]}; }
};

void addInto(std::vector<double>& total, const std::vector<double>& part)
{
    // Only the shorter length is added; any extra entries of either list are ignored.
    for (std::size_t m = 0; m < total.size() && m < part.size(); ++m)
        total[m] += part[m];
}

std::string batchLine(const char* prefix, std::size_t from, std::size_t to)
{
    std::ostringstream line;
    line << prefix << "Traces from " << from << " to " << to;
    return line.str();
}

// What one inversion step changes before its new grid is built, kept so that
// a stopped step can put the document back as it was.
class StepBackup {
public:
    // The rays and coverage lists are moved out, leaving them empty in the document until
    // restore(); slowness, attenuation and computed values are copied.
    explicit StepBackup(TomoDocument& doc)
        : rays(std::move(doc.rays)), rayHits(std::move(doc.rayHits)), coverage(std::move(doc.coverage)),
          attenuationCoverage(std::move(doc.attenuationCoverage)), slowness(doc.grid->slownessVector()),
          attenuation(doc.grid->attenuationVector()), qFrequency(doc.Q_freq),
          tomographicAttenuation(doc.has_tomographic_attenuation)
    {
        for (const TravelTimeRecord& shot : doc.ttArray)
            computedTimes.push_back(shot.ttCalcolati);
        for (const AttenuationRecord& record : doc.att_array)
            computedAttenuation.push_back(record.computed_attenuation);
    }

    // The lists are moved back, so restore() is meant to run once. It must run while the grid the
    // backup came from is still in place, because slowness is written back into that grid's cells.
    void restore(TomoDocument& doc)
    {
        doc.rays = std::move(rays);
        doc.rayHits = std::move(rayHits);
        doc.coverage = std::move(coverage);
        doc.attenuationCoverage = std::move(attenuationCoverage);
        std::vector<GridCell>& cells = doc.grid->cells;
        for (std::size_t i = 0; i < cells.size() && i < slowness.size(); ++i)
            cells[i].slowness = slowness[i];
        doc.grid->setAttenuationVector(attenuation);
        doc.Q_freq = qFrequency;
        doc.has_tomographic_attenuation = tomographicAttenuation;
        for (std::size_t s = 0; s < doc.ttArray.size() && s < computedTimes.size(); ++s)
            doc.ttArray[s].ttCalcolati = std::move(computedTimes[s]);
        for (std::size_t s = 0; s < doc.att_array.size() && s < computedAttenuation.size(); ++s)
            doc.att_array[s].computed_attenuation = std::move(computedAttenuation[s]);
    }

private:
    std::vector<std::vector<int>> rays;
    std::vector<unsigned int> rayHits;
    std::vector<double> coverage, attenuationCoverage;
    std::vector<double> slowness, attenuation;
    double qFrequency;
    bool tomographicAttenuation;
    std::vector<std::vector<double>> computedTimes, computedAttenuation;
};

}  // namespace

// For each cell up to the shortest of the three lists, a = residual/length. The cell is skipped
// when s - a is not positive, and the unrelaxed correction is what is tested. A zero length with a
// nonzero residual gives an infinite a, so 1/(s-a) is -0 and the cell is skipped.
void TomoDocument::updateSlowness(const std::vector<double>& residuals, const std::vector<double>& lengths,
                                  double relaxation)
{
    if (grid == nullptr)
        return;
    const std::size_t n = std::min({grid->cells.size(), residuals.size(), lengths.size()});
    for (std::size_t i = 0; i < n; ++i) {
        GridCell& cell = grid->cells[i];
        const double s = cell.slowness;
        if (residuals[i] == 0.0)
            continue;
        // Mean time residual per metre of ray in the cell: positive when the
        // model is too slow.
        const double a = residuals[i] / lengths[i];
        if (!(1.0 / (s - a) > 0.0))
            continue;  // the full correction would make the slowness vanish or turn negative
        // Worked numbers: s = 0.001 (1000 m/s), a = 0.0004, relaxation 1 gives c = 0.0006 (1667
        // m/s). That is above 1.5 times the old velocity, so c becomes 0.000667 (1500 m/s), and
        // the min/max velocity bounds are then applied.
        double c = s - relaxation * a;
        // At most halve or raise by half the velocity in one correction.
        if (0.5 / s > 1.0 / c)
            c = 2.0 * s;
        else if (1.0 / c > 1.5 / s)
            c = s * 0.6666666666666666;
        if (minVelocity > 1.0 / c)
            c = 1.0 / minVelocity;
        if (1.0 / c > maxVelocity)
            c = 1.0 / maxVelocity;
        cell.slowness = c;
    }
}

// Cells with no positive length, or with a zero or NaN residual, are left alone.
void TomoDocument::updateAttenuation(const std::vector<double>& residuals, const std::vector<double>& lengths,
                                     double relaxation)
{
    if (grid == nullptr)
        return;
    const std::size_t n = std::min({grid->cells.size(), residuals.size(), lengths.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (!(lengths[i] > 0.0) || residuals[i] == 0.0)
            continue;
        GridCell& cell = grid->cells[i];
        const double alpha = cell.attenuationCoef;
        // Worked numbers: alpha = 0.01, residual/length = -0.05, relaxation 1 gives c = 0.06. The
        // 1.8*alpha cap then makes it 0.018, which lies within [0.0005, 20].
        double c = alpha - (residuals[i] / lengths[i]) * relaxation;
        // A correction that would fall to 0.0005 or below, or turn NaN, is dropped rather than
        // clamped.
        if (!(c > 0.0005))
            continue;
        c = std::min(std::max(c, 0.3 * alpha), 1.8 * alpha);
        cell.attenuationCoef = std::min(20.0, std::max(0.0005, c));
    }
}

// The result is filled only by the smoothing at the end, so every early return, whether from a
// missing grid or a stop, leaves it empty.
std::vector<double>& TomoDocument::runTomography_fast(std::vector<double>& result, int threads, int solverIterations,
                                                      int smoothingWidth, bool symmetric, int smoothingType,
                                                      bool horizontal, double relaxation)
{
    auto log = [this](const std::string& line) {
        if (logger)
            logger->log(line, 0);
    };
    log("TomoDocument::runTomography_fast");
    const Clock::time_point start = Clock::now();
    const std::time_t wallStart = std::time(nullptr);
    lastStepTimes = InversionStepTimes();

    rays.clear();
    raysModelPrint = 0;  // the step's rays are those of the model it replaces
    rayLinks.clear();
    log(" Forwarding ... ");
    result.clear();
    if (grid == nullptr)
        return result;

    const std::size_t C = grid->cells.size();
    const std::size_t S = ttArray.size();
    // At least one slot, even for threads of 0 or less.
    const std::size_t n = static_cast<std::size_t>(std::max(threads, 1));
    std::vector<SlotSums> slotSums(n);
    for (SlotSums& slot : slotSums)
        slot.clear(C);
    std::vector<double> R(C, 0.0), AR(C, 0.0);
    coverage.assign(C, 0.0);
    attenuationCoverage.assign(C, 0.0);
    rayHits.assign(C, 0);

    // The workers write computed values in place: size those lists now, never
    // while they run.
    for (std::size_t s = 0; s < S; ++s) {
        const int spread = ttArray[s].indexStesa;
        // A shot whose spread index is outside goephonesStringSet keeps its lists as they are.
        if (spread < 0 || static_cast<std::size_t>(spread) >= goephonesStringSet.size())
            continue;
        const std::size_t receivers = goephonesStringSet[static_cast<std::size_t>(spread)].size();
        if (ttArray[s].ttCalcolati.size() < receivers)
            ttArray[s].ttCalcolati.resize(receivers, 0.0);
        if (s < att_array.size() && att_array[s].computed_attenuation.size() < receivers)
            att_array[s].computed_attenuation.resize(receivers, 0.0);
    }

    {
        std::ostringstream line;
        line << " [TOTAL N. THREADS] " << S << " to be run " << n << " by " << n;
        log(line.str());
    }

    std::vector<ShortestPathSearch> workspaces(n);
    // One worker per shot, kept for the solver passes because those reuse its paths. Workspaces
    // exist only per slot and are shared by the shots that take that slot in successive batches.
    std::vector<std::unique_ptr<DijkstraComputePathsThread>> workers(S);

    // Runs every shot's worker in batches of n and adds the slot sums into the
    // totals in shot order, so that any n gives the same sums. False when a
    // stop request ended it between batches.
    auto runBatches = [&](bool forward) {
        for (std::size_t g = 0; g < S; g += n) {
            // A stop is seen only between batches; a batch already started runs to its end.
            if (stopWanted())
                return false;
            const std::size_t end = std::min(g + n, S);
            const std::string line = forward ? batchLine("[RUNNIG DIJKSTRA] ", g, end - 1)
                                             : "[INTERNAL RUN " + std::to_string(solverIterations) + "]" +
                                                   batchLine("[RUNNIG SOLVEART] ", g, end - 1);
            log(line);
            for (std::size_t i = g; i < end; ++i) {
                SlotSums& slot = slotSums[i - g];
                slot.clear(C);
                if (forward) {
                    const std::string created = " --- Creating and running thread " + std::to_string(i);
                    log(created);
                    // Workers are created only in the forward pass. runBatches(false) uses the
                    // ones made here, so it must follow a completed runBatches(true).
                    workers[i].reset(new DijkstraComputePathsThread(this, static_cast<unsigned int>(i),
                                                                    slot.pointers(), false, &workspaces[i - g]));
                }
            }
            std::vector<DijkstraComputePathsThread*> together;
            for (std::size_t i = g; i < end; ++i)
                together.push_back(workers[i].get());
            // The slot sums are read only after the whole batch has returned.
            traceTogether(together);
            if (forward)
                log(" --- Updating coorslow and coorcount ");
            for (std::size_t i = g; i < end; ++i) {
                const SlotSums& slot = slotSums[i - g];
                addInto(R, slot.lists[0]);
                addInto(coverage, slot.lists[1]);
                addInto(AR, slot.lists[2]);
                addInto(attenuationCoverage, slot.lists[3]);
                if (forward) {
                    // Rays are appended in shot order, whatever the thread count.
                    rays.insert(rays.end(), workers[i]->paths.begin(), workers[i]->paths.end());
                    workers[i]->addRayHits(rayHits);
                }
            }
        }
        return true;
    };

    // Returning here leaves rays and coverage partly filled; runTomography puts them back from its
    // backup.
    if (!runBatches(true))
        return result;
    lastStepTimes.rayTracing = secondsSince(start);

    {
        const std::time_t now = std::time(nullptr);
        char text[64] = {0};
        ctime_r(&now, text);
        log(std::string("finished iteration at ") + text + "elapsed time: " +
            std::to_string(static_cast<long long>(now - wallStart)) + "s");
    }

    // Each iteration corrects the model, then retimes every fixed path. Sums are gathered again
    // only between iterations, so 3 iterations make 3 corrections and 2 re-accumulations; with 0
    // iterations the model reaches the smoothing unchanged.
    for (int k = 0; k < solverIterations; ++k) {
        if (stopWanted())
            return result;
        const Clock::time_point updateStart = Clock::now();
        updateSlowness(R, coverage, relaxation);
        if (has_attenuation)
            updateAttenuation(AR, attenuationCoverage, relaxation);
        // workers[s] is non-null for every shot, since the forward pass created one per shot
        // before it could succeed.
        for (std::size_t s = 0; s < S; ++s)
            for (std::size_t j = 0; j < workers[s]->paths.size(); ++j)
                workers[s]->updatePathTimes(static_cast<int>(j));
        lastStepTimes.update += secondsSince(updateStart);

        if (k < solverIterations - 1) {
            const Clock::time_point accumulationStart = Clock::now();
            std::fill(R.begin(), R.end(), 0.0);
            std::fill(AR.begin(), AR.end(), 0.0);
            std::fill(coverage.begin(), coverage.end(), 0.0);
            std::fill(attenuationCoverage.begin(), attenuationCoverage.end(), 0.0);
            if (!runBatches(false))
                return result;
            lastStepTimes.accumulation += secondsSince(accumulationStart);
        }
    }

    // Paths are freed before smoothing so their memory is not held through it.
    for (std::unique_ptr<DijkstraComputePathsThread>& worker : workers)
        if (worker) {
            worker->clearPaths();
            worker.reset();
        }
    if (stopWanted())
        return result;

    has_tomographic_attenuation = has_attenuation;
    // A negative Q_freq marks that no frequency was set, so one is computed here.
    if (has_attenuation && Q_freq < 0.0)
        computeQFrequency();

    const Clock::time_point smoothingStart = Clock::now();
    // The row ratio is 0 for horizontal smoothing, 1 for symmetric and 0.7 otherwise.
    const double rowRatio = horizontal ? 0.0 : (symmetric ? 1.0 : 0.7);
    switch (smoothingType) {
    case 1:
        result = linearSmoothing(smoothingWidth, rowRatio);
        break;
    case 2:
        result = gaussianSmoothing(smoothingWidth, rowRatio);
        break;
    case 3:
        result = rayBasedSmoothing(smoothingWidth, rowRatio);
        break;
    // Any smoothing type other than 1, 2 or 3 falls to uniform smoothing.
    default:
        result = uniformSmoothing(smoothingWidth, rowRatio);
        break;
    }
    lastStepTimes.smoothing = secondsSince(smoothingStart);
    return result;
}

// A backup is taken before the step. A stop at any point before the new grid is installed restores
// it and returns an empty result, leaving lastStepStopped set.
std::vector<double> TomoDocument::runTomography(int solverIterations, int smoothingWidth, bool multiThread,
                                                bool symmetric, int smoothingType, bool horizontal, double relaxation)
{
    if (logger)
        logger->log("TomoDocument::runTomography", 0);
    std::vector<double> result;
    lastStepStopped = false;
    if (grid == nullptr || topography == nullptr) {
        if (logger)
            logger->log("No grid or topography: build the grid before the inversion", 1);
        return result;
    }
    // Without multiThread, one thread runs every shot in batches of one.
    const int threads = multiThread ? static_cast<int>(machineThreads()) : 1;
    StepBackup backup(*this);
    auto giveUpStep = [&] {
        backup.restore(*this);
        lastStepStopped = true;
        result.clear();
        if (logger)
            logger->log("Inversion step stopped: the model of the last whole step stays", 0);
    };
    runTomography_fast(result, threads, solverIterations, smoothingWidth, symmetric, smoothingType, horizontal,
                       relaxation);
    if (stopWanted()) {
        giveUpStep();
        return result;
    }

    const Clock::time_point buildStart = Clock::now();
    const unsigned int rows = grid->righe, cols = grid->col, nodesPerSide = grid->nV;
    const double side = grid->aLato;
    // When the result does not match the cell count, or is empty, the grid in place is kept with
    // the corrections the solver wrote into its cells.
    if (result.size() == grid->cells.size() && !result.empty()) {
        // Built beside the grid it replaces: a stop during the build (seconds
        // on a big survey) gives the step up and keeps that grid.
        auto next = std::make_unique<TomoGrid>(rows, cols, nodesPerSide, side, result, *topography, stopRequest);
        // An empty new grid together with a stop request means the build gave up, so the old grid
        // is kept and the step undone.
        if (next->cellCount() == 0 && stopWanted()) {
            giveUpStep();
            return result;
        }
        // The new grid takes the attenuation of the grid it replaces, which updateAttenuation has
        // already corrected.
        next->setAttenuationVector(grid->attenuationVector());
        grid.reset(next.release());
    }
    lastStepTimes.gridBuild = secondsSince(buildStart);

    has_tomographic_info = true;
    // The attenuation flag is set when attenuation is present or enabled, even if this step did
    // not invert it.
    has_tomographic_attenuation = has_attenuation || attenuation_enabled;
    buildCoverageEnvelope();
    return result;
}

#include "tomography/inversion_run.h"
#include "platform/threads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

#include "document/logger.h"
#include "platform/splines.h"
#include "tomography/dijkstracomputepathsthread.h"
#include "tomography/fitted_gradient.h"
#include "tomography/stored_rays.h"
#include "tomography/inversion_misfit.h"
#include "tomography/pick_uncertainty.h"
#include "tomography/shortest_paths.h"
#include "tomography/shot_team.h"
#include "tomography/smoothing.h"
#include "tomography/tomogrid.h"

namespace {

// A step that lowers the misfit by less than this share has nothing left
// to take from the picks; by less than the next, nothing left at its
// smoothing width.
constexpr double kLeastGain = 0.01;
constexpr double kLeastGainAtWidth = 0.05;
constexpr std::array<double, 5> kStepLengths = {2.0, 1.0, 0.5, 0.25, 0.125};
constexpr double kMinAttenuation = 0.0005;
constexpr double kMaxAttenuation = 20.0;

std::string number(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The per-cell sums along the rays of one or all shots: time residual x
// length, length, and the same for attenuation.
struct CellSums {
    std::array<std::vector<double>, 4> lists;
    void clear(std::size_t cells)
    {
        for (std::vector<double>& list : lists)
            list.assign(cells, 0.0);
    }
    void add(const CellSums& other)
    {
        for (std::size_t k = 0; k < lists.size(); ++k)
            for (std::size_t m = 0; m < lists[k].size() && m < other.lists[k].size(); ++m)
                lists[k][m] += other.lists[k][m];
    }
    RaySums pointers() { return {&lists[0], &lists[1], &lists[2], &lists[3]}; }
};

using Workers = std::vector<std::unique_ptr<DijkstraComputePathsThread>>;

// Runs the shots' workers in batches, one a slot of the team, each worker
// with sums of its own, and adds a batch's sums into `total` in shot order,
// so that any number of slots gives the same sums. `prepare(shot, sums,
// slot)` makes or readies the worker of a shot before it runs; `goOn(first,
// end)`, called after each batch of shots first .. end - 1, may end the work.
// False when a stop request came between batches or goOn ended it.
template <class Prepare>
bool runInBatches(Workers& shots, ShotTeam& team, std::size_t cells, CellSums& total, const TomoDocument& doc,
                  Prepare prepare, const std::function<bool(std::size_t, std::size_t)>& goOn = nullptr)
{
    const std::size_t n = team.size();
    std::vector<CellSums> batchSums(n);
    total.clear(cells);
    for (std::size_t g = 0; g < shots.size(); g += n) {
        if (doc.stopWanted())
            return false;
        const std::size_t end = std::min(g + n, shots.size());
        for (std::size_t i = g; i < end; ++i) {
            batchSums[i - g].clear(cells);
            prepare(i, batchSums[i - g], i - g);
        }
        team.run(end - g, [&](std::size_t slot) { shots[g + slot]->trace(); });
        for (std::size_t i = g; i < end; ++i)
            total.add(batchSums[i - g]);
        if (goOn && !goOn(g, end))
            return false;
    }
    return !doc.stopWanted();
}

}  // namespace

struct InversionRun::Trace {
    std::vector<std::unique_ptr<DijkstraComputePathsThread>> shots;
    CellSums sums;
    std::vector<unsigned int> rayHits;
    std::vector<std::vector<double>> times, attenuations;  // computed, per shot
    double misfitMs = 0.0;
    KeptMisfit kept;  // of the picks the step that traced it keeps
};

struct InversionRun::Scratch {
    BigVector<TimedLink> spareLinks;
    std::vector<ShortestPathSearch> workspaces;
};

InversionRun::InversionRun(TomoDocument& doc, const InversionSettings& settings)
    : doc(doc), settings(settings), scratch(std::make_unique<Scratch>())
{
}

// A grid about to go keeps its links for the next one, when no copy shares them.
void InversionRun::keepLinksOf(TomoGrid* grid)
{
    if (!grid)
        return;
    BigVector<TimedLink> links = grid->timedLinks.release();
    if (links.capacity() > scratch->spareLinks.capacity())
        scratch->spareLinks.swap(links);
}

InversionRun::~InversionRun() = default;

void InversionRun::log(const std::string& line) const
{
    if (doc.logger)
        doc.logger->log(line, 0);
}

void InversionRun::keepWithinVelocityRange(std::vector<double>& slowness) const
{
    const double fastest = 1.0 / settings.maxVelocity, slowest = 1.0 / settings.minVelocity;
    for (double& s : slowness)
        s = std::isfinite(s) && s > 0.0 ? std::clamp(s, fastest, slowest) : slowest;
}

// A grid of the ground and layout of `shape` with the given model becomes the document's.
bool InversionRun::replaceModel(const TomoGrid& shape, const std::vector<double>& slowness,
                                const std::vector<double>& attenuation)
{
    auto next = std::make_unique<TomoGrid>(shape.withSlowness(slowness, std::move(scratch->spareLinks)));
    scratch->spareLinks = {};
    if (next->cellCount() == 0 || next->linkCount() == 0)
        return false;
    keepLinksOf(doc.grid.get());  // the grid replaced goes now
    next->setAttenuationVector(attenuation);
    doc.grid.reset(next.release());
    return true;
}

// Traces the rays of every shot through the document's grid, in batches of
// one worker a thread; the sums of a batch are added in shot order, so any
// number of threads gives the same sums. None when a stop gave it up.
std::unique_ptr<InversionRun::Trace> InversionRun::traceModel(double ceilingSquares)
{
    auto trace = std::make_unique<Trace>();
    ++modelsTraced;
    const std::size_t C = doc.grid->cells.size(), S = doc.ttArray.size();
    tracingShotsDone = 0;
    tracingShots = S;
    ++tracingModels;
    const std::size_t n = settings.threads > 0 ? std::size_t(settings.threads) : machineThreads();
    for (std::size_t s = 0; s < S; ++s) {
        TravelTimeRecord& shot = doc.ttArray[s];
        if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= doc.goephonesStringSet.size())
            continue;
        const std::size_t receivers = doc.goephonesStringSet[std::size_t(shot.indexStesa)].size();
        if (shot.ttCalcolati.size() < receivers)
            shot.ttCalcolati.resize(receivers, 0.0);
        if (s < doc.att_array.size() && doc.att_array[s].computed_attenuation.size() < receivers)
            doc.att_array[s].computed_attenuation.resize(receivers, 0.0);
    }
    std::vector<ShortestPathSearch>& workspaces = scratch->workspaces;
    workspaces.resize(n);
    ShotTeam team(n);
    trace->shots.resize(S);
    KeptMisfit soFar;
    const bool traced = runInBatches(trace->shots, team, C, trace->sums, doc,
                                     [&](std::size_t i, CellSums& sums, std::size_t slot) {
                                         if (slot == 0)
                                             log("[RUNNIG DIJKSTRA] Traces from " + std::to_string(i) + " to " +
                                                 std::to_string(std::min(i + n, S) - 1));
                                         log(" --- Creating and running thread " + std::to_string(i));
                                         trace->shots[i] = std::make_unique<DijkstraComputePathsThread>(
                                             &doc, unsigned(i), sums.pointers(), false, &workspaces[slot]);
                                     },
                                     [&](std::size_t first, std::size_t end) {
                                         // The sum only grows as shots are added, in the
                                         // order the whole misfit adds them.
                                         for (std::size_t s = first; s < end; ++s)
                                             addShotKeptMisfit(doc.ttArray[s], s, leftOut, soFar);
                                         tracingShotsDone = end;
                                         return end == S || !(soFar.squares >= ceilingSquares);
                                     });
    if (!traced) {
        tracesCutShort += !doc.stopWanted();
        return nullptr;
    }
    trace->rayHits.assign(C, 0);
    for (const auto& shot : trace->shots)
        shot->addRayHits(trace->rayHits);
    for (const TravelTimeRecord& shot : doc.ttArray)
        trace->times.push_back(shot.ttCalcolati);
    for (const AttenuationRecord& record : doc.att_array)
        trace->attenuations.push_back(record.computed_attenuation);
    trace->misfitMs = travelTimeMisfit(doc, 0.0).rmse() * 1000.0;
    trace->kept = keptMisfit(doc, leftOut);
    return trace;
}

// The document takes the rays, counts and computed values of a trace of its grid.
void InversionRun::takeTrace(std::unique_ptr<Trace> trace)
{
    doc.rays.clear();
    doc.rayLinks.clear();
    for (const auto& shot : trace->shots)
        if (shot) {
            doc.rays.insert(doc.rays.end(), shot->paths.begin(), shot->paths.end());
            doc.rayLinks.insert(doc.rayLinks.end(), shot->pathSteps.begin(), shot->pathSteps.end());
        }
    doc.raysModelPrint = tracedModelPrint(*doc.grid);
    if (doc.rayLinks.size() != doc.rays.size())
        doc.rayLinks.clear();  // a Save searches them
    doc.rayHits = trace->rayHits;
    doc.coverage = trace->sums.lists[1];
    doc.attenuationCoverage = trace->sums.lists[3];
    for (std::size_t s = 0; s < doc.ttArray.size() && s < trace->times.size(); ++s)
        doc.ttArray[s].ttCalcolati = trace->times[s];
    for (std::size_t s = 0; s < doc.att_array.size() && s < trace->attenuations.size(); ++s)
        doc.att_array[s].computed_attenuation = trace->attenuations[s];
    doc.buildCoverageEnvelope();
    current = std::move(trace);
}

bool InversionRun::start()
{
    stopReason.clear();
    misfitsMs.clear();
    outliers.clear();
    leftOut = {};
    width = std::max(settings.smoothing, 0);
    if (doc.grid == nullptr || doc.topography == nullptr || doc.grid->cells.empty() || doc.ttArray.empty())
        return false;
    doc.minVelocity = settings.minVelocity;
    doc.maxVelocity = settings.maxVelocity;
    doc.lastStepStopped = false;

    std::vector<double> slowness = doc.grid->slownessVector();
    const std::vector<double> before = slowness;
    if (settings.startFromPicks && !doc.has_tomographic_info && doc.velocityLayers.empty()) {
        if (const auto law = gradientFittedToPicks(doc, settings.minVelocity, settings.maxVelocity)) {
            const TomoGrid& grid = *doc.grid;
            for (std::size_t i = 0; i < slowness.size(); ++i) {
                const double depth = (double(i / grid.col) + 0.5) * grid.aLato;
                slowness[i] = 1.0 / law->velocityAt(depth);
            }
            log("Starting model fitted to the picks: v = " + number(law->v0) + " + " + number(law->g) +
                " z m/s");
        }
    }
    keepWithinVelocityRange(slowness);
    if (slowness != before && !replaceModel(*doc.grid, slowness, doc.grid->attenuationVector()))
        return false;
    std::unique_ptr<Trace> trace = traceModel();
    if (!trace)
        return false;
    misfitsMs.push_back(trace->misfitMs);
    takeTrace(std::move(trace));

    const MisfitTarget target = misfitTarget(doc);
    targetMs = target.ms;
    targetSource = target.source;
    log("Misfit of the starting model: " + number(misfitMs()) + " ms; the run stops at " + number(targetMs) +
        " ms, " + targetSource);
    if (settings.externalIterations <= 0)
        stopReason = "no step asked for";
    else if (misfitMs() <= targetMs)
        stopReason = "the starting model fits the picks to their uncertainty";
    return true;
}

// The solver iterations along the current rays: the cells' slowness (and
// attenuation) corrected in place, the rays' times priced again, the sums
// taken again.
void InversionRun::correctAlongRays()
{
    Trace& trace = *current;
    const std::size_t C = doc.grid->cells.size();
    ShotTeam team(settings.threads > 0 ? std::size_t(settings.threads) : machineThreads());
    auto accumulate = [&] {
        // The workers keep their rays: started again, they only add along them.
        runInBatches(trace.shots, team, C, trace.sums, doc, [&](std::size_t i, CellSums& batch, std::size_t) {
            trace.shots[i]->sums = batch.pointers();
            trace.shots[i]->leftOut = i < leftOut.byShot.size() ? &leftOut.byShot[i] : nullptr;
        });
    };
    // The trace's sums hold every pick: without those this step leaves out.
    if (leftOut.count > 0)
        accumulate();
    for (int k = 0; k < settings.solverIterations; ++k) {
        CellSums& sums = trace.sums;
        doc.updateSlowness(sums.lists[0], sums.lists[1], settings.relaxation);
        if (doc.has_attenuation)
            doc.updateAttenuation(sums.lists[2], sums.lists[3], settings.relaxation);
        for (const auto& shot : trace.shots)
            for (std::size_t j = 0; shot && j < shot->paths.size(); ++j)
                shot->updatePathTimes(int(j));
        if (k == settings.solverIterations - 1)
            break;
        accumulate();
    }
}

bool InversionRun::step()
{
    if (!current || done())
        return false;
    doc.lastStepStopped = false;
    // The limits follow the residuals down to the picks' uncertainty: while
    // the model is far from the picks they are wide. The step corrects,
    // judges and stops by the picks within them, each in full.
    leftOut = grossPickErrors(doc, judgingScaleMs(doc, targetMs));
    const KeptMisfit reached = keptMisfit(doc, leftOut);
    if (leftOut.count > 0)
        log("Left out of step " + std::to_string(stepsDone() + 1) + ": " + std::to_string(leftOut.count) +
            " picks misfit by more than " + number(leftOut.residualLimitMs) +
            " ms and apart from their neighbours by more than " + number(leftOut.apartLimitMs) +
            " ms; the others misfit by " + number(reached.ms()) + " ms");
    TomoGrid& grid = *doc.grid;
    const std::vector<double> slowness = grid.slownessVector(), attenuation = grid.attenuationVector();
    correctAlongRays();
    std::vector<double> change(slowness.size()), attenuationChange(attenuation.size());
    for (std::size_t i = 0; i < slowness.size(); ++i) {
        change[i] = grid.cells[i].slowness - slowness[i];
        attenuationChange[i] = grid.cells[i].attenuationCoef - attenuation[i];
        grid.cells[i].slowness = slowness[i];
        grid.cells[i].attenuationCoef = attenuation[i];
    }
    const double rowRatio = settings.horizontal ? 0.0 : (settings.symmetric ? 1.0 : 0.7);

    OwnedPtr<TomoGrid> before = std::move(doc.grid);
    auto giveUp = [&](bool stopped) {
        keepLinksOf(doc.grid.get());
        doc.grid = std::move(before);
        std::unique_ptr<Trace> kept = std::move(current);
        takeTrace(std::move(kept));
        doc.lastStepStopped = stopped;
        return !stopped;
    };
    // The smoothing narrows when the correction it gives no longer lowers
    // the misfit: a wide one finds the broad shape of the ground in the
    // first steps, a narrower one what the picks tell of its detail after.
    for (;;) {
        const std::vector<double> smoothed =
            smoothedField(*before, current->rayHits, change, settings.smoothingType, width, rowRatio);
        const std::vector<double> smoothedAttenuation =
            doc.has_attenuation ? smoothedField(*before, current->rayHits, attenuationChange, settings.smoothingType,
                                                width, rowRatio)
                                : attenuationChange;
        auto modelAt = [&](double length) {
            std::vector<double> s(slowness.size());
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] = slowness[i] + length * smoothed[i];
            keepWithinVelocityRange(s);
            return s;
        };
        // Each length tried costs a new grid and its rays: the first tried is
        // the one whose model fits the picks best along the current rays,
        // then shorter ones.
        double best = 1.0, bestPredicted = INFINITY;
        for (double length : kStepLengths) {
            if (length > 1.0 && !lastWhole)
                continue;  // twice the correction only after a whole one held
            const double predicted = misfitAlongCurrentRaysMs(modelAt(length));
            if (predicted < bestPredicted) {
                bestPredicted = predicted;
                best = length;
            }
        }
        for (double length : kStepLengths) {
            if (length > best)
                continue;
            const std::vector<double> s = modelAt(length);
            std::vector<double> a(attenuation.size());
            for (std::size_t i = 0; i < a.size(); ++i)
                a[i] = std::clamp(attenuation[i] + length * smoothedAttenuation[i], kMinAttenuation,
                                  kMaxAttenuation);
            if (!replaceModel(*before, s, a))
                return giveUp(true);
            std::unique_ptr<Trace> trial = traceModel(reached.squares);
            if (!trial && doc.stopWanted())
                return giveUp(true);
            if (trial && trial->kept.ms() < reached.ms()) {
                const double previous = reached.ms();
                const double now = trial->kept.ms();
                misfitsMs.push_back(trial->misfitMs);
                takeTrace(std::move(trial));
                keepLinksOf(before.get());
                doc.has_tomographic_info = true;
                doc.has_tomographic_attenuation = doc.has_attenuation || doc.attenuation_enabled;
                if (doc.has_attenuation && doc.Q_freq < 0.0)
                    doc.computeQFrequency();
                log("Step " + std::to_string(stepsDone()) + ": misfit " + number(misfitMs()) + " ms, smoothing " +
                    std::to_string(width) + " cells" +
                    (length < 1.0 ? " (at " + number(length) + " of the correction)" : ""));
                // A shortened step may gain more from its new rays: only a
                // whole one tells that the smoothing has given what it can.
                const double gain = previous - now;
                const bool whole = length >= 1.0;
                lastWhole = whole;
                if (now <= targetMs)
                    stopReason = "the misfit reached " + targetSource;
                else if (stepsDone() >= settings.externalIterations)
                    stopReason = "all steps done";
                else if (whole && width > 1 && gain < kLeastGainAtWidth * previous)
                    width /= 2;
                else if (whole && width <= 1 && gain < kLeastGain * previous)
                    stopReason = "the misfit stopped falling";
                return true;
            }
            log("Step " + std::to_string(stepsDone() + 1) + ": " + number(length) +
                " of the correction misfits the picks more than the model before" +
                (trial ? " (" + number(trial->kept.ms()) + " ms)"
                       : " (seen after " + std::to_string(tracingShotsDone.load()) + " of " + std::to_string(doc.ttArray.size()) +
                             " shots)"));
        }
        if (width <= 1)
            break;
        width /= 2;
    }
    giveUp(false);
    stopReason = "no correction lowers the misfit";
    log("Step " + std::to_string(stepsDone() + 1) + ": " + stopReason + "; the model of the step before stays");
    return true;
}

double InversionRun::misfitAlongCurrentRaysMs(const std::vector<double>& slowness) const
{
    double squares = 0.0;
    std::size_t picks = 0;
    for (const auto& shot : current->shots) {
        if (!shot || shot->shotIndex >= doc.ttArray.size())
            continue;
        const std::vector<double>& measured = doc.ttArray[shot->shotIndex].ttMisurati;
        for (std::size_t j = 0; j < shot->pathLinks.size() && j < measured.size(); ++j) {
            if (!(measured[j] > 0.0) || shot->pathLinks[j].empty() || leftOut.leftOut(shot->shotIndex, j))
                continue;
            double t = 0.0;
            for (const GridLink& link : shot->pathLinks[j])
                if (link.cell >= 0 && std::size_t(link.cell) < slowness.size())
                    t += link.length * slowness[std::size_t(link.cell)];
            squares += (t - measured[j]) * (t - measured[j]);
            ++picks;
        }
    }
    return picks ? std::sqrt(squares / double(picks)) * 1000.0 : 0.0;
}

void InversionRun::finish()
{
    if (!misfitsMs.empty()) {
        doc.smoothInfoDensity(settings.symmetric, settings.smoothingType, settings.smoothing, settings.horizontal);
        // Without an uncertainty no pick can be told wrong: none is named.
        outlierLimitMs = targetMs > 0.0 ? kOutlierWidth * judgingScaleMs(doc, targetMs) : 0.0;
        outliers = pickOutliers(doc, outlierLimitMs);
        if (outlierLimitMs > 0.0)
            log("Picks misfit by more than " + number(outlierLimitMs) + " ms (" + number(kOutlierWidth) +
                " x the picks' uncertainty): " + std::to_string(outliers.size()));
        else
            log("No uncertainty of the picks known: no pick is judged");
        for (const PickOutlier& outlier : outliers)
            log(outlierLine(outlier));
    }
    current.reset();
}

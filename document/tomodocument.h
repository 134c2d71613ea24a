#pragma once
// The survey document: loaded shots, geophone spreads, picks, georeference,
// inversion settings and results. Views and dialogs borrow it by pointer.

#include <QtCore/qcontainerfwd.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "document/picking/onset_picking.h"
#include "document/picking/shot_context.h"
#include "owned_ptr.h"
#include "records.h"

class Logger;
class TomoGrid;
struct GridLink;
namespace Splines {
class LinearSpline;
class BesselSpline;
}  // namespace Splines

// A shot the grid cannot hold where it is: it starts its rays on the surface.
struct ShotOffSurface {
    std::size_t shot = 0;  // index into ttArray
    double x = 0.0;        // survey x, m
    double depth = 0.0;    // m below the surface; negative above it

    bool operator==(const ShotOffSurface& other) const
    {
        return shot == other.shot && x == other.x && depth == other.depth;
    }
};

class TomoDocument {
public:
    explicit TomoDocument(Logger* logger = nullptr);
    ~TomoDocument();
    // Copies are deep: the grids and splines are copied, never shared.
    TomoDocument(const TomoDocument&) = default;
    TomoDocument& operator=(const TomoDocument&) = default;
    TomoDocument(TomoDocument&&) = default;
    TomoDocument& operator=(TomoDocument&&) = default;

    // Empties the survey lists and releases the grids and splines; settings stay.
    void resetDocument();

    GeophoneString& getGeophoneString(unsigned int i) { return checkedAt(goephonesStringSet, i); }
    TravelTimeRecord& getTravelTimeRecord(unsigned int i) { return checkedAt(ttArray, i); }
    TraceSet& traceSet(unsigned int i) { return checkedAt(traceSets, i); }
    AttenuationRecord& attenuationRecord(unsigned int i) { return checkedAt(att_array, i); }

    void setPick(unsigned int shot, unsigned int receiver, double time);
    void setGeoCoord(double eastFirst, double eastLast, double northFirst, double northLast, int crs);

    bool hasGeometry() const;
    bool hasTravelTimes() const;
    bool hasEnoughTravelTimes() const;
    void resizeInfoDensity();  // needs a grid; defined with the grid code
    void clearGrid();

    // --- Trace loading and geometry from headers ---
    // Result codes: 0 read, 1 unreadable or malformed file, 3 unsupported suffix.
    // A list stops at the first file that fails; the sets read before it stay.
    // `failure`, when given, receives the failing file and the reason.
    struct LoadFailure {
        std::string path;
        std::string reason;
    };
    int loadSeismicFiles(QStringList files, LoadFailure* failure = nullptr);  // needs <QStringList> at the call
    int loadSeismicFile(std::string path, std::string* reason = nullptr);
    // An S-wave shot recorded as two SEG-2 files. shotX = kUnsetDouble: no shot
    // position; spreadIndex = INT_MAX: no shot record is appended.
    int loadSWavePair(std::string dxPath, std::string sxPath, double shotX, double shotZ, int spreadIndex,
                      std::string* reason = nullptr);
    // One shot and one attenuation record per trace set, spreads shared by
    // shots with the same receiver x positions.
    void buildShotsFromHeaders();

    // --- Travel-time files ---
    // Appends the spreads and shots of a ".otte", ".txt", ".xyz", ".csv" or
    // ".sgt" file; 0 on success, 1 when nothing could be added. The second form
    // puts why a file was refused into error (its line and the text found).
    int loadTravelTimes(const std::string& path);
    int loadTravelTimes(const std::string& path, std::string& error);

    // --- Automatic picking and pick validation ---
    // Picks one trace of a shot (useFiltered non-zero: the filtered samples);
    // returns the sample index of the pick or a negative number.
    int autoPickTrace(unsigned int traceIndex, unsigned int shotIndex, int useFiltered);
    // Picks every trace of the given shots and validates each shot, shots in
    // parallel on every core. A shot's picks are committed whole when it is
    // done; `cancel` stops before the next shot, so the shots finished before
    // it keep their picks and the others are left as they were.
    // `shotDone(doneCount)` is called (from any thread, serialised) after
    // each finished shot. Returns the number of shots finished.
    std::size_t autoPickShots(const std::vector<std::size_t>& shots, bool useFiltered,
                              const std::atomic<bool>& cancel,
                              const std::function<void(std::size_t)>& shotDone);
    // The same on at most `threads` threads (0: one per hardware thread).
    std::size_t autoPickShotsOn(unsigned int threads, const std::vector<std::size_t>& shots, bool useFiltered,
                                const std::atomic<bool>& cancel,
                                const std::function<void(std::size_t)>& shotDone);
    // The first sample of a trace that a wave of the fastest accepted velocity
    // could reach, and never one before the source's instant; without the
    // receiver's position, a detector window after that instant.
    std::size_t earliestSample(unsigned int shotIndex, unsigned int traceIndex) const;
    // What the shot's traces tell the picker about one of them. The shot's
    // part is kept in its trace set (TraceSet::pickingMemo) and worked out
    // again only when the set's revision, the choice of filtered samples or
    // a trace's sampling, delay or earliest sample changed.
    TraceContext pickingContext(unsigned int shotIndex, unsigned int traceIndex, int useFiltered) const;
    // Rejects the picks of a shot whose apparent velocity is implausible.
    void validatePicks(unsigned int shotIndex);

    // --- Amplitude and attenuation analysis ---
    void computeAmplitudeSpectra(double windowMs);
    bool computeTraceAmplitude(unsigned int shot, unsigned int receiver, std::vector<double> window);
    void setMeasuredAmplitude(unsigned int shot, unsigned int receiver, double amplitude);
    void computeQFrequency();
    void findNearestTraces();
    double geophoneX(unsigned int spread, unsigned int receiver);
    // Nearest positive-amplitude receiver of a shot, found afresh.
    void refreshNearestTrace(unsigned int shot, bool allowAtShot);

    // --- Smoothing ---
    // Each returns one value per cell; N is the half-width in cells, rowRatio
    // scales it for the rows (0 = along rows only). The uniform and ray-based
    // model operators also rewrite the cells' attenuation coefficients.
    std::vector<double> uniformSmoothing(int N, double rowRatio);
    std::vector<double> linearSmoothing(int N, double rowRatio);
    std::vector<double> gaussianSmoothing(int N, double rowRatio);
    std::vector<double> rayBasedSmoothing(int N, double rowRatio);
    std::vector<double> uniformRayDensitySmoothing(int N, double rowRatio);
    std::vector<double> linearRayDensitySmoothing(int N, double rowRatio);
    std::vector<double> gaussianRayDensitySmoothing(int N, double rowRatio);
    std::vector<double> rayBasedRayDensitySmoothing(int N, double rowRatio);
    // Smooths rayHits into info_density with the operator of the smoothing type.
    void smoothInfoDensity(bool symmetric, int type, int N, bool horizontal);

    // --- Grid, topography and model building ---
    // Merges receiver and shot x into surveyX, sets xOffset, appends a cell
    // size hint; returns the line length to cover (m).
    double prepareGridExtent();
    void buildGrid(int cols, int rows, double cellSide, int nodesPerSide);
    // Every shot that lies above or below the topography at its x by more
    // than the elevations' last digit: the grid starts its rays on the
    // surface. Needs the topography.
    std::vector<ShotOffSurface> shotsOffTheSurface() const;
    void buildTopographySpline();
    // True when the working grid has these dimensions and stands on the
    // survey line the receivers and shots give now: building it anew would
    // give the same grid.
    bool gridMatches(int cols, int rows, double cellSide, int nodesPerSide) const;
    // Keeps a copy of the working model, and its misfit, as the reference model.
    void rebuildModelGrid();
    void saveModelAsReference() { rebuildModelGrid(); }
    // "Restore previous model": the reference model becomes the working grid,
    // its misfit the document's.
    void rebuildFromReferenceModel();
    // Draw flags from rayHits and the lower envelope of the covered cells (grid x).
    void buildCoverageEnvelope();
    // Lower envelope of the drawn cells (survey x).
    void buildVerticalProfiles();
    void rebuildCoverageEnvelope() { buildVerticalProfiles(); }

    // --- Ray tracing ---
    // Replaces rays and the computed times with those through the working
    // grid; threads 0 = one per hardware thread.
    void traceRaysThreaded(int threads = 0);
    static void shortestPathsFromSource(int source, const TomoGrid& grid, std::vector<int>& predecessors,
                                        std::vector<GridLink>& viaLinks);
    static std::vector<int> pathToNode(int target, const std::vector<int>& predecessors);
    // Whether a receiver has a computed time: shots and receivers outside the
    // grid keep 0, and misfits should skip them.
    bool hasComputedTime(unsigned int shot, unsigned int receiver) const;

    // --- Inversion ---
    // One inversion step: rays, solverIterations corrections along them,
    // smoothing, and a new working grid from the smoothed slowness (returned).
    std::vector<double> runTomography(int solverIterations, int smoothingWidth, bool multiThread, bool symmetric,
                                      int smoothingType, bool horizontal, double relaxation);
    // The same without rebuilding the grid, with a given number of threads.
    std::vector<double>& runTomography_fast(std::vector<double>& result, int threads, int solverIterations,
                                            int smoothingWidth, bool symmetric, int smoothingType, bool horizontal,
                                            double relaxation);
    void updateSlowness(const std::vector<double>& residuals, const std::vector<double>& lengths, double relaxation);
    void updateAttenuation(const std::vector<double>& residuals, const std::vector<double>& lengths,
                           double relaxation);
    // A step asked to stop (stopRequest set while it runs) gives up between
    // shots or between corrections and leaves the document as it was before
    // the step: the model, rays, coverage and computed values of the last
    // whole step. lastStepStopped then tells so.
    const std::atomic<bool>* stopRequest = nullptr;
    bool lastStepStopped = false;
    bool stopWanted() const { return stopRequest && stopRequest->load(std::memory_order_relaxed); }
    // When set, traceRaysThreaded counts here the shots it has traced, for a
    // progress window on another thread.
    std::atomic<int>* shotsTraced = nullptr;
    // Wall-clock split of the last step, s (read by the benchmark).
    struct InversionStepTimes {
        double rayTracing = 0.0, accumulation = 0.0, update = 0.0, smoothing = 0.0, gridBuild = 0.0;
    };
    InversionStepTimes lastStepTimes;

    Logger* logger = nullptr;
    bool modified = false;
    bool has_tomographic_info = false;
    bool has_tomographic_attenuation = false;
    bool geoCoord_isSet = false;
    bool has_attenuation = false;
    bool attenuation_enabled = false;
    double xOffset = 0.0;
    double minVelocity = 250.0;
    double maxVelocity = 3500.0;
    double relaxationFactor = 0.8;
    double smoothingParameter = 4.0;
    double Q_freq = -2.0;
    double uncertainty = 2.0;        // ms
    bool uncertaintyGiven = false;   // set by the user: the misfit a run stops at
    // The last run's limit, ms: a pick its computed time misses by more is
    // one the model does not fit, drawn apart on the travel-time chart. 0: none judged.
    double misfitLimitMs = 0.0;
    double samplingWindowMs = 15.0;  // ms
    std::vector<double> surveyX;
    std::vector<double> surveyElevation;
    // What the last buildGrid could not hold as given: shots whose elevation
    // differs from the surface at their x.
    std::vector<ShotOffSurface> shotsOffSurface;
    GeoCoord geoCoord;
    std::vector<GeophoneString> goephonesStringSet;
    std::vector<TraceSet> traceSets;
    std::vector<TravelTimeRecord> ttArray;
    std::vector<AttenuationRecord> att_array;
    bool resetFromReference = false;
    double RMSE_tomography = -1.0;
    double RMSE_attenuation = -1.0;
    // The misfit of the reference model, which Restore brings back with it:
    // a run's figures when the model was an inversion result, -1 (none)
    // when it was a starting model.
    double referenceRMSE_tomography = -1.0;
    double referenceRMSE_attenuation = -1.0;
    std::vector<double> info_density;
    std::string title;
    std::vector<std::vector<int>> rays;
    // The model the rays were traced through, as tracedModelPrint gives it
    // (tomography/stored_rays.h); 0 when unknown. A project keeps its rays
    // only when they are those of the model it keeps.
    std::uint64_t raysModelPrint = 0;
    // Per ray, the link each step took (its place among the links of the
    // node before), kept by a trace and brought by a project: the grid built
    // again may break a tie between equal ways otherwise than the search did.
    // Empty when not kept; a Save then searches them through `grid`, whose
    // ties tell them.
    std::vector<std::vector<std::uint16_t>> rayLinks;
    std::vector<unsigned int> rayHits;
    std::vector<double> coverage;
    std::vector<double> attenuationCoverage;
    std::vector<double> cellSizeHints;
    std::vector<VelocityLayer> velocityLayers;
    OwnedPtr<TomoGrid> grid;
    OwnedPtr<Splines::LinearSpline> topography;
    OwnedPtr<Splines::BesselSpline> coverageEnvelope;
    OwnedPtr<TomoGrid> referenceGrid;
    // Set while the reference is the model of a grid a new grid replaced:
    // whether that model was an inversion result. A new reference clears it.
    std::optional<bool> discardedModelInverted;

private:
    // Automatic picking (auto_picking.cpp, auto_pick_shots.cpp).
    // The pick of one trace of a shot on its recorded samples `recorded`
    // (the trace's samples, or the difference of a horizontal pair) or on
    // its filtered ones, both cut at `end` samples when shorter and searched
    // from `from` on at the earliest; reads the document only (and the
    // shot's memo).
    int firstBreakOf(unsigned int shotIndex, unsigned int traceIndex, int useFiltered,
                     const std::vector<double>& recorded, std::size_t end = static_cast<std::size_t>(-1),
                     std::size_t from = 0) const;
    // Stores the pick of sample p (negative: none) and measures its
    // amplitude; returns the sample stored, or a negative number for "no pick".
    int storePick(unsigned int shotIndex, unsigned int traceIndex, int p);
    // The shot's part of the picking context, worked out again when stale.
    const ShotContext& shotPickingContext(unsigned int shotIndex, int useFiltered) const;
    void validatePicks(unsigned int shotIndex, std::ostream& out);
    // The automatic picks of the receivers looked for again, before
    // themselves where they were rejected as late, after themselves where
    // rejected as early (pick_screening.cpp); the receivers whose pick moved.
    std::vector<std::size_t> pickedAgain(unsigned int shotIndex, const std::vector<std::size_t>& late,
                                         const std::vector<std::size_t>& early);
};

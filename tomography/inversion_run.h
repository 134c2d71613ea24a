#pragma once
// An inversion run, windowless: the starting model, the steps, when to stop,
// and the misfit of each model reached. The window's Run command and the
// head-less command both drive it: start(), then step() until done(), then
// finish().
//
// Each step corrects the slowness along the rays of the current model over
// the solver iterations, smooths that correction (not the model: a model
// smoothed whole at every step loses what the picks built in it and ends far
// from them), and traces the rays again through the model it reaches. Those
// rays give the misfit the run reports and the corrections of the next step.
// A step takes its correction at the length (twice, once, a half ... an
// eighth) that fits the picks best along the current rays, and shorter ones
// while the model it reaches misfits more; then with half the smoothing
// width. When nothing lowers the misfit at a width of one cell, the run keeps
// the model it had and stops.
//
// A step leaves out the picks misfit far beyond the residuals' scale and
// standing apart from their neighbours' residuals (robust_misfit.h): gross
// pick errors then do not bend the model, and the step corrects, judges its
// lengths and stops by the other picks, each counted in full. Picks without
// such errors leave nothing out: the run is then least squares throughout. The misfit the run reports is the plain
// root mean square of all picks; at the end the picks misfit by more than
// three times the picks' uncertainty are named.

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/tomodocument.h"
#include "tomography/robust_misfit.h"

struct InversionSettings {
    int externalIterations = 10;
    int solverIterations = 20;
    int smoothing = 4;         // half-width, cells
    int smoothingType = 3;     // 0 uniform, 1 linear, 2 Gaussian, 3 ray based
    bool symmetric = false;
    bool horizontal = false;
    double relaxation = 0.8;
    double minVelocity = 250.0;   // m/s
    double maxVelocity = 3500.0;  // m/s
    int threads = 0;              // 0: one per hardware thread
    // A grid that holds the default law (no run, no layered model) starts
    // from the velocity gradient fitted to the picks; false keeps the law.
    bool startFromPicks = true;
};

class InversionRun {
public:
    InversionRun(TomoDocument& doc, const InversionSettings& settings);
    ~InversionRun();
    InversionRun(const InversionRun&) = delete;
    InversionRun& operator=(const InversionRun&) = delete;

    // The starting model (fitted, and within the velocity range) and its
    // rays, computed times and misfit. False when there is nothing to invert
    // or a stop gave it up (the document's model then as it was).
    bool start();
    // One step. Afterwards the document holds the model reached, with its
    // rays, computed times, ray counts and draw flags. False when a stop gave
    // it up: the document then holds the model of the step before.
    bool step();
    // Steps all done, the misfit down to the picks' uncertainty, or no step
    // that lowers it.
    bool done() const { return !stopReason.empty(); }
    // The information density of the model reached, and the picks it
    // misfits named; frees the rays' working storage.
    void finish();

    int stepsDone() const { return int(misfitsMs.size()) - 1; }
    double misfitMs() const { return misfitsMs.empty() ? 0.0 : misfitsMs.back(); }

    // The root mean square misfit of the picks, ms: [0] the starting model's,
    // [k] that of the model reached by step k.
    std::vector<double> misfitsMs;
    // The misfit the run stops at: the document's uncertainty when the user
    // gave it, else the one estimated from the picks (targetSource says which).
    double targetMs = 0.0;
    std::string targetSource;
    // Why the run stopped by itself; empty while it goes on.
    std::string stopReason;
    // Models whose rays were traced (each costs a grid and a forward pass),
    // and of these the ones given up part way, their misfit already too high.
    int modelsTraced = 0;
    int tracesCutShort = 0;
    // How far the tracing under way has gone, read from any thread while a
    // start or a step runs: models begun so far, and shots traced of the
    // model under way.
    struct Tracing {
        int models = 0;
        std::size_t shotsDone = 0, shots = 0;
    };
    Tracing tracing() const { return {tracingModels.load(), tracingShotsDone.load(), tracingShots.load()}; }
    // After finish(): the picks misfit by more than outlierLimitMs, three
    // times the picks' uncertainty (or the residuals' scale when larger);
    // 0 and none when the picks' uncertainty is unknown.
    double outlierLimitMs = 0.0;
    std::vector<PickOutlier> outliers;

private:
    struct Trace;
    // The rays of the document's grid. With a ceiling, the tracing ends (none
    // is given back) as soon as the picks of the shots traced so far misfit
    // by that sum of squares already (the picks the step keeps): the model
    // cannot fit better than one whose sum is the ceiling.
    std::unique_ptr<Trace> traceModel(double ceilingSquares = INFINITY);
    void takeTrace(std::unique_ptr<Trace> trace);
    void keepWithinVelocityRange(std::vector<double>& slowness) const;
    bool replaceModel(const TomoGrid& shape, const std::vector<double>& slowness,
                      const std::vector<double>& attenuation);
    void correctAlongRays();
    // The misfit of the picks kept, for a model along the rays of the current one: no tracing.
    double misfitAlongCurrentRaysMs(const std::vector<double>& slowness) const;
    void log(const std::string& line) const;

    TomoDocument& doc;
    InversionSettings settings;
    int width = 0;  // the smoothing's half-width now, cells
    LeftOutPicks leftOut;  // by the step under way
    std::atomic<int> tracingModels{0};
    std::atomic<std::size_t> tracingShotsDone{0}, tracingShots{0};
    bool lastWhole = false;  // the last step held its whole correction
    std::unique_ptr<Trace> current;
    // What the run's grids and traces leave behind for the next ones: the
    // links of a grid let go of, the shortest-path scratch of each thread.
    struct Scratch;
    std::unique_ptr<Scratch> scratch;
    void keepLinksOf(TomoGrid* grid);
};

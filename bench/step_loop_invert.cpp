// The run as the window made it before the run stopped by itself: a fixed
// number of steps of TomoDocument::runTomography (rays, solver iterations,
// the model smoothed whole, a new grid), then the rays of the model reached.
// Same command line and output as morvelian-invert, so that the tomography
// comparison (bench/compare_tomography.sh) measures both on the same grounds.
// Prints "step K rmse_ms R" with R the misfit of the model reached, traced
// again after every step (a trace the old run did not make).
#include <iostream>
#include <locale>
#include <string>
#include <vector>

#include "document/text_file.h"
#include "document/tomodocument.h"
#include "tomography/inversion_misfit.h"
#include "tools/invert_options.h"
#include "tools/invert_support.h"

int main(int argc, char** argv)
{
    std::ostream steps(std::cout.rdbuf());
    steps.imbue(std::locale::classic());
    std::cout.rdbuf(std::cerr.rdbuf());
    InvertOptions options;
    TomoDocument doc;
    if (const int failure = readInversionCommand(argc, argv, "step_loop_invert", options, doc))
        return failure;
    const InversionSettings& run = options.run;
    doc.minVelocity = run.minVelocity;
    doc.maxVelocity = run.maxVelocity;
    const bool multiThread = run.threads != 1;
    auto misfitOfModel = [&doc, multiThread] {
        TomoDocument copy = doc;
        copy.traceRaysThreaded(multiThread ? 0 : 1);
        return travelTimeMisfit(copy, 0.0).rmse() * 1000.0;
    };
    steps << "step 0 rmse_ms " << misfitOfModel() << std::endl;
    for (int k = 1; k <= run.externalIterations; ++k) {
        doc.runTomography(run.solverIterations, run.smoothing, multiThread, run.symmetric, run.smoothingType,
                          run.horizontal, run.relaxation);
        steps << "step " << k << " rmse_ms " << misfitOfModel() << std::endl;
    }
    doc.traceRaysThreaded(multiThread ? 0 : 1);
    std::string error;
    if (!saveTextFile(options.out, modelText(doc), error)) {
        std::cerr << options.out << ": " << error << std::endl;
        return 1;
    }
    return 0;
}

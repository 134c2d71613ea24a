// morvelian-invert PICKS OUT [options]: the inversion the window's Run makes,
// without a window. Prints "step K rmse_ms R" for the starting model (K = 0)
// and after every step, R the misfit of the model reached (its rays traced
// through it); then "outlier shot S receiver R picked_ms P computed_ms C"
// for every pick the model reached misfits by more than three times the
// picks' uncertainty (shot and receiver counted from 1); writes OUT with one
// line per cell: x z v rays (the cell centre's x in the picks file's
// coordinates, its elevation, velocity m/s and the rays of picked receivers
// crossing it). Exit code 0 on success, 1 when
// the file or the run fails (the message names the file and why), 2 for a
// wrong command line.

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "document/logger.h"
#include "document/text_file.h"
#include "document/tomodocument.h"
#include "tomography/inversion_run.h"
#include "tomography/tomogrid.h"
#include "tools/invert_options.h"
#include "tools/invert_support.h"

namespace {

int fail(const std::string& message)
{
    std::cerr << "morvelian-invert: " << message << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // The step lines alone go to standard output; anything else that writes
    // there goes to standard error.
    std::ostream steps(std::cout.rdbuf());
    steps.imbue(std::locale::classic());
    std::cout.rdbuf(std::cerr.rdbuf());

    InvertOptions options;
    TomoDocument doc;
    // The log's lines reach standard error only when asked (--verbose).
    Logger console("");
    if (const int failure = readInversionCommand(argc, argv, "morvelian-invert", options, doc, &console))
        return failure;

    InversionRun run(doc, options.run);
    if (!run.start())
        return fail(options.picks + ": nothing to invert (no picks on the grid)");
    std::cerr << "target misfit " << run.targetMs << " ms: " << run.targetSource << std::endl;
    steps << "step 0 rmse_ms " << run.misfitMs() << std::endl;
    int printed = 0;
    while (!run.done() && run.step())
        if (run.stepsDone() > printed) {
            printed = run.stepsDone();
            steps << "step " << printed << " rmse_ms " << run.misfitMs() << std::endl;
        }
    run.finish();
    for (const PickOutlier& outlier : run.outliers)
        steps << outlierLine(outlier) << std::endl;
    std::cerr << "stopped: " << run.stopReason << std::endl;
    std::cerr << run.outliers.size() << " picks misfit by more than " << run.outlierLimitMs << " ms" << std::endl;
    std::cerr << "models traced " << run.modelsTraced << ", cut short " << run.tracesCutShort << std::endl;
    std::string error;
    if (!saveTextFile(options.out, modelText(doc), error))
        return fail(options.out + ": " + error);
    return 0;
}

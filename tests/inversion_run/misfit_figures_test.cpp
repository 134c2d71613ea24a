// The misfit figures of a run on picks whose largest error and largest
// relative error belong to different picks.
#include <gtest/gtest.h>

#include "document/tomodocument.h"
#include "shell/run_summary.h"
#include "tomography/inversion_misfit.h"

namespace {

// Picks of 10 and 100 ms against computed times of 12 and 105 ms: the early
// pick is 2 ms (20 %) off, the late one 5 ms (5 %).
TomoDocument twoPicks()
{
    TomoDocument doc;
    TravelTimeRecord shot;
    shot.ttMisurati = {0.010, 0.100};
    shot.ttCalcolati = {0.012, 0.105};
    doc.ttArray.push_back(shot);
    return doc;
}

}  // namespace

TEST(InversionMisfit, MaxErrorIsTheLargestErrorAndItsPercentTheLargestRelativeOne)
{
    const TravelTimeMisfit misfit = travelTimeMisfit(twoPicks(), 0.0);
    EXPECT_NEAR(misfit.maxError * 1000.0, 5.0, 1e-9);
    EXPECT_NEAR(misfit.maxRelativeError * 100.0, 20.0, 1e-9);

    const std::string summary = runSummary(3, misfit, nullptr, RunEnd(), SummaryLanguage::English).toStdString();
    EXPECT_NE(summary.find("\nMaxError: [ms] 5; [%] 20\n"), std::string::npos) << summary;
    EXPECT_EQ(maxErrorLogLine(misfit), "MaxError: 5.000000 ms; 20.000000 %");
    // Never below the root mean square of the same errors.
    EXPECT_GE(misfit.maxError, misfit.rmse());
}

// The real line in tests/data/field-seg2: three shots with hand picks.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "common/field_survey.h"
#include "document/tomodocument.h"
#include "synthetic_survey.h"
#include "tomography/tomogrid.h"

TEST(FieldSurvey, HandPickedShotsInvertToAFiniteModel)
{
    // Missing data fails the test instead of skipping it, so an absent data set cannot pass
    // unnoticed.
    if (!field_survey::available())
        FAIL() << "field data missing";
    TomoDocument doc;
    ASSERT_TRUE(field_survey::loadHandPickedShots(doc));
    // Each of the three shots must hold exactly 24 picks. A time of zero or less counts as no
    // pick, since only t > 0 adds one.
    for (unsigned int s = 0; s < 3; ++s) {
        std::size_t picked = 0;
        for (double t : doc.ttArray[s].ttMisurati)
            picked += t > 0.0;
        EXPECT_EQ(picked, 24u) << "shot " << s;
    }

    // Amplitudes at the picks feed the attenuation inversion as well.
    doc.computeAmplitudeSpectra(15.0);
    // Amplitudes are computed first and then matched to traces. Only after both steps may
    // has_attenuation be required.
    doc.findNearestTraces();
    ASSERT_TRUE(doc.has_attenuation);

    synthetic::buildStartingGrid(doc, 1.0, 30, 4);
    ASSERT_NE(doc.grid, nullptr);
    std::vector<double> rmse;
    for (int step = 0; step < 5; ++step) {
        doc.runTomography(3, 2, true, true, 0, false, doc.relaxationFactor);
        rmse.push_back(synthetic::travelTimeRmse(doc));
    }
    std::cout << "field survey RMSE (ms):";
    for (double r : rmse)
        std::cout << " " << r * 1000.0;
    std::cout << std::endl;

    for (double r : rmse)
        EXPECT_TRUE(std::isfinite(r));
    // Unlike the synthetic test, only the last misfit is compared with the first, so the steps
    // between may rise.
    EXPECT_LT(rmse.back(), rmse.front());
    EXPECT_GT(doc.Q_freq, 0.0);
    std::size_t covered = 0;
    for (std::size_t i = 0; i < doc.grid->cells.size(); ++i) {
        const GridCell& cell = doc.grid->cells[i];
        ASSERT_TRUE(std::isfinite(cell.slowness) && cell.slowness > 0.0) << i;
        ASSERT_TRUE(std::isfinite(cell.attenuationCoef)) << i;
        // The velocity range is checked only in cells some ray crosses, with a relative slack of
        // 1e-12 for rounding at the bounds.
        if (doc.rayHits[i] > 0) {
            ++covered;
            const double v = 1.0 / cell.slowness;
            EXPECT_GE(v, doc.minVelocity * (1 - 1e-12));
            EXPECT_LE(v, doc.maxVelocity * (1 + 1e-12));
        }
    }
    EXPECT_GT(covered, 100u);
}

// The figures a run starts from, against values worked out here apart from
// the code: the first-arrival time over a linear velocity gradient, the
// gradient fitted to picks of such a ground, and the picks' uncertainty told
// by reciprocal pairs whose differences are set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/tomodocument.h"
#include "inversion/synthetic_survey.h"
#include "tomography/fitted_gradient.h"
#include "tomography/pick_uncertainty.h"

namespace {

// The diving wave's time from a surface source to a surface receiver x m
// away over v(z) = v0 + g z (s).
double gradientTime(double v0, double g, double x)
{
    return std::acosh(1.0 + g * g * x * x / (2.0 * v0 * v0)) / g;
}

TomoDocument gradientPicks(double v0, double g)
{
    TomoDocument doc = synthetic::receiverLine(3);
    for (TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t j = 0; j < shot.ttMisurati.size(); ++j) {
            const double x = std::fabs(doc.goephonesStringSet[0][j].x - shot.shotPos2d.x);
            shot.ttMisurati[j] = x > 0.0 ? gradientTime(v0, g, x) : 0.0;
        }
    return doc;
}

}  // namespace

TEST(StartingFigures, TheGradientsTimeIsTheDivingWaves)
{
    const struct {
        double v0, g, x;
    } cases[] = {{400.0, 40.0, 2.0}, {400.0, 40.0, 46.0}, {300.0, 150.0, 30.0}, {1500.0, 5.0, 100.0},
                 {250.0, 400.0, 12.0}};
    for (const auto& c : cases) {
        const VelocityGradient law{c.v0, c.g};
        EXPECT_NEAR(law.time(c.x), gradientTime(c.v0, c.g, c.x), 1e-12)
            << c.v0 << " + " << c.g << " z at " << c.x << " m";
    }
    // No gradient: the direct wave.
    EXPECT_NEAR((VelocityGradient{800.0, 0.0}.time(40.0)), 0.05, 1e-15);
}

// Gentle and steep gradients, and a fast one: the steepest here climbs from
// 300 m/s to 3500 m/s over 21 m, within the fit's reach on a 46 m line (the
// whole velocity range over a tenth of the farthest offset).
TEST(StartingFigures, TheFittedGradientIsTheOneThePicksWereMadeOver)
{
    const struct {
        double v0, g;
    } cases[] = {{400.0, 40.0}, {300.0, 150.0}, {1200.0, 20.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.v0) + " + " + std::to_string(c.g) + " z");
        const auto law = gradientFittedToPicks(gradientPicks(c.v0, c.g), 250.0, 3500.0);
        ASSERT_TRUE(law);
        EXPECT_NEAR(law->v0, c.v0, 0.02 * c.v0);
        EXPECT_NEAR(law->g, c.g, 0.05 * c.g);
    }
}

// 7 shots give 21 reciprocal pairs; the pair p's two picks differ by
// (p + 1) x 0.02 ms, one way or the other. The median difference is the
// 11th, 0.22 ms, and a pick's error sigma = 1.4826 x 0.22 / sqrt(2) ms.
TEST(StartingFigures, TheReciprocalUncertaintyIsTheMedianDifferenceOverRootTwo)
{
    TomoDocument doc = synthetic::receiverLine(3);
    doc.ttArray.pop_back();  // the shot at 42 m: 7 shots, at 0, 6 ... 36 m
    ASSERT_EQ(doc.ttArray.size(), 7u);
    const GeophoneString& spread = doc.goephonesStringSet[0];
    for (TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t j = 0; j < spread.size(); ++j)
            shot.ttMisurati[j] = std::fabs(spread[j].x - shot.shotPos2d.x) / 1000.0;
    int p = 0;
    for (std::size_t a = 0; a < doc.ttArray.size(); ++a)
        for (std::size_t b = a + 1; b < doc.ttArray.size(); ++b, ++p) {
            const double difference = (p + 1) * 0.02e-3 * (p % 2 ? -1.0 : 1.0);
            const auto receiverAt = [&](const TravelTimeRecord& shot) {
                return std::size_t(std::lround(shot.shotPos2d.x / 2.0));
            };
            doc.ttArray[a].ttMisurati[receiverAt(doc.ttArray[b])] += difference / 2.0;
            doc.ttArray[b].ttMisurati[receiverAt(doc.ttArray[a])] -= difference / 2.0;
        }
    ASSERT_EQ(p, 21);
    const PickUncertainty estimate = estimatedPickUncertainty(doc);
    EXPECT_EQ(estimate.method, "reciprocal times");
    EXPECT_EQ(estimate.pairs, 21);
    EXPECT_NEAR(estimate.ms, 1.4826 * 0.22 / std::sqrt(2.0), 1e-9);
}

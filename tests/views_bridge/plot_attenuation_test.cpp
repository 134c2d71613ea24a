#include <gtest/gtest.h>

#include "document/tomodocument.h"
#include "views/plot_attenuation.h"

#include <cmath>

namespace {

TEST(AttenuationPlotStandIn, AmplitudeCurvesWithGapsAndTheSelectedShotInRed)
{
    TomoDocument doc;
    doc.goephonesStringSet = {{{0.0, 0.0}, {5.0, 0.0}, {10.0, 0.0}}};
    doc.ttArray.resize(2);
    doc.ttArray[0].indexStesa = 0;
    doc.ttArray[1].indexStesa = 0;
    doc.att_array.resize(2);
    doc.att_array[0].measured_amplitude = {1.0, -2.0, std::exp(2.0)};
    doc.att_array[1].measured_amplitude = {0.0, 1.0, 1.0};

    plot_attenuation plot;
    plot.setAmplitudeCurves();  // no document: nothing
    EXPECT_TRUE(plot.stagedSeries.empty());
    plot.document = &doc;
    plot.selectedShot = 1;
    plot.setAmplitudeCurves();
    ASSERT_EQ(plot.stagedSeries.size(), 2u);
    const PlotSeries& first = plot.stagedSeries[0];
    EXPECT_EQ(first.colour, 0x999999u);
    EXPECT_EQ(first.x, std::vector<double>({0.0, 5.0, 10.0}));
    EXPECT_DOUBLE_EQ(first.y[0], 0.0);
    EXPECT_TRUE(std::isnan(first.y[1]));
    EXPECT_DOUBLE_EQ(first.y[2], 2.0);
    EXPECT_EQ(plot.stagedSeries[1].colour, 0xff0000u);
    EXPECT_TRUE(std::isnan(plot.stagedSeries[1].y[0]));
    plot.resize(200, 100);
    plot.repaint();
}

TEST(AttenuationPlotStandIn, AttenuationCurvesMeasuredAndComputed)
{
    TomoDocument doc;
    doc.goephonesStringSet = {{{0.0, 0.0}, {5.0, 0.0}}};
    doc.ttArray.resize(1);
    doc.ttArray[0].indexStesa = 0;
    doc.att_array.resize(1);
    doc.att_array[0].attenuation = {0.0, -3.0};
    doc.att_array[0].computed_attenuation = {0.0, -2.5};
    plot_attenuation plot;
    plot.document = &doc;
    plot.selectedShot = 0;
    plot.setAttenuationCurves();
    ASSERT_EQ(plot.stagedSeries.size(), 2u);
    EXPECT_EQ(plot.stagedSeries[0].y, std::vector<double>({0.0, -3.0}));
    EXPECT_EQ(plot.stagedSeries[1].y, std::vector<double>({0.0, -2.5}));
    EXPECT_EQ(plot.stagedSeries[0].penWidth, 3u);
    EXPECT_EQ(plot.stagedSeries[1].colour, 0xff0000u);
}

} // namespace

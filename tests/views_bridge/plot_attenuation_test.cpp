#include <gtest/gtest.h>

#include "document/tomodocument.h"
#include "views/plot_attenuation.h"

#include <QImage>
#include <cmath>

namespace {

// Two shots on one spread of three geophones.
TomoDocument twoShots()
{
    TomoDocument doc;
    doc.goephonesStringSet = {{{0.0, 0.0}, {5.0, 0.0}, {10.0, 0.0}}};
    doc.ttArray.resize(2);
    doc.ttArray[0].indexStesa = 0;
    doc.ttArray[1].indexStesa = 0;
    doc.att_array.resize(2);
    doc.att_array[0].measured_amplitude = {1.0, -2.0, std::exp(2.0)};
    doc.att_array[1].measured_amplitude = {0.0, std::exp(1.0), 1.0};
    doc.att_array[0].attenuation = {0.0, 3.0, 6.5};
    doc.att_array[1].attenuation = {4.0, -1.0, 2.0};
    doc.att_array[0].computed_attenuation = {0.5, 2.5, 6.0};
    doc.att_array[1].computed_attenuation = {3.5, 1.5, -0.5};
    return doc;
}

TEST(AttenuationPlot, AmplitudeCurvesWithGapsAndTheSelectedShotInRed)
{
    TomoDocument doc = twoShots();
    plot_attenuation plot;
    EXPECT_EQ(plot.objectName(), "plot_attenuation");
    plot.setAmplitudeCurves();  // no document: nothing
    EXPECT_TRUE(plot.stagedSeries.empty());
    plot.document = &doc;
    plot.selectedShot = 1;
    plot.setAmplitudeCurves();
    ASSERT_EQ(plot.stagedSeries.size(), 2u);
    const PlotSeries& first = plot.stagedSeries[0];
    EXPECT_EQ(first.mode, 0);
    EXPECT_EQ(first.colour, 0x444444u);
    EXPECT_EQ(first.altColour, 0x999999u);
    EXPECT_EQ(first.penWidth, 1u);
    EXPECT_EQ(first.x, std::vector<double>({0.0, 5.0, 10.0}));
    EXPECT_DOUBLE_EQ(first.y[0], 0.0);
    EXPECT_TRUE(std::isnan(first.y[1]));  // -2 marks a missing amplitude
    EXPECT_DOUBLE_EQ(first.y[2], 2.0);
    const PlotSeries& selected = plot.stagedSeries[1];
    EXPECT_EQ(selected.colour, 0xFF0000u);
    EXPECT_EQ(selected.altColour, 0xFF0000u);
    EXPECT_EQ(selected.penWidth, 2u);
    EXPECT_TRUE(std::isnan(selected.y[0]));  // an amplitude of exactly 0 is a gap too
    EXPECT_DOUBLE_EQ(selected.y[1], 1.0);

    // A selected shot without a positive amplitude keeps the grey alternative colour.
    doc.att_array[1].measured_amplitude = {0.0, -2.0, -2.0};
    plot.setAmplitudeCurves();
    EXPECT_EQ(plot.stagedSeries[1].altColour, 0x999999u);
    EXPECT_EQ(plot.stagedSeries[1].colour, 0xFF0000u);
    // Without a selected shot nothing is red.
    plot.selectedShot = -1;
    plot.setAmplitudeCurves();
    for (const PlotSeries& s : plot.stagedSeries)
        EXPECT_NE(s.colour, 0xFF0000u);
}

TEST(AttenuationPlot, MeasuredAndComputedAttenuation)
{
    TomoDocument doc = twoShots();
    plot_attenuation plot;
    plot.document = &doc;
    plot.selectedShot = 0;
    plot.setAttenuationCurves();
    ASSERT_EQ(plot.stagedSeries.size(), 4u);
    const PlotSeries& measured = plot.stagedSeries[0];
    EXPECT_EQ(measured.mode, 2);
    EXPECT_EQ(measured.colour, 0xFF0000u);  // the selected shot
    EXPECT_EQ(measured.altColour, 0xFF0000u);
    EXPECT_TRUE(std::isnan(measured.y[0]));  // not positive: a gap
    EXPECT_EQ(measured.y[1], 3.0);
    const PlotSeries& computed = plot.stagedSeries[1];
    EXPECT_EQ(computed.mode, 3);
    EXPECT_EQ(computed.colour, 0xFF0000u);
    EXPECT_EQ(computed.altColour, 0xFF0000u);
    EXPECT_EQ(computed.y, std::vector<double>({0.5, 2.5, 6.0}));
    const PlotSeries& other = plot.stagedSeries[2];
    EXPECT_EQ(other.colour, 0x222222u);
    EXPECT_EQ(other.altColour, 0xBBBBBBu);
    EXPECT_EQ(other.penWidth, 1u);
    EXPECT_TRUE(std::isnan(other.y[1]));
    EXPECT_EQ(plot.stagedSeries[3].y, std::vector<double>({3.5, 1.5, -0.5}));  // computed: no test
    EXPECT_EQ(plot.stagedSeries[3].colour, 0xFF0000u);
}

// Geometry edits can leave the attenuation records out of step with the
// shots and spreads: what has no travel-time record, spread or geophone is skipped.
TEST(AttenuationPlot, RecordsOutOfStepWithTheGeometryAreSkipped)
{
    TomoDocument doc = twoShots();
    doc.ttArray.resize(3);
    doc.ttArray[2].indexStesa = 7;  // no such spread
    doc.att_array.resize(4);        // record 3 has no travel-time record
    doc.att_array[2].measured_amplitude = {1.0};
    doc.att_array[3].measured_amplitude = {1.0};
    doc.att_array[0].measured_amplitude = {1.0, 1.0, 1.0, 1.0, 1.0};  // more than the spread has
    doc.att_array[0].attenuation = {1.0, 2.0};  // shorter than the amplitudes
    doc.att_array[0].computed_attenuation = {1.0};
    plot_attenuation plot;
    plot.document = &doc;
    plot.setAmplitudeCurves();
    ASSERT_EQ(plot.stagedSeries.size(), 2u);
    EXPECT_EQ(plot.stagedSeries[0].x.size(), 3u);
    plot.setAttenuationCurves();
    ASSERT_EQ(plot.stagedSeries.size(), 4u);
    EXPECT_EQ(plot.stagedSeries[0].x, std::vector<double>({0.0, 5.0, 10.0}));
    EXPECT_EQ(plot.stagedSeries[0].y[1], 2.0);
    EXPECT_TRUE(std::isnan(plot.stagedSeries[0].y[2]));
    EXPECT_EQ(plot.stagedSeries[1].y[0], 1.0);
    EXPECT_TRUE(std::isnan(plot.stagedSeries[1].y[1]));

    doc.ttArray[1].indexStesa = -1;
    plot.setAttenuationCurves();
    EXPECT_EQ(plot.stagedSeries.size(), 2u);
}

TEST(AttenuationPlot, EveryPaintRebuildsTheCurvesFromTheDocument)
{
    TomoDocument doc = twoShots();
    plot_attenuation plot;
    plot.document = &doc;
    plot.dbMode = 1;
    plot.resize(300, 200);
    QImage first = plot.grab().toImage();
    EXPECT_TRUE(plot.autoYMin);
    EXPECT_EQ(plot.series.size(), 4u);
    // y from the data minimum (-0.5) to the maximum (6.5), padded by 10 % of the range.
    EXPECT_DOUBLE_EQ(plot.yMin, -0.5 - 0.7);
    EXPECT_DOUBLE_EQ(plot.yMax, 6.5 + 0.7);
    doc.att_array.pop_back();
    plot.grab();
    EXPECT_EQ(plot.series.size(), 2u);
    plot.dbMode = 0;
    plot.grab();
    EXPECT_EQ(plot.series.size(), 1u);
    EXPECT_EQ(plot.series[0].mode, 0);
    // Without a document the plot keeps the curves built last.
    plot.document = nullptr;
    plot.grab();
    EXPECT_EQ(plot.series.size(), 1u);
}

} // namespace

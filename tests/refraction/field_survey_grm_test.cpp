// The GRM interpretation of the real survey line's hand picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "common/field_survey.h"
#include "grm_pipeline.h"

namespace {

TEST(FieldSurveyGrm, HandPicksGiveAPlausibleTwoLayerSection)
{
    // Missing field data fails the test instead of skipping it, so an absent data folder cannot
    // pass unnoticed.
    if (!field_survey::available())
        FAIL() << "field data missing";
    TomoDocument doc;
    ASSERT_TRUE(field_survey::loadHandPickedShots(doc));  // shots 101, 108, 109
    RefractionData data(&doc);
    data.initFromDocument();

    // The four receivers nearest shot 101 carry the direct wave, every other
    // pick the head wave of refractor 1.
    const GeophoneString& spread = doc.goephonesStringSet.at(size_t(doc.ttArray[0].indexStesa));
    // The first shot's receiver indices, sorted by absolute x distance from that shot. The four
    // smallest distances get code 1.
    std::vector<size_t> byDistance(spread.size());
    for (size_t k = 0; k < spread.size(); ++k)
        byDistance[k] = k;
    const double shot101 = doc.ttArray[0].shotPos2d.x;
    std::sort(byDistance.begin(), byDistance.end(), [&](size_t a, size_t b) {
        return std::abs(spread[a].x - shot101) < std::abs(spread[b].x - shot101);
    });
    // Every pick of every shot starts as code 2. The four nearest picks of the first shot are then
    // overwritten with 1.
    for (ShotLayerAssignment& entry : data.ttLayer)
        entry.layer.assign(entry.layer.size(), 2);
    for (size_t n = 0; n < 4; ++n)
        data.ttLayer[0].layer[byDistance[n]] = 1;

    RefractionMessages messages;
    // On failure, the pipeline's failure text is printed with the assertion.
    ASSERT_TRUE(grm_pipeline::run(data, messages)) << messages.failure.toStdString();
    EXPECT_EQ(data.indexA, 0);  // 101
    EXPECT_EQ(data.indexR, 1);  // 108
    const RefractionResults& r = data.refractData;
    // Plausibility bounds rather than exact values. The first-layer velocity lies between 500 and
    // 1200 m/s. At each of the 24 points, the refractor velocity exceeds it and stays below 3000
    // m/s, and the depth is finite and between 0 and 15 m.
    EXPECT_GT(r.v1, 500.0);
    EXPECT_LT(r.v1, 1200.0);
    ASSERT_EQ(r.v2.size(), 24u);
    ASSERT_EQ(r.cData[0].z.size(), 24u);
    for (size_t i = 0; i < 24; ++i) {
        EXPECT_GT(r.v2[i], r.v1) << i;
        EXPECT_LT(r.v2[i], 3000.0) << i;
        EXPECT_TRUE(std::isfinite(r.cData[0].z[i])) << i;
        EXPECT_GE(r.cData[0].z[i], 0.0) << i;
        EXPECT_LE(r.cData[0].z[i], 15.0) << i;
    }
    // The summary is printed for inspection only; nothing here is asserted.
    std::cout << "field survey GRM: v1 " << r.v1 << " m/s, v2 " << r.v2.front() << " ... " << r.v2.back()
              << " m/s, z " << r.cData[0].z.front() << " ... " << r.cData[0].z.back() << " m; warnings "
              << messages.warnings.size() << std::endl;
}

} // namespace

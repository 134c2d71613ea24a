/*
 * Compares two refraction interpretations in a fixed order: the direct and reverse phantom
 * branches side by side, the per-point lists of each refractor layer, the velocities, the per-shot
 * layer data and the four pair indices. Every size is checked with ASSERT before the loop that
 * indexes by it. A size mismatch therefore ends the comparison before the shorter side is read
 * past its end. Value checks use EXPECT, so every differing field is reported in one run.
 */
#pragma once
// Comparing two refraction interpretations field by field, doubles bit for bit.

#include "project_test_support.h"
#include "refraction/model/refractiondata.h"

namespace projecttest {

inline void expectSameRefraction(const RefractionData& a, const RefractionData& b)
{
    // The loop below takes its bound from a alone, so b's sizes must match first; ASSERT returns
    // from this void function on a mismatch.
    ASSERT_EQ(a.phnt_A.size(), b.phnt_A.size());
    ASSERT_EQ(a.phnt_R.size(), b.phnt_R.size());
    for (std::size_t k = 0; k < a.phnt_A.size(); ++k)
        for (const auto& [x, y] : {std::pair{&a.phnt_A[k], &b.phnt_A[k]}, std::pair{&a.phnt_R[k], &b.phnt_R[k]}}) {
            ASSERT_EQ(x->pos.size(), y->pos.size());
            for (std::size_t i = 0; i < x->pos.size(); ++i)
                expectSamePosition(x->pos[i], y->pos[i], "branch point");
            EXPECT_TRUE(sameList(x->time, y->time, "time"));
            // a, b and TAB are packed into three-element lists so one sameList call reports the
            // fitted line under a single label.
            EXPECT_TRUE(sameList({x->a, x->b, x->TAB}, {y->a, y->b, y->TAB}, "line"));
        }
    ASSERT_EQ(a.refractData.cData.size(), b.refractData.cData.size());
    for (std::size_t k = 0; k < a.refractData.cData.size(); ++k) {
        const RefractorLayer &x = a.refractData.cData[k], &y = b.refractData.cData[k];
        EXPECT_TRUE(sameList(x.z, y.z, "z"));
        EXPECT_TRUE(sameList(x.tG, y.tG, "tG"));
        EXPECT_TRUE(sameList(x.tV, y.tV, "tV"));
        ASSERT_EQ(x.tGs.size(), y.tGs.size());
        ASSERT_EQ(x.tVs.size(), y.tVs.size());
        for (std::size_t c = 0; c < x.tGs.size(); ++c)
            EXPECT_TRUE(sameList(x.tGs[c], y.tGs[c], "tGs"));
        for (std::size_t c = 0; c < x.tVs.size(); ++c)
            EXPECT_TRUE(sameList(x.tVs[c], y.tVs[c], "tVs"));
    }
    // v1 is a single value, wrapped in a braced list to reuse the same list comparison.
    EXPECT_TRUE(sameList({a.refractData.v1}, {b.refractData.v1}, "v1"));
    EXPECT_TRUE(sameList(a.refractData.v2, b.refractData.v2, "v2"));
    EXPECT_TRUE(sameList(a.refractData.v3, b.refractData.v3, "v3"));
    ASSERT_EQ(a.ttLayer.size(), b.ttLayer.size());
    for (std::size_t s = 0; s < a.ttLayer.size(); ++s) {
        EXPECT_EQ(a.ttLayer[s].shotID, b.ttLayer[s].shotID);
        EXPECT_EQ(a.ttLayer[s].layer, b.ttLayer[s].layer);
        EXPECT_TRUE(sameList(a.ttLayer[s].trasla, b.ttLayer[s].trasla, "trasla"));
        EXPECT_EQ(a.ttLayer[s].enabled, b.ttLayer[s].enabled);
    }
    EXPECT_EQ(a.indexA, b.indexA);
    EXPECT_EQ(a.indexR, b.indexR);
    EXPECT_EQ(a.indexA_3, b.indexA_3);
    EXPECT_EQ(a.indexR_3, b.indexR_3);
}

}  // namespace projecttest

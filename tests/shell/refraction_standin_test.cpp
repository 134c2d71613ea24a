/*
 * Checks RefractionData against a TomoDocument: a fresh object holds the document pointer, no
 * branches, each of its four indexes at -1 and two entries in refractData.cData, and
 * initFromDocument builds the two branch sets and one layer assignment per travel-time record.
 */
#include <gtest/gtest.h>

#include "document/tomodocument.h"
#include "refraction/refractiondata.h"

namespace {

TEST(RefractionDataStandIn, ConstructionState)
{
    TomoDocument doc;
    RefractionData data(&doc);
    EXPECT_EQ(data.document, &doc);
    EXPECT_TRUE(data.phnt_A.empty());
    EXPECT_TRUE(data.phnt_R.empty());
    for (int index : {data.indexA, data.indexR, data.indexA_3, data.indexR_3})
        EXPECT_EQ(index, -1);
    ASSERT_EQ(data.refractData.cData.size(), 2u);
    EXPECT_FALSE(data.hasRefractorResults());
}

TEST(RefractionDataStandIn, InitFromDocumentBuildsBranchesAndAssignments)
{
    TomoDocument doc;
    // Two spreads whose x values are 10, 0, 5 and 5, 15; the geophone at 5 m sits in both.
    doc.goephonesStringSet = {{{10.0, 1.0}, {0.0, 2.0}, {5.0, 3.0}}, {{5.0, 3.0}, {15.0, 4.0}}};
    TravelTimeRecord first, second, empty;
    first.indexStesa = 0;
    first.ttMisurati = {0.01, 0.02, 0.03};
    second.indexStesa = 1;
    second.ttMisurati = {0.0, 0.04};
    empty.indexStesa = 1;
    doc.ttArray = {first, second, empty};

    RefractionData data(&doc);
    data.ttLayer.resize(7);  // earlier assignments are dropped
    data.initFromDocument();
    // Both phnt_A and phnt_R hold two branches, and each branch takes the distinct x values of all
    // spreads in rising order, 0, 5, 10, 15, with the shared 5 kept once.
    ASSERT_EQ(data.phnt_A.size(), 2u);
    ASSERT_EQ(data.phnt_R.size(), 2u);
    for (const auto* branches : {&data.phnt_A, &data.phnt_R})
        for (const PhantomBranch& branch : *branches) {
            ASSERT_EQ(branch.pos.size(), 4u);
            EXPECT_EQ(branch.pos[0].x, 0.0);
            EXPECT_EQ(branch.pos[1].x, 5.0);
            EXPECT_EQ(branch.pos[2].x, 10.0);
            EXPECT_EQ(branch.pos[3].x, 15.0);
            EXPECT_EQ(branch.time, std::vector<double>(4, -99.9));
        }
    // One assignment per travel-time record, three, whatever size ttLayer had before the call.
    ASSERT_EQ(data.ttLayer.size(), 3u);
    EXPECT_EQ(data.ttLayer[1].shotID, 1u);
    EXPECT_EQ(data.ttLayer[1].layer, std::vector<int>({0, 0}));
    EXPECT_EQ(data.ttLayer[1].trasla, std::vector<double>({0.0, 0.0}));
    EXPECT_TRUE(data.ttLayer[2].layer.empty());
}

} // namespace

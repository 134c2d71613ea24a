// Phantoming and the reciprocal time on small hand-made surveys.
#include <gtest/gtest.h>

#include <cmath>

#include "document/tomodocument.h"
#include "refraction/model/phantoming.h"
#include "refraction/model/refraction_messages.h"
#include "refraction/model/refractiondata.h"

namespace {

struct ShotRow {
    double x;
    std::vector<double> ms; // picks in ms, one per receiver
    std::vector<int> codes;
};

// One spread at 0, 10, ..., 40 m; picks given in ms.
struct SmallSurvey {
    TomoDocument doc;
    RefractionData data{&doc};

    explicit SmallSurvey(const std::vector<ShotRow>& shots, std::vector<double> receivers = {0, 10, 20, 30, 40})
    {
        GeophoneString spread;
        for (double x : receivers)
            spread.push_back({x, 0.0});
        doc.goephonesStringSet = {spread};
        for (const ShotRow& s : shots) {
            TravelTimeRecord record;
            record.indexStesa = 0;
            record.shotPos2d = {s.x, 0.0};
            for (double ms : s.ms)
                record.ttMisurati.push_back(ms / 1000.0);
            doc.ttArray.push_back(record);
        }
        data.initFromDocument();
        for (size_t j = 0; j < shots.size(); ++j)
            data.ttLayer[j].layer = shots[j].codes;
    }
    double forwardMs(size_t i) const { return data.phnt_A[0].time.at(i) * 1000.0; }
    double reverseMs(size_t i) const { return data.phnt_R[0].time.at(i) * 1000.0; }
};

// Direct shot A at -10 m on the line t = 6 ms + 0.2 ms/m x; reverse shot R at
// 50 m; two interior shots whose shifted picks land on x = 30 m at 10 and 14 ms.
std::vector<ShotRow> mergeSurvey()
{
    return {
        {-10.0, {6, 8, 10, 12, 14}, {2, 2, 2, 2, 2}},
        {5.0, {1, 3, 5, 10, 16}, {0, 0, 0, 2, 2}},
        {15.0, {4, 2, 5, 14, 12}, {0, 0, 0, 2, 2}},
        {50.0, {20, 18, 16, 14, 12}, {2, 2, 2, 2, 2}},
    };
}

TEST(Phantoming, ShiftedPicksMergeAsARunningPairwiseMean)
{
    SmallSurvey s(mergeSurvey());
    RefractionMessages messages;
    ASSERT_TRUE(phantomLayer(s.data, 2, 0, 3, messages)) << messages.failure.toStdString();
    EXPECT_TRUE(messages.warnings.isEmpty());
    // x = 30: the direct pick 12 ms, then (12 + 10) / 2 = 11, then (11 + 14) / 2.
    EXPECT_NEAR(s.forwardMs(3), 12.5, 1e-9);
    EXPECT_NEAR(s.forwardMs(4), 13.5, 1e-9);  // 14, then 16, then 12
    EXPECT_NEAR(s.forwardMs(0), 6.0, 1e-9);
    EXPECT_NEAR(s.data.phnt_A[0].a, 0.0002, 1e-15);
    EXPECT_NEAR(s.data.phnt_A[0].b, 0.006, 1e-15);
    // Shift of each interior shot: the mean offset of its picks from A's line,
    // written for every receiver coded 2 beyond it.
    EXPECT_NEAR(s.data.ttLayer[1].trasla[3], 0.0, 1e-15);
    EXPECT_NEAR(s.data.ttLayer[2].trasla[4], 0.0, 1e-15);
    EXPECT_EQ(s.data.ttLayer[1].trasla[0], 0.0);  // not coded: untouched
    EXPECT_TRUE(s.data.hasLayer(0));
    EXPECT_FALSE(s.data.hasLayer(1));

    // tAB: the larger of A's line at R (16 ms) and R's line (20 - 0.2 x ms) at A.
    EXPECT_NEAR(reciprocalTime(s.data, 2, 0, 3), 0.022, 1e-12);
    EXPECT_NEAR(s.data.phnt_A[0].TAB, 0.016, 1e-12);
    EXPECT_NEAR(s.data.phnt_R[0].TAB, 0.022, 1e-12);
}

// A forward branch without other shots: the direct shot's picks where it has
// them, its line everywhere else, points before the shot included.
TEST(Phantoming, BranchWithoutOtherShotsIsTheDirectShotAndItsLine)
{
    SmallSurvey s({
        {15.0, {50, 50, 9, 10.5, 13}, {2, 2, 2, 2, 2}}, // receivers before A are not on its forward side
        {45.0, {20, 18, 16, 14, 12}, {2, 2, 2, 2, 2}},
    });
    RefractionMessages messages;
    ASSERT_TRUE(phantomLayer(s.data, 2, 0, 1, messages));
    double a = s.data.phnt_A[0].a, b = s.data.phnt_A[0].b;
    EXPECT_NEAR(s.forwardMs(0), (a * 0.0 + b) * 1000.0, 1e-12);
    EXPECT_NEAR(s.forwardMs(1), (a * 10.0 + b) * 1000.0, 1e-12);
    EXPECT_NEAR(s.forwardMs(2), 9.0, 1e-12);
    EXPECT_NEAR(s.forwardMs(3), 10.5, 1e-12);
    EXPECT_NEAR(s.forwardMs(4), 13.0, 1e-12);
    // The reverse branch of R at 45 m: all receivers lie before it.
    // Shot A's picks before it (50 ms at 0 and 10 m) are shifted onto R's line
    // by their mean offset, -31 ms, and merged with R's own picks.
    EXPECT_NEAR(s.data.ttLayer[0].trasla[0], -0.031, 1e-15);
    EXPECT_NEAR(s.data.ttLayer[0].trasla[1], -0.031, 1e-15);
    EXPECT_NEAR(s.reverseMs(0), (19.0 + 20.0) / 2.0, 1e-9);
    EXPECT_NEAR(s.reverseMs(1), (19.0 + 18.0) / 2.0, 1e-9);
    EXPECT_NEAR(s.reverseMs(4), 12.0, 1e-12);
}

// The document marks missing picks with 0, failed ones with -2 and rejected
// ones with -99: none is a time, wherever it stands.
TEST(Phantoming, MissingPicksAreNeverUsed)
{
    for (double missing : {0.0, -2.0, -99.0, double(NAN)}) {
        SCOPED_TRACE(missing);
        std::vector<ShotRow> shots = mergeSurvey();
        shots[0].ms[3] = missing * 1000.0;  // the direct pick at 30 m
        shots[1].ms[4] = missing * 1000.0;  // one of two picks of shot 1
        shots[2].ms[3] = shots[2].ms[4] = missing * 1000.0; // shot 2 has no pick left beyond it
        SmallSurvey s(shots);
        s.data.ttLayer[2].trasla.assign(5, 0.5);
        RefractionMessages messages;
        ASSERT_TRUE(phantomLayer(s.data, 2, 0, 3, messages));
        // A's line through its four remaining picks is still t = 6 + 0.2 x ms.
        EXPECT_NEAR(s.data.phnt_A[0].a, 0.0002, 1e-15);
        EXPECT_NEAR(s.data.phnt_A[0].b, 0.006, 1e-15);
        // Shot 1's shift comes from its pick at 30 m alone (10 ms against 12):
        // its shifted time there lies on the line; its missing pick adds nothing.
        EXPECT_NEAR(s.data.ttLayer[1].trasla[3], 0.002, 1e-15);
        EXPECT_NEAR(s.forwardMs(3), 12.0, 1e-9);
        EXPECT_NEAR(s.forwardMs(4), 14.0, 1e-9);
        // Shot 2 has no offset from the line: no shift written, nothing merged.
        EXPECT_EQ(s.data.ttLayer[2].trasla, std::vector<double>(5, 0.5));
        for (double t : s.data.phnt_A[0].time)
            EXPECT_TRUE(std::isfinite(t) && t > 0.0);
    }
}

// The reference line needs two picks of the refractor at distinct x on the
// shot's side, and an enabled shot; otherwise phantoming fails by name and
// leaves no time behind.
TEST(Phantoming, UndefinedReferenceLineFailsWithoutTimes)
{
    struct Case {
        const char* what;
        void (*damage)(SmallSurvey&);
        const char* named; // text the failure must hold
    };
    const Case cases[] = {
        {"direct shot disabled", [](SmallSurvey& s) { s.data.ttLayer[0].enabled = false; }, "ID 0 (X: -10 m)"},
        {"reverse shot disabled", [](SmallSurvey& s) { s.data.ttLayer[3].enabled = false; }, "ID 3 (X: 50 m)"},
        {"one forward pick of the refractor",
         [](SmallSurvey& s) { s.data.ttLayer[0].layer = {1, 1, 1, 1, 2}; }, "ID 0 (X: -10 m)"},
        {"forward picks missing",
         [](SmallSurvey& s) { s.doc.ttArray[0].ttMisurati = {0.0, -2.0, -99.0, 0.0, 0.014}; }, "ID 0 (X: -10 m)"},
        {"reverse picks at one x",
         [](SmallSurvey& s) {
             s.doc.goephonesStringSet[0][3].x = 40.0;
             s.data.ttLayer[3].layer = {0, 0, 0, 2, 2};
         },
         "ID 3 (X: 50 m)"},
        {"reverse shot without spread", [](SmallSurvey& s) { s.doc.ttArray[3].indexStesa = -1; }, "ID 3 (X: 50 m)"},
    };
    for (const Case& c : cases) {
        SmallSurvey s(mergeSurvey());
        s.data.phnt_A[0].time.assign(5, 0.01);  // from an earlier build
        c.damage(s);
        RefractionMessages messages;
        EXPECT_FALSE(phantomLayer(s.data, 2, 0, 3, messages)) << c.what;
        EXPECT_TRUE(messages.failure.contains("Refractor 1")) << c.what << ": " << messages.failure.toStdString();
        EXPECT_TRUE(messages.failure.contains(c.named)) << c.what << ": " << messages.failure.toStdString();
        EXPECT_EQ(s.data.phnt_A[0].time, std::vector<double>(5, -99.9)) << c.what;
        EXPECT_EQ(s.data.phnt_R[0].time, std::vector<double>(5, -99.9)) << c.what;
        EXPECT_FALSE(s.data.hasLayer(0)) << c.what;
        EXPECT_EQ(reciprocalTime(s.data, 2, 0, 3), 0.0) << c.what;
    }

    SmallSurvey s(mergeSurvey());
    for (int stray : {-1, 4}) {
        RefractionMessages messages;
        EXPECT_FALSE(phantomLayer(s.data, 2, stray, 3, messages));
        EXPECT_TRUE(messages.failure.contains(QString("index %1 ").arg(stray))) << messages.failure.toStdString();
    }
    RefractionMessages messages;
    EXPECT_FALSE(phantomLayer(s.data, 3, 0, 3, messages));  // nothing is coded 3
    EXPECT_TRUE(messages.failure.contains("Refractor 2")) << messages.failure.toStdString();
}

// Running phantoming twice with the same codes and pair gives the same
// branches, and the other refractor's branches are not touched.
TEST(Phantoming, RepeatableAndLimitedToItsRefractor)
{
    SmallSurvey s(mergeSurvey());
    s.data.phnt_A[1].time.assign(5, 0.042);
    RefractionMessages messages;
    ASSERT_TRUE(phantomLayer(s.data, 2, 0, 3, messages));
    const std::vector<double> forward = s.data.phnt_A[0].time, reverse = s.data.phnt_R[0].time;
    ASSERT_TRUE(phantomLayer(s.data, 2, 0, 3, messages));
    EXPECT_EQ(s.data.phnt_A[0].time, forward);
    EXPECT_EQ(s.data.phnt_R[0].time, reverse);
    EXPECT_EQ(s.data.phnt_A[1].time, std::vector<double>(5, 0.042));
}

} // namespace

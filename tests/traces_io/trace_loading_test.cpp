#include <gtest/gtest.h>

#include <QStringList>
#include <climits>
#include <filesystem>

#include "document/tomodocument.h"
#include "document/text_helpers.h"
#include "seg2_builder.h"

namespace {

std::string scratch(const std::string& name)
{
    const std::string dir = std::string(MORVELIAN_TEST_TMP) + "/loading";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

// A SEG-2 shot: one trace per receiver x (elevation z), source at sourceX.
std::string writeShot(const std::string& name, const std::vector<double>& receivers, double sourceX,
                      double receiverZ = 0.0, const std::string& interval = "0.0005")
{
    std::vector<Seg2TraceRecipe> traces;
    for (std::size_t r = 0; r < receivers.size(); ++r) {
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = 2;
        t.data = floatBytes({float(r), float(sourceX)});
        t.strings = {"SAMPLE_INTERVAL " + interval, "RECEIVER_LOCATION " + formatDouble(receivers[r]) + " " +
                                                        formatDouble(receiverZ),
                     "SOURCE_LOCATION " + formatDouble(sourceX)};
        traces.push_back(t);
    }
    return writeBytes(scratch(name), buildSeg2(traces));
}

}  // namespace

TEST(TraceLoading, ReaderChosenBySuffix)
{
    struct Case {
        const char* name;
        int result;
    };
    const std::vector<Case> cases = {
        {"shot1.SG2", 0}, {"shot1.seg2", 0}, {"shot1.Dat", 0}, {"shot1.seg2.bak", 3}, {"shot1", 3}, {"shot1.xyz", 3},
    };
    for (const Case& c : cases) {
        const std::string path = writeShot(c.name, {0, 3}, -1.5);
        TomoDocument doc;
        EXPECT_EQ(doc.loadSeismicFile(path), c.result) << c.name;
        EXPECT_EQ(doc.traceSets.size(), c.result == 0 ? 1u : 0u) << c.name;
    }
    TomoDocument doc;
    EXPECT_EQ(doc.loadSeismicFile(scratch("missing.sgy")), 1);
    EXPECT_TRUE(doc.traceSets.empty());
}

TEST(TraceLoading, TracesOfASingleComponentShot)
{
    TomoDocument doc;
    const std::string path = writeShot("single.sg2", {0, 3, 6}, 7.5, 101.25);
    ASSERT_EQ(doc.loadSeismicFile(path), 0);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    const TraceSet& set = doc.traceSets[0];
    EXPECT_EQ(set.filename, path);
    EXPECT_TRUE(set.filename_DX.empty());
    EXPECT_FALSE(set.hasFiltered);
    ASSERT_EQ(set.traceSet.size(), 3u);
    const SeismicTrace& t = set.traceSet[2];
    EXPECT_EQ(t.waveType, 3);
    EXPECT_EQ(t.samples, (std::vector<double>{2, 7.5}));
    EXPECT_TRUE(t.samplesDX.empty());
    EXPECT_TRUE(t.filtered.empty());
    EXPECT_DOUBLE_EQ(t.sampleInterval, 0.0005);
    EXPECT_DOUBLE_EQ(t.receiverX, 6.0);
    EXPECT_DOUBLE_EQ(t.receiverZ, 101.25);
    EXPECT_DOUBLE_EQ(t.sourceX, 7.5);
    EXPECT_TRUE(doc.ttArray.empty());
}

TEST(TraceLoading, ListStopsAtTheFirstFailure)
{
    const QStringList files = {QString::fromStdString(writeShot("a.dat", {0, 3}, 0)),
                               QString::fromStdString(writeShot("b.xyz", {0, 3}, 0)),
                               QString::fromStdString(writeShot("c.dat", {0, 3}, 0))};
    TomoDocument doc;
    EXPECT_EQ(doc.loadSeismicFiles(files), 3);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    EXPECT_EQ(doc.traceSets[0].filename, files[0].toStdString());

    TomoDocument broken;
    const QStringList withMissing = {files[0], QString::fromStdString(scratch("gone.sg2")), files[2]};
    EXPECT_EQ(broken.loadSeismicFiles(withMissing), 1);
    EXPECT_EQ(broken.traceSets.size(), 1u);
}

TEST(TraceLoading, FileWithoutTracesGivesAnEmptySet)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFile(writeBytes(scratch("empty.sg2"), buildSeg2({}))), 0);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    EXPECT_TRUE(doc.traceSets[0].traceSet.empty());
}

TEST(SWavePair, CommonFieldsAreKeptAndDifferentOnesUnset)
{
    const std::string dx = writeShot("pair_dx.sg2", {0, 3, 6, 9}, 4.5, 2.0);
    const std::string sx = writeShot("pair_sx.sg2", {0, 3, 6, 9.5}, 4.5, 3.0);
    TomoDocument doc;
    ASSERT_EQ(doc.loadSWavePair(dx, sx, kUnsetDouble, 0.0, INT_MAX), 0);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    EXPECT_TRUE(doc.ttArray.empty()) << "no spread given: no shot";
    const TraceSet& set = doc.traceSets[0];
    EXPECT_TRUE(set.filename.empty());
    EXPECT_EQ(set.filename_DX, dx);
    EXPECT_EQ(set.filename_SX, sx);
    ASSERT_EQ(set.traceSet.size(), 4u);
    const SeismicTrace& t1 = set.traceSet[1];
    EXPECT_EQ(t1.waveType, 2);
    EXPECT_TRUE(t1.samples.empty());
    EXPECT_EQ(t1.samplesDX, (std::vector<double>{1, 4.5}));
    EXPECT_EQ(t1.samplesSX, (std::vector<double>{1, 4.5}));
    EXPECT_DOUBLE_EQ(t1.receiverX, 3.0);
    EXPECT_DOUBLE_EQ(t1.receiverZ, 2.0);
    EXPECT_DOUBLE_EQ(t1.sourceX, 4.5);
    EXPECT_DOUBLE_EQ(t1.sampleInterval, 0.0005);
    const SeismicTrace& t3 = set.traceSet[3];
    EXPECT_EQ(t3.receiverX, kUnsetDouble);
    EXPECT_EQ(t3.receiverZ, 0.0);
}

TEST(SWavePair, GivenShotPositionAndSpread)
{
    const std::string dx = writeShot("pos_dx.sg2", {0, 3, 6}, 4.5);
    const std::string sx = writeShot("pos_sx.sg2", {0, 3, 6}, 4.5, 0.0);
    TomoDocument doc;
    doc.traceSets.resize(2);
    doc.goephonesStringSet = {GeophoneString(3), GeophoneString(5)};
    ASSERT_EQ(doc.loadSWavePair(dx, sx, 10.0, 1.5, 1), 0);
    ASSERT_EQ(doc.traceSets.size(), 3u);
    for (const SeismicTrace& t : doc.traceSets[2].traceSet) {
        EXPECT_DOUBLE_EQ(t.sourceX, 10.0);
        EXPECT_DOUBLE_EQ(t.sampleInterval, 0.0005);
    }
    ASSERT_EQ(doc.ttArray.size(), 1u);
    EXPECT_EQ(doc.ttArray[0].indexStesa, 1);
    EXPECT_EQ(doc.ttArray[0].traceSetID, 2);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].shotPos2d.x, 10.0);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].shotPos2d.z, 1.5);
    EXPECT_EQ(doc.ttArray[0].ttMisurati, std::vector<double>(5, 0.0));
    EXPECT_EQ(doc.ttArray[0].ttCalcolati, std::vector<double>(5, 0.0));
}

TEST(SWavePair, FailuresAppendNothing)
{
    const std::string dx = writeShot("fail_dx.sg2", {0, 3, 6}, 4.5);
    const std::string sx = writeShot("fail_sx.sg2", {0, 3, 6}, 4.5);
    const std::string shortSx = writeShot("fail_short_sx.sg2", {0, 3}, 4.5);
    struct Case {
        const char* name;
        std::string dx, sx;
        int spread;
    };
    const std::vector<Case> cases = {
        {"spread index past the spreads", dx, sx, 1},
        {"negative spread index", dx, sx, -1},
        {"missing DX file", scratch("none_dx.sg2"), sx, 0},
        {"missing SX file", dx, scratch("none_sx.sg2"), 0},
        {"SX file with fewer traces", dx, shortSx, 0},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        doc.goephonesStringSet = {GeophoneString(3)};
        EXPECT_EQ(doc.loadSWavePair(c.dx, c.sx, 1.0, 0.0, c.spread), 1) << c.name;
        EXPECT_TRUE(doc.traceSets.empty()) << c.name;
        EXPECT_TRUE(doc.ttArray.empty()) << c.name;
    }
}

// The trace views divide by the interval: a pair follows the rule of
// single-component files, and two files that disagree name both values.
TEST(SWavePair, SampleIntervalMustBeUsableAndShared)
{
    const std::string good = writeShot("dt_good.sg2", {0, 3}, 4.5);
    struct Case {
        const char* name;
        std::string dx, sx;
        const char* reason;
    };
    const auto shot = [](const std::string& name, const std::string& interval) {
        return writeShot(name, {0, 3}, 4.5, 0.0, interval);
    };
    const std::vector<Case> cases = {
        {"zero", shot("dt_zero.sg2", "0"), good, "trace 1: SAMPLE_INTERVAL 0 is not positive"},
        {"negative", good, shot("dt_negative.sg2", "-0.0025"), "trace 1: SAMPLE_INTERVAL -0.0025 is not positive"},
        {"beyond the doubles", shot("dt_huge.sg2", "1.8e308"), good,
         "trace 1: SAMPLE_INTERVAL 1.8e308 is beyond the range of numbers"},
        {"largest double (unset)", shot("dt_unset.sg2", "1.7976931348623157e308"), good,
         "trace 1: SAMPLE_INTERVAL 1.7976931348623157e308 is no sample interval a survey records"},
        {"no number", good, shot("dt_word.sg2", "abc"), "trace 1 gives no sample interval"},
        {"disagreeing", good, shot("dt_other.sg2", "0.00025"),
         "trace 1: the DX file gives a sample interval of 5e-04 s, the SX file 0.00025 s"},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        std::string reason;
        EXPECT_EQ(doc.loadSWavePair(c.dx, c.sx, kUnsetDouble, 0.0, INT_MAX, &reason), 1) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_TRUE(doc.traceSets.empty()) << c.name;
    }
}

TEST(GeometryFromHeaders, SpreadsSharedByReceiverPositions)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFile(writeShot("g1.sg2", {0, 3, 6}, -1.5, 100.0)), 0);
    ASSERT_EQ(doc.loadSeismicFile(writeShot("g2.sg2", {0, 3, 6}, 7.5, 200.0)), 0);
    ASSERT_EQ(doc.loadSeismicFile(writeShot("g3.sg2", {1, 4, 7}, 9.0)), 0);
    ASSERT_EQ(doc.loadSeismicFile(writeShot("g4.sg2", {0, 3, 6}, 20.0)), 0);
    doc.buildShotsFromHeaders();
    ASSERT_EQ(doc.goephonesStringSet.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.goephonesStringSet[0][2].z, 100.0) << "elevations of the first file";
    EXPECT_DOUBLE_EQ(doc.goephonesStringSet[1][0].x, 1.0);
    ASSERT_EQ(doc.ttArray.size(), 4u);
    ASSERT_EQ(doc.att_array.size(), 4u);
    const int spreads[4] = {0, 0, 1, 0};
    const double sources[4] = {-1.5, 7.5, 9.0, 20.0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(doc.ttArray[k].indexStesa, spreads[k]);
        EXPECT_EQ(doc.ttArray[k].traceSetID, k);
        EXPECT_DOUBLE_EQ(doc.ttArray[k].shotPos2d.x, sources[k]);
        EXPECT_EQ(doc.ttArray[k].ttMisurati.size(), 3u);
        EXPECT_EQ(doc.att_array[k].indexStesa, spreads[k]);
        EXPECT_EQ(doc.att_array[k].traceSetID, k);
        EXPECT_DOUBLE_EQ(doc.att_array[k].shotPos2d.x, sources[k]);
        EXPECT_EQ(doc.att_array[k].sampling_window, std::vector<double>(3, 25.0));
        EXPECT_EQ(doc.att_array[k].measured_amplitude, std::vector<double>(3, -2.0));
        EXPECT_EQ(doc.att_array[k].freqs, std::vector<double>(3, 50.0));
    }
}

TEST(GeometryFromHeaders, LastTraceGivesTheSource)
{
    TomoDocument doc;
    TraceSet set;
    for (double sx : {1.0, 2.0, 3.5}) {
        SeismicTrace t;
        t.sourceX = sx;
        t.sourceZ = sx * 10;
        t.receiverX = sx;
        set.traceSet.push_back(t);
    }
    doc.traceSets.push_back(set);
    doc.buildShotsFromHeaders();
    EXPECT_DOUBLE_EQ(doc.ttArray[0].shotPos2d.x, 3.5);
    EXPECT_DOUBLE_EQ(doc.ttArray[0].shotPos2d.z, 35.0);
}

TEST(GeometryFromHeaders, EmptyTraceSetsDoNotBreakTheDocument)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFile(writeBytes(scratch("none.sg2"), buildSeg2({}))), 0);
    doc.buildShotsFromHeaders();
    ASSERT_EQ(doc.ttArray.size(), 1u);
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    EXPECT_TRUE(doc.goephonesStringSet[0].empty());
    EXPECT_EQ(doc.ttArray[0].indexStesa, 0);
    EXPECT_TRUE(doc.ttArray[0].ttMisurati.empty());
    EXPECT_DOUBLE_EQ(doc.ttArray[0].shotPos2d.x, 0.0);
    EXPECT_TRUE(doc.att_array[0].measured_amplitude.empty());
    // The document's queries cope with a shot without receivers.
    EXPECT_FALSE(doc.hasTravelTimes());
    EXPECT_FALSE(doc.hasEnoughTravelTimes());
    EXPECT_FALSE(doc.hasGeometry());
    TomoDocument copy = doc;
    copy.resetDocument();

    TomoDocument nothing;
    nothing.buildShotsFromHeaders();
    EXPECT_TRUE(nothing.goephonesStringSet.empty());
    EXPECT_TRUE(nothing.ttArray.empty());
    EXPECT_TRUE(nothing.att_array.empty());
}

TEST(TraceLoading, Seg2TracesWithoutAUsableSampleIntervalAreRefused)
{
    for (const char* interval : {"0", "-0.001", "nan", "abc", "1e999"}) {
        const std::string path = writeShot(std::string("interval_") + interval + ".sg2", {0, 3}, 1.0, 0.0, interval);
        TomoDocument doc;
        doc.traceSets.resize(1);
        EXPECT_EQ(doc.loadSeismicFile(path), 1) << interval;
        EXPECT_EQ(doc.traceSets.size(), 1u) << "nothing appended for " << interval;
    }
}

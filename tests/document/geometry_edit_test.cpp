// Writing an edited geometry back: attenuation records follow the shots, and
// the document says whether shots or spreads changed.
#include <gtest/gtest.h>

#include "document/geometry_edit.h"
#include "document/tomodocument.h"

namespace {

// Builds a shot on the given spread and trace set at (x, 0) with `picks` measured times of 0; the
// added shot in the first test keeps the default two picks, and its fresh record is expected to
// hold two amplitudes.
TravelTimeRecord shot(int spread, int traceSet, double x, std::size_t picks = 2)
{
    TravelTimeRecord record;
    record.indexStesa = spread;
    record.traceSetID = traceSet;
    record.shotPos2d = {x, 0.0};
    record.ttMisurati.assign(picks, 0.0);
    return record;
}

// Builds a record whose two amplitudes both equal `amplitude`; with withReceivers its receivers
// are spread 0's two positions, otherwise the list stays empty, so the tests can see whether
// receivers were refreshed or left absent.
AttenuationRecord measured(double amplitude, bool withReceivers)
{
    AttenuationRecord record(2, nullptr);
    record.measured_amplitude = {amplitude, amplitude};
    if (withReceivers)
        record.receivers = {{0, 0}, {1, 0}};
    return record;
}

}  // namespace

TEST(GeometryEdit, AttenuationRecordsFollowTheShots)
{
    // Spread 0 lies at x 0 and 1, spread 1 at x 5 and 6; a receiver x of 5 therefore shows a
    // record took its receivers from spread 1.
    const std::vector<GeophoneString> spreads = {{{0, 0}, {1, 0}}, {{5, 1}, {6, 1}}};
    // The three old records carry amplitudes 10, 20 and 30, so each output record shows which old
    // one it came from; the middle one has no receivers.
    const std::vector<AttenuationRecord> before = {measured(10, true), measured(20, false), measured(30, true)};
    // Shot 1 removed, shot 2 moved to spread 1 and x 9, one shot added.
    const std::vector<TravelTimeRecord> shots = {shot(0, 0, 0.5), shot(1, 1, 9), shot(1, 2, 4, 2)};
    // Origins give, for each new shot, its old index: new 0 was old 0, new 1 was old 2, and -1
    // marks a shot with no past, so old record 1 (amplitude 20) is dropped.
    const auto after = alignAttenuationRecords(before, {0, 2, -1}, shots, spreads, nullptr);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].measured_amplitude[0], 10);
    EXPECT_EQ(after[1].measured_amplitude[0], 30);  // the record of the shot, not of its old place
    // Spread, trace set and position come from the new shot, while the amplitudes stay those of
    // the old record.
    EXPECT_EQ(after[1].indexStesa, 1);
    EXPECT_EQ(after[1].traceSetID, 1);
    EXPECT_EQ(after[1].shotPos2d.x, 9);
    EXPECT_EQ(after[1].receivers[0].x, 5);  // refreshed from its new spread
    EXPECT_EQ(after[2].measured_amplitude, std::vector<double>(2, -2.0));  // fresh
    EXPECT_EQ(after[2].traceSetID, 2);
    // A fresh record gets no receivers, although its shot sits on spread 1.
    EXPECT_TRUE(after[2].receivers.empty());

    // Records without receivers keep none; no records before, none after.
    EXPECT_TRUE(alignAttenuationRecords({measured(1, false)}, {0}, {shot(1, 0, 0)}, spreads, nullptr)[0]
                    .receivers.empty());
    // With no records before, the result is empty even though the origins hold a -1, so no fresh
    // record is made here.
    EXPECT_TRUE(alignAttenuationRecords({}, {0, -1}, shots, spreads, nullptr).empty());
}

TEST(GeometryEdit, ApplyReportsWhetherShotsOrSpreadsChanged)
{
    // One spread with two receivers, two shots on it, two trace sets and one attenuation record
    // for each shot.
    TomoDocument doc;
    doc.goephonesStringSet = {{{0, 0}, {1, 0}}};
    doc.ttArray = {shot(0, 0, 0.5), shot(0, 1, 1.5)};
    doc.traceSets.resize(2);
    doc.att_array = {measured(1, false), measured(2, false)};

    // Handing back the document's own spreads, sets and shots with identity origins reports false:
    // nothing changed.
    EXPECT_FALSE(applyGeometryEdit(doc, doc.goephonesStringSet, doc.traceSets, doc.ttArray, {0, 1}));
    auto spreads = doc.goephonesStringSet;
    spreads[0][1].z = 0.25;
    // Moving one receiver's z counts as a spread change; the edited spreads are written into the
    // document, as the next check shows.
    EXPECT_TRUE(applyGeometryEdit(doc, spreads, doc.traceSets, doc.ttArray, {0, 1}));
    EXPECT_EQ(doc.goephonesStringSet[0][1].z, 0.25);

    std::vector<TraceSet> sets(1);
    // Keeping only the second shot (origin 1) shrinks shots, sets and records to one, and the
    // record kept is old record 1 (amplitude 2): records are chosen by origin, not by position.
    EXPECT_TRUE(applyGeometryEdit(doc, doc.goephonesStringSet, sets, {doc.ttArray[1]}, {1}));
    ASSERT_EQ(doc.ttArray.size(), 1u);
    EXPECT_EQ(doc.traceSets.size(), 1u);
    ASSERT_EQ(doc.att_array.size(), 1u);
    EXPECT_EQ(doc.att_array[0].measured_amplitude[0], 2);
}

TEST(GeometryEdit, HeadersOnlyCopiesGiveBackTheSetsWithTheirSamples)
{
    // Three sets of two traces whose samples all equal the set index, so the samples returned show
    // which set they came from.
    std::vector<TraceSet> given(3);
    for (std::size_t s = 0; s < given.size(); ++s) {
        given[s].filename = "shot" + std::to_string(s);
        given[s].traceSet.resize(2);
        for (SeismicTrace& trace : given[s].traceSet) {
            trace.samples.assign(4, double(s));
            trace.filtered.assign(4, 1.0);
            trace.sourceX = double(s);
            trace.receiverX = 2.5;
            trace.waveType = 3;
        }
    }
    // The headers copy drops samples and filtered values but keeps the filename and every trace's
    // header fields.
    const TraceSet headers = traceSetHeaders(given[1]);
    EXPECT_EQ(headers.filename, "shot1");
    ASSERT_EQ(headers.traceSet.size(), 2u);
    EXPECT_TRUE(headers.traceSet[0].samples.empty());
    EXPECT_TRUE(headers.traceSet[0].filtered.empty());
    EXPECT_EQ(headers.traceSet[0].sourceX, 1.0);
    EXPECT_EQ(headers.traceSet[1].receiverX, 2.5);
    EXPECT_EQ(headers.traceSet[1].waveType, 3);

    // Shot 0 removed, shot 2 kept, one set read by the edit (origin -1).
    TraceSet added;
    added.filename = "added";
    added.traceSet.resize(1);
    added.traceSet[0].samples = {7.0};
    // An edited list as an edit returns it: header copies in a new order, plus one full set read
    // during the edit.
    std::vector<TraceSet> edited = {traceSetHeaders(given[2]), traceSetHeaders(given[1]), added};
    // Each set with origin k takes its samples from given[k]; a set with origin -1 is kept as
    // given, with its own samples.
    const std::vector<TraceSet> kept = keptTraceSets(given, edited, {2, 1, -1});
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].filename, "shot2");
    // All four samples equal 2.0, so position 0 got given[2]'s samples, not given[0]'s.
    EXPECT_EQ(kept[0].traceSet[1].samples, std::vector<double>(4, 2.0));
    EXPECT_EQ(kept[1].traceSet[0].samples, std::vector<double>(4, 1.0));
    EXPECT_EQ(kept[2].filename, "added");
    EXPECT_EQ(kept[2].traceSet[0].samples, std::vector<double>{7.0});
}

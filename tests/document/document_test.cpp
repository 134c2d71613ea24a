/*
 * Checks TomoDocument and its records without a window. It covers the defaults a fresh document
 * and each record type start from, the pick and geometry queries, and the accessors that throw
 * std::out_of_range. It also covers the georeference's point along its line, and how owned objects
 * behave when documents and OwnedPtr values are copied, moved, assigned and reset. Two helpers
 * build the smallest shot and spread the queries need: a shot on spread 0 with given measured
 * picks and as many zero computed times, and a spread of geophones at given x with zero elevation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "document/tomodocument.h"
#include "platform/splines.h"

namespace {

// The computed times match the picks in length and are all zero, so only the measured picks vary
// between cases.
TravelTimeRecord shotWithPicks(std::vector<double> picks)
{
    TravelTimeRecord r;
    r.indexStesa = 0;
    r.ttMisurati = std::move(picks);
    r.ttCalcolati.assign(r.ttMisurati.size(), 0.0);
    return r;
}

GeophoneString spreadAt(std::initializer_list<double> xs)
{
    GeophoneString g;
    for (double x : xs)
        g.push_back({x, 0.0});
    return g;
}

}  // namespace

TEST(Document, ConstructionDefaults)
{
    // The argument given here is what ends up in `logger`, checked next to be null.
    TomoDocument d(nullptr);
    EXPECT_EQ(d.logger, nullptr);
    EXPECT_FALSE(d.modified);
    EXPECT_FALSE(d.has_tomographic_info);
    EXPECT_FALSE(d.has_tomographic_attenuation);
    EXPECT_FALSE(d.geoCoord_isSet);
    EXPECT_FALSE(d.has_attenuation);
    EXPECT_FALSE(d.attenuation_enabled);
    EXPECT_FALSE(d.resetFromReference);
    EXPECT_EQ(d.xOffset, 0.0);
    EXPECT_EQ(d.minVelocity, 250.0);
    EXPECT_EQ(d.maxVelocity, 3500.0);
    EXPECT_EQ(d.relaxationFactor, 0.8);
    EXPECT_EQ(d.smoothingParameter, 4.0);
    EXPECT_EQ(d.Q_freq, -2.0);
    EXPECT_EQ(d.uncertainty, 2.0);
    EXPECT_EQ(d.samplingWindowMs, 15.0);
    EXPECT_EQ(d.RMSE_tomography, -1.0);
    EXPECT_EQ(d.RMSE_attenuation, -1.0);
    EXPECT_EQ(d.geoCoord.mEastFstGeoph, kUnsetDouble);
    EXPECT_EQ(d.geoCoord.mNorthLstGeoph, kUnsetDouble);
    EXPECT_EQ(d.geoCoord.CRS, -1);
    EXPECT_TRUE(d.ttArray.empty() && d.traceSets.empty() && d.att_array.empty() && d.goephonesStringSet.empty());
    EXPECT_TRUE(d.title.empty());
    EXPECT_EQ(d.grid, nullptr);
    EXPECT_EQ(d.referenceGrid, nullptr);
    EXPECT_EQ(d.topography, nullptr);
    EXPECT_EQ(d.coverageEnvelope, nullptr);
}

TEST(Document, RecordDefaults)
{
    SeismicTrace t;
    EXPECT_EQ(t.waveType, 4);
    EXPECT_EQ(t.sampleInterval, kUnsetDouble);
    EXPECT_EQ(t.sourceX, kUnsetDouble);
    EXPECT_EQ(t.receiverX, kUnsetDouble);
    EXPECT_EQ(t.delay, 0.0);
    RawTrace raw;
    EXPECT_EQ(raw.sourceX, 0.0);
    EXPECT_EQ(raw.sampleInterval, kUnsetDouble);
    TravelTimeRecord r;
    EXPECT_EQ(r.indexStesa, -1);
    EXPECT_EQ(r.traceSetID, -1);

    AttenuationRecord plain;
    EXPECT_EQ(plain.nearestTrace, -1);
    EXPECT_EQ(plain.nearestDistance, kUnsetDouble);
    EXPECT_TRUE(plain.measured_amplitude.empty());

    // Sized with 3, every per-trace vector has three entries, each with its own fill value.
    AttenuationRecord sized(3, nullptr);
    EXPECT_EQ(sized.sampling_window, std::vector<double>(3, 25.0));
    EXPECT_EQ(sized.measured_amplitude, std::vector<double>(3, -2.0));
    EXPECT_EQ(sized.computed_attenuation, std::vector<double>(3, 0.0));
    EXPECT_EQ(sized.attenuation, std::vector<double>(3, 0.0));
    EXPECT_EQ(sized.freqs, std::vector<double>(3, 50.0));
    EXPECT_EQ(sized.nearestAmplitude, kUnsetDouble);
}

TEST(Document, PickQueries)
{
    struct Case {
        const char* name;
        std::vector<std::vector<double>> shots;
        bool hasTimes;
        bool enough;
    };
    // A 0 pick counts as unpicked, while -2 and NaN count for hasTravelTimes. The cases expect
    // "enough" only above half the slots: 5 of 8 yes, 4 of 8 no, 2 of 3 yes, 1 of 3 no.
    const Case cases[] = {
        {"no shots", {}, false, false},
        {"never picked", {{0, 0, 0, 0}, {0, 0, 0, 0}}, false, false},
        {"5 of 8", {{0.01, 0.02, 0.03, 0}, {0.01, 0.02, 0, 0}}, true, true},
        {"4 of 8", {{0.01, 0.02, 0, 0}, {0.01, 0.02, 0, 0}}, true, false},
        {"all deleted", {{-2, -2, -2}}, true, true},
        {"NaN counts", {{NAN, 0, 0}}, true, false},
        {"odd slots", {{0.1, 0.1, 0}}, true, true},
    };
    for (const Case& c : cases) {
        TomoDocument d;
        for (const auto& picks : c.shots)
            d.ttArray.push_back(shotWithPicks(picks));
        EXPECT_EQ(d.hasTravelTimes(), c.hasTimes) << c.name;
        EXPECT_EQ(d.hasEnoughTravelTimes(), c.enough) << c.name;
    }
}

TEST(Document, HasGeometryNeedsTwoDistinctPositions)
{
    TomoDocument d;
    // Three geophones at the same x are one position, so there is still no geometry; the 7 in a
    // second spread makes two positions.
    EXPECT_FALSE(d.hasGeometry()) << "no spreads is no geometry";
    d.goephonesStringSet.push_back(spreadAt({5, 5, 5}));
    EXPECT_FALSE(d.hasGeometry());
    d.goephonesStringSet.push_back(spreadAt({7}));
    EXPECT_TRUE(d.hasGeometry());
    // One empty spread has no positions at all.
    d.goephonesStringSet = {GeophoneString{}};
    EXPECT_FALSE(d.hasGeometry());
}

TEST(Document, CheckedAccessThrowsAndLeavesTheDocumentUnchanged)
{
    TomoDocument d;
    d.ttArray.push_back(shotWithPicks({0, 0}));
    d.goephonesStringSet.push_back(spreadAt({0, 1}));
    EXPECT_NO_THROW(d.getTravelTimeRecord(0));
    EXPECT_THROW(d.getTravelTimeRecord(1), std::out_of_range);
    EXPECT_THROW(d.getGeophoneString(1), std::out_of_range);
    EXPECT_THROW(d.traceSet(0), std::out_of_range);
    EXPECT_THROW(d.attenuationRecord(0), std::out_of_range);
    TraceSet set;
    EXPECT_THROW(set.trace(0), std::out_of_range);
    try {
        d.getTravelTimeRecord(7);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }

    d.setPick(0, 1, 0.025);
    EXPECT_EQ(d.ttArray[0].ttMisurati[1], 0.025);
    // Slot 2 is past the two picks and shot 1 does not exist; after both throws the picks are
    // unchanged.
    EXPECT_THROW(d.setPick(0, 2, 1.0), std::out_of_range);
    EXPECT_THROW(d.setPick(1, 0, 1.0), std::out_of_range);
    EXPECT_EQ(d.ttArray[0].ttMisurati, (std::vector<double>{0, 0.025}));
}

TEST(Document, GeoreferenceAndPointAtDistance)
{
    TomoDocument d;
    // The line runs from (1000, 5000) to (1000, 5100), straight north, so 30 m along it gives
    // (1000, 5030).
    d.setGeoCoord(1000, 1000, 5000, 5100, 32633);
    EXPECT_TRUE(d.geoCoord_isSet);
    EXPECT_EQ(d.geoCoord.CRS, 32633);
    double e, n;
    d.geoCoord.pointAtDistance(30, e, n);  // due north
    EXPECT_DOUBLE_EQ(e, 1000);
    EXPECT_DOUBLE_EQ(n, 5030);

    GeoCoord diag;
    diag.mEastFstGeoph = 0;
    diag.mEastLstGeoph = 3;
    diag.mNorthFstGeoph = 0;
    diag.mNorthLstGeoph = -4;
    // Direction (3, -4) has length 5, so 10 m along it is twice that vector, (6, -8), which lies
    // past the last geophone.
    diag.pointAtDistance(10, e, n);
    EXPECT_NEAR(e, 6, 1e-12);
    EXPECT_NEAR(n, -8, 1e-12);

    GeoCoord point;
    point.mEastFstGeoph = point.mEastLstGeoph = 7;
    point.mNorthFstGeoph = point.mNorthLstGeoph = 9;
    // When first and last coincide, the expected point is that same point, whatever the distance.
    point.pointAtDistance(50, e, n);
    EXPECT_EQ(e, 7);
    EXPECT_EQ(n, 9);
}

// The copy/assign/reset cycle with owned splines; also run under valgrind.
TEST(DocumentOwnership, CopiesAreDeepAndResetReleases)
{
    TomoDocument d;
    d.topography.reset(new Splines::LinearSpline);
    d.topography->build(std::vector<double>{0, 10}, std::vector<double>{100, 110});
    d.coverageEnvelope.reset(new Splines::BesselSpline);
    d.coverageEnvelope->build(std::vector<double>{0, 5, 10}, std::vector<double>{1, 2, 1});

    TomoDocument copy(d);
    ASSERT_NE(copy.topography, nullptr);
    EXPECT_NE(copy.topography.get(), d.topography.get());
    // Rebuilding the original must not touch the copy: linear between 100 and 110, the copy still
    // gives 105 at x = 5.
    d.topography->build(std::vector<double>{0, 10}, std::vector<double>{0, 0});
    EXPECT_DOUBLE_EQ((*copy.topography)(5), 105);

    TomoDocument assigned;
    assigned = copy;
    // Self-assignment must leave the owned spline in place; the envelope still gives 2 at its
    // middle node.
    assigned = assigned;
    EXPECT_DOUBLE_EQ((*assigned.coverageEnvelope)(5), 2);

    // The window's reset idiom: reset, then take the state of a fresh document.
    d.ttArray.push_back(shotWithPicks({0.1}));
    d.minVelocity = 100;
    d.RMSE_tomography = 3.5;
    // resetDocument clears owned objects and the shots but keeps settings such as minVelocity, so
    // a fresh document is assigned afterwards to bring the defaults back.
    d.resetDocument();
    EXPECT_EQ(d.topography, nullptr);
    EXPECT_EQ(d.coverageEnvelope, nullptr);
    EXPECT_TRUE(d.ttArray.empty());
    EXPECT_EQ(d.minVelocity, 100);
    d = TomoDocument(nullptr);
    EXPECT_EQ(d.minVelocity, 250.0);
    EXPECT_EQ(d.RMSE_tomography, -1.0);

    copy = TomoDocument(nullptr);  // assigning over owned objects releases them
    EXPECT_EQ(copy.topography, nullptr);
}

TEST(DocumentOwnership, ClearGridReleasesTopographyAndSurveyLists)
{
    TomoDocument d;
    d.surveyX = {0, 1};
    d.surveyElevation = {5, 6};
    d.topography.reset(new Splines::LinearSpline);
    d.coverageEnvelope.reset(new Splines::BesselSpline);
    // clearGrid drops the topography and the survey lists but keeps the coverage envelope.
    d.clearGrid();
    EXPECT_TRUE(d.surveyX.empty());
    EXPECT_TRUE(d.surveyElevation.empty());
    EXPECT_EQ(d.topography, nullptr);
    EXPECT_NE(d.coverageEnvelope, nullptr);
}

namespace {
// Counts live instances, so the test can see when OwnedPtr makes, keeps or deletes one.
struct Counted {
    static int alive;
    int value;
    explicit Counted(int v) : value(v) { ++alive; }
    Counted(const Counted& o) : value(o.value) { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;
}  // namespace

TEST(DocumentOwnership, OwnedPointerCopiesMovesAndReleases)
{
    {
        OwnedPtr<Counted> a;
        a.reset(new Counted(3));
        // Copying makes a second Counted rather than sharing one: two are alive, and changing b
        // leaves a at 3.
        OwnedPtr<Counted> b(a);
        EXPECT_EQ(Counted::alive, 2);
        b->value = 4;
        EXPECT_EQ(a->value, 3);
        // Moving takes b's object without making a new one and leaves b null.
        OwnedPtr<Counted> c(std::move(b));
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(Counted::alive, 2);
        // Copy-assigning replaces c's object with a copy of a's, so the count stays at 2.
        c = a;
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_EQ(c->value, 3);
        // Assigning nullptr deletes a's object; leaving the scope then deletes c's, bringing the
        // count to 0.
        a = nullptr;
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "pick_conditions.h"

namespace {

void printRow(const conditions::Row& row)
{
    std::printf("%-36s traces %4d  ours %5.1f/%4.1f  textbook %5.1f/%4.1f  right rejected %d of %d (%d by their own "
                "offset/time)\n",
                row.condition.c_str(), row.traces, row.ours.right, row.ours.wrong, row.textbook.right,
                row.textbook.wrong, row.rejectedRight, row.rightBefore, row.rejectedBySpeed);
}

}  // namespace

// Over every ground, the validation keeps every right pick of a shot without
// noise that its own offset/time does not put outside 200-4500 m/s (next to
// the source a pick a sample off the onset can be), and rejects at most 1 %
// of them on noisy shots; the picks within 3 ms are at least 99 % without
// noise and otherwise the textbook picker's less 3 points (97 % is enough),
// and the kept wrong ones at most its share plus 3 points.
TEST(GeologyPicking, EveryGroundWithAndWithoutNoise)
{
    for (const geology::Condition& c : geology::conditions()) {
        const conditions::Row row = conditions::geologyRow(c);
        printRow(row);
        SCOPED_TRACE(c.name);
        if (c.snr == 0.0) {
            EXPECT_EQ(row.rejectedRight - row.rejectedBySpeed, 0);
            EXPECT_GE(row.ours.right, 99.0);
        } else {
            EXPECT_LE(row.rejectedRight, 0.01 * row.rightBefore);
        }
        EXPECT_GE(row.ours.right, std::min(97.0, row.textbook.right - 3.0) - 1e-9);
        EXPECT_LE(row.ours.wrong, row.textbook.wrong + 3.0 + 1e-9);
    }
}

namespace {

// Shot 0 of other appended to doc as its next shot, with its own spread.
void appendShot(TomoDocument& doc, const TomoDocument& other)
{
    doc.goephonesStringSet.push_back(other.goephonesStringSet[0]);
    doc.traceSets.push_back(other.traceSets[0]);
    TravelTimeRecord record = other.ttArray[0];
    record.indexStesa = static_cast<int>(doc.goephonesStringSet.size() - 1);
    record.traceSetID = static_cast<int>(doc.traceSets.size() - 1);
    doc.ttArray.push_back(record);
    AttenuationRecord attenuation = other.att_array[0];
    attenuation.indexStesa = record.indexStesa;
    attenuation.traceSetID = record.traceSetID;
    doc.att_array.push_back(attenuation);
}

// The shot's traces picked in doc, then the shot validated.
std::vector<double> picked(TomoDocument& doc, unsigned int shot)
{
    picks::SilencedStdout quiet;
    for (unsigned int i = 0; i < doc.traceSets[shot].traceSet.size(); ++i)
        doc.autoPickTrace(i, shot, 0);
    doc.validatePicks(shot);
    return doc.ttArray[shot].ttMisurati;
}

}  // namespace

// Two shots in one document, picked one after the other and again, then one
// of them edited (a trace's samples replaced by another shot's, a pick moved
// by hand): every shot's picks are those it gets alone in a document of its
// own, whatever was picked before it. The shots tell their traces different
// things (mains hum shared by one, a trigger burst by the other), so that
// what the picker learnt from one shot's traces, kept for the next, would
// move picks of the other.
TEST(GeologyPicking, TwoShotsAndAnEditedShotInOneDocument)
{
    const std::vector<layered::Condition> all = layered::conditions();
    auto named = [&](const std::string& name) {
        return *std::find_if(all.begin(), all.end(), [&](const layered::Condition& c) { return c.name == name; });
    };
    const layered::Condition a = named("hum"), b = named("trigger_2ms");
    auto first = [&] { return layered::drawShot(a, 0.00025, 11).shot.doc; };
    auto second = [&] { return layered::drawShot(b, 0.00025, 12).shot.doc; };
    // Shot 0 edited: a burst at 2 ms added to every trace, as a trigger puts
    // one, and the set marked changed, as every edit of samples does. What
    // the shot's traces tell each other changes: they now share a transient.
    auto edit = [](TomoDocument& doc) {
        for (SeismicTrace& trace : doc.traceSets[0].traceSet)
            for (std::size_t k = 8; k < 14 && k < trace.samples.size(); ++k)
                trace.samples[k] += k % 2 ? 2.0 : -2.0;
        doc.traceSets[0].markChanged();
    };
    TomoDocument firstDoc = first(), secondDoc = second(), editedDoc = first();
    const std::vector<double> firstAlone = picked(firstDoc, 0);
    const std::vector<double> secondAlone = picked(secondDoc, 0);
    edit(editedDoc);
    const std::vector<double> editedAlone = picked(editedDoc, 0);
    ASSERT_GT(std::count_if(firstAlone.begin(), firstAlone.end(), [](double t) { return t > 0.0; }), 12);
    ASSERT_NE(editedAlone, firstAlone);

    TomoDocument doc = first();
    appendShot(doc, second());
    for (unsigned int shot : {0u, 1u, 0u, 1u}) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        EXPECT_EQ(picked(doc, shot), shot == 0 ? firstAlone : secondAlone);
    }
    edit(doc);
    EXPECT_EQ(picked(doc, 0), editedAlone);
    EXPECT_EQ(picked(doc, 1), secondAlone);
    // A pick moved by hand 40 ms late is judged by the shot's other picks.
    doc.ttArray[0].ttMisurati[10] += 0.040;
    {
        picks::SilencedStdout quiet;
        doc.validatePicks(0);
    }
    EXPECT_EQ(doc.ttArray[0].ttMisurati[10], kRejectedPick);
    for (std::size_t i = 0; i < editedAlone.size(); ++i)
        if (i != 10 && editedAlone[i] > 0.0)
            EXPECT_EQ(doc.ttArray[0].ttMisurati[i], editedAlone[i]) << "receiver " << i;
}

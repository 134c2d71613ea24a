// Projects written by older versions lack keys and members; they open with
// the defaults of their time, and each default is reported.
#include <gtest/gtest.h>

#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// Wraps already complete key elements in the XML declaration and the cereal root element, which is
// the shape every member written by these tests takes.
std::string xmlMember(const std::string& keys)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n" + keys + "</cereal>\n";
}

// Builds a dynamic-size array element whose items are named value0, value1 and so on by their
// index. For example, name v with values 1 and 2 gives element v holding value0 = 1 and value1 =
// 2, then a newline. An empty list yields the element with no items.
std::string doubles(const std::string& name, const std::vector<std::string>& values)
{
    std::string out = "<" + name + " size=\"dynamic\">";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += "<value" + std::to_string(i) + ">" + values[i] + "</value" + std::to_string(i) + ">";
    return out + "</" + name + ">\n";
}

// Keys in an order of their own: they are looked up by name.
std::string shotRecord(const std::string& traceSetID, const std::string& x)
{
    // Each shot has three receivers, with computed times all zero and measured picks 0.002, 0.003
    // and -2. Its spread is 0 and its position is the given x, so each attenuation record built
    // from it must have three entries.
    return "<value>" + std::string("<traceSetID>") + traceSetID + "</traceSetID>" +
           doubles("ttCalcolati", {"0", "0", "0"}) + doubles("ttMisurati", {"0.002", "0.003", "-2"}) +
           "<indexStesa>0</indexStesa><shotPos2d><z>0</z><x>" + x + "</x></shotPos2d></value>";
}

// A single spread of three receivers at x 0, 3 and 6 on z 0. These are the receiver positions
// oldProject writes into both trace files.
const std::string kSpreads =
    "<goephonesStringSet size=\"dynamic\"><value0 size=\"dynamic\"><value0><x>0</x><z>0</z></value0>"
    "<value1><x>3</x><z>0</z></value1><value2><x>6</x><z>0</z></value2></value0></goephonesStringSet>\n";

// The first shot is on trace set 0 at x -1.5, left of the spread. The second is at x 7.5 with
// trace set "-1", and the first test checks how that value reads back.
const std::string kShots = "<ttArray size=\"dynamic\">" + shotRecord("0", "-1.5") + shotRecord("-1", "7.5") +
                           "</ttArray>\n";

// A document as the first versions wrote it: spreads, shots and a
// georeference without its flag or code.
const std::string kOldDocument =
    xmlMember(kSpreads + kShots +
              "<geoCoord><mEastFstGeoph>1</mEastFstGeoph><mEastLstGeoph>2</mEastLstGeoph>"
              "<mNorthFstGeoph>3</mNorthFstGeoph><mNorthLstGeoph>4</mNorthLstGeoph></geoCoord>\n");

// righe 2 and col 3 give six cells of side 1.5 with 3 nodes per side. The grid has one slowness
// and one draw flag per cell in the order they read back, so cell 4 holds 0.0025. No attenuation
// coefficients are written, so their default shows.
const std::string kOldGrid =
    xmlMember("<righe>2</righe><col>3</col><nV>3</nV><aLato>1.5</aLato>" +
              doubles("velocities", {"0.001", "0.002", "0.003", "0.0015", "0.0025", "0.0035"}) +
              doubles("to_be_draw", {"true", "false", "true", "true", "true", "false"}));

// The trace member lists only the two file names, with nothing about wave type or filtered
// samples.
const std::string kOldTraces = xmlMember(doubles("filenames", {"a.sg2", "b.sg2"}));
// An empty palette list, present so that no member is reported as missing.
const std::string kPalettes = xmlMember("<n_palettes>0</n_palettes><curr_palette>0</curr_palette>"
                                        "<palettes size=\"dynamic\"/>");

// Writes two trace files into the sources folder, with shots at -1.5 and 7.5 over receivers 0, 3
// and 6. It returns the four XML members plus the bytes of those files read back, stored under
// their bare names. The sources path must end with a slash, as scratchFolder's result does.
std::vector<TestEntry> oldProject(const std::string& sources)
{
    writeSeg2Shot(sources + "a.sg2", {0.0, 3.0, 6.0}, -1.5);
    writeSeg2Shot(sources + "b.sg2", {0.0, 3.0, 6.0}, 7.5);
    return {{"tomodoc.xml", kOldDocument}, {"grid.xml", kOldGrid},           {"traces.xml", kOldTraces},
            {"palettes.xml", kPalettes},   {"a.sg2", readFile(sources + "a.sg2")}, {"b.sg2", readFile(sources + "b.sg2")}};
}

}  // namespace

TEST(OlderProjects, OpenWithTheDefaultsOfTheirTime)
{
    const std::string folder = scratchFolder("older");
    // The same folder holds the archive and serves as the work folder of the load.
    ASSERT_TRUE(writeTestArchive(folder + "old.morvl", oldProject(folder)));
    ProjectContent content;
    std::string reason;
    // A status of 0 means the project opened; on failure the reader's reason is printed.
    ASSERT_EQ(load(folder + "old.morvl", folder, content, &reason), 0) << reason;
    const TomoDocument& doc = content.document;
    // Both shots are kept even though the second carries a trace set of -1.
    ASSERT_EQ(doc.ttArray.size(), 2u);
    EXPECT_EQ(doc.ttArray[0].traceSetID, 0);
    EXPECT_EQ(doc.ttArray[1].traceSetID, -1);  // "-1" in an unsigned key
    EXPECT_EQ(doc.ttArray[1].shotPos2d.x, 7.5);
    // One attenuation record per shot, sized to its picks.
    ASSERT_EQ(doc.att_array.size(), 2u);
    // Each rebuilt record copies its shot position from the matching travel-time record, with
    // spread 0 and trace set -1. Each of its three receivers gets the default amplitude -2, window
    // 25 and frequency 50.
    for (std::size_t s = 0; s < 2; ++s) {
        const AttenuationRecord& record = doc.att_array[s];
        EXPECT_EQ(record.indexStesa, 0);
        EXPECT_EQ(record.traceSetID, -1);
        EXPECT_EQ(record.shotPos2d.x, doc.ttArray[s].shotPos2d.x);
        EXPECT_EQ(record.measured_amplitude, std::vector<double>(3, -2.0));
        EXPECT_EQ(record.sampling_window, std::vector<double>(3, 25.0));
        EXPECT_EQ(record.freqs, std::vector<double>(3, 50.0));
    }
    // None of these flags exist in the old document, so all four read as false.
    EXPECT_FALSE(doc.has_tomographic_info);
    EXPECT_FALSE(doc.has_tomographic_attenuation);
    EXPECT_FALSE(doc.has_attenuation);
    EXPECT_FALSE(doc.attenuation_enabled);
    EXPECT_FALSE(doc.geoCoord_isSet);  // coordinates without the flag
    // The coordinates are still read although the flag stays false; CRS, which is absent, reads 0.
    EXPECT_EQ(doc.geoCoord.mNorthLstGeoph, 4.0);
    EXPECT_EQ(doc.geoCoord.CRS, 0);
    // Absent keys take these defaults: RMSE values -1, info_density a single 1, an empty title,
    // uncertainty 2 and Q_freq -2.
    EXPECT_EQ(doc.RMSE_tomography, -1.0);
    EXPECT_EQ(doc.RMSE_attenuation, -1.0);
    EXPECT_EQ(doc.info_density, std::vector<double>{1.0});
    EXPECT_EQ(doc.title, "");
    EXPECT_EQ(doc.uncertainty, 2.0);
    EXPECT_EQ(doc.Q_freq, -2.0);
    // The grid's coefficients default to 0.01.
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_EQ(doc.grid->cellCount(), 6u);
    EXPECT_EQ(doc.grid->attenuationVector(), std::vector<double>(6, 0.01));
    EXPECT_EQ(doc.grid->drawFlags(), (std::vector<bool>{true, false, true, true, true, false}));
    // Cell 4 holds the fifth velocities value, so slownesses are taken in the order written.
    EXPECT_EQ(doc.grid->cells[4].slowness, 0.0025);
    // P-wave trace files, no filtered samples.
    ASSERT_EQ(doc.traceSets.size(), 2u);
    EXPECT_FALSE(doc.traceSets[0].hasFiltered);
    // Every member is present, so nothing is reported even though keys inside the members were
    // missing.
    EXPECT_TRUE(content.missingMembers.empty());
}

TEST(OlderProjects, AttenuationRecordsCompletedOrRebuilt)
{
    // An attenuation record whose keys appear in a different order from the shot records. It has
    // amplitudes, attenuation and a trace set, and each variant below completes it with windows
    // and frequencies of its own.
    const std::string record =
        "<value><indexStesa>0</indexStesa><shotPos2d><x>-1.5</x><z>0</z></shotPos2d>" +
        doubles("measured_amplitude", {"1", "2", "3"}) + doubles("computed_attenuation", {"0", "0", "0"}) +
        "<traceSetID>0</traceSetID>" + doubles("attenuation", {"0", "1", "2"});
    // There is one window for three picks: the test expects it padded with 25 to three entries,
    // and the absent freqs filled with 50.
    const std::string shortWindows = record + doubles("sampling_window", {"10"}) + "</value>";
    // There are four windows for three picks: the test expects the first three kept, and the three
    // frequencies kept as written.
    const std::string longWindows = record + doubles("sampling_window", {"10", "11", "12", "13"}) +
                                    doubles("freqs", {"40", "41", "42"}) + "</value>";
    // This record lacks its attenuation list; with it in the array, the test expects the whole
    // array rebuilt from the shots rather than completed.
    const std::string withoutAttenuation =
        "<value><indexStesa>0</indexStesa><shotPos2d><x>7.5</x><z>0</z></shotPos2d>" +
        doubles("measured_amplitude", {"1", "2", "3"}) + doubles("computed_attenuation", {"0", "0", "0"}) +
        "<traceSetID>1</traceSetID></value>";
    const std::string folder = scratchFolder("older_attenuation");
    std::vector<TestEntry> entries = oldProject(folder);

    replaceEntry(entries, "tomodoc.xml",
                 xmlMember(kSpreads + kShots + "<att_array>" + shortWindows + longWindows + "</att_array>"));
    ASSERT_TRUE(writeTestArchive(folder + "windows.morvl", entries));
    ProjectContent windows;
    ASSERT_EQ(load(folder + "windows.morvl", folder, windows), 0);
    ASSERT_EQ(windows.document.att_array.size(), 2u);
    EXPECT_EQ(windows.document.att_array[0].sampling_window, (std::vector<double>{10.0, 25.0, 25.0}));
    EXPECT_EQ(windows.document.att_array[0].freqs, std::vector<double>(3, 50.0));
    EXPECT_EQ(windows.document.att_array[1].sampling_window, (std::vector<double>{10.0, 11.0, 12.0}));
    EXPECT_EQ(windows.document.att_array[1].freqs, (std::vector<double>{40.0, 41.0, 42.0}));

    replaceEntry(entries, "tomodoc.xml",
                 xmlMember(kSpreads + kShots + "<att_array>" + shortWindows + withoutAttenuation + "</att_array>"));
    ASSERT_TRUE(writeTestArchive(folder + "rebuilt.morvl", entries));
    ProjectContent rebuilt;
    ASSERT_EQ(load(folder + "rebuilt.morvl", folder, rebuilt), 0);
    ASSERT_EQ(rebuilt.document.att_array.size(), 2u);  // not the first record plus one per shot
    // Rebuilt records carry the default amplitude -2, not the 1, 2 and 3 of the first written
    // record.
    EXPECT_EQ(rebuilt.document.att_array[0].measured_amplitude, std::vector<double>(3, -2.0));
}

TEST(OlderProjects, MissingMembersOpenWithTheirNames)
{
    const std::string folder = scratchFolder("missing_members");
    std::vector<TestEntry> entries = oldProject(folder);
    // With two members dropped, the load still succeeds and names each one in missingMembers.
    removeEntry(entries, "grid.xml");
    removeEntry(entries, "palettes.xml");
    ASSERT_TRUE(writeTestArchive(folder + "partial.morvl", entries));
    ProjectContent content;
    ASSERT_EQ(load(folder + "partial.morvl", folder, content), 0);
    EXPECT_EQ(content.missingMembers, (std::vector<std::string>{"grid.xml", "palettes.xml"}));
    EXPECT_EQ(content.document.grid, nullptr);
    // The traces load even without the grid.
    EXPECT_EQ(content.document.traceSets.size(), 2u);
}

TEST(OlderProjects, AGridWithoutCellsIsNoGrid)
{
    const std::string folder = scratchFolder("no_cells");
    std::vector<TestEntry> entries = oldProject(folder);
    // righe 0 with empty value arrays describes a grid that has no cells.
    replaceEntry(entries, "grid.xml",
                 xmlMember("<righe>0</righe><col>3</col><nV>3</nV><aLato>1.5</aLato>" +
                           doubles("velocities", {}) + doubles("to_be_draw", {})));
    ASSERT_TRUE(writeTestArchive(folder + "nocells.morvl", entries));
    ProjectContent content;
    ASSERT_EQ(load(folder + "nocells.morvl", folder, content), 0);
    // The document gets no grid, and the content's own grid reports no cells.
    EXPECT_EQ(content.document.grid, nullptr);
    EXPECT_FALSE(content.grid.hasCells());
}

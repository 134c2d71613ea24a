// The exchange file as the program writes it, read back by the document's
// own travel-time loader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "common/field_survey.h"
#include "document/field_numbers.h"
#include "document/notifier.h"
#include "document/otte_writer.h"
#include "document/tomodocument.h"
#include "export_fixtures.h"

using namespace export_fixtures;

namespace {

// Counts the messages the loader would show the user.
class MessageCounter {
public:
    MessageCounter()
    {
        setUserNotifier([this](const UserMessage& message) {
            ++count;
            last = message.text;
        });
    }
    ~MessageCounter() { setUserNotifier({}); }
    int count = 0;
    std::string last;
};

// Two spreads of 3 and 2 receivers; a shot without trace set; a shot whose
// trace set is not its position in the shot list; a special pick (-2 s).
TomoDocument syntheticSurvey()
{
    TomoDocument doc;
    doc.goephonesStringSet.push_back({{0.0000123, 10.0}, {123.45678, 10.5}, {200.0, 11.0}});
    doc.goephonesStringSet.push_back({{300.0, 12.0}, {303.0, 12.25}});
    doc.ttArray.push_back(shotRecord(0, 0, {-5.0, 9.5}, {0.0125, 0.03, 0.0}));
    doc.ttArray.push_back(shotRecord(1, -1, {250.0, 11.5}, {0.004, -2.0}));
    doc.ttArray.push_back(shotRecord(0, 1, {210.5, 11.2}, {0.051, 0.0333333, 0.001}));
    return doc;
}

void expectSameSurvey(const TomoDocument& read, const TomoDocument& written)
{
    ASSERT_EQ(read.goephonesStringSet.size(), written.goephonesStringSet.size());
    for (std::size_t s = 0; s < written.goephonesStringSet.size(); ++s) {
        ASSERT_EQ(read.goephonesStringSet[s].size(), written.goephonesStringSet[s].size()) << "spread " << s;
        for (std::size_t g = 0; g < written.goephonesStringSet[s].size(); ++g) {
            EXPECT_EQ(read.goephonesStringSet[s][g].x, written.goephonesStringSet[s][g].x);
            EXPECT_EQ(read.goephonesStringSet[s][g].z, written.goephonesStringSet[s][g].z);
        }
    }
    ASSERT_EQ(read.ttArray.size(), written.ttArray.size());
    for (std::size_t k = 0; k < written.ttArray.size(); ++k) {
        const TravelTimeRecord& r = read.ttArray[k];
        const TravelTimeRecord& w = written.ttArray[k];
        EXPECT_EQ(r.indexStesa, w.indexStesa) << "shot " << k;
        EXPECT_EQ(r.shotPos2d.x, w.shotPos2d.x) << "shot " << k;
        EXPECT_EQ(r.shotPos2d.z, w.shotPos2d.z) << "shot " << k;
        ASSERT_EQ(r.ttMisurati.size(), w.ttMisurati.size()) << "shot " << k;
        for (std::size_t j = 0; j < w.ttMisurati.size(); ++j)
            EXPECT_EQ(r.ttMisurati[j], w.ttMisurati[j]) << "shot " << k << " pick " << j;
    }
}

// Writes the survey, reads it back with the document's loader and compares.
void expectReadsBack(const TomoDocument& written, const std::string& name)
{
    const std::string path = freshPath(name);
    std::string error;
    ASSERT_TRUE(writeOtteFile(path, written, error)) << error;
    MessageCounter messages;
    TomoDocument read;
    ASSERT_EQ(read.loadTravelTimes(path), 0);
    EXPECT_EQ(messages.count, 0) << messages.last;
    expectSameSurvey(read, written);
}

}  // namespace

TEST(OtteWriter, WritesTheLayoutTheReaderReads)
{
    const std::string path = freshPath("synthetic.otte");
    std::string error;
    ASSERT_TRUE(writeOtteFile(path, syntheticSurvey(), error)) << error;
    // An x and an elevation line per spread; each shot's second number is its
    // place in the shot list (never 4294967295); the shortest digits that
    // read back as the same number.
    EXPECT_EQ(readText(path),
              "otte\n1.0\n2\n2\n"
              "0.0000123;123.45678;200;\n10;10.5;11;\n"
              "300;303;\n12;12.25;\n"
              "-5;250;210.5;\n9.5;11.5;11.2;\n"
              "0\n0\n12.5;30;0;\n"
              "1\n1\n4;-2000;\n"
              "0\n2\n51;33.3333;1;\n");
}

TEST(OtteWriter, SyntheticSurveyReadsBackThroughTheLoader)
{
    expectReadsBack(syntheticSurvey(), "readback.otte");
}

// Coordinates of a projected grid and picks of 7 significant digits come
// back bit for bit; 6 digits used to move 1234567.8 m to 1234570 m.
TEST(OtteWriter, LargeCoordinatesAndSevenDigitPicksReadBackExactly)
{
    TomoDocument doc;
    doc.goephonesStringSet.push_back({{1234567.8, 101.25}, {1234570.3, 101.5}, {1234572.8, 99.0000001}});
    doc.ttArray.push_back(shotRecord(0, -1, {1234565.3, 100.1}, {0.1004321, 0.01234567, 1.234567e-5}));
    doc.ttArray.push_back(shotRecord(0, -1, {1234575.35, 100.7}, {0.1000001, 0.09999999, 0.0333333}));
    // A sweep of values with 7 significant digits in ms.
    GeophoneString wide;
    std::vector<double> picks;
    for (int i = 1; i < 2000; ++i) {
        wide.push_back({1234000.0 + i * 0.1, 100.0 + i * 0.001});
        // As a pick typed or read from a file is held: the double nearest to its digits.
        double pick = 0.0;
        ASSERT_TRUE(readMillisecondsAsSeconds(std::to_string(1000000 + i * 4409) + "e-7", false, pick));
        picks.push_back(pick);
    }
    doc.goephonesStringSet.push_back(wide);
    doc.ttArray.push_back(shotRecord(1, -1, {1234000.05, 99.5}, picks));
    expectReadsBack(doc, "large.otte");

    std::string text, error;
    ASSERT_TRUE(formatOtte(doc, text, error)) << error;
    EXPECT_NE(text.find("1234567.8;1234570.3;1234572.8;"), std::string::npos);
    EXPECT_NE(text.find("100.4321;12.34567;0.01234567;"), std::string::npos);
}

// A pick is a sample count times the interval; the product's last bits are
// no part of the time: 407 samples of 0.0625 ms are written 25.4375, not
// 25.437500000000002. The file read back writes the same file again.
TEST(OtteWriter, PicksAtSamplesAreWrittenWithoutBinaryNoise)
{
    const double interval = 0.0000625;
    TomoDocument doc;
    doc.goephonesStringSet.push_back({{0.0, 100.0}, {2.0, 100.0}, {4.0, 100.0}});
    doc.ttArray.push_back(shotRecord(0, -1, {-1.0, 100.0}, {407 * interval, 72 * interval, 0.0}));
    ASSERT_NE(407 * interval, 0.0254375);  // the noise this is about
    std::string text, error;
    ASSERT_TRUE(formatOtte(doc, text, error)) << error;
    EXPECT_NE(text.find("\n25.4375;4.5;0;\n"), std::string::npos) << text;

    const std::string path = freshPath("samples.otte");
    writeText(path, text);
    TomoDocument read;
    ASSERT_EQ(read.loadTravelTimes(path), 0);
    ASSERT_EQ(read.ttArray.size(), 1u);
    EXPECT_EQ(read.ttArray[0].ttMisurati, (std::vector<double>{0.0254375, 0.0045, 0.0}));
    std::string again;
    ASSERT_TRUE(formatOtte(read, again, error)) << error;
    EXPECT_EQ(again, text);
}

// A file of an earlier version, 6 significant digits in the stream format,
// still reads as written.
TEST(OtteWriter, FilesOfEarlierVersionsStillRead)
{
    const std::string path = freshPath("earlier.otte");
    writeText(path, "otte\n1.0\n2\n1\n1.23457e+06;1.23457e+06;\n100;100.5;\n1.23456e+06;\n99.8;\n"
                    "0\n0\n100.043;1.23e-05;\n");
    TomoDocument read;
    ASSERT_EQ(read.loadTravelTimes(path), 0);
    ASSERT_EQ(read.goephonesStringSet.size(), 1u);
    EXPECT_EQ(read.goephonesStringSet[0][0].x, 1234570.0);
    EXPECT_EQ(read.ttArray[0].shotPos2d.x, 1234560.0);
    EXPECT_EQ(read.ttArray[0].ttMisurati, (std::vector<double>{0.100043, 1.23e-8}));
    EXPECT_FALSE(read.uncertaintyGiven);
}

// The picks' uncertainty set for the survey goes with them (a run on the
// file aims at it); one estimated from the picks, or none, writes the layout
// of before.
TEST(OtteWriter, AnUncertaintySetForTheSurveyTravelsWithThePicks)
{
    const struct {
        const char* stem;
        bool given;
        double uncertainty;
        const char* line;  // after the header, "" for none
    } cases[] = {
        {"set", true, 0.8, "uncertainty 0.8\n"},
        {"set_fine", true, 0.53125, "uncertainty 0.53125\n"},
        {"estimated", false, 2.0, ""},
        {"set_zero", true, 0.0, ""},
    };
    std::string before, refusal;
    ASSERT_TRUE(formatOtte(syntheticSurvey(), before, refusal)) << refusal;
    for (const auto& c : cases) {
        TomoDocument doc = syntheticSurvey();
        doc.uncertaintyGiven = c.given;
        doc.uncertainty = c.uncertainty;
        const std::string path = freshPath(std::string(c.stem) + ".otte");
        std::string error;
        ASSERT_TRUE(writeOtteFile(path, doc, error)) << error;
        const std::string header = "otte\n1.0\n2\n2\n";
        std::string expected = before;
        expected.insert(header.size(), c.line);
        EXPECT_EQ(readText(path), expected) << c.stem;

        TomoDocument read;
        ASSERT_EQ(read.loadTravelTimes(path), 0) << c.stem;
        const bool carried = *c.line != '\0';
        EXPECT_EQ(read.uncertaintyGiven, carried) << c.stem;
        EXPECT_EQ(read.uncertainty, carried ? c.uncertainty : TomoDocument().uncertainty) << c.stem;
        expectSameSurvey(read, doc);
    }
}

TEST(OtteWriter, FieldSurveyReadsBackThroughTheLoader)
{
    if (!field_survey::available())
        FAIL() << "field data missing";
    TomoDocument written;
    ASSERT_TRUE(field_survey::loadShots(written, {"101", "102", "103", "104", "105", "106", "107", "108", "109"}));
    const std::vector<std::pair<unsigned int, std::string>> handPicked = {{0, "101"}, {7, "108"}, {8, "109"}};
    for (const auto& [shot, name] : handPicked)
        ASSERT_TRUE(field_survey::loadHandPicks(written, shot, field_survey::folder() + name + ".txt"));

    std::size_t picked = 0;
    for (double t : written.ttArray[0].ttMisurati)
        picked += t > 0.0;
    EXPECT_EQ(picked, 24u);  // the hand picks of shot 101, compared below like every pick
    expectReadsBack(written, "field.otte");
}

// A survey whose lists the reader could not read back is refused, and an
// existing file of that name is left as it was.
TEST(OtteWriter, RefusesWhatCannotBeReadBack)
{
    struct Case {
        const char* name;
        void (*spoil)(TomoDocument&);
    };
    const Case cases[] = {
        {"no shot", [](TomoDocument& d) { d.ttArray.clear(); }},
        {"spread without receivers", [](TomoDocument& d) { d.goephonesStringSet[1].clear(); }},
        {"shot without picks", [](TomoDocument& d) { d.ttArray[1].ttMisurati.clear(); }},
        {"shot without spread", [](TomoDocument& d) { d.ttArray[2].indexStesa = 7; }},
        {"shot with spread -1", [](TomoDocument& d) { d.ttArray[2].indexStesa = -1; }},
        {"pick not a number", [](TomoDocument& d) { d.ttArray[0].ttMisurati[1] = std::nan(""); }},
        {"infinite receiver x", [](TomoDocument& d) {
             d.goephonesStringSet[0][0].x = std::numeric_limits<double>::infinity();
         }},
    };
    const std::string path = scratchPath("refused.otte");
    for (const Case& c : cases) {
        writeText(path, "kept");
        TomoDocument doc = syntheticSurvey();
        c.spoil(doc);
        std::string error;
        EXPECT_FALSE(writeOtteFile(path, doc, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(readText(path), "kept") << c.name;
    }
}

TEST(OtteWriter, AFileThatCannotBeWrittenIsReported)
{
    const std::string path = scratchPath("no such folder/picks.otte");
    std::string error;
    EXPECT_FALSE(writeOtteFile(path, syntheticSurvey(), error));
    EXPECT_NE(error.find("picks.otte"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

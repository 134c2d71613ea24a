/*
 * Checks TomoDocument::loadTravelTimes on the .otte, .csv, .xyz and .txt travel-time formats. It
 * returns 0 when the file loads and 1 when it is refused. Each test writes its input with
 * writeTestFile and loads it into a fresh document. A refused file must leave the document's
 * spreads (goephonesStringSet) and shots (ttArray) as they were. A good file adds one spread list
 * per load, and its shots point into that list by indexStesa. Errors reach standard error through
 * a Logger or the user notifier, which CapturedMessages replaces for the tests that check what
 * would be shown to the user.
 */
#include <gtest/gtest.h>

#include "document/logger.h"
#include "document/notifier.h"
#include "document/tomodocument.h"
#include "test_files.h"

namespace {

// One three-receiver spread at x 0, 5 and 10, and one shot at x -2.5 with picks 3.2, 6.1 and 9.0,
// which load as 0.0032, 0.0061 and 0.009 s.
const char* const kMinimalOtte =
    "otte\n1.0\n2\n1\n0;5;10;\n100;100.5;101;\n-2.5;\n99.8;\n0\n0\n3.2;6.1;9.0;\n";

// The header of a TX curve file that announces one shot. Tests append kTxShot and its receiver
// rows to it.
const std::string kTxHeader = "TX_CURVE\nVERSION: 1.0\nELEVATION: 100\nTOTAL_NUMBER_OF_SHOTS: 1\n";
// Declares two receivers, so exactly two "number location time flag" rows must follow the heading
// line.
const std::string kTxShot = "SEISMIC_DATA_FILE_NAME: a.dat\nSHOT_LOCATION: 1\nNUMBER_OF_RECEIVERS: 2\nheading\n";

// Collects the messages the loader shows instead of a message box.
struct CapturedMessages {
    // Every message handed to notifyUser while this object is alive, in the order received.
    std::vector<UserMessage> messages;
    CapturedMessages()
    {
        // The lambda captures this, so the object must not move while the notifier is installed.
        setUserNotifier([this](const UserMessage& m) { messages.push_back(m); });
    }
    // Resetting to nullptr sends later messages to standard error again, as the Notifier test
    // expects.
    ~CapturedMessages() { setUserNotifier(nullptr); }
};

// All tests log to the same file under MORVELIAN_TEST_TMP.
std::string logPath() { return std::string(MORVELIAN_TEST_TMP) + "/traveltimes_loading.log"; }

}  // namespace

// Shots read from a pick file have no traces: traceSetID is -1, each computed time starts at -1
// and no attenuation records are made.
TEST(TravelTimeLoading, OtteFileBecomesSpreadsAndShotsWithoutTraces)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadTravelTimes(writeTestFile("load.otte", kMinimalOtte)), 0);
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    ASSERT_EQ(doc.ttArray.size(), 1u);
    const TravelTimeRecord& shot = doc.ttArray[0];
    EXPECT_EQ(shot.indexStesa, 0);
    EXPECT_EQ(shot.traceSetID, -1);
    EXPECT_DOUBLE_EQ(shot.shotPos2d.x, -2.5);
    EXPECT_EQ(shot.ttMisurati, (std::vector<double>{0.0032, 0.0061, 0.009}));
    EXPECT_EQ(shot.ttCalcolati, std::vector<double>(3, -1.0));
    EXPECT_TRUE(doc.att_array.empty());
}

// The lower- and upper-case .csv and .xyz names must both load. This differs from the next test,
// where .OTTE and .Txt are refused.
TEST(TravelTimeLoading, EachExtensionReachesItsReader)
{
    const std::string csv = "x;z;-5\nz;m;101\n0;100;3.1\n5;100.2;5.0\n";
    const std::string xyz =
        "Shot number, Shot elevation\n1\n10\nShot number, Shot distance\n1\n-5\n"
        "Receiver number, receiver distance\n1 2\n0 5\nReceiver number, receiver elevation\n1 2\n10 10\n"
        "FBP times\n3 5\n";
    const std::string tx = kTxHeader + kTxShot + "1 0 0.003 0\n2 5 0.005 0\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"a.otte", kMinimalOtte}, {"b.csv", csv}, {"c.CSV", csv}, {"d.xyz", xyz},
                 {"e.XYZ", xyz},         {"f.txt", tx}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc;
        EXPECT_EQ(doc.loadTravelTimes(writeTestFile(c.name, c.text)), 0);
        EXPECT_EQ(doc.ttArray.size(), 1u);
        EXPECT_EQ(doc.goephonesStringSet.size(), 1u);
    }
}

TEST(TravelTimeLoading, UnsupportedExtensionsAreLoggedAndRejected)
{
    Logger logger(logPath());
    const std::string folder = std::string(MORVELIAN_TEST_TMP) + "/traveltimes";
    writeTestFile("upper.OTTE", kMinimalOtte);
    // upper.OTTE exists and holds a good file, so it is refused for its extension alone.
    // data.old/picks has a dot only in its folder name, so it has no extension.
    const std::string paths[] = {folder + "/upper.OTTE", folder + "/picks.Txt", folder + "/nodot",
                                 folder + "/data.old/picks"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TomoDocument doc(&logger);
        testing::internal::CaptureStderr();
        EXPECT_EQ(doc.loadTravelTimes(path), 1);
        // The logger writes "Invalid input TT file : " followed by the exact path to standard
        // error.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid input TT file : " + path), std::string::npos);
        EXPECT_TRUE(doc.ttArray.empty());
        EXPECT_TRUE(doc.goephonesStringSet.empty());
    }
}

// Bad input of every format: result 1 and nothing added to the document.
TEST(TravelTimeLoading, BadInputsAddNothing)
{
    // Covers each reader's failures. In .otte these are a wrong magic word, an unparseable or
    // out-of-range number, an elevation list shorter than the x list, a spread or shot index that
    // fails, no times, and a cut-off file. TX curves fail on a wrong keyword, a missing colon, a
    // blank or non-numeric value, too few rows, text in a row, more receivers in the second shot
    // than the first, or an enormous receiver count. The .xyz and .csv cases break the header,
    // cells, row lengths or elevation counts.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"missing.otte", ""},
        {"magic.otte", "otto\n1.0\n2\n1\n0;5;\n1;1;\n3;\n1;\n"},
        {"item.otte", "otte\n1.0\n2\n1\n0;x5;\n1;1;\n3;\n1;\n"},
        {"range.otte", "otte\n1.0\n2\n1\n0;1e999;\n1;1;\n3;\n1;\n"},
        {"short-z.otte", "otte\n1.0\n2\n1\n0;5;\n1;\n3;\n1;\n"},
        {"spread.otte", "otte\n1.0\n2\n1\n0;5;\n1;1;\n3;\n1;\n1 0\n1;2;\n"},
        {"shot.otte", "otte\n1.0\n2\n1\n0;5;\n1;1;\n3;\n1;\n0 1\n1;2;\n"},
        {"no-times.otte", "otte\n1.0\n2\n1\n0;5;\n1;1;\n3;\n1;\n0 0\n"},
        {"cut.otte", "otte\n1.0\n2\n3\n0;5;\n1;1;\n"},
        {"keyword.txt", "TX_CURVES\nVERSION: 1\n"},
        {"version.txt", "TX_CURVE\nVERSION 1\n"},
        {"info-blank.txt", "TX_CURVE\nVERSION: 1\nINFO : x\nELEVATION: 1\nTOTAL_NUMBER_OF_SHOTS: 0\n"},
        {"no-value.txt", "TX_CURVE\nVERSION: 1\nELEVATION:\nTOTAL_NUMBER_OF_SHOTS: 0\n"},
        {"count.txt", "TX_CURVE\nVERSION: 1\nELEVATION: 1\nTOTAL_NUMBER_OF_SHOTS: many\n"},
        {"rows.txt", kTxHeader + kTxShot + "1 0 0.003 0\n"},
        {"row-text.txt", kTxHeader + kTxShot + "1 0 0.003 0\n2 five 0.005 0\n"},
        {"grown.txt", "TX_CURVE\nVERSION: 1\nELEVATION: 1\nTOTAL_NUMBER_OF_SHOTS: 2\n" + kTxShot +
                          "1 0 0.003 0\n2 5 0.005 0\n" +
                          "SEISMIC_DATA_FILE_NAME: b\nSHOT_LOCATION: 9\nNUMBER_OF_RECEIVERS: 3\nh\n"
                          "1 0 1 0\n2 5 1 0\n3 9 1 0\n"},
        {"huge.txt", kTxHeader + "SEISMIC_DATA_FILE_NAME: a\nSHOT_LOCATION: 1\nNUMBER_OF_RECEIVERS: 2000000000\nh\n"},
        {"header.xyz", "Shot numbers\n"},
        {"times.xyz", "Shot number, Shot elevation\n1\n10\nShot number, Shot distance\n1\n-5\n"
                      "Receiver number, receiver distance\n1 2\n0 5\nReceiver number, receiver elevation\n1 2\n"
                      "10 10\nFBP times\n3\n"},
        {"cell.csv", "x;z;-5\nz;m;101\n0;100;abc\n"},
        {"row-without-times.csv", "x;z;-5\nz;m;101\n0;100;3\n0;100\n"},
        {"single.csv", "x;z;-5\nz;m;101\n0\n"},
        {"elevations.csv", "x;z;-5\nz;m;101;102\n0;100;3\n"},
        {"missing-elevation.csv", "x;z;-5;6\nz;m;101\n0;100;3;4\n"},
        {"few-times.csv", "x;z;-5;6\nz;m;101;3\n0;100;3\n"},
        {"shot-x.csv", "x;z;west\nz;m;101\n0;100;3\n"},
        {"empty.csv", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc;
        // A spread is already in place, so the test can tell that a refused load neither adds a
        // spread nor clears the existing one.
        doc.goephonesStringSet.push_back({{1.0, 2.0}});
        // This case's path is never written, so it tests a file that does not exist.
        const std::string path = std::string(c.name) == "missing.otte"
                                     ? std::string(MORVELIAN_TEST_TMP) + "/traveltimes/absent.otte"
                                     : writeTestFile(c.name, c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(doc.loadTravelTimes(path), 1);
        // The captured output is thrown away; capturing only keeps the expected errors out of the
        // test log.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(doc.goephonesStringSet.size(), 1u);
        EXPECT_TRUE(doc.ttArray.empty());
    }
}

// A shot short of a pick or with one too many would have to be padded or cut:
// the file is refused at that shot's list.
TEST(TravelTimeLoading, TimeCountMismatchRefusesTheFile)
{
    // Two shots on one three-receiver spread. The first lists three picks; the second lists four,
    // on the file's twelfth line.
    const std::string text =
        "otte\n1.0\n2\n1\n0;5;10;\n1;1;1;\n-5;15;\n1;1;\n0 0\n1;2;3;\n0 1\n1;2;3;4;\n";
    Logger logger(logPath());
    CapturedMessages shown;
    TomoDocument doc(&logger);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(doc.loadTravelTimes(writeTestFile("mismatch.otte", text), error), 1);
    const std::string logged = testing::internal::GetCapturedStderr();
    // The error names the file and line, what was found and what was expected.
    EXPECT_NE(error.find("mismatch.otte, line 12: found \"4 picks\" where 3 picks"), std::string::npos) << error;
    // The same text goes to the log, but nothing reaches the user notifier.
    EXPECT_NE(logged.find(error), std::string::npos);
    EXPECT_TRUE(shown.messages.empty());
    // The valid first shot is dropped as well: a file loads whole or not at all.
    EXPECT_TRUE(doc.ttArray.empty());
    EXPECT_TRUE(doc.goephonesStringSet.empty());
}

TEST(TravelTimeLoading, AppendedShotsNameTheirOwnSpreads)
{
    TomoDocument doc;
    ASSERT_EQ(doc.loadTravelTimes(writeTestFile("first.otte", kMinimalOtte)), 0);
    ASSERT_EQ(doc.loadTravelTimes(writeTestFile("second.otte", kMinimalOtte)), 0);
    ASSERT_EQ(doc.goephonesStringSet.size(), 2u);
    // The second file's spread is appended as index 1, and its shot refers to that index rather
    // than to the first file's spread.
    EXPECT_EQ(doc.ttArray[1].indexStesa, 1);
}

TEST(Notifier, WithoutNotifierTheMessageGoesToStandardError)
{
    setUserNotifier(nullptr);
    testing::internal::CaptureStderr();
    notifyUser({"Error", "Something failed", "Details", true});
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Something failed"), std::string::npos);
    EXPECT_NE(text.find("Details"), std::string::npos);
}

// Every cut of a good file either loads consistent records or adds nothing.
TEST(TravelTimeLoading, TruncatedFilesLoadConsistentlyOrNotAtAll)
{
    // A TX curve with one shot, and below it a two-shot .xyz file.
    const std::string tx = kTxHeader + kTxShot + "1 0 0.003 0\n2 5 0.005 0\n";
    const std::string xyz =
        "Shot number, Shot elevation\n1 2\n10 11\nShot number, Shot distance\n1 2\n-5 9\n"
        "Receiver number, receiver distance\n1 2\n0 5\nReceiver number, receiver elevation\n1 2\n10 10\n"
        "FBP times\n3 5\n4 6\n";
    const struct {
        const char* extension;
        std::string text;
    } files[] = {{".otte", kMinimalOtte},
                 {".txt", tx},
                 {".xyz", xyz},
                 {".csv", "x;z;-5;20\nz;m;101;102.5\n0;100;3.1;7.9\n5;100.2;5.0;6.1\n"}};
    CapturedMessages shown;
    for (const auto& file : files)
        for (std::size_t cut = 0; cut <= file.text.size(); ++cut) {
            SCOPED_TRACE(std::string(file.extension) + " cut at " + std::to_string(cut));
            TomoDocument doc;
            testing::internal::CaptureStderr();
            const int result =
                doc.loadTravelTimes(writeTestFile(std::string("cut") + file.extension, file.text.substr(0, cut)));
            testing::internal::GetCapturedStderr();
            // A cut file must never crash the loader or return a code other than 0 or 1.
            ASSERT_TRUE(result == 0 || result == 1);
            if (result == 1) {
                EXPECT_TRUE(doc.goephonesStringSet.empty());
                EXPECT_TRUE(doc.ttArray.empty());
            }
            // When a prefix does load, each shot must name a spread that exists and carry exactly
            // one measured and one computed time per receiver. For example, two picks on a
            // two-receiver spread.
            for (const TravelTimeRecord& shot : doc.ttArray) {
                ASSERT_LT(static_cast<std::size_t>(shot.indexStesa), doc.goephonesStringSet.size());
                const std::size_t receivers = doc.goephonesStringSet[shot.indexStesa].size();
                EXPECT_EQ(shot.ttMisurati.size(), receivers);
                EXPECT_EQ(shot.ttCalcolati.size(), receivers);
            }
        }
}

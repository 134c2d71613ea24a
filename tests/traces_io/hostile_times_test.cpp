// Trace headers whose sample interval or delay no survey records: the readers
// refuse the file, naming the header, and nothing is appended. The limits
// themselves are read (1 microsecond to 0.1 s per sample, an hour of delay).

#include <gtest/gtest.h>

#include <filesystem>

#include "document/seg2_reader.h"
#include "document/segy_reader.h"
#include "document/tomodocument.h"
#include "seg2_builder.h"
#include "segy_builder.h"
#include "segy_expected.h"

namespace {

// Two float traces; the second carries `header` besides a sound interval
// (which `header` overrides when it names SAMPLE_INTERVAL).
ByteBuffer seg2WithHeader(const std::string& header)
{
    Seg2TraceRecipe t;
    t.code = 4;
    t.sampleCount = 4;
    t.data = floatBytes({1, 2, 3, 4});
    t.strings = {"SAMPLE_INTERVAL 0.00025", "DELAY 0"};
    Seg2TraceRecipe hostile = t;
    hostile.strings.push_back(header);
    return buildSeg2({t, hostile});
}

int parseWithSentinel(int (*parse)(const ByteView&, std::vector<RawTrace>&, std::string&), const ByteBuffer& bytes,
                      std::string& message)
{
    std::vector<RawTrace> traces(1);
    message.clear();
    const int result = parse(ByteView(bytes), traces, message);
    if (result != 0)
        EXPECT_EQ(traces.size(), 1u) << "a refused file appended traces";
    return result;
}

}  // namespace

TEST(HostileTimes, Seg2HeadersOutsideWhatSurveysRecordAreRefusedByName)
{
    struct Case {
        std::string header;
        bool refused;
        std::string said;  // in the message when refused
    };
    const std::vector<Case> cases = {
        {"SAMPLE_INTERVAL 1e12", true, "SAMPLE_INTERVAL 1e12 is no sample interval a survey records"},
        {"SAMPLE_INTERVAL 1e300", true, "SAMPLE_INTERVAL 1e300 is no sample interval"},
        {"SAMPLE_INTERVAL 1", true, "SAMPLE_INTERVAL 1 is no sample interval"},  // milliseconds as seconds
        {"SAMPLE_INTERVAL 0.1000001", true, "SAMPLE_INTERVAL 0.1000001"},
        {"SAMPLE_INTERVAL 0.0000009", true, "SAMPLE_INTERVAL 0.0000009"},
        {"SAMPLE_INTERVAL 0", true, "SAMPLE_INTERVAL 0 is not positive"},
        {"SAMPLE_INTERVAL -0.00025", true, "SAMPLE_INTERVAL -0.00025 is not positive"},
        {"SAMPLE_INTERVAL nan", true, "SAMPLE_INTERVAL nan is not a finite number"},
        {"SAMPLE_INTERVAL inf", true, "SAMPLE_INTERVAL inf is not a finite number"},
        {"SAMPLE_INTERVAL 1e999", true, "SAMPLE_INTERVAL 1e999 is beyond the range of numbers"},
        {"DELAY 1e12", true, "DELAY 1e12 is no recording delay a survey records"},
        {"DELAY -3600.5", true, "DELAY -3600.5 is no recording delay"},
        {"DELAY nan", true, "DELAY nan is not a finite number"},
        {"DELAY -inf", true, "DELAY -inf is not a finite number"},
        {"DELAY 1e999", true, "DELAY 1e999 is beyond the range of numbers"},
        // The limits themselves, and values that are no number at all
        // (passed over as any such keyword value).
        {"SAMPLE_INTERVAL 0.000001", false, ""},
        {"SAMPLE_INTERVAL 0,1", false, ""},
        {"DELAY 3600", false, ""},
        {"DELAY -3600", false, ""},
        {"DELAY abc", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        std::string message;
        const int result = parseWithSentinel(parseSeg2Bytes, seg2WithHeader(c.header), message);
        EXPECT_EQ(result, c.refused ? 1 : 0) << message;
        if (c.refused) {
            EXPECT_EQ(message.rfind("trace 2: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.said), std::string::npos) << message;
        }
    }
}

TEST(HostileTimes, SegyAndSuDelaysBeyondAnHourAreRefusedWithTheirBytes)
{
    struct Case {
        std::int16_t delayMs, scalar;
        bool refused;
    };
    const Case cases[] = {
        {32767, 10000, true},    // 91 hours after the source
        {-32768, 10000, true},   // 91 hours before it
        {32767, 1000, true},     // 9 hours
        {32767, 100, false},     // 3276.7 s, under an hour
        {-32768, -10000, false}, // 3.3 ms
    };
    for (const Case& c : cases)
        for (const bool su : {false, true}) {
            SCOPED_TRACE(std::to_string(c.delayMs) + " ms, scalar " + std::to_string(c.scalar) + (su ? ", SU" : ""));
            SegyRecipe recipe = regularSegy(3, 4, 5, !su);
            recipe.traces[2].delayMs = c.delayMs;
            recipe.traces[2].timeScalar = c.scalar;
            std::string message;
            const int result = su ? parseWithSentinel(parseSuBytes, buildSu(recipe), message)
                                  : parseWithSentinel(parseSegyBytes, buildSegy(recipe), message);
            EXPECT_EQ(result, c.refused ? 1 : 0) << message;
            if (c.refused) {
                const std::vector<std::string> said = {
                    "trace 3: ", "bytes 109-110 (" + std::to_string(c.delayMs) + " ms)",
                    "bytes 215-216 (" + std::to_string(c.scalar) + ")", "no recording delay a survey records"};
                for (const std::string& part : said)
                    EXPECT_NE(message.find(part), std::string::npos) << message;
            }
        }
}

// The file a user picks: the load fails, says why with the header, and the
// document keeps no trace set of it.
TEST(HostileTimes, LoadingARefusedFileLeavesTheDocumentWithoutIt)
{
    const std::string dir = std::string(MORVELIAN_TEST_TMP) + "/hostile_times";
    std::filesystem::create_directories(dir);
    const std::string path = writeBytes(dir + "/interval_1e12.sg2", seg2WithHeader("SAMPLE_INTERVAL 1e12"));
    TomoDocument doc;
    std::string reason;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = doc.loadSeismicFile(path, &reason);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(result, 0);
    EXPECT_TRUE(doc.traceSets.empty());
    EXPECT_NE(reason.find("trace 2: SAMPLE_INTERVAL 1e12 is no sample interval"), std::string::npos) << reason;
    EXPECT_NE(err.find("SAMPLE_INTERVAL 1e12"), std::string::npos) << err;
}

// segyio writes the delay and its scalar where the standard puts them; the
// reader refuses the 91 hours they make.
TEST(HostileTimes, SegyioFileWithAnAbsurdDelayIsRefused)
{
    const std::string dir = std::string(MORVELIAN_TEST_TMP) + "/hostile_times_segyio";
    const int status = runSegyioScript("make_delayed_shots.py", dir);
    if (status == 77)
        GTEST_SKIP() << "python3-segyio is not installed";
    ASSERT_EQ(status, 0);
    for (const char* name : {"absurd.sgy", "absurd.su"}) {
        SCOPED_TRACE(name);
        TomoDocument doc;
        std::string reason;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = doc.loadSeismicFile(dir + "/" + name, &reason);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_NE(result, 0);
        EXPECT_TRUE(doc.traceSets.empty());
        EXPECT_NE(reason.find("trace 1: the delay recording time, bytes 109-110 (32767 ms) scaled by bytes 215-216 "
                              "(10000), is 327670 s"),
                  std::string::npos)
            << reason;
    }
}

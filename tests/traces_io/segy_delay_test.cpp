#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "document/logger.h"
#include "document/tomodocument.h"
#include "seg2_builder.h"
#include "segy_expected.h"

namespace {

constexpr double kDt = 0.00025;

struct PickedShot {
    std::vector<double> delays;  // s, per trace
    std::vector<double> picks;   // s, before the validation
    std::vector<double> validated;
};

PickedShot pickFile(const std::string& path)
{
    PickedShot shot;
    TomoDocument doc;
    testing::internal::CaptureStdout();
    const int loaded = doc.loadSeismicFile(path);
    if (loaded == 0) {
        doc.buildShotsFromHeaders();
        for (unsigned int i = 0; i < doc.traceSets[0].traceSet.size(); ++i)
            doc.autoPickTrace(i, 0, 0);
        shot.picks = doc.ttArray[0].ttMisurati;
        doc.validatePicks(0);
        shot.validated = doc.ttArray[0].ttMisurati;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded, 0) << path;
    if (loaded != 0 || doc.ttArray.size() != 1)
        return shot;
    for (const SeismicTrace& trace : doc.traceSets[0].traceSet)
        shot.delays.push_back(trace.delay);
    return shot;
}

// The same samples and positions as a SEG-2 file whose DELAY says the
// recording began 20 ms before the source.
std::string asSeg2(const std::string& segyPath, const std::string& path)
{
    TomoDocument doc;
    testing::internal::CaptureStdout();
    doc.loadSeismicFile(segyPath);
    testing::internal::GetCapturedStdout();
    std::vector<Seg2TraceRecipe> recipes;
    for (const SeismicTrace& trace : doc.traceSets.at(0).traceSet) {
        Seg2TraceRecipe r;
        char receiver[64];
        std::snprintf(receiver, sizeof receiver, "RECEIVER_LOCATION %.3f", trace.receiverX);
        r.strings = {"SAMPLE_INTERVAL 0.00025", "SOURCE_LOCATION 0", receiver, "DELAY 0.020"};
        r.sampleCount = static_cast<std::uint32_t>(trace.samples.size());
        r.data = floatBytes(std::vector<float>(trace.samples.begin(), trace.samples.end()));
        recipes.push_back(r);
    }
    return writeBytes(path, buildSeg2(recipes));
}

// The files of make_delayed_shots.py in a scratch folder; status is the
// script's exit status (77: segyio is not installed).
std::string delayedShots(int& status)
{
    const std::string dir = std::string(MORVELIAN_TEST_TMP) + "/delays";
    std::filesystem::create_directories(dir);
    status = runSegyioScript("make_delayed_shots.py", dir);
    return dir;
}

}  // namespace

// The delay recording time of SEG-Y and SU trace headers places the samples
// in time as SEG-2's DELAY does: the same shot with 20 ms of pre-trigger gives
// the same picks in every format, near the true arrivals (offset / 500 m/s);
// a delay of +10 ms puts every time 10 ms after the samples' own.
TEST(SegyDelay, RecordingDelayPlacesThePicks)
{
    int status = 0;
    const std::string dir = delayedShots(status);
    if (status == 77)
        GTEST_SKIP() << "python3-segyio is not installed";
    ASSERT_EQ(status, 0);

    std::map<std::string, PickedShot> shots;
    for (const char* name : {"pre20.sgy", "pre20.su", "pre20_scaled.sgy", "zero.sgy", "zero.su", "post10.sgy",
                             "post10.su"})
        shots[name] = pickFile(dir + "/" + name);
    shots["pre20.sg2"] = pickFile(asSeg2(dir + "/pre20.sgy", dir + "/pre20.sg2"));

    const struct {
        const char* name;
        double delay;
    } expectedDelays[] = {{"pre20.sgy", -0.020}, {"pre20.su", -0.020}, {"pre20_scaled.sgy", -0.020},
                          {"pre20.sg2", -0.020}, {"zero.sgy", 0.0},    {"zero.su", 0.0},
                          {"post10.sgy", 0.010}, {"post10.su", 0.010}};
    for (const auto& e : expectedDelays) {
        SCOPED_TRACE(e.name);
        const PickedShot& shot = shots[e.name];
        ASSERT_EQ(shot.picks.size(), 24u);
        for (double delay : shot.delays)
            EXPECT_NEAR(delay, e.delay, 1e-12);
    }

    const PickedShot& seg2 = shots["pre20.sg2"];
    for (std::size_t i = 0; i < 24; ++i) {
        SCOPED_TRACE("receiver " + std::to_string(i));
        const double truth = (1.5 + 3.0 * i) / 500.0;
        EXPECT_NEAR(seg2.validated[i], truth, 0.001);
        for (const char* name : {"pre20.sgy", "pre20.su", "pre20_scaled.sgy"})
            EXPECT_NEAR(shots[name].validated[i], seg2.validated[i], kDt + 1e-9) << name;
        // Without a delay the times are the samples' own, 20 ms after the
        // source (too late for the validation: compared before it).
        for (const char* name : {"zero.sgy", "zero.su"})
            EXPECT_NEAR(shots[name].picks[i], truth + 0.020, 0.001) << name;
        for (const char* name : {"post10.sgy", "post10.su"})
            EXPECT_NEAR(shots[name].picks[i], shots["zero.sgy"].picks[i] + 0.010, kDt + 1e-9) << name;
    }
}

// Bytes 215-216 scale the delay only when they hold a scalar for times
// (0, 1, 10, 100, 1000, 10000 with either sign): revision 0 files may carry
// anything there. Any other value is taken as 1, and the log says so.
TEST(SegyDelay, OnlyScalarsForTimesScaleTheDelay)
{
    int status = 0;
    const std::string dir = delayedShots(status);
    if (status == 77)
        GTEST_SKIP() << "python3-segyio is not installed";
    ASSERT_EQ(status, 0);

    const struct {
        const char* name;
        double delay;  // s
        bool noted;
    } files[] = {{"rev0_scalar0.sgy", -0.020, false},
                 {"rev0_scalar7.sgy", -0.020, true},
                 {"rev0_minus100.sgy", -0.0002, false}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string logPath = dir + "/" + f.name + ".log";
        Logger logger(logPath);
        TomoDocument doc(&logger);
        testing::internal::CaptureStdout();
        const int loaded = doc.loadSeismicFile(dir + "/" + f.name);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(loaded, 0);
        ASSERT_EQ(doc.traceSets.size(), 1u);
        ASSERT_EQ(doc.traceSets[0].traceSet.size(), 24u);
        for (const SeismicTrace& trace : doc.traceSets[0].traceSet)
            EXPECT_NEAR(trace.delay, f.delay, 1e-12);
        logger.stream.flush();
        std::ifstream in(logPath);
        const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string note = "bytes 215-216 of 24 trace headers hold 7, which is no scalar for times";
        EXPECT_EQ(logged.find(note) != std::string::npos, f.noted) << logged;
        EXPECT_EQ(out.find(note) != std::string::npos, f.noted) << out;
        // Printed once: by the log, not by the reader as well.
        EXPECT_EQ(out.find(note), out.rfind(note)) << out;
    }
}

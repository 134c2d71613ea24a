// SEG-Y and SU files as other programs write them: sample counts only in the
// file header, files cropped in time, extended textual headers, big-endian
// SU, several shots in one file. segyio writes them and reads them back; the
// document must load the same traces, or refuse the file and log why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/logger.h"
#include "document/segy_reader.h"
#include "document/tomodocument.h"
#include "segy_builder.h"
#include "segy_expected.h"

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Samples agree to single precision: segyio hands out IBM floats as IEEE singles.
void expectSameTraces(const std::vector<SeismicTrace>& traces, const ExpectedFile& e)
{
    ASSERT_EQ(traces.size(), e.traces);
    for (std::size_t t = 0; t < e.traces; ++t) {
        EXPECT_DOUBLE_EQ(traces[t].sampleInterval, e.interval) << "trace " << t;
        EXPECT_DOUBLE_EQ(traces[t].sourceX, e.sourceX[t]) << "trace " << t;
        EXPECT_DOUBLE_EQ(traces[t].receiverX, e.receiverX[t]) << "trace " << t;
        ASSERT_EQ(traces[t].samples.size(), e.samples) << "trace " << t;
        std::size_t differ = 0, first = 0;
        for (std::size_t k = 0; k < e.samples; ++k) {
            const double ours = traces[t].samples[k], theirs = e.values[t][k];
            const double tolerance = 4 * FLT_EPSILON * std::max(std::abs(ours), std::abs(theirs));
            if (std::abs(ours - theirs) > tolerance && differ++ == 0)
                first = k;
        }
        ASSERT_EQ(differ, 0u) << "trace " << t << ": sample " << first << " is " << traces[t].samples[first]
                              << ", segyio reads " << e.values[t][first];
    }
}

int parseSegy(const SegyRecipe& recipe, std::vector<RawTrace>& traces, std::string& message)
{
    return parseSegyBytes(ByteView(buildSegy(recipe)), traces, message);
}

}  // namespace

TEST(SegyQuirks, FilesOfOtherWritersLoadAsSegyioReadsThem)
{
    const std::string dir = std::string(MORVELIAN_TEST_TMP) + "/segy_quirks";
    std::filesystem::create_directories(dir);
    const int status = runSegyioScript("make_segy_quirk_fixtures.py", dir);
    if (status == 77)
        GTEST_SKIP() << "python3-segyio is not installed";
    ASSERT_EQ(status, 0);

    std::ifstream list(dir + "/cases.txt");
    int read = 0, refused = 0;
    for (std::string line; std::getline(list, line);) {
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.size() < 2)
            continue;
        const std::string path = dir + "/" + fields[0];
        SCOPED_TRACE(fields[0]);
        Logger logger(path + ".log");
        TomoDocument doc(&logger);
        if (fields[1] == "read") {
            ++read;
            ASSERT_EQ(doc.loadSeismicFile(path), 0) << fileText(path + ".log");
            ASSERT_EQ(doc.traceSets.size(), 1u);
            expectSameTraces(doc.traceSets[0].traceSet, readExpected(path + ".expected"));
            // A file read all the same says in the log what was read.
            const std::string log = fileText(path + ".log");
            for (const std::string& part : split(fields.size() > 2 ? fields[2] : "", '|'))
                EXPECT_NE(log.find(path + ": " + part), std::string::npos) << "missing \"" << part << "\" in " << log;
        } else {
            ++refused;
            ASSERT_EQ(fields.size(), 3u);
            EXPECT_EQ(doc.loadSeismicFile(path), 1);
            EXPECT_TRUE(doc.traceSets.empty());
            // The reason reaches the user through the log.
            const std::string log = fileText(path + ".log");
            EXPECT_NE(log.find("ERROR : Error while loading " + path + ": "), std::string::npos) << log;
            for (const std::string& part : split(fields[2], '|'))
                EXPECT_NE(log.find(part), std::string::npos) << "missing \"" << part << "\" in " << log;
        }
    }
    EXPECT_EQ(read, 18);
    EXPECT_EQ(refused, 12);
}

TEST(SegyQuirks, SampleCountThatFillsTheFile)
{
    struct Case {
        const char* name;
        std::uint16_t inTraceHeaders, inFileHeader, declaredTraces;
        std::size_t traces, samples;  // 0 traces: refused
    };
    // Format 5: 10 samples make traces of 280 bytes, 60 samples of 480; the
    // data of 12 traces of 10 samples is also 7 traces of 60.
    const std::vector<Case> cases = {
        {"trace header 0", 0, 10, 0, 12, 10},
        {"file header 0", 10, 0, 0, 12, 10},
        {"stale file header", 10, 200, 0, 12, 10},
        {"stale trace headers", 200, 10, 0, 12, 10},
        {"both fill, no declared count", 10, 60, 0, 12, 10},
        {"both fill, declared count of the trace headers", 10, 60, 12, 12, 10},
        {"both fill, declared count of the file header", 10, 60, 7, 7, 60},
        {"neither fills", 11, 59, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Where the 60 samples hold, the file is 7 traces of 60 samples with a
        // stale count in its trace headers: read as 12 traces, its samples
        // would be taken for trace headers.
        SegyRecipe recipe = c.samples == 60 ? regularSegy(7, 60, 5) : regularSegy(12, 10, 5);
        recipe.sampleCount = c.inTraceHeaders;
        recipe.fileSampleCount = c.inFileHeader;
        recipe.declaredCount = c.declaredTraces;
        std::vector<RawTrace> traces;
        std::string message;
        const int result = parseSegy(recipe, traces, message);
        if (c.traces == 0) {
            EXPECT_EQ(result, 1) << c.name;
            EXPECT_TRUE(traces.empty()) << c.name;
            for (const char* part : {"gives 59 samples", "header 11", "file of 6960 bytes"})
                EXPECT_NE(message.find(part), std::string::npos) << c.name << ": " << message;
            continue;
        }
        ASSERT_EQ(result, 0) << c.name << ": " << message;
        ASSERT_EQ(traces.size(), c.traces) << c.name;
        EXPECT_EQ(traces[0].samples.size(), c.samples) << c.name;
        if (c.samples == 10)
            EXPECT_EQ(traces[11].samples, regularSegy(12, 10).traces[11].values) << c.name;
    }
}

TEST(SegyQuirks, ExtendedTextualHeaders)
{
    // The count names the 3200-byte records between file header and traces.
    SegyRecipe recipe = regularSegy(2, 4);
    recipe.extendedHeaders = 2;
    ByteBuffer bytes = buildSegy(recipe);
    bytes.insert(bytes.begin() + 3600, 2 * 3200, 0x40);  // EBCDIC blanks
    std::vector<RawTrace> traces;
    std::string message;
    ASSERT_EQ(parseSegyBytes(ByteView(bytes), traces, message), 0) << message;
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[1].samples, (std::vector<double>{10, 11, 12, 13}));

    struct Refused {
        std::int16_t count;
        const char* part;
    };
    for (const Refused& r : {Refused{3, "announces 3 extended textual headers"}, Refused{-2, "invalid number"},
                             Refused{-1, "EndText"}, Refused{INT16_MIN, "invalid number"}}) {
        recipe.extendedHeaders = r.count;
        traces.clear();
        ASSERT_EQ(parseSegy(recipe, traces, message), 1) << r.count;
        EXPECT_NE(message.find(r.part), std::string::npos) << r.count << ": " << message;
    }
}

TEST(SegyQuirks, NoSampleInterval)
{
    SegyRecipe recipe = regularSegy(2, 4);
    recipe.intervalUs = 0;  // file header and trace headers
    std::vector<RawTrace> traces;
    std::string message;
    EXPECT_EQ(parseSegy(recipe, traces, message), 1);
    EXPECT_NE(message.find("no sample interval"), std::string::npos) << message;
    EXPECT_EQ(parseSuBytes(ByteView(buildSu(recipe)), traces, message), 1);
    EXPECT_NE(message.find("no sample interval"), std::string::npos) << message;
    EXPECT_TRUE(traces.empty());

    // Only the trace header gives it: taken from there.
    ByteBuffer bytes = buildSegy(regularSegy(2, 4));
    bytes[3216] = bytes[3217] = 0;
    ASSERT_EQ(parseSegyBytes(ByteView(bytes), traces, message), 0) << message;
    EXPECT_DOUBLE_EQ(traces[1].sampleInterval, 0.00025);
}

TEST(SegyQuirks, SuByteOrderThatFitsTheFile)
{
    // Big-endian trace headers and samples: 4 samples read little-endian are 1024.
    SegyRecipe recipe = regularSegy(3, 4, 5, true);
    ByteBuffer big;
    for (const SegyTraceRecipe& t : recipe.traces) {
        const ByteBuffer trace = segyTrace(recipe, t);
        big.insert(big.end(), trace.begin(), trace.end());
    }
    std::vector<RawTrace> traces;
    std::string message;
    ASSERT_EQ(parseSuBytes(ByteView(big), traces, message), 0) << message;
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[2].samples, (std::vector<double>{20, 21, 22, 23}));
    EXPECT_DOUBLE_EQ(traces[2].receiverX, 600.0);
    EXPECT_DOUBLE_EQ(traces[0].sampleInterval, 0.00025);

    // With stray bytes neither order fits: the message says so.
    big.resize(big.size() + 7, 0);
    traces.clear();
    EXPECT_EQ(parseSuBytes(ByteView(big), traces, message), 1);
    EXPECT_TRUE(traces.empty());
    EXPECT_NE(message.find("(1024 read little-endian, 4 big-endian) does not fit the file of 775 bytes"),
              std::string::npos)
        << message;
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document/segy_reader.h"
#include "document/tomodocument.h"
#include "segy_builder.h"
#include "segy_expected.h"

namespace {

std::vector<RawTrace> parseSegyOk(const ByteBuffer& bytes)
{
    std::vector<RawTrace> traces;
    std::string message;
    EXPECT_EQ(parseSegyBytes(ByteView(bytes), traces, message), 0) << message;
    return traces;
}

}  // namespace

TEST(SegyReader, ReadsTheFilesOfAnIndependentWriter)
{
    // segyio writes both byte orders and the formats 1, 2, 3 and 5; the SU file
    // is its little-endian float file without the file header.
    const std::string dir = std::string(MORVELIAN_TEST_TMP) + "/segyio";
    std::filesystem::create_directories(dir);
    const int status = runSegyioScript("make_segy_fixtures.py", dir);
    if (status == 77)
        GTEST_SKIP() << "python3-segyio is not installed";
    ASSERT_EQ(status, 0);

    std::ifstream list(dir + "/files.txt");
    std::string name;
    int files = 0;
    while (std::getline(list, name)) {
        if (name.empty())
            continue;
        ++files;
        SCOPED_TRACE(name);
        const ExpectedFile e = readExpected(dir + "/" + name + ".expected");
        TomoDocument doc;
        ASSERT_EQ(doc.loadSeismicFile(dir + "/" + name), 0);
        ASSERT_EQ(doc.traceSets.size(), 1u);
        const auto& traces = doc.traceSets[0].traceSet;
        ASSERT_EQ(traces.size(), e.traces);
        for (std::size_t t = 0; t < e.traces; ++t) {
            EXPECT_DOUBLE_EQ(traces[t].sampleInterval, e.interval);
            EXPECT_DOUBLE_EQ(traces[t].sourceX, e.sourceX[t]);
            EXPECT_DOUBLE_EQ(traces[t].receiverX, e.receiverX[t]);
            EXPECT_EQ(traces[t].samples, e.values[t]) << "trace " << t;
            EXPECT_EQ(traces[t].sourceZ, 0.0);
            EXPECT_EQ(traces[t].delay, 0.0);
        }
    }
    EXPECT_EQ(files, 9);
}

TEST(SegyReader, IbmFloatDecoding)
{
    const std::vector<std::pair<std::uint32_t, double>> cases = {
        {0x00000000u, 0.0},   {0x41100000u, 1.0},          {0xC1100000u, -1.0},
        {0x42640000u, 100.0}, {0xC276A000u, -118.625},     {0x40800000u, 0.5},
        {0x3F100000u, 1.0 / 256}, {0x80000000u, 0.0},      {0x7FFFFFFFu, 7.2370051459731155e75},
    };
    for (const auto& [bits, value] : cases)
        EXPECT_DOUBLE_EQ(ibmToDouble(bits), value) << std::hex << bits;
}

TEST(SegyReader, ByteOrderFromTheConstantOrTheTraceCount)
{
    struct Case {
        std::array<unsigned char, 4> constant;
        bool writtenBigEndian;
        std::uint16_t declared;
    };
    const std::vector<Case> cases = {
        {{4, 3, 2, 1}, false, 3}, {{1, 2, 3, 4}, true, 3}, {{3, 4, 1, 2}, true, 3},
        {{0, 0, 0, 0}, true, 24}, {{0, 0, 0, 0}, false, 24}, {{0, 0, 0, 0}, true, 0}, {{0, 0, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SegyRecipe recipe = regularSegy(c.declared ? c.declared : 3, 4, 5, c.writtenBigEndian);
        recipe.orderConstant = c.constant;
        recipe.declaredCount = c.declared;
        const auto traces = parseSegyOk(buildSegy(recipe));
        ASSERT_EQ(traces.size(), c.declared ? c.declared : 3u);
        EXPECT_EQ(traces[2].samples, (std::vector<double>{20, 21, 22, 23}));
        EXPECT_DOUBLE_EQ(traces[2].receiverX, 600.0);
        EXPECT_DOUBLE_EQ(traces[0].sampleInterval, 0.00025);
    }
    // 24 traces declared without the constant: bytes 00 18 read big-endian, 18 00 little-endian.
    const ByteBuffer big = buildSegy([] { auto s = regularSegy(24, 2); s.declaredCount = 24; return s; }());
    EXPECT_EQ(big[3212], 0x00);
    EXPECT_EQ(big[3213], 0x18);
}

TEST(SegyReader, CoordinateScalars)
{
    const std::vector<std::pair<std::int16_t, double>> cases = {{-100, 12.34}, {10, 12340.0}, {-10, 123.4}, {0, 1234.0}, {1, 1234.0}, {-1, 1234.0}};
    for (const auto& [scalar, expected] : cases) {
        SegyRecipe recipe = regularSegy(1, 1);
        recipe.traces[0].scalar = scalar;
        recipe.traces[0].sourceX = 1234;
        recipe.traces[0].receiverX = -1234;
        const auto traces = parseSegyOk(buildSegy(recipe));
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_DOUBLE_EQ(traces[0].sourceX, expected) << scalar;
        EXPECT_DOUBLE_EQ(traces[0].receiverX, -expected) << scalar;
    }
}

TEST(SegyReader, TraceLayoutOfSixteenBitSamples)
{
    std::filesystem::create_directories(MORVELIAN_TEST_TMP);
    const std::string path = std::string(MORVELIAN_TEST_TMP) + "/format3.sgy";
    {
        const ByteBuffer bytes = buildSegy(regularSegy(3, 500, 3));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    unsigned int count = 0;
    SegyLayout layout;
    ASSERT_TRUE(openSegyFile(path, count, layout).has_value());
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(layout.offsets, (std::vector<std::uint64_t>{3600, 3600 + 1240, 3600 + 2 * 1240}));
    std::vector<RawTrace> traces;
    ASSERT_EQ(readSegyFile(path, traces), 0);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[1].samples[499], 10.0 + 499);
}

TEST(SegyReader, FormatsThatAreNotDecodedAreAnError)
{
    for (std::int16_t format : {0, 4, 6, 7, 8, 16, -1}) {
        SegyRecipe recipe = regularSegy(2, 4, format);
        std::vector<RawTrace> traces(1);
        std::string message;
        EXPECT_EQ(parseSegyBytes(ByteView(buildSegy(recipe)), traces, message), 1) << format;
        EXPECT_EQ(traces.size(), 1u);
        EXPECT_NE(message.find("format code"), std::string::npos) << message;
        EXPECT_NE(message.find("codes 1 (IBM float), 2 (32-bit integer), 3 (16-bit integer) and 5 (IEEE float)"),
                  std::string::npos)
            << message;
    }
}

TEST(SegyReader, HeaderOnlyFileHasNoTraces)
{
    EXPECT_TRUE(parseSegyOk(buildSegy(regularSegy(0, 0))).empty());
    std::vector<RawTrace> traces;
    std::string message;
    EXPECT_EQ(parseSuBytes(ByteView(ByteBuffer()), traces, message), 0);
    EXPECT_TRUE(traces.empty());
}

TEST(SegyReader, TracesWithoutSamplesAreRefused)
{
    // Sample count 0 in the file header and in the trace headers: three
    // traces of 240 bytes each, none with a sample.
    for (const ByteBuffer& bytes : {buildSegy(regularSegy(3, 0)), buildSu(regularSegy(3, 0))}) {
        std::vector<RawTrace> traces;
        std::string message;
        const bool su = bytes.size() == 3 * 240;
        EXPECT_EQ((su ? parseSuBytes : parseSegyBytes)(ByteView(bytes), traces, message), 1);
        EXPECT_TRUE(traces.empty());
        EXPECT_NE(message.find("no samples"), std::string::npos) << message;
    }
}

TEST(SuReader, ReadsLittleEndianFloatTraces)
{
    SegyRecipe recipe = regularSegy(3, 4, 5, false);
    recipe.intervalUs = 500;
    // One shot: trace 1 stores the common source x with a scalar of its own.
    recipe.traces[1].scalar = -10;
    recipe.traces[1].sourceX = -1500;
    std::vector<RawTrace> traces;
    std::string message;
    ASSERT_EQ(parseSuBytes(ByteView(buildSu(recipe)), traces, message), 0) << message;
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[2].samples, (std::vector<double>{20, 21, 22, 23}));
    EXPECT_DOUBLE_EQ(traces[1].sourceX, -150.0);
    EXPECT_DOUBLE_EQ(traces[1].receiverX, 30.0);
    EXPECT_DOUBLE_EQ(traces[0].sampleInterval, 0.0005);
}

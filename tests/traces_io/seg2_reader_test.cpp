#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "document/seg2_reader.h"
#include "seg2_builder.h"

namespace {

std::vector<RawTrace> parseOk(const ByteBuffer& bytes)
{
    std::vector<RawTrace> traces;
    std::string message;
    EXPECT_EQ(parseSeg2Bytes(ByteView(bytes), traces, message), 0) << message;
    return traces;
}

Seg2TraceRecipe floatTrace(std::vector<float> values, std::vector<std::string> strings = {})
{
    Seg2TraceRecipe t;
    t.code = 4;
    t.sampleCount = static_cast<std::uint32_t>(values.size());
    t.data = floatBytes(values);
    t.strings = std::move(strings);
    return t;
}

RawTrace parsedDescriptor(const std::string& text)
{
    RawTrace t;
    EXPECT_EQ(parseSeg2DescriptorStrings(text, t), 0);
    return t;
}

}  // namespace

TEST(Seg2Reader, DecodesEverySampleCode)
{
    struct Case {
        unsigned char code;
        ByteBuffer data;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {1, {0xFF, 0xFF, 0x02, 0x00, 0x00, 0x80}, {-1, 2, -32768}},
        {10, {0xFF, 0xFF, 0x02, 0x00, 0x00, 0x80}, {-1, 2, -32768}},
        {2, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x40, 0xE2, 0x01, 0x00}, {-1, -2147483648.0, 123456}},
        {4, floatBytes({1.5f, -2.0f, 0.25f}), {1.5, -2.0, 0.25}},
        {5, doubleBytes({1.0e-3, -2.25, 1.0e10}), {1.0e-3, -2.25, 1.0e10}},
    };
    for (const Case& c : cases) {
        Seg2TraceRecipe t;
        t.code = c.code;
        t.sampleCount = 3;
        t.data = c.data;
        const auto traces = parseOk(buildSeg2({t}));
        ASSERT_EQ(traces.size(), 1u) << "code " << int(c.code);
        EXPECT_EQ(traces[0].samples, c.expected) << "code " << int(c.code);
    }
}

TEST(Seg2Reader, UndecodedSampleCodesAreAnError)
{
    // 3 is the 20-bit packed float of the standard; 7 is not defined.
    for (unsigned char code : {3, 6, 7, 0, 255}) {
        Seg2TraceRecipe t;
        t.code = code;
        t.sampleCount = 4;
        t.data = ByteBuffer(16, 1);
        std::vector<RawTrace> traces(1);
        std::string message;
        EXPECT_EQ(parseSeg2Bytes(ByteView(buildSeg2({floatTrace({1.0f}), t})), traces, message), 1);
        EXPECT_EQ(traces.size(), 1u) << "nothing appended";
        EXPECT_NE(message.find("sample format code " + std::to_string(code)), std::string::npos) << message;
    }
}

TEST(Seg2Reader, HeaderFieldsOfTheTraces)
{
    const auto traces = parseOk(buildSeg2({
        floatTrace({1, 2}, {"CHANNEL_NUMBER 1", "DELAY 0.01", "RECEIVER_LOCATION 3.00", "SAMPLE_INTERVAL 0,00025",
                            "SOURCE_LOCATION -19.50"}),
        floatTrace({3}, {"DELAY -0.01", "RECEIVER_LOCATION 6.00 0 101.3", "SOURCE_LOCATION 12.5 99.5"}),
    }));
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_DOUBLE_EQ(traces[0].sampleInterval, 0.00025);
    EXPECT_DOUBLE_EQ(traces[0].delay, -0.01);
    EXPECT_DOUBLE_EQ(traces[0].receiverX, 3.0);
    EXPECT_EQ(traces[0].receiverZ, 0.0);
    EXPECT_DOUBLE_EQ(traces[0].sourceX, -19.5);
    EXPECT_EQ(traces[0].samples, (std::vector<double>{1, 2}));
    EXPECT_EQ(traces[1].sampleInterval, kUnsetDouble);
    EXPECT_DOUBLE_EQ(traces[1].delay, -0.01);
    EXPECT_DOUBLE_EQ(traces[1].receiverX, 6.0);
    EXPECT_DOUBLE_EQ(traces[1].receiverZ, 101.3);
    EXPECT_DOUBLE_EQ(traces[1].sourceX, 12.5);
    EXPECT_DOUBLE_EQ(traces[1].sourceZ, 99.5);
}

TEST(Seg2Reader, ElevationIsLookedForInsideTheKeywordsOwnString)
{
    // The next string is 50 bytes long: its length field reads "2" once the
    // zero bytes are blanks, which must not become the receiver's elevation.
    const std::string note = "NOTE " + std::string(42, 'x');
    ASSERT_EQ(2 + note.size() + 1, 50u);
    const auto traces = parseOk(buildSeg2({floatTrace({0}, {"RECEIVER_LOCATION 3.00", note})}));
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_DOUBLE_EQ(traces[0].receiverX, 3.0);
    EXPECT_EQ(traces[0].receiverZ, 0.0);
}

TEST(Seg2Reader, DescriptorTextCases)
{
    struct Case {
        std::string text;
        double sourceX, sourceZ, receiverX, receiverZ, delay, interval;
    };
    const double u = kUnsetDouble;
    const std::vector<Case> cases = {
        {"SAMPLE_INTERVAL 0,00025", 0, 0, 0, 0, 0, 0.00025},
        {"DELAY 0.01", 0, 0, 0, 0, -0.01, u},
        {"DELAY -0.01", 0, 0, 0, 0, -0.01, u},
        {"DELAY 0", 0, 0, 0, 0, 0, u},
        {"SOURCE_LOCATION 12.5 0 101.3 SAMPLE_INTERVAL 0.001", 12.5, 101.3, 0, 0, 0, 0.001},
        {"SOURCE_LOCATION 12.5 101.3 DELAY 0", 12.5, 101.3, 0, 0, 0, u},
        {"SOURCE_LOCATION 12.5 DELAY 0", 12.5, 0, 0, 0, 0, u},
        {"RECEIVER_LOCATION 4,5\nSAMPLE_INTERVAL abc", 0, 0, 4.5, 0, 0, u},
        {"RECEIVER_LOCATION 7m", 0, 0, 7, 0, 0, u},
        {"SAMPLE_INTERVAL 1e999 DELAY nan", 0, 0, 0, 0, 0, u},
        {"SOURCE_LOCATION", 0, 0, 0, 0, 0, u},
        {"source_location 5", 0, 0, 0, 0, 0, u},
        {std::string("RECEIVER_LOCATION 3\0\0SOURCE_LOCATION 8 1 2", 42), 8, 2, 3, 0, 0, u},
    };
    for (const Case& c : cases) {
        const RawTrace t = parsedDescriptor(c.text);
        EXPECT_DOUBLE_EQ(t.sourceX, c.sourceX) << c.text;
        EXPECT_DOUBLE_EQ(t.sourceZ, c.sourceZ) << c.text;
        EXPECT_DOUBLE_EQ(t.receiverX, c.receiverX) << c.text;
        EXPECT_DOUBLE_EQ(t.receiverZ, c.receiverZ) << c.text;
        EXPECT_DOUBLE_EQ(t.delay, c.delay) << c.text;
        EXPECT_EQ(t.sampleInterval, c.interval) << c.text;
    }
}

TEST(Seg2Reader, BareDescriptorReadsSamplesAfterItsFixedPart)
{
    Seg2TraceRecipe t = floatTrace({4.0f, 5.0f});
    t.bareDescriptor = true;
    const auto traces = parseOk(buildSeg2({t}));
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].samples, (std::vector<double>{4, 5}));
    EXPECT_EQ(traces[0].sampleInterval, kUnsetDouble);
}

TEST(Seg2Reader, FileWithoutTracesIsValid)
{
    EXPECT_TRUE(parseOk(buildSeg2({})).empty());
}

TEST(Seg2Reader, BigEndianAndForeignFilesAreRefused)
{
    ByteBuffer big = buildSeg2({floatTrace({1})});
    std::swap(big[0], big[1]);
    std::vector<RawTrace> traces;
    std::string message;
    EXPECT_EQ(parseSeg2Bytes(ByteView(big), traces, message), 1);
    EXPECT_NE(message.find("big-endian"), std::string::npos);
    ByteBuffer text(200, 'A');
    EXPECT_EQ(parseSeg2Bytes(ByteView(text), traces, message), 1);
    EXPECT_TRUE(traces.empty());
}

TEST(Seg2Reader, MissingFileIsResultOne)
{
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2File("/nonexistent/shot.sg2", traces), 1);
    unsigned int count = 7;
    std::vector<unsigned int> pointers{1, 2};
    EXPECT_FALSE(openSeg2File("/nonexistent/shot.sg2", count, pointers).has_value());
    EXPECT_TRUE(pointers.empty());
}

TEST(Seg2Reader, OpenReadsThePointerTable)
{
    std::filesystem::create_directories(MORVELIAN_TEST_TMP);
    const std::string path =
        writeBytes(std::string(MORVELIAN_TEST_TMP) + "/open.sg2", buildSeg2({floatTrace({1}), floatTrace({2, 3})}));
    unsigned int count = 0;
    std::vector<unsigned int> pointers;
    const auto bytes = openSeg2File(path, count, pointers);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0], 40u);
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2File(path, traces), 0);
    EXPECT_EQ(traces.size(), 2u);
}

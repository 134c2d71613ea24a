/*
 * Tests the SEG-2 reader by building files in memory with the builder's byte-level helpers,
 * parsing them with parseSeg2Bytes and comparing the decoded samples and header fields with what
 * was written. Descriptor text is also fed straight to parseSeg2DescriptorStrings, without any
 * file around it. The packed 20-bit sample code 3 is checked in both byte orders, including counts
 * that are not a multiple of four. The last tests go through disk with openSeg2File and
 * readSeg2File.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "document/seg2_reader.h"
#include "seg2_builder.h"

namespace {

// Expects result 0 and returns whatever traces were appended, so a failed parse still yields a
// vector for the caller's assertions to report on.
std::vector<RawTrace> parseOk(const ByteBuffer& bytes)
{
    std::vector<RawTrace> traces;
    std::string message;
    EXPECT_EQ(parseSeg2Bytes(ByteView(bytes), traces, message), 0) << message;
    return traces;
}

// Builds a sample-code-4 trace whose sample count matches its values, so the data block is exactly
// 4 bytes per value in the machine's float layout.
Seg2TraceRecipe floatTrace(std::vector<float> values, std::vector<std::string> strings = {})
{
    Seg2TraceRecipe t;
    t.code = 4;
    t.sampleCount = static_cast<std::uint32_t>(values.size());
    t.data = floatBytes(values);
    t.strings = std::move(strings);
    return t;
}

// Parses descriptor text on its own, with no file or data block, and expects result 0.
RawTrace parsedDescriptor(const std::string& text)
{
    RawTrace t;
    EXPECT_EQ(parseSeg2DescriptorStrings(text, t), 0);
    return t;
}

}  // namespace

// Each case holds three samples. For codes 1 and 10 the little-endian bytes FF FF, 02 00 and 00 80
// give -1, 2 and -32768. For code 2 the bytes 40 E2 01 00 are 0x0001E240, which is 123456.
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
    // 6 to 9 are not defined by the standard.
    for (unsigned char code : {6, 7, 0, 255}) {
        Seg2TraceRecipe t;
        t.code = code;
        t.sampleCount = 4;
        t.data = ByteBuffer(16, 1);
        // The vector starts with one trace and the bad trace follows a good one, so a parser that
        // appended the first trace before failing on the second would leave two.
        std::vector<RawTrace> traces(1);
        std::string message;
        EXPECT_EQ(parseSeg2Bytes(ByteView(buildSeg2({floatTrace({1.0f}), t})), traces, message), 1);
        EXPECT_EQ(traces.size(), 1u) << "nothing appended";
        EXPECT_NE(message.find("sample format code " + std::to_string(code)), std::string::npos) << message;
    }
}

TEST(Seg2Reader, HeaderFieldsOfTheTraces)
{
    // The comma in "0,00025" is read as a decimal point, and both "DELAY 0.01" and "DELAY -0.01"
    // come out as -0.01. With three receiver numbers the third is the elevation, and with two
    // source numbers the second is. The second trace has no SAMPLE_INTERVAL and so keeps
    // kUnsetDouble.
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
    // 2 length bytes plus 47 characters plus a zero byte make 50, the byte value of the character
    // '2'.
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
    // Only the interval has an unset marker here; every other field that a case does not set is
    // expected to be 0.
    const double u = kUnsetDouble;
    // A location with one number has elevation 0, with two numbers the second is elevation, and
    // with three the third is. A lowercase keyword, a non-number, an infinite value and nan all
    // leave their field untouched. "7m" still reads as 7.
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
        // Compared exactly rather than as a near double, so the unset marker must come through
        // unchanged.
        EXPECT_EQ(t.sampleInterval, c.interval) << c.text;
    }
}

TEST(Seg2Reader, BareDescriptorReadsSamplesAfterItsFixedPart)
{
    // With a bare descriptor the descriptor block size is just the 32-byte fixed part, so the
    // samples must be read at offset 32 inside the trace block.
    Seg2TraceRecipe t = floatTrace({4.0f, 5.0f});
    t.bareDescriptor = true;
    const auto traces = parseOk(buildSeg2({t}));
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].samples, (std::vector<double>{4, 5}));
    EXPECT_EQ(traces[0].sampleInterval, kUnsetDouble);
}

TEST(Seg2Reader, FileWithoutTracesIsValid)
{
    // A 32-byte header with a zero trace count and an empty pointer table is a valid file that
    // yields no traces.
    EXPECT_TRUE(parseOk(buildSeg2({})).empty());
}

TEST(Seg2Reader, ForeignFilesAreRefused)
{
    // A little-endian file whose identifier alone is swapped reads as a
    // big-endian one: its 256 trace pointers are not there.
    ByteBuffer swapped = buildSeg2({floatTrace({1})});
    // The count field holds bytes 01 00; read big-endian this becomes 0x0100, which is 256
    // pointers, and the file is far too short for that table.
    std::swap(swapped[0], swapped[1]);
    std::vector<RawTrace> traces;
    std::string message;
    EXPECT_EQ(parseSeg2Bytes(ByteView(swapped), traces, message), 1);
    EXPECT_NE(message.find("table of 256 trace pointers"), std::string::npos) << message;
    ByteBuffer text(200, 'A');
    // The 'A' bytes fail the block identifier check itself; neither failure may append to traces.
    EXPECT_EQ(parseSeg2Bytes(ByteView(text), traces, message), 1);
    EXPECT_NE(message.find("not a SEG-2 file"), std::string::npos) << message;
    EXPECT_TRUE(traces.empty());
}

namespace {

// Every exponent 0 to 15 with each mantissa, the exponents of consecutive
// samples all different, so that every slot of a group has its own.
std::vector<Float20Sample> everyExponent()
{
    const std::int16_t mantissas[] = {1, -1, 32767, -32768, 12345, -2222, 0};
    std::vector<Float20Sample> samples;
    // That is 7 mantissas times 16 exponents, 112 samples. Sample i has mantissa number i/16 and
    // exponent i%16, so sample 31 is -1 times 2^15.
    for (std::size_t i = 0; i < 16 * std::size(mantissas); ++i)
        samples.push_back({mantissas[i / 16], static_cast<unsigned int>(i % 16)});
    return samples;
}

std::vector<double> float20Values(const std::vector<Float20Sample>& samples)
{
    // These are the expected doubles, computed by the same integer product the reader must
    // reproduce.
    std::vector<double> values;
    for (const Float20Sample& s : samples)
        values.push_back(float20Value(s));
    return values;
}

Seg2TraceRecipe float20Trace(const std::vector<Float20Sample>& samples, bool big, bool padLastGroup = true)
{
    // The descriptor strings let the tests check that header fields are still read correctly next
    // to a packed data block.
    Seg2TraceRecipe t;
    t.code = 3;
    t.sampleCount = static_cast<std::uint32_t>(samples.size());
    t.data = packFloat20(samples, big, padLastGroup);
    t.strings = {"SAMPLE_INTERVAL 0.000125", "RECEIVER_LOCATION 4.5 0 101.25"};
    return t;
}

}  // namespace

// Sample code 3 read back exactly as written, in both byte orders: negative
// mantissas, the extremes of the 16 bits and every exponent.
TEST(Seg2Reader, PackedFloat20RoundTripsInBothByteOrders)
{
    const std::vector<Float20Sample> samples = everyExponent();
    const std::vector<double> expected = float20Values(samples);
    // Index 63 is mantissa -32768 with exponent 15, which gives -2^30, the most negative value
    // code 3 can hold.
    ASSERT_EQ(expected[16 + 15], -32768.0) << "-1 x 2^15";
    ASSERT_EQ(expected[48 + 15], -32768.0 * 32768.0);
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        // 112 samples fill whole groups of four, so reversing the list moves sample k from slot
        // k%4 to slot 3-k%4. This puts every exponent into every slot.
        const std::vector<Float20Sample> reversed(samples.rbegin(), samples.rend());
        const auto traces = parseOk(buildSeg2({float20Trace(samples, big), float20Trace(reversed, big)}, big));
        ASSERT_EQ(traces.size(), 2u);
        EXPECT_EQ(traces[0].samples, expected);
        EXPECT_EQ(traces[1].samples, std::vector<double>(expected.rbegin(), expected.rend()));
        EXPECT_DOUBLE_EQ(traces[1].sampleInterval, 0.000125);
        EXPECT_DOUBLE_EQ(traces[1].receiverX, 4.5);
        EXPECT_DOUBLE_EQ(traces[1].receiverZ, 101.25);
    }
}

// A count that is not a multiple of four: the last group holds the samples
// left, padded to ten bytes or not; its missing bytes refuse the file, naming
// the count.
TEST(Seg2Reader, PackedFloat20CountsThatAreNoMultipleOfFour)
{
    const std::vector<Float20Sample> all = everyExponent();
    for (bool big : {false, true}) {
        for (std::size_t count : {1, 2, 3, 5, 6, 7, 13}) {
            SCOPED_TRACE(std::to_string(count) + (big ? " big-endian" : " little-endian"));
            const std::vector<Float20Sample> samples(all.end() - std::ptrdiff_t(count), all.end());
            const std::vector<double> expected = float20Values(samples);
            for (bool pad : {true, false}) {
                // Another trace follows, its blocks right after the short group.
                const Seg2TraceRecipe next = float20Trace({{-7, 2}, {9, 14}, {0, 0}, {-32768, 0}}, big);
                const auto traces = parseOk(buildSeg2({float20Trace(samples, big, pad), next}, big));
                ASSERT_EQ(traces.size(), 2u);
                EXPECT_EQ(traces[0].samples, expected) << (pad ? "padded" : "not padded");
                EXPECT_EQ(traces[1].samples, (std::vector<double>{-28, 9 * 16384.0, 0, -32768}));
            }
            const ByteBuffer whole = buildSeg2({float20Trace(samples, big, false)}, big);
            // The unpadded last group is the end of the file, so dropping one byte leaves the data
            // block one byte short of what the count requires.
            const ByteBuffer cut(whole.begin(), whole.end() - 1);
            std::vector<RawTrace> traces;
            std::string message;
            EXPECT_EQ(parseSeg2Bytes(ByteView(cut), traces, message), 1);
            // Full groups take 10 bytes each, and a partial group takes 2 bytes plus 2 per sample.
            // For 13 samples that is 3 times 10 plus 2 plus 2, 34 bytes, so the message must say
            // 33 remain.
            const std::uint64_t needed = count / 4 * 10 + (count % 4 ? 2 + 2 * (count % 4) : 0);
            EXPECT_NE(message.find("trace 1: " + std::to_string(count) +
                                   " samples of sample format code 3 (4 samples in 10 bytes) need " +
                                   std::to_string(needed) + " bytes but only " + std::to_string(needed - 1) +
                                   " remain"),
                      std::string::npos)
                << message;
        }
    }
}

// Every field of a big-endian file, descriptor strings and samples of every
// code included, is read in that order.
TEST(Seg2Reader, BigEndianFilesReadAsTheirLittleEndianTwins)
{
    struct Case {
        unsigned char code;
        std::size_t width;
        ByteBuffer little;
        std::vector<double> expected;
    };
    // Samples are given little-endian; inOrder reverses each sample's bytes for the big-endian
    // run. Codes 1 and 10 use different values, so each code's decoding is checked on its own.
    const std::vector<Case> cases = {
        {1, 2, {0xFF, 0xFF, 0x02, 0x00, 0x00, 0x80}, {-1, 2, -32768}},
        {10, 2, {0x01, 0x00, 0xFE, 0xFF, 0xFF, 0x7F}, {1, -2, 32767}},
        {2, 4, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x40, 0xE2, 0x01, 0x00}, {-1, -2147483648.0, 123456}},
        {4, 4, floatBytes({1.5f, -2.0f, 0.25f}), {1.5, -2.0, 0.25}},
        {5, 8, doubleBytes({1.0e-3, -2.25, 1.0e10}), {1.0e-3, -2.25, 1.0e10}},
    };
    for (const Case& c : cases) {
        for (bool big : {false, true}) {
            SCOPED_TRACE("code " + std::to_string(c.code) + (big ? " big-endian" : " little-endian"));
            Seg2TraceRecipe t;
            t.code = c.code;
            t.sampleCount = 3;
            // buildSeg2 copies data blocks unchanged, so the samples must already be in the file's
            // byte order before building.
            t.data = inOrder(c.little, c.width, big);
            t.strings = {"DELAY 0.002", "SAMPLE_INTERVAL 0.0005", "SOURCE_LOCATION -3.5 99.5",
                         "RECEIVER_LOCATION 12 0 100.5"};
            const auto traces = parseOk(buildSeg2({t, t}, big));
            ASSERT_EQ(traces.size(), 2u);
            for (const RawTrace& trace : traces) {
                EXPECT_EQ(trace.samples, c.expected);
                EXPECT_DOUBLE_EQ(trace.sampleInterval, 0.0005);
                // A DELAY of 0.002 in the file is read back as -0.002, in either byte order.
                EXPECT_DOUBLE_EQ(trace.delay, -0.002);
                EXPECT_DOUBLE_EQ(trace.sourceX, -3.5);
                EXPECT_DOUBLE_EQ(trace.sourceZ, 99.5);
                EXPECT_DOUBLE_EQ(trace.receiverX, 12.0);
                EXPECT_DOUBLE_EQ(trace.receiverZ, 100.5);
            }
        }
    }
}

TEST(Seg2Reader, MissingFileIsResultOne)
{
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2File("/nonexistent/shot.sg2", traces), 1);
    // Both outputs start with non-empty values, so the test shows that a failed open clears the
    // pointer list.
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
    // The first trace block begins right after a 32-byte header and a table of two 4-byte
    // pointers, at 32 + 8 = 40.
    EXPECT_EQ(pointers[0], 40u);
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2File(path, traces), 0);
    EXPECT_EQ(traces.size(), 2u);
}

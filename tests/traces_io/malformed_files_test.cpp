// Truncated and hostile files: every reader refuses them with result 1 and a
// message, appends nothing, and never reads or allocates beyond the file.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "document/logger.h"
#include "document/seg2_reader.h"
#include "document/segy_reader.h"
#include "document/tomodocument.h"
#include "seg2_builder.h"
#include "segy_builder.h"

namespace {

using Parser = int (*)(const ByteView&, std::vector<RawTrace>&, std::string&);

// Result of a parser on the first length bytes; a sentinel trace checks that a
// failure appends nothing.
int parsePrefix(Parser parse, const ByteBuffer& bytes, std::size_t length, std::string& message)
{
    // A copy of exactly length bytes, so that a read past it would be caught
    // by the address sanitizer of the fuzz build.
    const ByteBuffer cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    std::vector<RawTrace> traces(1);
    message.clear();
    const int result = parse(ByteView(cut), traces, message);
    if (result != 0)
        EXPECT_EQ(traces.size(), 1u) << "a failed read appended traces";
    return result;
}

ByteBuffer twoTraceSeg2()
{
    Seg2TraceRecipe t;
    t.code = 4;
    t.sampleCount = 10;
    t.data = floatBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    t.strings = {"SAMPLE_INTERVAL 0.001", "RECEIVER_LOCATION 1.5"};
    return buildSeg2({t, t});
}

}  // namespace

TEST(MalformedFiles, EveryTruncationOfASeg2FileIsRefused)
{
    const ByteBuffer full = twoTraceSeg2();
    std::string message;
    ASSERT_EQ(parsePrefix(parseSeg2Bytes, full, full.size(), message), 0);
    for (std::size_t length = 0; length < full.size(); ++length) {
        EXPECT_EQ(parsePrefix(parseSeg2Bytes, full, length, message), 1) << "cut at " << length;
        EXPECT_FALSE(message.empty()) << "cut at " << length;
    }
}

// A SEG-Y file cut short keeps its whole traces, fewer than it declares or
// not; bytes after the last whole trace are left out. Cut before its first
// whole trace it is refused, except the bare header of a file that declares
// no traces, which holds none.
TEST(MalformedFiles, EveryTruncationOfASegyFileKeepsItsWholeTraces)
{
    const std::size_t traceLength = 240 + 12;
    for (std::uint16_t declared : {0, 3}) {
        SegyRecipe recipe = regularSegy(3, 6, 3);
        recipe.declaredCount = declared;
        const ByteBuffer full = buildSegy(recipe);
        std::string message;
        ASSERT_EQ(parsePrefix(parseSegyBytes, full, full.size(), message), 0);
        for (std::size_t length = 0; length < full.size(); ++length) {
            SCOPED_TRACE("cut at " + std::to_string(length) + ", declared " + std::to_string(declared));
            const ByteBuffer cut(full.begin(), full.begin() + std::ptrdiff_t(length));
            std::vector<RawTrace> traces;
            message.clear();
            const int result = parseSegyBytes(ByteView(cut), traces, message);
            const std::size_t whole = length < 3600 ? 0 : (length - 3600) / traceLength;
            const bool read = whole > 0 || (declared == 0 && length == 3600);
            ASSERT_EQ(result, read ? 0 : 1) << message;
            if (!read) {
                EXPECT_FALSE(message.empty());
                EXPECT_TRUE(traces.empty());
                continue;
            }
            ASSERT_EQ(traces.size(), whole);
            for (std::size_t t = 0; t < whole; ++t)
                EXPECT_EQ(traces[t].samples, recipe.traces[t].values);
            // Fewer traces than declared are noted, with both counts.
            const bool fewer = whole < declared;
            EXPECT_EQ(message.find("3 traces per ensemble, but the file holds only " + std::to_string(whole) +
                                   " whole traces") != std::string::npos,
                      fewer)
                << message;
        }
    }
}

TEST(MalformedFiles, AnSuFileCutInsideItsFirstTraceIsRefused)
{
    const ByteBuffer full = buildSu(regularSegy(3, 5, 5, false));
    const std::size_t traceLength = 240 + 20;
    std::string message;
    for (std::size_t length = 0; length <= full.size(); ++length) {
        const int result = parsePrefix(parseSuBytes, full, length, message);
        EXPECT_EQ(result, length == 0 || length >= traceLength ? 0 : 1) << "cut at " << length;
    }
}

TEST(MalformedFiles, BytesAfterTheLastWholeSuTraceAreLeftOut)
{
    ByteBuffer bytes = buildSu(regularSegy(3, 5, 5, false));
    bytes.resize(bytes.size() + 100, 0);
    std::string message;
    std::vector<RawTrace> traces;
    EXPECT_EQ(parseSuBytes(ByteView(bytes.data(), bytes.size(), false), traces, message), 0) << message;
    EXPECT_EQ(traces.size(), 3u);
}

TEST(MalformedFiles, HostileSeg2Headers)
{
    struct Case {
        const char* name;
        ByteBuffer bytes;
        const char* messagePart;
    };
    std::vector<Case> cases;
    {
        Seg2TraceRecipe t;
        t.code = 5;
        t.sampleCount = 0xFFFFFFFFu;  // 32 GiB of doubles in a tiny file
        ByteBuffer b = buildSeg2({t});
        b.resize(100, 0);
        cases.push_back({"huge sample count", b, "samples need"});
    }
    {
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = 1;
        t.data = floatBytes({1});
        ByteBuffer b = buildSeg2({t, t});
        putU32(b, 36, 0xFFFFFFF0u);  // would wrap a 32-bit offset sum
        cases.push_back({"pointer near 2^32", b, "beyond the end"});
        ByteBuffer d = buildSeg2({t});
        putU16(d, 36 + 2, 0xFFFF);  // the only trace starts at 36
        cases.push_back({"descriptor size past the end", d, "descriptor block"});
        ByteBuffer n = buildSeg2({t});
        putU16(n, 6, 0xFFFF);
        cases.push_back({"trace count past the pointer table", n, "trace pointers"});
        ByteBuffer o = buildSeg2({t});
        o[0] = 'S';
        cases.push_back({"foreign file", o, "not a SEG-2 file"});
    }
    {
        // 300 traces all pointing at the blocks of one trace.
        const auto sharedBlocks = [](const Seg2TraceRecipe& t) {
            ByteBuffer b = buildSeg2({t});
            const std::uint32_t first = 36;
            ByteBuffer table(32 + 4 * 300, 0);
            std::copy(b.begin(), b.begin() + 32, table.begin());
            putU16(table, 6, 300);
            const std::uint32_t shift = static_cast<std::uint32_t>(table.size() - first);
            for (int k = 0; k < 300; ++k)
                putU32(table, 32 + 4 * k, first + shift);
            table.insert(table.end(), b.begin() + first, b.end());
            return table;
        };
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = 1000;
        t.data = floatBytes(std::vector<float>(1000, 1.0f));
        cases.push_back({"overlapping traces", sharedBlocks(t), "overlap"});
        // No samples, but a long descriptor parsed once per trace: parsing
        // time, not memory, would grow with the square of the file size.
        Seg2TraceRecipe d;
        d.code = 4;
        d.strings = {"NOTE " + std::string(4000, 'x')};
        cases.push_back({"overlapping descriptors", sharedBlocks(d), "overlap"});
    }
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(parsePrefix(parseSeg2Bytes, c.bytes, c.bytes.size(), message), 1) << c.name;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.name << ": " << message;
    }
}

TEST(MalformedFiles, HostileSegyAndSuHeaders)
{
    std::string message;
    // The traces a file declares are never laid out beyond those it holds.
    SegyRecipe declared = regularSegy(1, 4);
    declared.declaredCount = 65535;
    const ByteBuffer many = buildSegy(declared);
    std::vector<RawTrace> one;
    EXPECT_EQ(parseSegyBytes(ByteView(many), one, message), 0) << message;
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].samples, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_NE(message.find("65535 traces per ensemble, but the file holds only 1 whole traces"), std::string::npos)
        << message;
    SegyRecipe none = regularSegy(0, 4);
    none.declaredCount = 65535;
    ByteBuffer headerOnly = buildSegy(none);
    headerOnly.resize(3600 + 240 + 15, 0);  // one sample short of a trace
    putOrdered(headerOnly, 3600 + 114, 4, 2, true);
    EXPECT_EQ(parsePrefix(parseSegyBytes, headerOnly, headerOnly.size(), message), 1);
    EXPECT_NE(message.find("ends inside its first trace: it holds no whole trace of the 65535 it declares"),
              std::string::npos)
        << message;

    SegyRecipe longTrace = regularSegy(1, 4);
    longTrace.sampleCount = 65535;
    const ByteBuffer claims = buildSegy(longTrace);
    EXPECT_EQ(parsePrefix(parseSegyBytes, claims, claims.size(), message), 1);
    const ByteBuffer suClaims = buildSu(longTrace);
    EXPECT_EQ(parsePrefix(parseSuBytes, suClaims, suClaims.size(), message), 1);
    EXPECT_NE(message.find("ends inside its first trace"), std::string::npos) << message;

    // Extreme coordinates and scalar stay finite numbers.
    SegyRecipe extreme = regularSegy(1, 1);
    extreme.traces[0].scalar = INT16_MIN;
    extreme.traces[0].sourceX = INT32_MIN;
    extreme.traces[0].receiverX = INT32_MAX;
    std::vector<RawTrace> traces;
    ASSERT_EQ(parseSegyBytes(ByteView(buildSegy(extreme)), traces, message), 0);
    EXPECT_DOUBLE_EQ(traces[0].sourceX, -65536.0);
    EXPECT_NEAR(traces[0].receiverX, 65536.0, 1e-3);
}

namespace {

// Lines of a travel-time text file, as many bytes as asked for.
ByteBuffer textFile(std::size_t bytes)
{
    std::string text;
    for (int line = 0; text.size() < bytes; ++line)
        text += std::to_string(line * 3) + ".000\t" + std::to_string(12.5 + line) + "\tpicked \xc3\xa8 ok\r\n";
    text.resize(bytes);
    return ByteBuffer(text.begin(), text.end());
}

}  // namespace

// A text file given a SEG-Y or SU name is refused as no such file, not for
// the numbers its text makes where the headers would stand; a real file the
// reader cannot read keeps its own reason.
TEST(MalformedFiles, TextUnderASegyOrSuNameIsNoSuchFile)
{
    struct Case {
        const char* name;
        Parser parse;
        ByteBuffer bytes;
        const char* messagePart;
    };
    SegyRecipe format8 = regularSegy(2, 4);
    format8.format = 8;
    const ByteBuffer whole = buildSegy(regularSegy(1, 4));
    const Case cases[] = {
        {"a long text as SEG-Y", parseSegyBytes, textFile(20000),
         "not a SEG-Y file: bytes 3201 to 3600, where the binary file header of a SEG-Y file stands, hold text"},
        {"a short text as SEG-Y", parseSegyBytes, textFile(1225), "not a SEG-Y file: it holds only text, 1225 bytes"},
        {"a text as SU", parseSuBytes, textFile(20000), "not an SU file"},
        {"a short text as SU", parseSuBytes, textFile(100), "not an SU file"},
        {"a SEG-Y file of format 8", parseSegyBytes, buildSegy(format8), "sample format code 8 is not supported"},
        {"a SEG-Y file cut in its file header", parseSegyBytes, ByteBuffer(whole.begin(), whole.begin() + 3000),
         "shorter than the 3600-byte SEG-Y file header"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(parsePrefix(c.parse, c.bytes, c.bytes.size(), message), 1) << c.name;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.name << ": " << message;
    }
}

TEST(MalformedFiles, FixturesThroughTheDocument)
{
    struct Case {
        const char* file;
        int result;
        std::size_t traces;
    };
    const std::vector<Case> cases = {
        {"seg2_float64.sg2", 0, 1},
        {"seg2_no_traces.sg2", 0, 0},
        {"seg2_100_bytes_asks_32GiB.sg2", 1, 0},
        {"seg2_pointer_past_end.sg2", 1, 0},
        {"seg2_cut_in_data.sg2", 1, 0},
        {"seg2_code3.sg2", 0, 1},
        {"seg2_code3_big_endian.sg2", 0, 2},
        {"segy_header_only.sgy", 0, 0},
        {"segy_declares_more_than_present.sgy", 1, 0},
        {"segy_holds_2_of_4_declared.sgy", 0, 2},
        {"su_shorter_than_a_header.su", 1, 0},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        const int result = doc.loadSeismicFile(std::string(MORVELIAN_TEST_SOURCE) + "/data/" + c.file);
        EXPECT_EQ(result, c.result) << c.file;
        ASSERT_EQ(doc.traceSets.size(), c.result == 0 ? 1u : 0u) << c.file;
        if (c.result == 0)
            EXPECT_EQ(doc.traceSets[0].traceSet.size(), c.traces) << c.file;
    }
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFile(std::string(MORVELIAN_TEST_SOURCE) + "/data/seg2_float64.sg2"), 0);
    EXPECT_EQ(doc.traceSets[0].traceSet[0].samples, (std::vector<double>{0.5, -1.25, 3e9}));
    EXPECT_DOUBLE_EQ(doc.traceSets[0].traceSet[0].sampleInterval, 0.0005);
    EXPECT_DOUBLE_EQ(doc.traceSets[0].traceSet[0].receiverX, 3.0);
}

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The fixtures of other recorders' files, read through the document: the
// values their writer (make_trace_fixtures.py) put in, and the log line of a
// SEG-Y file that holds fewer traces than it declares.
TEST(MalformedFiles, FixturesOfOtherRecordersThroughTheDocument)
{
    std::filesystem::create_directories(MORVELIAN_TEST_TMP);
    const std::string data = std::string(MORVELIAN_TEST_SOURCE) + "/data/";
    const std::string logPath = std::string(MORVELIAN_TEST_TMP) + "/other_recorders.log";
    Logger logger(logPath);
    TomoDocument doc(&logger);
    ASSERT_EQ(doc.loadSeismicFile(data + "seg2_code3.sg2"), 0);
    ASSERT_EQ(doc.loadSeismicFile(data + "seg2_code3_big_endian.sg2"), 0);
    ASSERT_EQ(doc.loadSeismicFile(data + "segy_holds_2_of_4_declared.sgy"), 0);
    ASSERT_EQ(doc.traceSets.size(), 3u);

    const std::vector<SeismicTrace>& little = doc.traceSets[0].traceSet;
    ASSERT_EQ(little.size(), 1u);
    EXPECT_EQ(little[0].samples, (std::vector<double>{1000, -8000, 1073709056, -4194304}));
    EXPECT_DOUBLE_EQ(little[0].sampleInterval, 0.0005);

    const std::vector<SeismicTrace>& big = doc.traceSets[1].traceSet;
    ASSERT_EQ(big.size(), 2u);
    EXPECT_EQ(big[0].samples, (std::vector<double>{1, 4, 12, 32, 80, 192, 448, 1024}));
    EXPECT_EQ(big[1].samples, (std::vector<double>{-1024, -2048, -4096, -8192, -16384, -32768}));
    EXPECT_DOUBLE_EQ(big[1].receiverX, 3.0);
    EXPECT_DOUBLE_EQ(big[1].sampleInterval, 0.0005);

    const std::vector<SeismicTrace>& segy = doc.traceSets[2].traceSet;
    ASSERT_EQ(segy.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        ASSERT_EQ(segy[t].samples.size(), 10u);
        for (std::size_t k = 0; k < 10; ++k)
            EXPECT_EQ(segy[t].samples[k], 10.0 * double(t) + double(k) / 2 - 2) << t << " " << k;
        EXPECT_DOUBLE_EQ(segy[t].receiverX, 3.0 * double(t + 1));
        EXPECT_DOUBLE_EQ(segy[t].sampleInterval, 0.0005);
    }
    const std::string log = fileText(logPath);
    EXPECT_NE(log.find("segy_holds_2_of_4_declared.sgy: the file header gives 4 traces per ensemble, but the file "
                       "holds only 2 whole traces: those 2 are read"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("seg2_code3"), std::string::npos) << "nothing to note: " << log;
}

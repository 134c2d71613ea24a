#include "seg2_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "reader_progress.h"
#include "recording_times.h"
#include "sample_decoding.h"
#include "text_helpers.h"

namespace {

constexpr std::uint64_t kFileDescriptorSize = 32;
constexpr std::uint64_t kTraceDescriptorFixedSize = 32;

bool sampleTypeForCode(unsigned int code, SampleType& type)
{
    switch (code) {
    case 1:
    case 10:  // written by some recorders for 16-bit integers
        type = SampleType::Int16;
        return true;
    case 2:
        type = SampleType::Int32;
        return true;
    case 3:
        type = SampleType::PackedFloat20;
        return true;
    case 4:
        type = SampleType::Float32;
        return true;
    case 5:
        type = SampleType::Float64;
        return true;
    default:
        return false;
    }
}

std::string traceLabel(std::uint64_t index) { return "trace " + std::to_string(index + 1) + ": "; }

// Reads the fixed part of the file descriptor block and the pointer table.
// The block identifier 0x3A55, written in the file's byte order, sets the
// order in which the view reads every later field.
bool readPointerTable(ByteView& view, std::vector<unsigned int>& pointers, std::string& message)
{
    pointers.clear();
    if (view.size() < 2) {
        message = "not a SEG-2 file (too short)";
        return false;
    }
    const unsigned char* d = view.data();
    if (d[0] == 0x55 && d[1] == 0x3A) {
        view.setBigEndian(false);
    } else if (d[0] == 0x3A && d[1] == 0x55) {
        view.setBigEndian(true);
    } else {
        message = "not a SEG-2 file (wrong block identifier)";
        return false;
    }
    std::uint16_t count = 0;
    if (!view.contains(0, kFileDescriptorSize) || !view.readU16(6, count)) {
        message = "the file ends inside its 32-byte file descriptor block";
        return false;
    }
    if (!view.contains(kFileDescriptorSize, 4ull * count)) {
        message = "the file ends inside its table of " + std::to_string(count) + " trace pointers";
        return false;
    }
    pointers.reserve(count);
    for (std::uint64_t t = 0; t < count; ++t)
        pointers.push_back(view.u32At(kFileDescriptorSize + 4 * t));
    return true;
}

// Where one trace's blocks lie, checked against the file before anything
// of it is read.
struct TraceBlocks {
    std::uint64_t descriptorStart = 0;
    std::uint64_t descriptorSize = 0;
    std::uint64_t dataStart = 0;
    std::uint64_t sampleCount = 0;
    SampleType type = SampleType::Int16;
};

// blockBudget: bytes of the file not yet claimed by an earlier trace's
// descriptor and data blocks. These never overlap in a sound file; a hostile one
// could point every trace at the same blocks to multiply the memory and the
// parsing time it costs.
bool layOutTrace(const ByteView& view, std::uint64_t index, std::uint64_t p, std::uint64_t& blockBudget,
                 TraceBlocks& blocks, std::string& message)
{
    if (!view.contains(p, kTraceDescriptorFixedSize)) {
        message = traceLabel(index) + "its descriptor block at byte " + std::to_string(p) +
                  " lies beyond the end of the file (" + std::to_string(view.size()) + " bytes)";
        return false;
    }
    const std::uint64_t descriptorSize = view.u16At(p + 2);
    const std::uint64_t sampleCount = view.u32At(p + 8);
    const unsigned int code = view.data()[p + 12];
    readerProgress("Sizedata " + std::to_string(sampleCount));
    readerProgress("reading Metadata " + std::to_string(descriptorSize));

    if (!sampleTypeForCode(code, blocks.type)) {
        message = traceLabel(index) + "sample format code " + std::to_string(code) + " is not supported";
        return false;
    }
    if (!view.contains(p, descriptorSize)) {
        message = traceLabel(index) + "its descriptor block of " + std::to_string(descriptorSize) +
                  " bytes runs past the end of the file";
        return false;
    }
    const std::uint64_t blockSize = std::max(descriptorSize, kTraceDescriptorFixedSize);
    const std::uint64_t dataStart = p + blockSize;
    const std::uint64_t dataBytes = sampleDataBytes(sampleCount, blocks.type);  // below 2^36: no overflow
    if (!view.contains(dataStart, dataBytes)) {
        const std::uint64_t left = dataStart <= view.size() ? view.size() - dataStart : 0;
        const std::string packing =
            blocks.type == SampleType::PackedFloat20 ? " of sample format code 3 (4 samples in 10 bytes)" : "";
        message = traceLabel(index) + std::to_string(sampleCount) + " samples" + packing + " need " +
                  std::to_string(dataBytes) + " bytes but only " + std::to_string(left) + " remain in the file";
        return false;
    }
    if (blockSize + dataBytes > blockBudget) {
        message = traceLabel(index) + "its blocks overlap the blocks of other traces";
        return false;
    }
    blockBudget -= blockSize + dataBytes;
    blocks.descriptorStart = p;
    blocks.descriptorSize = descriptorSize;
    blocks.dataStart = dataStart;
    blocks.sampleCount = sampleCount;
    return true;
}

// What a number at the start of a word reads as.
enum class NumberPrefix { None, Finite, NotFinite, OutOfRange };

// Number at the start of a word: commas read as decimal points, leading
// blanks and a plus sign skipped, any trailing text ignored. The value is
// set only for a Finite number ("nan" and "inf" are NotFinite, 1e999 and
// 1e-999 OutOfRange).
NumberPrefix numberPrefix(const std::string& word, double& value)
{
    std::string text = word;
    for (char& c : text)
        if (c == ',')
            c = '.';
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return NumberPrefix::None;
    if (text[start] == '+')
        ++start;
    double parsed = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range)
        return NumberPrefix::OutOfRange;
    if (result.ec != std::errc())
        return NumberPrefix::None;
    if (!std::isfinite(parsed))
        return NumberPrefix::NotFinite;
    value = parsed;
    return NumberPrefix::Finite;
}

bool convertWordPrefix(const std::string& word, double& value)
{
    return numberPrefix(word, value) == NumberPrefix::Finite;
}

bool wholeNumber(const std::string& word)
{
    std::string text = word;
    for (char& c : text)
        if (c == ',')
            c = '.';
    return isNumber(text);
}

// The descriptor strings of the format: each starts with its 16-bit length
// (counting the length field, in the file's byte order) and ends with a zero
// byte; a zero length ends the list. Text that does not follow this layout is
// split at its zero bytes.
std::vector<std::string> descriptorStrings(const std::string& text, bool bigEndian)
{
    std::vector<std::string> strings;
    std::size_t pos = 0;
    bool laidOut = true;
    while (pos + 2 <= text.size()) {
        const std::size_t first = static_cast<unsigned char>(text[pos]);
        const std::size_t second = static_cast<unsigned char>(text[pos + 1]);
        const std::size_t length = bigEndian ? (first << 8 | second) : (second << 8 | first);
        if (length == 0)
            break;
        if (length < 3 || length > text.size() - pos) {
            laidOut = false;
            break;
        }
        std::string one = text.substr(pos + 2, length - 2);
        const std::size_t end = one.find('\0');
        if (end != std::string::npos)
            one.resize(end);
        strings.push_back(std::move(one));
        pos += length;
    }
    if (laidOut && !strings.empty())
        return strings;

    strings.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            strings.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// x, and an elevation when one or two more numbers follow inside the string
// ("x z" or "x y z"; y is not stored).
void applyLocation(const std::vector<std::string>& words, std::size_t i, double& x, double& z)
{
    convertWordPrefix(words[i + 1], x);
    const bool second = i + 2 < words.size() && wholeNumber(words[i + 2]);
    const bool third = second && i + 3 < words.size() && wholeNumber(words[i + 3]);
    if (third) {
        readerProgress("Y: " + words[i + 2]);
        convertWordPrefix(words[i + 3], z);
        readerProgress("Z: " + formatDouble(z) + " " + words[i + 3]);
    } else if (second) {
        convertWordPrefix(words[i + 2], z);
        readerProgress("Z: " + formatDouble(z) + " " + words[i + 2]);
    }
}

// A header time that is not a finite number leaves its field as it was.
// When `refusal` is given, the first header time that is no time a survey
// records is noted there, keyword and value as written, for the reader to
// refuse the trace: every later step divides or counts by these times.
void noteTime(const std::string& keyword, const std::string& value, NumberPrefix read, double seconds,
              std::string (*problemOf)(double), std::string* refusal)
{
    if (!refusal || !refusal->empty() || read == NumberPrefix::None)
        return;
    const std::string problem = read == NumberPrefix::NotFinite     ? "is not a finite number"
                                : read == NumberPrefix::OutOfRange ? "is beyond the range of numbers"
                                                                   : problemOf(seconds);
    if (!problem.empty())
        *refusal = keyword + " " + value + " " + problem;
}

void applyDescriptorString(const std::string& text, RawTrace& trace, std::string* refusal)
{
    std::vector<std::string> words;
    splitString(text, words, " \n\r\t");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (!hasValue)
            break;
        if (word == "SAMPLE_INTERVAL") {
            double interval = 0.0;
            const NumberPrefix read = numberPrefix(words[i + 1], interval);
            if (read == NumberPrefix::Finite)
                trace.sampleInterval = interval;
            noteTime(word, words[i + 1], read, interval, sampleIntervalProblem, refusal);
            ++i;
        } else if (word == "SOURCE_LOCATION") {
            applyLocation(words, i, trace.sourceX, trace.sourceZ);
        } else if (word == "RECEIVER_LOCATION") {
            applyLocation(words, i, trace.receiverX, trace.receiverZ);
        } else if (word == "DELAY") {
            double delay = 0.0;
            const NumberPrefix read = numberPrefix(words[i + 1], delay);
            if (read == NumberPrefix::Finite)
                trace.delay = delay > 0.0 ? -delay : delay;
            noteTime(word, words[i + 1], read, delay, recordingDelayProblem, refusal);
            ++i;
        }
    }
}

void applyDescriptorStrings(const std::string& text, bool bigEndian, RawTrace& trace, std::string* refusal)
{
    // Each keyword takes its values from its own string only, so the length
    // field of the next string is never read as an elevation.
    for (const std::string& one : descriptorStrings(text, bigEndian))
        applyDescriptorString(one, trace, refusal);
}

bool readTrace(const ByteView& view, std::uint64_t index, const TraceBlocks& blocks, RawTrace& trace,
               std::string& message)
{
    std::string refusal;
    if (blocks.descriptorSize > kTraceDescriptorFixedSize) {
        const char* text = reinterpret_cast<const char*>(view.data() + blocks.descriptorStart +
                                                         kTraceDescriptorFixedSize);
        applyDescriptorStrings(std::string(text, blocks.descriptorSize - kTraceDescriptorFixedSize),
                               view.bigEndian(), trace, &refusal);
    }
    if (!refusal.empty()) {
        message = traceLabel(index) + refusal;
        return false;
    }
    decodeSamples(view, blocks.dataStart, blocks.sampleCount, blocks.type, trace.samples);
    return true;
}

}  // namespace

int parseSeg2DescriptorStrings(const std::string& text, RawTrace& trace)
{
    applyDescriptorStrings(text, false, trace, nullptr);
    return 0;
}

int parseSeg2Bytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message)
{
    ByteView view(bytes.data(), bytes.size(), false);
    std::vector<unsigned int> pointers;
    if (!readPointerTable(view, pointers, message))
        return 1;
    readerProgress("Numero tracce:" + std::to_string(pointers.size()));

    // Every trace is laid out and the memory its samples take is judged
    // before the first sample is decoded.
    std::vector<TraceBlocks> blocks(pointers.size());
    std::uint64_t blockBudget = view.size();
    std::uint64_t samples = 0;
    for (std::size_t t = 0; t < pointers.size(); ++t) {
        if (!layOutTrace(view, t, pointers[t], blockBudget, blocks[t], message))
            return 1;
        samples += blocks[t].sampleCount;
    }
    if (!samplesFitInMemory(samples, message))
        return 1;
    std::vector<RawTrace> read(pointers.size());
    for (std::size_t t = 0; t < pointers.size(); ++t)
        if (!readTrace(view, t, blocks[t], read[t], message))
            return 1;
    traces.insert(traces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return 0;
}

std::optional<ByteBuffer> openSeg2File(const std::string& path, unsigned int& traceCount,
                                       std::vector<unsigned int>& pointers)
{
    pointers.clear();
    readerProgress("opening seg2 file " + path);
    FileBytes file;
    std::string message;
    bool read = file.open(path, message);
    if (read) {
        ByteView view = file.view();
        read = readPointerTable(view, pointers, message);
    }
    if (!read) {
        pointers.clear();
        readerError(path, message);
        return std::nullopt;
    }
    traceCount = static_cast<unsigned int>(pointers.size());
    readerProgress("Numero tracce:" + std::to_string(traceCount));
    return ByteBuffer(file.view().data(), file.view().data() + file.view().size());
}

int readSeg2File(std::string path, std::vector<RawTrace>& traces, std::string& message)
{
    readerProgress("opening seg2 file " + path);
    FileBytes file;
    if (!file.open(path, message) || parseSeg2Bytes(file.view(), traces, message) != 0) {
        readerError(path, message);
        return 1;
    }
    return 0;
}

int readSeg2File(std::string path, std::vector<RawTrace>& traces)
{
    std::string message;
    return readSeg2File(std::move(path), traces, message);
}

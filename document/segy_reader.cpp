#include "segy_reader.h"

#include "reader_progress.h"

namespace {

constexpr std::uint64_t kFileHeaderSize = 3600;
constexpr std::uint64_t kTraceHeaderSize = 240;

bool sampleTypeForFormat(int code, SampleType& type)
{
    switch (code) {
    case 1:
        type = SampleType::IbmFloat32;
        return true;
    case 2:
        type = SampleType::Int32;
        return true;
    case 3:
        type = SampleType::Int16;
        return true;
    case 5:
        type = SampleType::Float32;
        return true;
    default:
        return false;
    }
}

// Byte order from the constant 16909060 at 3296 (written in the file's order);
// files without it are judged by their trace count, then by their format code.
bool segyIsBigEndian(const ByteView& view)
{
    const unsigned char* c = view.data() + 3296;
    if (c[0] == 4 && c[1] == 3 && c[2] == 2 && c[3] == 1) {
        readerProgress("same endianess");
        return false;
    }
    if (c[0] == 1 && c[1] == 2 && c[2] == 3 && c[3] == 4) {
        readerProgress("inverted byte Order");
        readerProgress("16909060");
        return true;
    }
    if (c[0] == 3 && c[1] == 4 && c[2] == 1 && c[3] == 2) {
        readerProgress("byte swabed");
        return true;
    }
    if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0) {
        const ByteView little(view.data(), view.size(), false), big(view.data(), view.size(), true);
        const unsigned int countLittle = little.u16At(3212), countBig = big.u16At(3212);
        if (countLittle != countBig)
            return countLittle > countBig;
        // Equal readings (a count of 0, for one): a plausible format code decides.
        const unsigned int formatLittle = little.u16At(3224), formatBig = big.u16At(3224);
        return !(formatLittle >= 1 && formatLittle <= 16) && formatBig >= 1 && formatBig <= 16;
    }
    return false;
}

// Lays out traceCount traces of the layout's length from firstTrace on; a
// count of 0 is taken from the file size (whole traces only). False when
// declared traces are missing.
bool layOutTraces(const ByteView& view, std::uint64_t firstTrace, std::uint64_t declaredCount, SegyLayout& layout,
                  std::string& message)
{
    const std::uint64_t available = view.size() - firstTrace;
    std::uint64_t count = declaredCount;
    if (count == 0) {
        // Bytes after the last whole trace are not a trace: they are left out.
        count = available / layout.traceLength;
        if (count == 0) {
            message = "the file ends inside its first trace";
            return false;
        }
        if (available % layout.traceLength != 0)
            readerProgress("[WARNING] " + std::to_string(available % layout.traceLength) +
                           " bytes after the last whole trace are ignored");
    } else if (available / layout.traceLength < count) {
        message = "the file holds only " + std::to_string(available / layout.traceLength) + " complete traces of the " +
                  std::to_string(count) + " it declares";
        return false;
    }
    layout.offsets.clear();
    layout.offsets.reserve(count);
    for (std::uint64_t k = 0; k < count; ++k)
        layout.offsets.push_back(firstTrace + k * layout.traceLength);
    return true;
}

bool sampleLayout(const ByteView& view, std::uint64_t firstTrace, SegyLayout& layout, std::string& message)
{
    if (!view.contains(firstTrace, kTraceHeaderSize)) {
        message = "the file ends inside the header of its first trace";
        return false;
    }
    layout.sampleCount = view.u16At(firstTrace + 114);
    layout.traceLength = kTraceHeaderSize + layout.sampleCount * sampleBytes(layout.sampleType);
    return true;
}

bool segyLayout(const ByteView& bytes, SegyLayout& layout, std::string& message)
{
    if (bytes.size() < kFileHeaderSize) {
        message = "the file is shorter than the 3600-byte SEG-Y file header";
        return false;
    }
    layout.bigEndian = segyIsBigEndian(bytes);
    const ByteView view(bytes.data(), bytes.size(), layout.bigEndian);
    const std::uint64_t declaredCount = view.u16At(3212);
    layout.sampleIntervalUs = view.u16At(3216);
    layout.formatCode = static_cast<std::int16_t>(view.u16At(3224));
    if (!sampleTypeForFormat(layout.formatCode, layout.sampleType)) {
        message = "sample format code " + std::to_string(layout.formatCode) + " is not supported";
        return false;
    }
    layout.offsets.clear();
    if (declaredCount == 0 && view.size() == kFileHeaderSize)
        return true;  // a valid file without traces
    if (!sampleLayout(view, kFileHeaderSize, layout, message))
        return false;
    if (layout.sampleIntervalUs == 0)
        layout.sampleIntervalUs = view.u16At(kFileHeaderSize + 116);
    return layOutTraces(view, kFileHeaderSize, declaredCount, layout, message);
}

bool suLayout(const ByteView& bytes, SegyLayout& layout, std::string& message)
{
    layout.bigEndian = false;
    layout.formatCode = 5;
    layout.sampleType = SampleType::Float32;
    layout.offsets.clear();
    if (bytes.size() == 0)
        return true;  // no traces
    const ByteView view(bytes.data(), bytes.size(), false);
    if (!sampleLayout(view, 0, layout, message))
        return false;
    layout.sampleIntervalUs = view.u16At(116);
    return layOutTraces(view, 0, 0, layout, message);
}

// Coordinate scalar: 0 = as stored, positive = multiplier, negative = divisor.
double scaled(std::int32_t value, std::int16_t scalar)
{
    if (scalar > 0)
        return double(value) * scalar;
    if (scalar < 0)
        return double(value) / -double(scalar);
    return value;
}

void readTraces(const ByteView& bytes, const SegyLayout& layout, std::vector<RawTrace>& traces)
{
    const ByteView view(bytes.data(), bytes.size(), layout.bigEndian);
    const double interval = layout.sampleIntervalUs > 0 ? layout.sampleIntervalUs / 1000000.0 : kUnsetDouble;
    std::vector<RawTrace> read(layout.offsets.size());
    for (std::size_t k = 0; k < read.size(); ++k) {
        const std::uint64_t a = layout.offsets[k];  // the whole trace was checked by the layout
        RawTrace& trace = read[k];
        trace.sampleInterval = interval;
        const auto scalar = static_cast<std::int16_t>(view.u16At(a + 70));
        trace.sourceX = scaled(static_cast<std::int32_t>(view.u32At(a + 72)), scalar);
        trace.receiverX = scaled(static_cast<std::int32_t>(view.u32At(a + 80)), scalar);
        decodeSamples(view, a + kTraceHeaderSize, layout.sampleCount, layout.sampleType, trace.samples);
    }
    traces.insert(traces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

using LayoutFunction = bool (*)(const ByteView&, SegyLayout&, std::string&);

std::optional<ByteBuffer> openFile(const std::string& path, const char* kind, LayoutFunction layOut,
                                   unsigned int& traceCount, SegyLayout& layout)
{
    readerProgress(std::string("opening ") + kind + " file " + path);
    ByteBuffer bytes;
    std::string message;
    if (!readFileBytes(path, bytes, message) || !layOut(ByteView(bytes), layout, message)) {
        readerError(path, message);
        return std::nullopt;
    }
    traceCount = static_cast<unsigned int>(layout.offsets.size());
    return bytes;
}

int readFile(const std::string& path, const char* kind, LayoutFunction layOut, std::vector<RawTrace>& traces,
             std::string& message)
{
    readerProgress(std::string("opening ") + kind + " file " + path);
    ByteBuffer bytes;
    SegyLayout layout;
    if (!readFileBytes(path, bytes, message) || !layOut(ByteView(bytes), layout, message)) {
        readerError(path, message);
        return 1;
    }
    readTraces(ByteView(bytes), layout, traces);
    return 0;
}

}  // namespace

int parseSegyBytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message)
{
    SegyLayout layout;
    if (!segyLayout(bytes, layout, message))
        return 1;
    readTraces(bytes, layout, traces);
    return 0;
}

int parseSuBytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message)
{
    SegyLayout layout;
    if (!suLayout(bytes, layout, message))
        return 1;
    readTraces(bytes, layout, traces);
    return 0;
}

std::optional<ByteBuffer> openSegyFile(const std::string& path, unsigned int& traceCount, SegyLayout& layout)
{
    return openFile(path, "segy", segyLayout, traceCount, layout);
}

std::optional<ByteBuffer> openSuFile(const std::string& path, unsigned int& traceCount, SegyLayout& layout)
{
    return openFile(path, "su", suLayout, traceCount, layout);
}

int readSegyFile(std::string path, std::vector<RawTrace>& traces, std::string& message)
{
    return readFile(path, "segy", segyLayout, traces, message);
}

int readSegyFile(std::string path, std::vector<RawTrace>& traces)
{
    std::string message;
    return readSegyFile(std::move(path), traces, message);
}

int readSuFile(std::string path, std::vector<RawTrace>& traces, std::string& message)
{
    return readFile(path, "su", suLayout, traces, message);
}

int readSuFile(std::string path, std::vector<RawTrace>& traces)
{
    std::string message;
    return readSuFile(std::move(path), traces, message);
}

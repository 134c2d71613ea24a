#include "segy_layout.h"

#include <algorithm>
#include <array>

#include "reader_progress.h"

namespace {

constexpr std::uint64_t kFileHeaderSize = 3600;
constexpr std::uint64_t kTextRecordSize = 3200;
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

// The last of a variable number of extended textual headers holds the
// stanza ((SEG: EndText)), in EBCDIC or in ASCII.
bool holdsEndText(const unsigned char* record)
{
    static const std::array<unsigned char, 9> ascii{'E', 'n', 'd', 'T', 'e', 'x', 't', ')', ')'};
    static const std::array<unsigned char, 9> ebcdic{0xC5, 0x95, 0x84, 0xE3, 0x85, 0xA7, 0xA3, 0x5D, 0x5D};
    const unsigned char* end = record + kTextRecordSize;
    return std::search(record, end, ascii.begin(), ascii.end()) != end ||
           std::search(record, end, ebcdic.begin(), ebcdic.end()) != end;
}

// The first trace follows the file header and its extended textual headers,
// whose count stands at 3504 (-1: as many as end with the EndText stanza).
bool firstTraceOffset(const ByteView& view, std::uint64_t& first, std::string& message)
{
    const auto count = static_cast<std::int16_t>(view.u16At(3504));
    if (count >= 0) {
        first = kFileHeaderSize + kTextRecordSize * std::uint64_t(count);
        if (first <= view.size())
            return true;
        message = "the file header announces " + std::to_string(count) +
                  " extended textual headers of 3200 bytes, but the file ends inside them";
        return false;
    }
    if (count == -1) {
        for (std::uint64_t at = kFileHeaderSize; view.contains(at, kTextRecordSize); at += kTextRecordSize) {
            if (holdsEndText(view.data() + at)) {
                first = at + kTextRecordSize;
                return true;
            }
        }
        message = "the file header announces a variable number of extended textual headers, "
                  "but no ((SEG: EndText)) stanza ends them";
        return false;
    }
    message = "the file header gives an invalid number of extended textual headers (" + std::to_string(count) + ")";
    return false;
}

std::uint64_t traceBytes(std::uint64_t samples, SampleType type)
{
    return kTraceHeaderSize + sampleDataBytes(samples, type);
}

// True when at least one whole trace of n samples fits and such traces fill
// the bytes exactly.
bool fillsExactly(std::uint64_t bytes, std::uint64_t n, SampleType type)
{
    const std::uint64_t length = traceBytes(n, type);
    return n > 0 && bytes >= length && bytes % length == 0;
}

// Writers often leave the trace header's sample count at 0, and programs that
// crop a file in time often mend only one of the two counts: where they
// disagree, the count whose traces fill the data exactly is the true one.
bool segySampleCount(const ByteView& view, std::uint64_t firstTrace, std::uint64_t declaredTraces,
                     SegyLayout& layout, std::string& message)
{
    const unsigned int fromFile = view.u16At(3220);
    const unsigned int fromTrace = view.u16At(firstTrace + 114);
    if (fromFile == 0 && fromTrace == 0) {
        message = "the traces have no samples: the sample count is 0 in the file header and in the first trace header";
        return false;
    }
    unsigned int count = fromTrace != 0 ? fromTrace : fromFile;
    if (fromFile != 0 && fromTrace != 0 && fromFile != fromTrace) {
        const std::uint64_t data = view.size() - firstTrace;
        const bool traceFits = fillsExactly(data, fromTrace, layout.sampleType);
        const bool fileFits = fillsExactly(data, fromFile, layout.sampleType);
        if (!traceFits && !fileFits) {
            message = "the file header gives " + std::to_string(fromFile) + " samples per trace and the first trace header " +
                      std::to_string(fromTrace) + ", and the traces of neither fill the file of " +
                      std::to_string(view.size()) + " bytes";
            return false;
        }
        // Both fit: the declared trace count tells them apart, else the trace header holds.
        const bool fileMatchesDeclared = declaredTraces != 0 && data / traceBytes(fromFile, layout.sampleType) == declaredTraces;
        count = traceFits && !(fileFits && fileMatchesDeclared) ? fromTrace : fromFile;
        readerProgress("[WARNING] the file header gives " + std::to_string(fromFile) + " samples per trace, the trace header " +
                       std::to_string(fromTrace) + ": the traces are read with " + std::to_string(count));
    }
    layout.sampleCount = count;
    layout.traceLength = traceBytes(count, layout.sampleType);
    return true;
}

// Lays out the whole traces of the layout's length from firstTrace on. Fewer
// whole traces than the declared count (traces per ensemble, often 0) are
// read, with a note: recorders and programs that keep only some channels of a
// spread leave the count of the whole spread. Further whole traces belong to
// further ensembles and are laid out too, so that no shot of the file goes
// unseen.
bool layOutTraces(const ByteView& view, std::uint64_t firstTrace, std::uint64_t declaredCount, SegyLayout& layout,
                  std::string& message)
{
    const std::uint64_t available = view.size() - firstTrace;
    const std::uint64_t count = available / layout.traceLength;
    if (count == 0) {
        message = "the file ends inside its first trace";
        if (declaredCount != 0)
            message += ": it holds no whole trace of the " + std::to_string(declaredCount) + " it declares";
        return false;
    }
    if (count < declaredCount) {
        layout.note = "the file header gives " + std::to_string(declaredCount) +
                      " traces per ensemble, but the file holds only " + std::to_string(count) +
                      " whole traces: those " + std::to_string(count) + " are read";
        readerProgress("[WARNING] " + layout.note);
    }
    if (declaredCount != 0 && count > declaredCount)
        readerProgress("[WARNING] the file header gives " + std::to_string(declaredCount) +
                       " traces per ensemble, the file holds " + std::to_string(count) + " traces: all are read");
    // Bytes after the last whole trace are not a trace: they are left out.
    if (available % layout.traceLength != 0)
        readerProgress("[WARNING] " + std::to_string(available % layout.traceLength) +
                       " bytes after the last whole trace are ignored");
    layout.offsets.clear();
    layout.offsets.reserve(count);
    for (std::uint64_t k = 0; k < count; ++k)
        layout.offsets.push_back(firstTrace + k * layout.traceLength);
    return true;
}

// SU files are little-endian, but some systems write them big-endian: that
// order is taken when only its sample count fills the file exactly.
bool suByteOrder(const ByteView& bytes, SegyLayout& layout, std::string& message)
{
    const unsigned int little = ByteView(bytes.data(), bytes.size(), false).u16At(114);
    const unsigned int big = ByteView(bytes.data(), bytes.size(), true).u16At(114);
    const std::uint64_t size = bytes.size();
    const bool littleExact = fillsExactly(size, little, layout.sampleType);
    const bool bigExact = fillsExactly(size, big, layout.sampleType);
    // Whole little-endian traces with bytes left over are read as before.
    const bool littleWhole = little != 0 && size >= traceBytes(little, layout.sampleType);
    if (littleExact || (littleWhole && !bigExact)) {
        layout.bigEndian = false;
        return true;
    }
    if (bigExact) {
        readerProgress("big-endian SU file");
        layout.bigEndian = true;
        return true;
    }
    if (little == 0 && big == 0) {
        message = "the traces have no samples: the sample count of the first trace header is 0";
        return false;
    }
    message = "the sample count of the first trace header (" + std::to_string(little) + " read little-endian, " +
              std::to_string(big) + " big-endian) does not fit the file of " + std::to_string(size) + " bytes";
    if (little != 0)
        message += ": the file ends inside its first trace";
    return false;
}

}  // namespace

bool segyLayout(const ByteView& bytes, SegyLayout& layout, std::string& message)
{
    if (bytes.size() < kFileHeaderSize) {
        message = "the file is shorter than the 3600-byte SEG-Y file header";
        return false;
    }
    layout.bigEndian = segyIsBigEndian(bytes);
    const ByteView view(bytes.data(), bytes.size(), layout.bigEndian);
    const std::uint64_t declaredCount = view.u16At(3212);
    layout.formatCode = static_cast<std::int16_t>(view.u16At(3224));
    if (!sampleTypeForFormat(layout.formatCode, layout.sampleType)) {
        message = "sample format code " + std::to_string(layout.formatCode) +
                  " is not supported; the program reads codes 1 (IBM float), 2 (32-bit integer), "
                  "3 (16-bit integer) and 5 (IEEE float)";
        return false;
    }
    layout.offsets.clear();
    layout.note.clear();
    std::uint64_t firstTrace = 0;
    if (!firstTraceOffset(view, firstTrace, message))
        return false;
    if (declaredCount == 0 && view.size() == firstTrace)
        return true;  // a valid file without traces
    if (!view.contains(firstTrace, kTraceHeaderSize)) {
        message = "the file ends inside the header of its first trace";
        return false;
    }
    if (!segySampleCount(view, firstTrace, declaredCount, layout, message))
        return false;
    layout.sampleIntervalUs = view.u16At(3216);
    if (layout.sampleIntervalUs == 0)
        layout.sampleIntervalUs = view.u16At(firstTrace + 116);
    if (layout.sampleIntervalUs == 0) {
        message = "the file gives no sample interval: it is 0 in the file header and in the first trace header";
        return false;
    }
    return layOutTraces(view, firstTrace, declaredCount, layout, message);
}

bool suLayout(const ByteView& bytes, SegyLayout& layout, std::string& message)
{
    layout.bigEndian = false;
    layout.formatCode = 5;
    layout.sampleType = SampleType::Float32;
    layout.offsets.clear();
    layout.note.clear();
    if (bytes.size() == 0)
        return true;  // no traces
    if (!bytes.contains(0, kTraceHeaderSize)) {
        message = "the file ends inside the header of its first trace";
        return false;
    }
    if (!suByteOrder(bytes, layout, message))
        return false;
    const ByteView view(bytes.data(), bytes.size(), layout.bigEndian);
    layout.sampleCount = view.u16At(114);
    layout.traceLength = traceBytes(layout.sampleCount, layout.sampleType);
    layout.sampleIntervalUs = view.u16At(116);
    if (layout.sampleIntervalUs == 0) {
        message = "the file gives no sample interval: it is 0 in the first trace header";
        return false;
    }
    return layOutTraces(view, 0, 0, layout, message);
}

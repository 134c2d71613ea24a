/*
 * Reads SEG-Y and SU files into RawTrace records. A layout function first places every trace in
 * the bytes, then the shot count is checked, and last each trace's interval, coordinates, delay
 * and samples are decoded. The path entry points open the file and pass any refusal to
 * readerError; the byte entry points only set message. A failed layout is re-explained as no file
 * of that kind when its bytes show text, and traces are appended only once all are read, so a
 * refusal leaves the caller's vector as it was.
 */
#include "segy_reader.h"

#include "reader_progress.h"
#include "recording_times.h"
#include "segy_coordinates.h"
#include "segy_file_kind.h"
#include "segy_shots.h"
#include "text_helpers.h"

namespace {

constexpr std::uint64_t kTraceHeaderSize = 240;

bool readTraces(const ByteView& bytes, const SegyLayout& layout, std::vector<RawTrace>& traces,
                std::string& message)
{
    // The sample count of all traces together is checked before any trace is built.
    if (!samplesFitInMemory(std::uint64_t(layout.offsets.size()) * layout.sampleCount, message))
        return false;
    const ByteView view(bytes.data(), bytes.size(), layout.bigEndian);
    // The layout refuses an interval of 0; the 16-bit field holds none
    // beyond what surveys record (recording_times.h).
    const double interval = layout.sampleIntervalUs / 1000000.0;
    std::vector<RawTrace> read(layout.offsets.size());
    // Counts trace headers whose bytes 215-216 hold no scalar for times; only the first such value
    // is kept for the note.
    std::size_t notScalars = 0;
    std::int16_t firstNotScalar = 0;
    for (std::size_t k = 0; k < read.size(); ++k) {
        const std::uint64_t a = layout.offsets[k];  // the whole trace was checked by the layout
        RawTrace& trace = read[k];
        trace.sampleInterval = interval;
        // Bytes 71-72 scale both coordinates: source X 12345 with scalar -100 becomes 123.45.
        const auto scalar = static_cast<std::int16_t>(view.u16At(a + 70));
        trace.sourceX = scaledCoordinate(static_cast<std::int32_t>(view.u32At(a + 72)), scalar);
        trace.receiverX = scaledCoordinate(static_cast<std::int32_t>(view.u32At(a + 80)), scalar);
        const auto timeScalar = static_cast<std::int16_t>(view.u16At(a + 214));
        // The post-increment makes only the first non-scalar set firstNotScalar.
        if (!isTimeScalar(timeScalar) && notScalars++ == 0)
            firstNotScalar = timeScalar;
        const auto delayMs = static_cast<std::int16_t>(view.u16At(a + 108));
        // A delay of -20 ms with scalar 10 gives -200 ms, so -0.2 s; with 5, which is no scalar
        // for times, it stays -20 ms, so -0.02 s.
        trace.delay = recordingDelay(delayMs, timeScalar);
        const std::string delayProblem = recordingDelayProblem(trace.delay);
        // One trace whose delay no survey records refuses the whole file, before anything is
        // appended.
        if (!delayProblem.empty()) {
            message = "trace " + std::to_string(k + 1) + ": the delay recording time, bytes 109-110 (" +
                      std::to_string(delayMs) + " ms) scaled by bytes 215-216 (" + std::to_string(timeScalar) +
                      "), is " + formatDouble(trace.delay) + " s, which " + delayProblem;
            return false;
        }
        decodeSamples(view, a + kTraceHeaderSize, layout.sampleCount, layout.sampleType, trace.samples);
    }
    // Read all the same; the notes reach the document's log, which prints them too.
    message = layout.note;
    if (notScalars > 0)
        message += std::string(message.empty() ? "" : "; ") + "bytes 215-216 of " + std::to_string(notScalars) +
                   " trace headers hold " + std::to_string(firstNotScalar) +
                   ", which is no scalar for times: their delays are read unscaled";
    // Moving the finished traces in at the end keeps earlier entries of traces untouched on every
    // refusal above.
    traces.insert(traces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

// The program reads one shot per file: a file of several is refused whole.
int readShot(const ByteView& bytes, const SegyLayout& layout, std::vector<RawTrace>& traces, std::string& message)
{
    // Shots are counted from the laid-out traces before any sample is decoded.
    const std::size_t shots = segyShotCount(bytes, layout);
    if (shots > 1) {
        message = severalShotsMessage(shots);
        return 1;
    }
    return readTraces(bytes, layout, traces, message) ? 0 : 1;
}

using LayoutFunction = bool (*)(const ByteView&, SegyLayout&, std::string&);

// A layout that fails on a file of another kind altogether says so.
bool segyLayoutOrKind(const ByteView& bytes, SegyLayout& layout, std::string& message)
{
    if (segyLayout(bytes, layout, message))
        return true;
    // The layout's own message stays unless the bytes show the file is no SEG-Y file at all.
    explainNotSegy(bytes, message);
    return false;
}

bool suLayoutOrKind(const ByteView& bytes, SegyLayout& layout, std::string& message)
{
    if (suLayout(bytes, layout, message))
        return true;
    explainNotSu(bytes, message);
    return false;
}

std::optional<ByteBuffer> openFile(const std::string& path, const char* kind, LayoutFunction layOut,
                                   unsigned int& traceCount, SegyLayout& layout)
{
    readerProgress(std::string("opening ") + kind + " file " + path);
    FileBytes file;
    std::string message;
    // A file that cannot be opened and one that cannot be laid out are both reported with the
    // path.
    if (!file.open(path, message) || !layOut(file.view(), layout, message)) {
        readerError(path, message);
        return std::nullopt;
    }
    // The trace count is the number of laid-out offsets, which can differ from the count the file
    // header declares.
    traceCount = static_cast<unsigned int>(layout.offsets.size());
    return ByteBuffer(file.view().data(), file.view().data() + file.view().size());
}

int readFile(const std::string& path, const char* kind, LayoutFunction layOut, std::vector<RawTrace>& traces,
             std::string& message)
{
    readerProgress(std::string("opening ") + kind + " file " + path);
    FileBytes file;
    SegyLayout layout;
    // Whichever step fails first leaves its message, which readerError receives and the caller
    // keeps.
    if (!file.open(path, message) || !layOut(file.view(), layout, message) ||
        readShot(file.view(), layout, traces, message) != 0) {
        readerError(path, message);
        return 1;
    }
    return 0;
}

}  // namespace

int parseSegyBytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message)
{
    SegyLayout layout;
    if (!segyLayoutOrKind(bytes, layout, message))
        return 1;
    return readShot(bytes, layout, traces, message);
}

int parseSuBytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message)
{
    SegyLayout layout;
    if (!suLayoutOrKind(bytes, layout, message))
        return 1;
    return readShot(bytes, layout, traces, message);
}

std::optional<ByteBuffer> openSegyFile(const std::string& path, unsigned int& traceCount, SegyLayout& layout)
{
    return openFile(path, "segy", segyLayoutOrKind, traceCount, layout);
}

std::optional<ByteBuffer> openSuFile(const std::string& path, unsigned int& traceCount, SegyLayout& layout)
{
    return openFile(path, "su", suLayoutOrKind, traceCount, layout);
}

int readSegyFile(std::string path, std::vector<RawTrace>& traces, std::string& message)
{
    return readFile(path, "segy", segyLayoutOrKind, traces, message);
}

// The message of a refusal is dropped here; readerError has already received it.
int readSegyFile(std::string path, std::vector<RawTrace>& traces)
{
    std::string message;
    return readSegyFile(std::move(path), traces, message);
}

int readSuFile(std::string path, std::vector<RawTrace>& traces, std::string& message)
{
    return readFile(path, "su", suLayoutOrKind, traces, message);
}

int readSuFile(std::string path, std::vector<RawTrace>& traces)
{
    std::string message;
    return readSuFile(std::move(path), traces, message);
}

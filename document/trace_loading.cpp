// Loading shot files into the document's trace sets.

#include <algorithm>
#include <cmath>
#include <cctype>
#include <climits>

#include "logger.h"
#include "seg2_reader.h"
#include "segy_reader.h"
#include "text_helpers.h"
#include "tomodocument.h"
#include "trace_loading.h"

#include <QStringList>

namespace {

// Characters after the last "." of the file name, in lower case.
std::string fileSuffix(const std::string& path)
{
    // Only '/' separates directories, and the dot is searched in the name alone. So
    // "dir/shot.SEG2" gives "seg2", and "dir.v2/shot" gives an empty suffix.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return {};
    std::string suffix = name.substr(dot + 1);
    // Passing each byte as unsigned char keeps bytes above 127 valid for tolower, so suffix
    // matching ignores case.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix;
}

using TraceReader = int (*)(std::string, std::vector<RawTrace>&, std::string&);

// Maps a lower-case suffix to its reader, with "dat" read as SEG-2. Null tells readShotFile that
// the format is unsupported, result code 3.
TraceReader readerForSuffix(const std::string& suffix)
{
    if (suffix == "seg2" || suffix == "sg2" || suffix == "dat")
        return readSeg2File;
    if (suffix == "sgy" || suffix == "segy")
        return readSegyFile;
    if (suffix == "su")
        return readSuFile;
    return nullptr;
}

// Times, zoom and the pickers divide by the interval: a trace without a usable
// one (missing keyword, 0, negative) would reach
// every view as nonsense. Returns the 1-based number of the first such trace, 0 if none.
bool usableInterval(double dt) { return std::isfinite(dt) && dt > 0.0 && dt < kUnsetDouble; }

// A trace with no samples in any of its three arrays passes whatever its interval. A trace with
// samples fails if its interval is 0, negative, infinite, NaN, or kUnsetDouble or above.
std::size_t firstTraceWithoutInterval(const TraceSet& set)
{
    for (std::size_t i = 0; i < set.traceSet.size(); ++i) {
        const SeismicTrace& t = set.traceSet[i];
        const bool hasSamples = !t.samples.empty() || !t.samplesSX.empty() || !t.samplesDX.empty();
        if (hasSamples && !usableInterval(t.sampleInterval))
            return i + 1;
    }
    return 0;
}

std::string noIntervalMessage(std::size_t trace)
{
    return "trace " + std::to_string(trace) + " gives no sample interval";
}

// Logs at level 1; with no logger the failure only reaches the caller through the returned reason.
void logFailure(Logger* logger, const std::string& path, const std::string& reason)
{
    if (logger)
        logger->log("Error while loading " + path + ": " + reason, 1);
}

}  // namespace

// Moves the samples out, leaving raw's vector empty. waveType 3 is used here for single-component
// traces, while loadSWavePair sets 2 for its pairs.
SeismicTrace singleComponentTrace(RawTrace&& raw)
{
    SeismicTrace trace;
    trace.waveType = 3;
    trace.samples = std::move(raw.samples);
    trace.sampleInterval = raw.sampleInterval;
    trace.sourceX = raw.sourceX;
    trace.sourceZ = raw.sourceZ;
    trace.receiverX = raw.receiverX;
    trace.receiverZ = raw.receiverZ;
    trace.delay = raw.delay;
    return trace;
}

int singleComponentTraceSet(std::vector<RawTrace>&& raw, const std::string& path, TraceSet& set,
                            std::string& message)
{
    // Starts from an empty set, so no earlier traces or file names in the caller's set survive.
    set = TraceSet();
    set.traceSet.reserve(raw.size());
    for (RawTrace& r : raw)
        set.traceSet.push_back(singleComponentTrace(std::move(r)));
    // The check runs after conversion, over the whole set. If the third trace has an interval of
    // 0, message becomes "trace 3 gives no sample interval".
    if (const std::size_t bad = firstTraceWithoutInterval(set)) {
        message = noIntervalMessage(bad);
        // The set is emptied again on failure, so the caller never holds a set with a bad trace;
        // filename is written only on success.
        set = TraceSet();
        return 1;
    }
    set.filename = path;
    return 0;
}

// Files load in list order, each appended by loadSeismicFile. The first failure ends the loop and
// returns its code, and the sets appended before it remain in traceSets.
int TomoDocument::loadSeismicFiles(QStringList files, LoadFailure* failure)
{
    for (const QString& file : files) {
        std::string reason;
        const int result = loadSeismicFile(file.toStdString(), &reason);
        if (result != 0) {
            if (failure)
                *failure = LoadFailure{file.toStdString(), reason};
            return result;
        }
    }
    return 0;
}

// Checks run in order: suffix, then the reader's result, then the sample intervals. The first
// failure is logged and returned with its code and reason, with read.set left empty.
ShotFileRead readShotFile(const std::string& path, Logger* logger)
{
    ShotFileRead read;
    // Returns a copy of read with the failure filled in, so each check can end with return
    // fail(...).
    auto fail = [&](int code, const std::string& why) {
        logFailure(logger, path, why);
        read.result = code;
        read.reason = why;
        return read;
    };
    const TraceReader reader = readerForSuffix(fileSuffix(path));
    if (!reader)
        return fail(3, "unsupported file format");
    std::vector<RawTrace> raw;
    std::string message;
    const int result = reader(path, raw, message);
    // The reader's own code is passed on as it is.
    if (result != 0)
        return fail(result, message);
    // A successful read may still carry a note, which is logged at level 0; message is then reused
    // for the interval check.
    if (!message.empty() && logger)
        logger->log(path + ": " + message, 0);  // read, with a note on what was read
    if (singleComponentTraceSet(std::move(raw), path, read.set, message) != 0)
        return fail(1, message);
    return read;
}

// Nothing is appended on failure. On success the set goes to the end of traceSets, so its index is
// the old size.
int TomoDocument::loadSeismicFile(std::string path, std::string* reason)
{
    ShotFileRead read = readShotFile(path, logger);
    if (read.result != 0) {
        if (reason)
            *reason = read.reason;
        return read.result;
    }
    traceSets.push_back(std::move(read.set));
    return 0;
}

int TomoDocument::loadSWavePair(std::string dxPath, std::string sxPath, double shotX, double shotZ, int spreadIndex,
                                std::string* reason)
{
    const auto fail = [&](const std::string& path, const std::string& why) {
        logFailure(logger, path, why);
        if (reason)
            *reason = why;
        return 1;
    };
    // Everything is checked before the document changes.
    const bool withShot = spreadIndex != INT_MAX;
    // INT_MAX means no shot record. Any other index must name an existing spread before either
    // file is read, so a bad index leaves the document unchanged.
    if (withShot && (spreadIndex < 0 || std::size_t(spreadIndex) >= goephonesStringSet.size()))
        return fail(dxPath, "the S-wave pair names spread " + std::to_string(spreadIndex) + ", which does not exist");
    std::vector<RawTrace> dx, sx;
    std::string message;
    if (readSeg2File(dxPath, dx, message) != 0)
        return fail(dxPath, message);
    if (readSeg2File(sxPath, sx, message) != 0)
        return fail(sxPath, message);
    // SX may hold extra traces; only the first dx.size() of each file are paired. A DX file of 24
    // traces and an SX file of 26 give 24 traces, and the 2 extra SX traces are dropped.
    if (sx.size() < dx.size())
        return fail(sxPath, "the SX file holds " + std::to_string(sx.size()) + " traces, fewer than the " +
                                std::to_string(dx.size()) + " of the DX file");
    // The views divide by the interval: each component needs a usable one,
    // and the two must agree on it.
    for (std::size_t i = 0; i < dx.size(); ++i) {
        if (!dx[i].samples.empty() && !usableInterval(dx[i].sampleInterval))
            return fail(dxPath, noIntervalMessage(i + 1));
        if (!sx[i].samples.empty() && !usableInterval(sx[i].sampleInterval))
            return fail(sxPath, noIntervalMessage(i + 1));
        // Unequal intervals fail even when both are usable, for example 0.00025 s against 0.0005
        // s.
        if (dx[i].sampleInterval != sx[i].sampleInterval)
            return fail(dxPath, "trace " + std::to_string(i + 1) + ": the DX file gives a sample interval of " +
                                    formatDouble(dx[i].sampleInterval) + " s, the SX file " +
                                    formatDouble(sx[i].sampleInterval) + " s");
    }

    // Builds one trace per DX trace, holding both components in samplesDX and samplesSX; samples
    // stays empty.
    TraceSet set;
    for (std::size_t i = 0; i < dx.size(); ++i) {
        SeismicTrace trace;
        trace.samplesSX = std::move(sx[i].samples);
        trace.samplesDX = std::move(dx[i].samples);
        // Fields the two components disagree on stay unset.
        if (dx[i].receiverX == sx[i].receiverX) {
            trace.receiverX = dx[i].receiverX;
            trace.receiverZ = dx[i].receiverZ;
        }
        if (dx[i].sourceX == sx[i].sourceX)
            trace.sourceX = dx[i].sourceX;
        // The loop above has already rejected unequal intervals, so DX's interval is taken here.
        if (dx[i].sampleInterval == sx[i].sampleInterval)
            trace.sampleInterval = dx[i].sampleInterval;
        trace.waveType = 2;
        // A given shot position replaces the headers' source x on every trace, even where the two
        // files disagreed on it.
        if (shotX != kUnsetDouble)
            trace.sourceX = shotX;
        set.traceSet.push_back(std::move(trace));
    }
    // A pair records both file names in filename_DX and filename_SX, and filename stays unset.
    set.filename_DX = dxPath;
    set.filename_SX = sxPath;
    traceSets.push_back(std::move(set));

    if (withShot) {
        TravelTimeRecord shot;
        shot.indexStesa = spreadIndex;
        // Links the shot to the set just appended, which is the last one in traceSets.
        shot.traceSetID = static_cast<int>(traceSets.size()) - 1;
        shot.shotPos2d = {shotX, shotZ};
        const std::size_t receivers = goephonesStringSet[std::size_t(spreadIndex)].size();
        // The slots follow the named spread's receiver count, not the trace count, and all start
        // at 0, meaning unpicked.
        shot.ttMisurati.assign(receivers, 0.0);
        shot.ttCalcolati.assign(receivers, 0.0);
        ttArray.push_back(std::move(shot));
    }
    return 0;
}

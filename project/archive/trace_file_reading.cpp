/*
 * Extracts and reads a project's trace files on a worker thread. The constructor starts run(),
 * which extracts the named trace files, settles the rays promise, then reads the files into trace
 * sets. raysMember() waits only for that promise. traceSets() joins the thread and returns the
 * sets or rethrows the stored failure. sets and failure are written by the worker and read only
 * after join; stop is the one flag both sides touch while the job runs.
 */
#include "trace_file_reading.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <new>

#include "document/tomodocument.h"
#include "document/trace_loading_parallel.h"
#include "load_stopped.h"
#include "platform/thread_start.h"
#include "platform/xml/xml_tree.h"
#include "project_members.h"

namespace {

// Result 0 is success, 3 is reported as an unsupported format, and any other value fails with the
// reader's reason.
void stopOn(int result, const std::string& name, const std::string& reason)
{
    if (result == 3)
        throw LoadStopped{ProjectUnsupportedTraceFile, "trace file '" + name + "': Invalid file format."};
    if (result != 0)
        throw LoadStopped{ProjectFailed, "trace file '" + name + "' cannot be read: " + reason};
}

}  // namespace

// The future is taken before the thread starts, so raysMember() can wait on it from the first
// moment.
TraceFileReading::TraceFileReading(TraceFileJob job) : job(std::move(job)), raysFuture(raysPromise.get_future())
{
    thread = startThread([this] { run(); });
    // Without a thread the whole job runs here, and the constructor returns only after the files
    // are read.
    if (!thread.joinable())
        run();
}

TraceFileReading::~TraceFileReading()
{
    // Makes the readers begin no further file; the join must come before the members are
    // destroyed, because run() uses them.
    stop = true;
    if (thread.joinable())
        thread.join();
}

// A std::future can be read only once, so this may be called once per job.
RaysMemberFile TraceFileReading::raysMember() { return raysFuture.get(); }

std::vector<TraceSet> TraceFileReading::traceSets()
{
    // Joining makes the worker's writes to sets and failure visible; without a thread, run() has
    // already finished.
    if (thread.joinable())
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(sets);
}

void TraceFileReading::run()
{
    // Guarantees the promise is set exactly once: setting it twice would throw, and never setting
    // it would leave raysMember() waiting forever.
    bool raysSettled = false;
    try {
        extractTraceFiles();
        // A failure while reading the trace files is still caught below, but it no longer touches
        // the rays result already delivered.
        raysPromise.set_value(job.extractRays ? extractRaysMember() : RaysMemberFile{});
        raysSettled = true;
        readTraceFiles();
    } catch (...) {
        failure = std::current_exception();
        if (!raysSettled)
            raysPromise.set_value(RaysMemberFile{false, false, "the trace files were not extracted"});
    }
}

// The files "traces.xml" names, and the members of their filtered samples,
// in one pass.
void TraceFileReading::extractTraceFiles()
{
    const TraceFileList& traces = *job.traces;
    WantedEntries files;
    // Every name must be an archive entry and is allowed up to maxEntryBytes; one name missing
    // from the archive throws before anything is extracted.
    const auto want = [&](const std::vector<std::string>& names, const char* key) {
        for (const std::string& name : names) {
            if (!job.entries->count(name))
                throw ProjectFormatError(std::string(ProjectMember::Traces) + ": key '" + key + "' names '" + name +
                                         "', which the archive does not hold");
            files[name] = job.limits.maxEntryBytes;
        }
    };
    if (traces.isPWave()) {
        want(traces.filenames, "filenames");
    } else {
        want(traces.filenames_DX, "filenames_DX");
        want(traces.filenames_SX, "filenames_SX");
    }
    for (const TraceFileList::FilteredMember& member : traces.filteredMembers)
        if (!member.entry.empty())
            want({member.entry}, "filteredSamples");
    // A job naming no file makes no pass over the archive.
    if (files.empty())
        return;
    try {
        extractArchive(job.archivePath, job.folder, files, job.limits, *job.extractedBytes, job.cancel);
    } catch (const ArchiveError& error) {
        throw LoadStopped{ProjectFailed, error.what()};
    } catch (const ExtractionCancelled&) {
        throw loadCancelled();
    }
}

// Written after the trace files: a trace file of that name is found so.
// Whatever is wrong with the member costs the rays only, never the project.
RaysMemberFile TraceFileReading::extractRaysMember()
{
    RaysMemberFile result;
    const std::string path = job.folder + ProjectMember::Rays;
    // The trace files are already extracted, so a file at this path can only be one of them;
    // returning before the removal below keeps that trace file intact.
    if (QFileInfo::exists(QString::fromStdString(path))) {
        result.reason = "a trace file of the project has the member's name";
        return result;
    }
    try {
        WantedEntries wanted;
        wanted[ProjectMember::Rays] = job.limits.maxEntryBytes;
        extractArchive(job.archivePath, job.folder, wanted, job.limits, *job.extractedBytes, job.cancel);
        result.written = true;
    } catch (const ExtractionCancelled&) {
        result.cancelled = true;
    } catch (const std::bad_alloc&) {
        result.reason = "they do not fit in memory";
    } catch (const std::exception& error) {
        result.reason = error.what();
    }
    // Removes any partial file left by a cancelled or failed extraction.
    if (!result.written)
        QFile::remove(QString::fromStdString(path));
    return result;
}

// Files on several threads; the first file in order that cannot be read is
// the one reported, as when they are read one after the other.
void TraceFileReading::readTraceFiles()
{
    const TraceFileList& traces = *job.traces;
    // job.cancel may be null, meaning the job cannot be cancelled.
    const auto cancelled = [this] { return job.cancel && job.cancel->load(); };
    if (cancelled())
        throw loadCancelled();
    const std::size_t count = traces.setCount();
    const auto fileRead = [&](std::size_t read) {
        if (cancelled())
            stop = true;  // no further file is begun
        if (job.fileRead)
            job.fileRead(read, count);
    };
    if (traces.isPWave()) {
        std::vector<std::string> paths;
        for (const std::string& name : traces.filenames)
            paths.push_back(job.folder + name);
        // The results come back in the order of paths, whatever order the threads finished in.
        std::vector<ShotFileRead> reads = readShotFiles(paths, 0, stop, fileRead, job.logger);
        if (cancelled())
            throw loadCancelled();
        // Checking in order reports the first failing file in list order; kShotFileNotRead marks a
        // file that stop kept from being started.
        for (std::size_t i = 0; i < reads.size(); ++i) {
            if (reads[i].result == kShotFileNotRead)
                throw LoadStopped{ProjectFailed, "the reading of the trace files was stopped"};
            stopOn(reads[i].result, traces.filenames[i], reads[i].reason);
        }
        sets.reserve(reads.size());
        for (ShotFileRead& read : reads)
            sets.push_back(std::move(read.set));
        return;
    }
    // The two files of a pair are read together, one pair after the other.
    TomoDocument pairs(job.logger);
    for (std::size_t i = 0; i < count; ++i) {
        if (cancelled())
            throw loadCancelled();
        if (stop)
            throw LoadStopped{ProjectFailed, "the reading of the trace files was stopped"};
        const std::string& dx = traces.filenames_DX[i];
        const std::string& sx = traces.filenames_SX[i];
        std::string reason;
        // The shot name given to stopOn is built so that the message reads "trace file 'dx' / 'sx'
        // ..." with both files quoted.
        stopOn(pairs.loadSWavePair(job.folder + dx, job.folder + sx, traces.shot_pos[i], kUnsetDouble, INT_MAX,
                                   &reason),
               dx + "' / '" + sx, reason);
        fileRead(i + 1);
    }
    // The pairs document is used only to collect the sets; they are moved out of it here.
    sets = std::move(pairs.traceSets);
}

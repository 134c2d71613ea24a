#pragma once
// A project's trace files extracted and read on a thread of their own while
// the reader goes on with the grid and the other members: the two share
// nothing but what the job names, and the reader takes the trace sets where
// it would have read them itself, so that a failure is reported there (after
// any failure of a member read before) and the document changes only there.
// The same pass over the archive writes the member of the rays, which the
// reader takes while the files are still being read.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "archive_extraction.h"
#include "document/records.h"
#include "traces_xml.h"

class Logger;

struct TraceFileJob {
    std::string archivePath;
    std::string folder;  // ends with "/"
    // Read only while the job runs; the reader's own.
    const TraceFileList* traces = nullptr;
    const std::set<std::string>* entries = nullptr;  // the archive's, by extraction name
    ExtractionLimits limits;
    std::uint64_t* extractedBytes = nullptr;  // carried over the archive's passes; the job's while it runs
    const std::atomic<bool>* cancel = nullptr;
    bool extractRays = false;  // also write the member of the rays
    Logger* logger = nullptr;
    // Called from the reading threads with the number of files read so far
    // (the threads may report out of turn).
    std::function<void(std::size_t read, std::size_t files)> fileRead;
};

// What became of the member of the rays.
struct RaysMemberFile {
    bool written = false;    // in the folder under its own name
    bool cancelled = false;  // the extraction was cancelled
    std::string reason;      // why it was not written
};

class TraceFileReading {
public:
    // Starts the job (on the calling thread when no thread can be had).
    explicit TraceFileReading(TraceFileJob job);
    // Begins no further file and waits for the thread.
    ~TraceFileReading();
    TraceFileReading(const TraceFileReading&) = delete;
    TraceFileReading& operator=(const TraceFileReading&) = delete;

    // Waits for the pass over the archive.
    RaysMemberFile raysMember();
    // Waits for the end of the job: the trace sets in the order of the files,
    // or the job's failure rethrown (LoadStopped, ProjectFormatError).
    std::vector<TraceSet> traceSets();

private:
    void run();
    void extractTraceFiles();
    RaysMemberFile extractRaysMember();
    void readTraceFiles();

    TraceFileJob job;
    std::atomic<bool> stop{false};
    std::promise<RaysMemberFile> raysPromise;
    std::future<RaysMemberFile> raysFuture;
    std::vector<TraceSet> sets;
    std::exception_ptr failure;
    std::thread thread;
};

#include "trace_loading_parallel.h"

#include <algorithm>
#include <exception>
#include <new>

#include "platform/threads.h"

namespace {

// A file whose reading throws (memory exhausted) is a file that cannot be
// read, not the end of the program.
ShotFileRead readGuarded(const std::string& path, Logger* logger)
{
    ShotFileRead failed;
    failed.result = 1;
    try {
        return readShotFile(path, logger);
    } catch (const std::bad_alloc&) {
        failed.reason = "the file is too large to be held in memory";
    } catch (const std::exception& e) {
        failed.reason = e.what();
    }
    return failed;
}

}  // namespace

std::vector<ShotFileRead> readShotFiles(const std::vector<std::string>& paths, unsigned int threads,
                                        const std::atomic<bool>& cancel,
                                        const std::function<void(std::size_t)>& fileDone, Logger* logger)
{
    std::vector<ShotFileRead> reads(paths.size());
    for (ShotFileRead& read : reads)
        read.result = kShotFileNotRead;
    if (threads == 0)
        threads = static_cast<unsigned int>(machineThreads());
    threads = static_cast<unsigned int>(std::min<std::size_t>(threads, paths.size()));

    // Files are begun in list order; each thread writes only its own files' elements.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    auto work = [&] {
        for (;;) {
            if (cancel.load(std::memory_order_relaxed))
                return;
            const std::size_t i = next.fetch_add(1);
            if (i >= paths.size())
                return;
            reads[i] = readGuarded(paths[i], logger);
            const std::size_t count = done.fetch_add(1) + 1;
            if (fileDone)
                fileDone(count);
        }
    };
    runOnThreads(threads, work);
    return reads;
}

#pragma once
// The progress of the trace files of a load, told in order and only once the
// stages before them are told: the files are read on threads of their own,
// beside those stages, and the threads finish their files in any order.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>

class TraceFileProgress {
public:
    // announce(k, n): file k of n has been read; called once for every k
    // from 1 up, on the thread that reports or opens.
    explicit TraceFileProgress(std::function<void(int, int)> announce) : announce(std::move(announce)) {}

    // From any thread: `read` of `files` files have been read.
    void fileRead(std::size_t read, std::size_t files)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        fileCount = files;
        done = std::max(done, read);
        if (opened)
            flush();
    }
    // The stages before the files are told: what was read so far is told now.
    void open()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        opened = true;
        flush();
    }

private:
    void flush()
    {
        while (announced < done)
            announce(int(++announced), int(fileCount));
    }

    std::function<void(int, int)> announce;
    std::mutex mutex;
    std::size_t fileCount = 0, done = 0, announced = 0;
    bool opened = false;
};

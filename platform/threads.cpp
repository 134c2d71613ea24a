/*
 * Starts worker threads through startThread and joins them before returning. The calling thread
 * always takes part, so the work runs even when no thread can be had.
 */
#include "threads.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "thread_start.h"

void runOnThreads(std::size_t threads, const std::function<void()>& work)
{
    std::vector<std::thread> workers;
    // Starts at 1 because the caller counts as the first thread. With threads 0 or 1, work runs
    // once, here.
    for (std::size_t t = 1; t < threads; ++t) {
        std::thread worker = startThread(work);
        if (!worker.joinable())
            break;  // no more threads to be had: those running share the work
        workers.push_back(std::move(worker));
    }
    work();
    for (std::thread& worker : workers)
        worker.join();
}

void runSlots(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::vector<std::thread> workers;
    std::vector<std::size_t> refused;
    for (std::size_t slot = 1; slot < count; ++slot) {
        std::thread worker = startThread([&work, slot] { work(slot); });
        if (worker.joinable())
            workers.push_back(std::move(worker));
        else
            refused.push_back(slot);
    }
    if (count > 0)
        work(0);
    // Refused slots run here, one after another, after slot 0 and while the started threads run
    // theirs.
    for (std::size_t slot : refused)
        work(slot);
    for (std::thread& worker : workers)
        worker.join();
}

// hardware_concurrency may return 0 when the count is unknown.
std::size_t machineThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

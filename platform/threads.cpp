#include "threads.h"

#include <algorithm>
#include <thread>
#include <vector>

void runOnThreads(std::size_t threads, const std::function<void()>& work)
{
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
}

std::size_t machineThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

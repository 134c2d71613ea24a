// AutoPick over many shots: each shot picked on a thread of its own, its
// picks kept aside until all its traces are picked, then stored, measured and
// validated in one go, one shot at a time.

#include <algorithm>
#include <exception>
#include <iostream>
#include <mutex>
#include <sstream>

#include "document/tomodocument.h"
#include "platform/threads.h"

std::size_t TomoDocument::autoPickShots(const std::vector<std::size_t>& shots, bool useFiltered,
                                        const std::atomic<bool>& cancel,
                                        const std::function<void(std::size_t)>& shotDone)
{
    return autoPickShotsOn(0, shots, useFiltered, cancel, shotDone);
}

std::size_t TomoDocument::autoPickShotsOn(unsigned int threads, const std::vector<std::size_t>& shots,
                                          bool useFiltered, const std::atomic<bool>& cancel,
                                          const std::function<void(std::size_t)>& shotDone)
{
    // Each shot once: two threads never pick one shot.
    std::vector<std::size_t> order;
    for (std::size_t shot : shots)
        if (std::find(order.begin(), order.end(), shot) == order.end())
            order.push_back(shot);
    if (threads == 0)
        threads = static_cast<unsigned int>(machineThreads());
    threads = static_cast<unsigned int>(std::min<std::size_t>(threads, order.size()));

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex commit;
    std::size_t done = 0;
    auto stopped = [&] { return cancel.load(std::memory_order_relaxed) || failed.load(std::memory_order_relaxed); };

    // Picking reads the document (each shot's memo is its own); storing,
    // measuring and validating a shot writes only that shot's records, and
    // is done under the lock with its output.
    auto pickShot = [&](std::size_t shot) {
        const bool exists = shot < traceSets.size();
        const std::size_t count = exists ? traceSets[shot].traceSet.size() : 0;
        const int choice = useFiltered && exists && traceSets[shot].hasFiltered ? 1 : 0;
        std::vector<int> picks(count, -1);
        std::vector<std::vector<double>> pairDifferences(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (stopped())
                return;
            const SeismicTrace& trace = traceSets[shot].traceSet[i];
            if (trace.waveType == 2)
                pairDifferences[i] = trace.pairDifference();
            picks[i] = firstBreakOf(static_cast<unsigned int>(shot), static_cast<unsigned int>(i), choice,
                                    trace.waveType == 2 ? pairDifferences[i] : trace.samples);
        }
        std::lock_guard<std::mutex> lock(commit);
        if (stopped())
            return;
        std::ostringstream out;
        const auto s = static_cast<unsigned int>(shot);
        for (std::size_t i = 0; i < count; ++i) {
            int stored = -1;
            if (shot < ttArray.size() && i < ttArray[shot].ttMisurati.size()) {
                SeismicTrace& trace = traceSets[shot].traceSet[i];
                if (trace.waveType == 2)
                    trace.samples = std::move(pairDifferences[i]);
                stored = storePick(s, static_cast<unsigned int>(i), picks[i]);
            } else {
                std::cerr << "[ERROR] Shot " << shot << " has no pick for trace " << i << "." << std::endl;
            }
            out << "[FIRST BREAK] TRACE " << i << " : " << stored << "\n";
        }
        validatePicks(s, out);
        std::cout << out.str() << std::flush;
        ++done;
        if (shotDone)
            shotDone(done);
    };

    auto work = [&] {
        try {
            for (std::size_t k; !stopped() && (k = next.fetch_add(1)) < order.size();)
                pickShot(order[k]);
        } catch (...) {
            std::lock_guard<std::mutex> lock(commit);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    };
    runOnThreads(threads, work);
    if (failure)
        std::rethrow_exception(failure);
    return done;
}

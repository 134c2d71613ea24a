/*
 * Counts every thread creation in one atomic counter and refuses those whose number falls in the
 * window a RefusedThreads object sets. startThread and startQThread consult that counter first,
 * and turn a refusal or a failed start into an empty thread or false.
 */
#include "thread_start.h"

#include <atomic>
#include <limits>
#include <system_error>

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

std::atomic<std::size_t> creations{0};
// Creations numbered [refusedFrom, refusedUntil) are refused.
std::atomic<std::size_t> refusedFrom{kNever};
std::atomic<std::size_t> refusedUntil{kNever};
std::atomic<std::size_t> refusals{0};

}  // namespace

bool threadCreationAllowed()
{
    const std::size_t n = ++creations;
    if (n >= refusedFrom.load() && n < refusedUntil.load()) {
        ++refusals;
        return false;
    }
    return true;
}

std::thread startThread(std::function<void()> work)
{
    if (!threadCreationAllowed())
        return {};
    try {
        return std::thread(std::move(work));
    } catch (const std::system_error&) {
        return {};
    }
}

bool startQThread(QThread& thread, QThread::Priority priority)
{
    if (!threadCreationAllowed())
        return false;
    thread.start(priority);
    // A thread that could not be created is neither running nor finished.
    return thread.isRunning() || thread.isFinished();
}

RefusedThreads::RefusedThreads(std::size_t first, std::size_t count)
{
    // Numbered from the count now: with 40 creations so far, first = 1 makes creation 41 the first
    // one refused. first = 0 is taken as 1.
    const std::size_t from = creations.load() + (first > 0 ? first : 1);
    refusals = 0;
    // When from + count would overflow, the window has no end.
    refusedUntil = count >= kNever - from ? kNever : from + count;
    // Set after refusedUntil: while refusedFrom is still kNever, no creation is refused.
    refusedFrom = from;
}

RefusedThreads::~RefusedThreads()
{
    refusedFrom = kNever;
    refusedUntil = kNever;
}

std::size_t RefusedThreads::refused() const { return refusals.load(); }

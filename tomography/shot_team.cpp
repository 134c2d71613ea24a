/*
 * Runs one batch of work on numbered slots across threads started once at construction. run
 * publishes the batch under the mutex by raising generation, wakes every thread, runs slot 0 and
 * any slot without a thread itself, then waits on busy, which each thread lowers once per batch
 * whether or not its slot is in use. The destructor raises ending and joins the threads.
 */
#include "tomography/shot_team.h"

#include "platform/thread_start.h"

ShotTeam::ShotTeam(std::size_t n) : slotCount(n > 0 ? n : 1)
{
    for (std::size_t slot = 1; slot < n; ++slot) {
        std::thread thread = startThread([this, slot] { serve(slot); });
        // slotCount stays n even then; run covers the slots past the last started thread on the
        // calling thread.
        if (!thread.joinable())
            break;  // no more threads to be had: the caller runs the rest
        threads.push_back(std::move(thread));
    }
}

ShotTeam::~ShotTeam()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        ending = true;
    }
    started.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void ShotTeam::run(std::size_t n, const std::function<void(std::size_t)>& body)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        work = &body;
        count = n;
        // Every thread reports once per batch, even those whose slot is not below n, so the wait
        // counts all of them.
        busy = threads.size();
        ++generation;
    }
    started.notify_all();
    if (n > 0)
        body(0);
    for (std::size_t slot = threads.size() + 1; slot < n; ++slot)
        body(slot);
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&] { return busy == 0; });
    // The body is only borrowed for the duration of run; once every thread has reported, none
    // still reads it.
    work = nullptr;
}

void ShotTeam::serve(std::size_t slot)
{
    std::size_t seen = 0;
    for (;;) {
        const std::function<void(std::size_t)>* body = nullptr;
        std::size_t n = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // A thread that sees a new generation serves that batch exactly once; seen keeps it
            // from serving the same batch twice.
            started.wait(lock, [&] { return ending || generation != seen; });
            if (ending)
                return;
            seen = generation;
            body = work;
            n = count;
        }
        if (slot < n)
            (*body)(slot);
        std::lock_guard<std::mutex> lock(mutex);
        if (--busy == 0)
            finished.notify_one();
    }
}

/*
 * Keeps one queue of tasks under one mutex. start adds a thread only when the idle threads are all
 * spoken for, and each thread's serve loop pops and runs tasks. waitForDone waits on the counters
 * waiting and running. The destructor sets ending, and the threads drain the queue before they
 * return, so every queued task runs.
 */
#include "task_threads.h"

#include <algorithm>

#include "thread_start.h"

TaskThreads::TaskThreads(std::size_t most) : most(std::max<std::size_t>(1, most)) {}

TaskThreads::~TaskThreads()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        ending = true;
    }
    handed.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void TaskThreads::start(std::function<void()> task)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The idle threads already have a queued task each. For example, one idle thread and one
    // queued task means a new task would have to wait, so a thread is added if the limit allows.
    if (queue.size() >= waiting && threads.size() < most) {
        std::thread thread = startThread([this] { serve(); });
        if (thread.joinable()) {
            threads.push_back(std::move(thread));
        } else if (threads.empty()) {
            lock.unlock();
            task();  // no thread at all to hand it to
            return;
        }
    }
    queue.push_back(std::move(task));
    lock.unlock();
    handed.notify_one();
}

void TaskThreads::waitForDone()
{
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [this] { return queue.empty() && running == 0; });
}

void TaskThreads::serve()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        ++waiting;
        handed.wait(lock, [this] { return ending || !queue.empty(); });
        --waiting;
        if (queue.empty())
            return;  // ending, nothing left
        std::function<void()> task = std::move(queue.front());
        queue.pop_front();
        ++running;
        lock.unlock();
        task();
        lock.lock();
        --running;
        if (queue.empty() && running == 0)
            done.notify_all();
    }
}

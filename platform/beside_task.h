#pragma once
// Work started beside the caller, whose result the caller takes later (what
// std::async(std::launch::async) gives, but never ending the program when no
// thread can be had: the work then runs when its result is asked for).

#include <functional>
#include <future>
#include <thread>

#include "platform/thread_start.h"

template <class T>
class BesideTask {
public:
    explicit BesideTask(std::function<T()> work)
        : task(std::move(work)), result(task.get_future()), thread(startThread([this] { task(); }))
    {
    }
    // Waits for work begun, as std::async's future does.
    ~BesideTask()
    {
        if (thread.joinable())
            thread.join();
    }
    BesideTask(const BesideTask&) = delete;
    BesideTask& operator=(const BesideTask&) = delete;

    // The work's result, or its exception rethrown.
    T get()
    {
        if (thread.joinable())
            thread.join();
        else if (!ranHere) {
            ranHere = true;
            task();
        }
        return result.get();
    }

private:
    std::packaged_task<T()> task;
    std::future<T> result;
    bool ranHere = false;
    std::thread thread;
};

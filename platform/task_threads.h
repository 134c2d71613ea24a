#pragma once
// Tasks handed to up to `most` threads of their own, started as the tasks
// come. A task that finds no thread, and none to be had, runs on the caller:
// it never waits for a thread that could not be created.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TaskThreads {
public:
    explicit TaskThreads(std::size_t most);
    // Waits for every task handed over.
    ~TaskThreads();
    TaskThreads(const TaskThreads&) = delete;
    TaskThreads& operator=(const TaskThreads&) = delete;

    std::size_t maxThreadCount() const { return most; }
    // A task must not throw.
    void start(std::function<void()> task);
    void waitForDone();

private:
    void serve();

    const std::size_t most;
    std::mutex mutex;
    std::condition_variable handed, done;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> threads;
    std::size_t waiting = 0;  // threads waiting for a task
    std::size_t running = 0;  // tasks being run
    bool ending = false;
};

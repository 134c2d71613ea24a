#pragma once
// Threads that run the same work on slots 0 .. n - 1 together, batch after
// batch, started once: a batch then costs two hand-overs instead of a thread
// started for every shot (an inversion step runs some thousand batches of
// sums along fixed rays, each a millisecond's work).

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ShotTeam {
public:
    // n slots: the calling thread runs slot 0, n - 1 threads the others
    // (fewer when the system gives no more; the caller then runs theirs).
    explicit ShotTeam(std::size_t n);
    ~ShotTeam();
    ShotTeam(const ShotTeam&) = delete;
    ShotTeam& operator=(const ShotTeam&) = delete;

    std::size_t size() const { return slotCount; }
    // work(slot) for slot 0 .. count - 1 (count at most n); returns when all are done.
    void run(std::size_t count, const std::function<void(std::size_t)>& work);

private:
    void serve(std::size_t slot);

    std::mutex mutex;
    std::condition_variable started, finished;
    const std::function<void(std::size_t)>* work = nullptr;
    std::size_t count = 0;
    std::size_t generation = 0;
    std::size_t busy = 0;
    bool ending = false;
    std::size_t slotCount = 1;
    std::vector<std::thread> threads;  // threads[k] serves slot k + 1
};
